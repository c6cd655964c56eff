/*
 * Works in two passes over one ordered list of parts. The first appends each part's geometry to
 * the merged mesh, with texture coordinates still as the part had them, and gathers one tinted
 * picture per part; the second, after packing, moves those coordinates into the atlas. Vertices,
 * pictures and atlas rectangles are matched by position alone, so the order of the parts must not
 * change in between. The scene is left untouched until the main atlas exists, so a failed packing
 * keeps the separate parts.
 */
#include "builder/CombineAndAtlas.h"

#include <cmath>

#include "builder/TextureAtlas.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace arbook {

namespace {

constexpr const char* kBumpMap = "_BumpMap";

// A small picture of one colour, for a part drawn without a picture of its own.
std::shared_ptr<const eng::Texture> plainPicture(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  auto t = std::make_shared<eng::Texture>();
  t->width = t->height = 4;
  for (int i = 0; i < 16; ++i) t->rgba.insert(t->rgba.end(), {r, g, b, 255});
  return t;
}

// The part's picture with its material colour multiplied in, so the atlas keeps its look.
std::shared_ptr<const eng::Texture> tinted(std::shared_ptr<const eng::Texture> picture,
                                           eng::Color color) {
  // A missing or empty picture becomes white, so the multiplication leaves just the material
  // colour.
  if (!picture || picture->width <= 0 || picture->height <= 0)
    picture = plainPicture(255, 255, 255);
  // White changes nothing, so the shared picture is handed on without a copy.
  if (color == eng::Color(1.0f)) return picture;
  auto out = std::make_shared<eng::Texture>(*picture);
  // The index modulo 4 picks the channel, alpha included: a red byte of 200 under a red factor of
  // 0.5 becomes 100. Clamping the factor to 1 keeps the result within a byte.
  for (std::size_t i = 0; i < out->rgba.size(); ++i)
    out->rgba[i] =
        static_cast<std::uint8_t>(std::lround(out->rgba[i] * std::clamp(color[i % 4], 0.0f, 1.0f)));
  return out;
}

// A texture coordinate of a part, moved into the part's rectangle of the atlas. Coordinates within
// 0..1 keep their place (the far edge 1 stays the far edge); a repeating one outside that range
// is taken modulo 1 into the rectangle, never into a neighbour's.
float intoRect(float min, float max, float coordinate) {
  float t = coordinate;
  if (t < 0.0f || t > 1.0f) {
    // fmod keeps the sign, hence the added 1: -0.25 becomes 0.75, and 1.25 becomes 0.25. In a
    // rectangle from 0.5 to 1 that 0.25 lands at 0.5 + 0.5 * 0.25 = 0.625.
    t = std::fmod(t, 1.0f);
    if (t < 0.0f) t += 1.0f;
  }
  return min + (max - min) * t;
}

struct Part {
  eng::SkinnedMeshRenderer* renderer;
  std::shared_ptr<const eng::Mesh> mesh;
};

}  // namespace

