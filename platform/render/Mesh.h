#pragma once
// Triangle mesh data: positions, normals, texture coordinates and triangles (three vertex indices
// each). Normals and texture coordinates are optional: each list is either empty or holds one
// entry per vertex.
//
// Winding: the face normal cross(b - a, c - a) of every triangle (a, b, c) points out of the
// surface, that is the corners run counter-clockwise seen from outside in right-handed
// coordinates. The engine's cameras are left-handed, so on screen a front face runs clockwise;
// the drawing backend sets its front-face rule to match.
//
// The procedural builders centre the shape on the origin and size it by its full extents along
// X, Y and Z. Their texture coordinates lie in 0..1 and read the right way round from outside.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Bounds.h"
#include "platform/engine/FieldCodec.h"

namespace eng {

class MeshError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The description a procedural mesh was built from ("shape" one of box, ellipsoid, cylinder,
// capsule, cone, quad).
struct MeshShape {
  std::string shape;
  glm::vec3 size{1.0f};
  int segments = 16;  // around the Y axis (ellipsoid, cylinder, capsule, cone)
  int rings = 8;      // latitude bands of the ellipsoid
};

// Skinning: a vertex follows up to four bones (indices into the skinned renderer's bones) with
// weights that add up to 1.
struct BoneWeight {
  glm::ivec4 bones{0};
  glm::vec4 weights{0.0f};
};

class Mesh {
 public:
  static constexpr int kMinSegments = 3;
  static constexpr int kMaxSegments = 128;
  static constexpr int kMinRings = 2;
  static constexpr int kMaxRings = 128;

  std::string name;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  std::vector<std::uint32_t> triangles;
  // Empty for a rigid mesh, else one per vertex.
  std::vector<BoneWeight> boneWeights;
  // Per bone: the mesh-to-bone matrix at rest (the bone's world-to-local matrix times the
  // renderer's local-to-world one when the skeleton was bound).
  std::vector<glm::mat4> bindPoses;
  // Set by the builders; code that edits the data should clear it (MeshFilter::mutableMesh does).
  std::optional<MeshShape> shape;

  std::size_t triangleCount() const { return triangles.size() / 3; }

  // The box around the vertices, as of the last recalculateBounds() (the builders call it).
  const Bounds& bounds() const { return bounds_; }
  void recalculateBounds();
  // Smooth normals: each vertex takes the area-weighted mean of the faces around it.
  void recalculateNormals();

  // Describes the first problem (an index out of range, an index count that is not a multiple of
  // three, normals or texture coordinates not matching the vertices), or nothing when valid.
  std::optional<std::string> problem() const;
  // Throws MeshError with that description.
  void validate() const;

  // Builders (counts outside their limits or a size that is not positive throw MeshError).
  static Mesh box(glm::vec3 size);
  // A sphere when the size is uniform; rings latitude bands, segments around Y.
  static Mesh ellipsoid(glm::vec3 size, int rings = 8, int segments = 16);
  // Axis Y, with flat caps.
  static Mesh cylinder(glm::vec3 size, int segments = 16);
  // Axis Y; the caps are half-ellipsoids as high as the smaller of the X and Z radii (less when
  // the capsule is shorter than it is wide).
  static Mesh capsule(glm::vec3 size, int segments = 16);
  // Apex up, base down.
  static Mesh cone(glm::vec3 size, int segments = 16);
  // In the XY plane, facing -Z.
  static Mesh quad(glm::vec2 size);
  static Mesh fromShape(const MeshShape& shape);

 private:
  Bounds bounds_;
};

// The "mesh" field of scene data: {"shape": "ellipsoid", "size": [x, y, z], "segments": 16,
// "rings": 8} for a procedural mesh, or the data itself {"vertices": [[x, y, z], ...], "normals":
// [...], "uv": [[u, v], ...], "triangles": [i, ...], "boneWeights": [[b0, b1, b2, b3, w0, w1, w2,
// w3], ...], "bindPoses": [[16 numbers, column by column], ...]} (how a copy of an edited mesh is
// written).
// Bad input throws FieldError naming the key.
Json meshToJson(const Mesh* mesh);
std::shared_ptr<Mesh> meshFromJson(const Json& j);

}  // namespace eng
