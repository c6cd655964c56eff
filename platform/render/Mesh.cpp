/*
 * Builds triangle meshes, checks them and converts them to and from scene JSON. The shape builders
 * check their arguments, append vertices and triangles through addRings, addCap and addFace, then
 * record the shape and measure the bounds. That recorded shape decides how meshToJson writes a
 * mesh: as a short description when it is set, as full vertex lists otherwise. meshFromJson goes
 * the other way, rebuilding the shape or filling the lists and running problem() on them. Faults
 * are raised as MeshError by the builders and reach readers of scene data as FieldError.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace eng {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPi = 3.14159265358979323846f;

// The comparison is negated as a whole so that NaN, which fails every comparison, is refused too.
void requirePositive(glm::vec3 size, const char* what) {
  if (!(size.x > 0 && size.y > 0 && size.z > 0))
    throw MeshError(std::string(what) + " needs a positive size on every axis");
}

// Both ends of the range are allowed.
void requireCount(int count, int lowest, int highest, const char* what) {
  if (count < lowest || count > highest)
    throw MeshError(std::string(what) + " must be from " + std::to_string(lowest) + " to " +
                    std::to_string(highest) + ", got " + std::to_string(count));
}

// The normal may have any length above zero, since addVertex normalises it.
struct RingPoint {
  glm::vec3 position;
  glm::vec3 normal;
};

// One ring of a surface of revolution about Y, listed top to bottom. A pole ring collapses to a
// point: its band to the next ring has one triangle per segment instead of two.
struct Ring {
  bool pole = false;
  float v = 0;  // texture coordinate up the shape
  // Called by addRings after the builder's loop has moved on, so the function must hold copies of
  // the loop's values, not references.
  std::function<RingPoint(float theta)> at;
};

// The index the next added vertex will get; read it before adding.
std::uint32_t indexOf(const Mesh& m) {
  return static_cast<std::uint32_t>(m.vertices.size());
}

// Adds one entry to each of the three lists, which keeps them the same length as problem()
// demands. A zero normal cannot be normalised, so callers must not pass one.
void addVertex(Mesh& m, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
  m.vertices.push_back(position);
  m.normals.push_back(glm::normalize(normal));
  m.uv.push_back(uv);
}

// Rings of segments + 1 vertices (the seam is doubled so u runs 0..1), a pole of segments
// vertices (one per triangle around it, half a segment along); theta grows from +X towards +Z,
// which reads left to right from outside.
void addRings(Mesh& m, const std::vector<Ring>& rings, int segments) {
  std::vector<std::uint32_t> starts;
  for (const Ring& ring : rings) {
    starts.push_back(indexOf(m));
    int count = ring.pole ? segments : segments + 1;
    for (int j = 0; j < count; ++j) {
      // With 4 segments a ring gets u = 0, 0.25, 0.5, 0.75 and 1, a pole 0.125, 0.375, 0.625 and
      // 0.875, each pole vertex sitting above the middle of its triangle.
      float u = (ring.pole ? j + 0.5f : static_cast<float>(j)) / static_cast<float>(segments);
      RingPoint p = ring.at(kTwoPi * u);
      addVertex(m, p.position, p.normal, {u, ring.v});
    }
  }
  for (std::size_t r = 0; r + 1 < rings.size(); ++r)
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      // a and b lie on the upper ring, c and d below them. The triangles are wound so that
      // cross(second - first, third - first) points outwards, the convention recalculateNormals
      // also relies on.
      std::uint32_t a = starts[r] + j, b = starts[r] + j + 1;
      std::uint32_t c = starts[r + 1] + j, d = starts[r + 1] + j + 1;
      // A pole has no vertex after its last segment, so b is not used for an upper pole, nor d for
      // a lower one. Two poles in a row would break this, so the list must not contain them.
      if (rings[r].pole)
        m.triangles.insert(m.triangles.end(), {a, d, c});
      else if (rings[r + 1].pole)
        m.triangles.insert(m.triangles.end(), {a, b, c});
      else
        m.triangles.insert(m.triangles.end(), {a, b, c, b, d, c});
    }
}

// A flat elliptical cap at height y facing up or down, as a fan around its centre.
void addCap(Mesh& m, float y, glm::vec2 radius, bool up, int segments) {
  const glm::vec3 normal(0, up ? 1 : -1, 0);
  // The cap has its own rim vertices instead of sharing the side's, because the normals differ
  // there and the edge has to stay sharp.
  const std::uint32_t centre = indexOf(m);
  addVertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
  for (int k = 0; k < segments; ++k) {
    float theta = kTwoPi * static_cast<float>(k) / static_cast<float>(segments);
    float c = std::cos(theta), s = std::sin(theta);
    // Seen from outside, X runs right and Z away from the viewer (up on the top cap).
    addVertex(m, {radius.x * c, y, radius.y * s}, normal,
              {0.5f + 0.5f * c, up ? 0.5f + 0.5f * s : 0.5f - 0.5f * s});
  }
  for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(segments); ++k) {
    std::uint32_t here = centre + 1 + k;
    // The modulo closes the fan: with 16 segments, k = 15 joins the last rim vertex to the first.
    std::uint32_t next = centre + 1 + (k + 1) % static_cast<std::uint32_t>(segments);
    // The same fan seen from the other side runs the other way round, so the bottom cap swaps two
    // indices to keep its face pointing down.
    if (up)
      m.triangles.insert(m.triangles.end(), {centre, next, here});
    else
      m.triangles.insert(m.triangles.end(), {centre, here, next});
  }
}

// One flat rectangle facing n; right is the direction that reads left to right from outside.
void addFace(Mesh& m, glm::vec3 centre, glm::vec3 n, glm::vec3 right, glm::vec3 up,
             glm::vec2 size) {
  const std::uint32_t first = indexOf(m);
  // Corners in texture space; subtracting 0.5 centres them, so with size.x = 2 the corners lie at
  // -1 and 1 along right.
  const std::array<glm::vec2, 4> corners{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1),
                                         glm::vec2(0, 1)};
  for (glm::vec2 st : corners)
    addVertex(m, centre + right * (st.x - 0.5f) * size.x + up * (st.y - 0.5f) * size.y, n, st);
  // cross(right, up) = -n, so going 00, 11, 10 turns the face normal outwards.
  m.triangles.insert(m.triangles.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
}

// The outward normal at unitPoint * radius. Dividing by the radius, not multiplying, tilts it
// towards the short axis: for radius (2, 1, 1) the unit point (0.707, 0.707, 0) gives about
// (0.447, 0.894, 0).
glm::vec3 ellipticNormal(glm::vec3 unitPoint, glm::vec3 radius) {
  return glm::normalize(unitPoint / radius);
}

}  // namespace

// An empty mesh gets default bounds. Nothing calls this when vertices are edited directly, so
// whoever changes them must call it again.
void Mesh::recalculateBounds() {
  if (vertices.empty()) {
    bounds_ = Bounds{};
    return;
  }
  // Starts from a real vertex, so the box does not take in the origin when the mesh lies away from
  // it.
  bounds_ = Bounds{vertices.front(), vertices.front()};
  for (glm::vec3 v : vertices) bounds_.encapsulate(v);
}

// Gives each vertex the area-weighted average of the faces around it. The indices are checked
// first because they are used to address the sums; a normals list of the wrong length is no error
// here, since it is resized.
void Mesh::recalculateNormals() {
  if (triangles.size() % 3 != 0)
    throw MeshError("mesh \"" + name + "\": " + problem().value_or(""));
  for (std::uint32_t i : triangles)
    if (i >= vertices.size()) throw MeshError("mesh \"" + name + "\": " + problem().value_or(""));
  std::vector<glm::vec3> sums(vertices.size(), glm::vec3(0.0f));
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    // The cross product's length is twice the area: bigger faces weigh more.
    glm::vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  normals.resize(vertices.size());
  // A vertex with no triangle, or whose faces cancel out or have no area, has a zero sum that
  // cannot be normalised, so it points up.
  for (std::size_t i = 0; i < sums.size(); ++i)
    normals[i] = glm::length(sums[i]) > 0 ? glm::normalize(sums[i]) : glm::vec3(0, 1, 0);
}

// Describes the first fault found, or gives nothing for a usable mesh. Normals, texture
// coordinates and bone weights may each be missing entirely, but otherwise need one entry per
// vertex. An empty mesh passes.
std::optional<std::string> Mesh::problem() const {
  if (triangles.size() % 3 != 0)
    return "triangle index count " + std::to_string(triangles.size()) + " is not a multiple of 3";
  for (std::size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] >= vertices.size())
      return "triangle index " + std::to_string(triangles[i]) + " at position " +
             std::to_string(i) + " is out of range (" + std::to_string(vertices.size()) +
             " vertices)";
  if (!normals.empty() && normals.size() != vertices.size())
    return std::to_string(normals.size()) + " normals for " + std::to_string(vertices.size()) +
           " vertices";
  if (!uv.empty() && uv.size() != vertices.size())
    return std::to_string(uv.size()) + " texture coordinates for " +
           std::to_string(vertices.size()) + " vertices";
  if (!boneWeights.empty() && boneWeights.size() != vertices.size())
    return std::to_string(boneWeights.size()) + " bone weights for " +
           std::to_string(vertices.size()) + " vertices";
  // Only influences with a non-zero weight need a real bone. With 2 bind poses, bone 2 at weight
  // 0.5 is a fault, while the same bone at weight 0 is ignored.
  for (std::size_t i = 0; i < boneWeights.size(); ++i)
    for (int k = 0; k < 4; ++k)
      if (boneWeights[i].weights[k] != 0 &&
          (boneWeights[i].bones[k] < 0 || std::size_t(boneWeights[i].bones[k]) >= bindPoses.size()))
        return "vertex " + std::to_string(i) + " follows bone " +
               std::to_string(boneWeights[i].bones[k]) + " of " + std::to_string(bindPoses.size()) +
               " bind poses";
  return std::nullopt;
}

// The throwing form of problem(), with the mesh's name in the message.
void Mesh::validate() const {
  if (auto p = problem()) throw MeshError("mesh \"" + name + "\": " + *p);
}

// Six separate faces give 24 vertices and 12 triangles; corners are not shared, so each face keeps
// its flat normal.
Mesh Mesh::box(glm::vec3 size) {
  requirePositive(size, "a box");
  Mesh m;
  glm::vec3 h = size * 0.5f;
  const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  // Each call must pass right and up with cross(right, up) = -n, as here, where cross(Z, Y) = -X;
  // otherwise the face turns inwards. The last argument is the extent along right and then up.
  addFace(m, {h.x, 0, 0}, X, Z, Y, {size.z, size.y});
  addFace(m, {-h.x, 0, 0}, -X, -Z, Y, {size.z, size.y});
  addFace(m, {0, 0, h.z}, Z, -X, Y, {size.x, size.y});
  addFace(m, {0, 0, -h.z}, -Z, X, Y, {size.x, size.y});
  addFace(m, {0, h.y, 0}, Y, X, Z, {size.x, size.z});
  addFace(m, {0, -h.y, 0}, -Y, X, -Z, {size.x, size.z});
  m.shape = MeshShape{"box", size};
  m.recalculateBounds();
  return m;
}

// Latitude rings from the top pole to the bottom one. rings counts the bands, so the list has
// rings + 1 entries: 8 rings and 16 segments make 2 poles of 16 vertices and 7 rings of 17, 151 in
// all.
Mesh Mesh::ellipsoid(glm::vec3 size, int rings, int segments) {
  requirePositive(size, "an ellipsoid");
  requireCount(rings, kMinRings, kMaxRings, "rings");
  requireCount(segments, kMinSegments, kMaxSegments, "segments");
  const glm::vec3 radius = size * 0.5f;
  std::vector<Ring> list;
  for (int i = 0; i <= rings; ++i) {
    // Angle down from the top: with 8 rings, i = 4 gives a quarter turn, the equator, where v is
    // 0.5.
    float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);
    float sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    list.push_back({i == 0 || i == rings, 1.0f - static_cast<float>(i) / rings, [=](float theta) {
                      glm::vec3 unit(sinPhi * std::cos(theta), cosPhi, sinPhi * std::sin(theta));
                      return RingPoint{unit * radius, ellipticNormal(unit, radius)};
                    }});
  }
  Mesh m;
  addRings(m, list, segments);
  m.shape = MeshShape{"ellipsoid", size, segments, rings};
  m.recalculateBounds();
  return m;
}

Mesh Mesh::cylinder(glm::vec3 size, int segments) {
  requirePositive(size, "a cylinder");
  requireCount(segments, kMinSegments, kMaxSegments, "segments");
  // radius.y holds the radius along Z, not Y; addCap takes its radius the same way.
  const glm::vec2 radius(size.x * 0.5f, size.z * 0.5f);
  const float half = size.y * 0.5f;
  // Makes the ring function for one height. Dividing cosine and sine by the radii gives the normal
  // of an elliptical side, as ellipticNormal does for the solid shapes.
  auto side = [=](float y) {
    return [=](float theta) {
      float c = std::cos(theta), s = std::sin(theta);
      return RingPoint{{radius.x * c, y, radius.y * s}, {c / radius.x, 0, s / radius.y}};
    };
  };
  Mesh m;
  // The side is a single band; the upper ring has to come first for its triangles to face
  // outwards.
  addRings(m, {{false, 1.0f, side(half)}, {false, 0.0f, side(-half)}}, segments);
  addCap(m, half, radius, true, segments);
  addCap(m, -half, radius, false, segments);
  m.shape = MeshShape{"cylinder", size, segments};
  m.recalculateBounds();
  return m;
}

// Two half ellipsoids with a straight part between them. For size (1, 2, 1) the caps are 0.5 high
// and straight is 0.5, so the equators lie at y = 0.5 and y = -0.5.
Mesh Mesh::capsule(glm::vec3 size, int segments) {
  requirePositive(size, "a capsule");
  requireCount(segments, kMinSegments, kMaxSegments, "segments");
  // Including half the height keeps straight from going negative: size (2, 1, 2) gives caps 0.5
  // high and no straight part, a flattened ellipsoid.
  const float capHeight = std::min({size.x * 0.5f, size.z * 0.5f, size.y * 0.5f});
  const float straight = size.y * 0.5f - capHeight;  // half the length of the cylinder part
  const glm::vec3 radius(size.x * 0.5f, capHeight, size.z * 0.5f);
  // 16 segments give 4 bands per cap; the minimum of 2 keeps a cap curved when there are few
  // segments.
  const int capRings = std::max(2, segments / 4);
  std::vector<Ring> list;
  auto addCapRings = [&](bool top) {
    // With no straight part the two equators meet: the lower one is not repeated.
    int from = (!top && straight <= 0) ? 1 : 0;
    for (int i = from; i <= capRings; ++i) {
      // The top cap runs from 0 to a quarter turn, the lower one from there to a half turn, so
      // both run downwards as addRings needs.
      float phi = kPi * 0.5f * (static_cast<float>(i) / capRings + (top ? 0.0f : 1.0f));
      float sinPhi = std::sin(phi), cosPhi = std::cos(phi);
      float centreY = top ? straight : -straight;
      float y = centreY + capHeight * cosPhi;
      bool pole = (top && i == 0) || (!top && i == capRings);
      // v follows height, not distance along the surface: for size (1, 2, 1) the upper equator, y
      // = 0.5, has v = 0.75.
      list.push_back({pole, (y + size.y * 0.5f) / size.y, [=](float theta) {
                        glm::vec3 unit(sinPhi * std::cos(theta), cosPhi, sinPhi * std::sin(theta));
                        glm::vec3 p = unit * radius + glm::vec3(0, centreY, 0);
                        return RingPoint{p, ellipticNormal(unit, radius)};
                      }});
    }
  };
  // Top first. addRings then joins the last ring of this cap to the first of the next, and that
  // band is the straight side.
  addCapRings(true);
  addCapRings(false);
  Mesh m;
  addRings(m, list, segments);
  m.shape = MeshShape{"capsule", size, segments};
  m.recalculateBounds();
  return m;
}

Mesh Mesh::cone(glm::vec3 size, int segments) {
  requirePositive(size, "a cone");
  requireCount(segments, kMinSegments, kMaxSegments, "segments");
  const glm::vec2 radius(size.x * 0.5f, size.z * 0.5f);
  const float half = size.y * 0.5f;
  // The side's normal is constant along each line from the apex to the rim.
  auto normal = [=](float theta) {
    // For size (2, 4, 2) at angle 0 this is (1, 0.25, 0), perpendicular to the slope (1, -4, 0)
    // that runs from apex to rim.
    return glm::vec3(std::cos(theta) / radius.x, 1.0f / size.y, std::sin(theta) / radius.y);
  };
  // The apex is a pole whose vertices share one position but have their own normals, so the
  // shading follows each side triangle.
  Ring apex{true, 1.0f, [=](float theta) { return RingPoint{{0, half, 0}, normal(theta)}; }};
  Ring rim{false, 0.0f, [=](float theta) {
             return RingPoint{{radius.x * std::cos(theta), -half, radius.y * std::sin(theta)},
                              normal(theta)};
           }};
  Mesh m;
  addRings(m, {apex, rim}, segments);
  addCap(m, -half, radius, false, segments);
  m.shape = MeshShape{"cone", size, segments};
  m.recalculateBounds();
  return m;
}

// One-sided and facing -Z, with X to the right and Y up.
Mesh Mesh::quad(glm::vec2 size) {
  // The 1 fills the unused axis so that only x and y are tested.
  requirePositive(glm::vec3(size, 1.0f), "a quad");
  Mesh m;
  addFace(m, {0, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, size);
  m.shape = MeshShape{"quad", {size, 0.0f}};
  m.recalculateBounds();
  return m;
}

// Rebuilds a mesh from its recorded description. Counts that a shape has no use for are ignored:
// rings matters to the ellipsoid alone, segments to all but box and quad.
Mesh Mesh::fromShape(const MeshShape& s) {
  if (s.shape == "box") return box(s.size);
  if (s.shape == "ellipsoid") return ellipsoid(s.size, s.rings, s.segments);
  if (s.shape == "cylinder") return cylinder(s.size, s.segments);
  if (s.shape == "capsule") return capsule(s.size, s.segments);
  if (s.shape == "cone") return cone(s.size, s.segments);
  if (s.shape == "quad") return quad({s.size.x, s.size.y});
  throw MeshError("unknown shape \"" + s.shape +
                  "\" (box, ellipsoid, cylinder, capsule, cone or quad)");
}

// Scene data.

namespace {

// The shapes that have a segment count worth writing.
bool isRound(const std::string& shape) {
  return shape != "box" && shape != "quad";
}

void onlyKeys(const Json& j, std::initializer_list<const char*> keys) {
  for (const auto& item : j.items())
    if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return item.key() == k; }) ==
        keys.end())
      throw FieldError("unknown key \"" + item.key() + "\" in a mesh");
}

// A quad may give two numbers or three, and its third is not checked; other shapes need three, all
// above 0.
glm::vec3 sizeFrom(const Json& j, const std::string& shape) {
  if (!j.contains("size")) throw FieldError("\"size\" is missing");
  const Json& s = j["size"];
  bool flat = shape == "quad";
  bool shaped = s.is_array() && (s.size() == 3 || (flat && s.size() == 2));
  glm::vec3 size(0.0f);
  // Stops at the first entry that is not a number; the axes not yet read stay 0, and the error
  // below is thrown either way.
  for (std::size_t i = 0; shaped && i < s.size(); ++i) {
    shaped = s[i].is_number();
    if (shaped) size[static_cast<int>(i)] = s[i].get<float>();
  }
  bool positive = size.x > 0 && size.y > 0 && (flat || size.z > 0);
  if (!shaped || !positive)
    throw FieldError(std::string("\"size\" must be ") +
                     (flat ? "[x, y] or [x, y, z] with x and y" : "[x, y, z], all") +
                     " above 0, got " + s.dump());
  return size;
}

int countFrom(const Json& j, const char* key, int fallback, int lowest, int highest) {
  if (!j.contains(key)) return fallback;
  const Json& v = j[key];
  // A float without a fraction counts as whole, so 16.0 is accepted and 16.5 is not.
  bool whole = v.is_number_integer() ||
               (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>());
  // The range is tested on the double, before the cast, so a huge number is refused instead of
  // overflowing int.
  if (!whole || v.get<double>() < lowest || v.get<double>() > highest)
    throw FieldError("\"" + std::string(key) + "\" must be a whole number from " +
                     std::to_string(lowest) + " to " + std::to_string(highest) + ", got " +
                     v.dump());
  return static_cast<int>(v.get<double>());
}

std::shared_ptr<Mesh> meshFromShape(const Json& j) {
  onlyKeys(j, {"shape", "size", "segments", "rings"});
  // meshFromJson has already made sure that "shape" is present, which this lookup on a const
  // object relies on.
  if (!j["shape"].is_string())
    throw FieldError("\"shape\" must be a name, got " + j["shape"].dump());
  MeshShape s;
  s.shape = j["shape"].get<std::string>();
  static const std::array<const char*, 6> known{"box",     "ellipsoid", "cylinder",
                                                "capsule", "cone",      "quad"};
  // Checked before the size, because sizeFrom decides by the name how many numbers to expect.
  if (std::find(known.begin(), known.end(), s.shape) == known.end())
    throw FieldError("unknown shape \"" + s.shape +
                     "\" (box, ellipsoid, cylinder, capsule, cone or quad)");
  s.size = sizeFrom(j, s.shape);
  // Counts are checked for every shape, so a bad one is refused even on a box, which does not use
  // it.
  s.segments = countFrom(j, "segments", 16, Mesh::kMinSegments, Mesh::kMaxSegments);
  s.rings = countFrom(j, "rings", 8, Mesh::kMinRings, Mesh::kMaxRings);
  return std::make_shared<Mesh>(Mesh::fromShape(s));
}

template <class V>
std::vector<V> listOf(const Json& j, const char* key) {
  // A missing key gives an empty list; whether that is acceptable is left to problem().
  std::vector<V> out;
  if (!j.contains(key)) return out;
  if (!j[key].is_array()) throw FieldError("\"" + std::string(key) + "\" must be a list");
  GlobalRefContext refs;  // plain numbers: never consulted
  for (const Json& item : j[key]) {
    V v{};
    try {
      FieldCodec<V>::fromJson(item, v, refs);
    } catch (const FieldError& e) {
      // Rethrown with the key in front, since the codec's message does not know which list it was
      // reading.
      throw FieldError("\"" + std::string(key) + "\": " + e.what());
    }
    out.push_back(v);
  }
  return out;
}

// A list of lists of numbers, each exactly `count` long.
std::vector<std::vector<float>> numberRows(const Json& j, const char* key, std::size_t count) {
  // Like listOf, gives no rows when the key is missing. Any row of the wrong length or with a
  // non-number stops the whole read.
  std::vector<std::vector<float>> rows;
  if (!j.contains(key)) return rows;
  const std::string what =
      "\"" + std::string(key) + "\" must be a list of " + std::to_string(count) + " numbers each";
  if (!j[key].is_array()) throw FieldError(what);
  for (const Json& row : j[key]) {
    if (!row.is_array() || row.size() != count) throw FieldError(what + ", got " + row.dump());
    std::vector<float> values;
    for (const Json& v : row) {
      if (!v.is_number()) throw FieldError(what + ", got " + row.dump());
      values.push_back(v.get<float>());
    }
    rows.push_back(std::move(values));
  }
  return rows;
}

// Each row holds four bone indices and then their four weights: [0, 1, 0, 0, 0.75, 0.25, 0, 0]
// follows bone 0 by 0.75 and bone 1 by 0.25. A fraction in an index is dropped.
std::vector<BoneWeight> boneWeightsFrom(const Json& j) {
  std::vector<BoneWeight> out;
  for (const std::vector<float>& r : numberRows(j, "boneWeights", 8))
    out.push_back({glm::ivec4(int(r[0]), int(r[1]), int(r[2]), int(r[3])),
                   glm::vec4(r[4], r[5], r[6], r[7])});
  return out;
}

// Column by column, the order meshToJson writes: value 12 goes to m[3][0], the x of the
// translation.
std::vector<glm::mat4> bindPosesFrom(const Json& j) {
  std::vector<glm::mat4> out;
  for (const std::vector<float>& r : numberRows(j, "bindPoses", 16)) {
    glm::mat4 m;
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < 4; ++k) m[c][k] = r[std::size_t(c * 4 + k)];
    out.push_back(m);
  }
  return out;
}

std::shared_ptr<Mesh> meshFromData(const Json& j) {
  onlyKeys(j, {"vertices", "normals", "uv", "triangles", "boneWeights", "bindPoses"});
  auto m = std::make_shared<Mesh>();
  m->vertices = listOf<glm::vec3>(j, "vertices");
  m->normals = listOf<glm::vec3>(j, "normals");
  m->uv = listOf<glm::vec2>(j, "uv");
  for (const Json& i : j.value("triangles", Json::array())) {
    // Negative and fractional numbers fail the unsigned test, and the size test keeps larger
    // values from wrapping round in 32 bits.
    if (!i.is_number_unsigned() || i.get<std::uint64_t>() > UINT32_MAX)
      throw FieldError("\"triangles\" must be vertex indices, got " + i.dump());
    m->triangles.push_back(i.get<std::uint32_t>());
  }
  m->boneWeights = boneWeightsFrom(j);
  m->bindPoses = bindPosesFrom(j);
  // Runs once all lists are filled, because it compares their lengths and checks bone indices
  // against the bind poses.
  if (auto p = m->problem()) throw FieldError(*p);
  m->recalculateBounds();
  return m;
}

}  // namespace

// Null gives no mesh. "shape" is looked for first, so a description that also has "vertices" is
// read as a shape and refused for the extra key.
std::shared_ptr<Mesh> meshFromJson(const Json& j) {
  if (j.is_null()) return nullptr;
  if (!j.is_object())
    throw FieldError("expected a mesh {\"shape\": ..., \"size\": [x, y, z]}, got " + j.dump());
  try {
    if (j.contains("shape")) return meshFromShape(j);
    if (j.contains("vertices")) return meshFromData(j);
  } catch (const MeshError& e) {
    // Callers then have one error type to handle for bad scene data.
    throw FieldError(e.what());
  }
  throw FieldError("a mesh needs \"shape\" (box, ellipsoid, cylinder, capsule, cone or quad)");
}

Json meshToJson(const Mesh* mesh) {
  if (!mesh) return nullptr;
  // A mesh with a recorded shape is written as that description alone; vertices edited since it
  // was built are not written unless shape is cleared.
  if (const auto& s = mesh->shape) {
    Json j = {{"shape", s->shape}};
    j["size"] = s->shape == "quad" ? Json::array({s->size.x, s->size.y})
                                   : Json::array({s->size.x, s->size.y, s->size.z});
    // Counts are written only for shapes that use them; the reader fills in defaults for the rest.
    if (isRound(s->shape)) j["segments"] = s->segments;
    if (s->shape == "ellipsoid") j["rings"] = s->rings;
    return j;
  }
  Json j = Json::object();
  // Writes a list through the codec of its element type, the one listOf reads with. An empty list
  // is written as [] and reads back as empty.
  auto put = [&](const char* key, const auto& list) {
    Json a = Json::array();
    for (const auto& v : list) a.push_back(FieldCodec<std::decay_t<decltype(v)>>::toJson(v));
    j[key] = std::move(a);
  };
  put("vertices", mesh->vertices);
  put("normals", mesh->normals);
  put("uv", mesh->uv);
  j["triangles"] = mesh->triangles;
  if (!mesh->boneWeights.empty()) {
    Json weights = Json::array();
    // Indices first and then weights, matching boneWeightsFrom.
    for (const BoneWeight& w : mesh->boneWeights)
      weights.push_back({w.bones[0], w.bones[1], w.bones[2], w.bones[3], w.weights[0], w.weights[1],
                         w.weights[2], w.weights[3]});
    j["boneWeights"] = std::move(weights);
  }
  if (!mesh->bindPoses.empty()) {
    Json poses = Json::array();
    for (const glm::mat4& m : mesh->bindPoses) {
      Json values = Json::array();
      for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k) values.push_back(m[c][k]);
      poses.push_back(std::move(values));
    }
    j["bindPoses"] = std::move(poses);
  }
  return j;
}

}  // namespace eng