void CombineAndAtlas::Start() {
  std::vector<Part> parts;
  for (eng::SkinnedMeshRenderer* r :
       sceneObject().getComponentsInChildren<eng::SkinnedMeshRenderer>())
    if (&r->sceneObject() != &sceneObject() && r->mesh() && !r->mesh()->vertices.empty())
      parts.push_back({r, r->mesh()});
  if (parts.empty()) return;

  auto combined = std::make_shared<eng::Mesh>();
  combined->name = sceneObject().name();
  std::vector<eng::ObjectRef> bones;
  std::vector<std::shared_ptr<const eng::Texture>> mainTextures, normalMaps;
  int rigidBone = -1;  // this object, as the bone rigid parts follow
  const glm::mat4 toThis = transform().worldToLocalMatrix();

  for (const Part& part : parts) {
    eng::Mesh mesh = *part.mesh;
    if (mesh.normals.size() != mesh.vertices.size()) mesh.recalculateNormals();
    // Triangles index into their own part, so they are shifted by the vertices merged so far:
    // after a part of 100 vertices, index 3 becomes 103.
    const auto first = static_cast<std::uint32_t>(combined->vertices.size());
    for (std::uint32_t index : mesh.triangles) combined->triangles.push_back(index + first);
    if (mesh.boneWeights.size() == mesh.vertices.size()) {
      // Taken before this part's bones are appended: with five bones already in the list, the
      // part's bone 2 becomes bone 7. Bind poses are appended alongside because a bone and its
      // pose share one index.
      const int boneOffset = static_cast<int>(bones.size());
      bones.insert(bones.end(), part.renderer->bones.begin(), part.renderer->bones.end());
      combined->bindPoses.insert(combined->bindPoses.end(), mesh.bindPoses.begin(),
                                 mesh.bindPoses.end());
      for (eng::BoneWeight w : mesh.boneWeights) {
        w.bones += glm::ivec4(boneOffset);
        combined->boneWeights.push_back(w);
      }
      combined->vertices.insert(combined->vertices.end(), mesh.vertices.begin(),
                                mesh.vertices.end());
      combined->normals.insert(combined->normals.end(), mesh.normals.begin(), mesh.normals.end());
    } else {
      // One entry for this object serves all rigid parts. Its bind pose is the identity because
      // the vertices below are already brought into this object's space.
      if (rigidBone < 0) {
        rigidBone = static_cast<int>(bones.size());
        bones.push_back(object());
        combined->bindPoses.push_back(glm::mat4(1.0f));
      }
      const glm::mat4 place = toThis * part.renderer->transform().localToWorldMatrix();
      // The inverse transpose keeps normals perpendicular to the surface under uneven scaling,
      // where the plain matrix would tilt them.
      const glm::mat3 turn = glm::mat3(glm::transpose(glm::inverse(place)));
      for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        combined->vertices.push_back(glm::vec3(place * glm::vec4(mesh.vertices[i], 1.0f)));
        combined->normals.push_back(glm::normalize(turn * mesh.normals[i]));
        combined->boneWeights.push_back({glm::ivec4(rigidBone, 0, 0, 0), glm::vec4(1, 0, 0, 0)});
      }
    }
    const std::vector<eng::MaterialPtr> materials = part.renderer->renderedMaterials();
    const eng::MaterialPtr material = materials.empty() ? nullptr : materials.front();
    mainTextures.push_back(tinted(material ? material->mainTexture() : nullptr,
                                  material ? material->color : eng::Color(1.0f)));
    if (hasNormalMaps) {
      auto bump = material ? material->getTexture(kBumpMap) : nullptr;
      // One entry goes in for each part, bump map or not, so the list keeps the order and length
      // of the parts.
      normalMaps.push_back(bump && bump->width > 0 ? bump : plainPicture(128, 128, 255));
    }
    // Vertices without a coordinate get 0,0, which keeps this array as long as the vertices.
    combined->uv.resize(combined->vertices.size(), glm::vec2(0.0f));
    for (std::size_t i = 0; i < mesh.uv.size() && i < mesh.vertices.size(); ++i)
      combined->uv[first + i] = mesh.uv[i];
  }

  PackedAtlas atlas = packTextures(mainTextures, maxAtlasSize);
  if (!atlas.texture) {
    eng::Log::error("CombineAndAtlas " + sceneObject().name() +
                    ": the parts' pictures do not fit an atlas");
    return;
  }
  std::size_t vertex = 0;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const AtlasRect& rect = atlas.rects[k];
    for (std::size_t i = 0; i < parts[k].mesh->vertices.size(); ++i, ++vertex) {
      glm::vec2& uv = combined->uv[vertex];
      uv = {intoRect(rect.xMin, rect.xMax, uv.x), intoRect(rect.yMin, rect.yMax, uv.y)};
    }
  }
  // Done only now, since bones, transforms and materials were read through these renderers above.
  for (const Part& part : parts) eng::destroy(part.renderer->object());

  auto material = std::make_shared<eng::Material>(hasNormalMaps ? "Bumped Diffuse" : "Diffuse");
  material->name = sceneObject().name();
  material->setTexture(eng::Material::kMainTex, atlas.texture);
  if (hasNormalMaps) material->setTexture(kBumpMap, packTextures(normalMaps, maxAtlasSize).texture);
  combined->recalculateBounds();

  auto& skinned = sceneObject().addComponent<eng::SkinnedMeshRenderer>();
  skinned.bones = std::move(bones);
  skinned.rootBone = skinned.bones.empty() ? eng::ObjectRef() : skinned.bones.front();
  skinned.updateWhenOffscreen = true;
  skinned.setMesh(std::move(combined));
  skinned.setMaterial(material);

  if (auto* animator = getComponent<eng::Animator>()) {
    animator->cullingMode = eng::AnimatorCullingMode::AlwaysAnimate;
    animator->cullingMode = eng::AnimatorCullingMode::CullUpdateTransforms;
  }
}

REGISTER_COMPONENT(CombineAndAtlas, field("hasNormalMaps", &CombineAndAtlas::hasNormalMaps),
                   field("maxAtlasSize", &CombineAndAtlas::maxAtlasSize));

}  // namespace arbook
