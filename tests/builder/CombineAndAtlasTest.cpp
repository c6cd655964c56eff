// Merging a model's skinned parts into one mesh with one atlas.
#include <gtest/gtest.h>

#include "builder/CombineAndAtlas.h"
#include "builder/TextureAtlas.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

// Checks how the skinned parts of a model are merged and how their pictures are packed into one
// atlas. Each picture is one solid colour, so a single sampled pixel tells which picture a texture
// coordinate falls on. The fixture builds parts under an inactive model; the test then adds and
// sets up the combiner, switches the model on, runs frames and inspects the merged renderer, mesh
// and material. The packing test skips the scene and calls packTextures directly with a size
// limit.
std::shared_ptr<eng::Texture> picture(int w, int h, std::uint8_t r, std::uint8_t g,
                                      std::uint8_t b) {
  auto t = std::make_shared<eng::Texture>();
  t->width = w, t->height = h;
  for (int i = 0; i < w * h; ++i) t->rgba.insert(t->rgba.end(), {r, g, b, 255});
  return t;
}

// The atlas pixel at texture coordinates (u, v), v from the bottom.
std::array<std::uint8_t, 3> sample(const eng::Texture& t, glm::vec2 uv) {
  // Truncation turns a coordinate below 1 into a column, but u = 1 gives the width itself, one
  // past the end. With width 128, u = 1 yields 128 and is clamped to 127.
  const int x = std::min(t.width - 1, static_cast<int>(uv.x * t.width));
  // Rows are stored from the top, so v is flipped: v = 1 reads row 0, and v = 0 gives the height,
  // clamped to the last row.
  const int y = std::min(t.height - 1, static_cast<int>((1 - uv.y) * t.height));
  const std::uint8_t* p = &t.rgba[(std::size_t(y) * t.width + x) * 4];
  return {p[0], p[1], p[2]};
}

struct CombineAndAtlasTest : ::testing::Test {
  eng::testing::EngineFixture fx;

  // A skinned part with `bones` bones of its own and a box mesh whose vertices all follow bone
  // bones - 1.
  eng::SkinnedMeshRenderer& part(eng::SceneObject& model, const std::string& name, int bones,
                                 std::shared_ptr<eng::Texture> texture) {
    eng::SceneObject& o = fx.object(name, &model);
    auto& r = o.addComponent<eng::SkinnedMeshRenderer>();
    auto mesh = std::make_shared<eng::Mesh>(eng::Mesh::box({1, 1, 1}));
    // Each bone gets its own bind pose, which keeps the two lists the same length.
    for (int b = 0; b < bones; ++b) {
      r.bones.push_back(fx.object(name + "Bone" + std::to_string(b), &model).ref());
      mesh->bindPoses.push_back(glm::mat4(1.0f));
    }
    // All weight goes to the part's last bone, so the index found after the merge reveals how far
    // it was shifted.
    mesh->boneWeights.assign(mesh->vertices.size(),
                             {glm::ivec4(bones - 1, 0, 0, 0), glm::vec4(1, 0, 0, 0)});
    r.setMesh(mesh);
    auto material = std::make_shared<eng::Material>();
    material->setMainTexture(texture);
    r.setMaterial(material);
    return r;
  }
};

TEST_F(CombineAndAtlasTest, PartsBecomeOneMeshWithTheirBonesShiftedAndEveryPictureInTheAtlas) {
  eng::SceneObject& model = fx.object("Robot");
  // The model stays inactive while parts and settings are added, so that the combiner starts with
  // everything in place.
  model.setActive(false);
  auto red = picture(8, 8, 255, 0, 0), blue = picture(16, 4, 0, 0, 255);
  part(model, "Head", 10, red);
  part(model, "Body", 20, blue);
  auto& combine = model.addComponent<CombineAndAtlas>();
  combine.hasNormalMaps = false;
  model.setActive(true);
  fx.runFrames(2);

  EXPECT_FALSE(model.findChild("Head")) << "the parts' objects are gone";
  EXPECT_FALSE(model.findChild("Body"));
  auto* merged = model.getComponent<eng::SkinnedMeshRenderer>();
  ASSERT_NE(merged, nullptr);
  const eng::Mesh& mesh = *merged->mesh();
  const std::size_t boxVertices = eng::Mesh::box({1, 1, 1}).vertices.size();
  EXPECT_EQ(mesh.vertices.size(), 2 * boxVertices);
  EXPECT_EQ(mesh.name, "Robot");
  EXPECT_FALSE(mesh.problem()) << *mesh.problem();
  EXPECT_EQ(merged->bones.size(), 30u);
  EXPECT_EQ(mesh.bindPoses.size(), 30u);
  EXPECT_EQ(mesh.boneWeights.front().bones.x, 9);
  // The first part has 10 bones, so the second part's last bone, 19 in its own list, becomes 10 +
  // 19 = 29.
  EXPECT_EQ(mesh.boneWeights.back().bones.x, 29) << "the second part's bones follow the first's";
  EXPECT_TRUE(merged->updateWhenOffscreen);

  const auto atlas = merged->sharedMaterial()->mainTexture();
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(merged->sharedMaterial()->shader, "Diffuse");
  EXPECT_LE(atlas->width, 2048);
  // Every vertex of each part lies on its own picture in the atlas (a hair inside its corner).
  for (std::size_t part = 0; part < 2; ++part) {
    // The mean of a part's coordinates gives a point to lean towards. Vertices lie on the edge of
    // their picture, where truncation could pick a neighbouring pixel, so each sample moves 0.001
    // towards the mean on both axes, about two pixels in an atlas 2048 wide.
    glm::vec2 centre(0.0f);
    for (std::size_t i = 0; i < boxVertices; ++i) centre += mesh.uv[part * boxVertices + i];
    centre /= float(boxVertices);
    const auto want =
        part == 0 ? std::array<std::uint8_t, 3>{255, 0, 0} : std::array<std::uint8_t, 3>{0, 0, 255};
    for (std::size_t i = 0; i < boxVertices; ++i) {
      const glm::vec2 uv = mesh.uv[part * boxVertices + i];
      EXPECT_EQ(sample(*atlas, uv + 1e-3f * glm::sign(centre - uv)), want) << "vertex " << i;
    }
  }
}

TEST(TextureAtlas, PacksWithoutOverlapAndShrinksWhatDoesNotFit) {
  std::vector<std::shared_ptr<const eng::Texture>> pictures = {
      picture(64, 32, 10, 0, 0), picture(32, 64, 20, 0, 0), picture(16, 16, 30, 0, 0)};
  PackedAtlas atlas = packTextures(pictures, 2048);
  ASSERT_TRUE(atlas.texture);
  // The pictures cover 2048 + 2048 + 256 = 4352 pixels, more than the 4096 of a 64 by 64 atlas, so
  // 128 is the next power of two.
  EXPECT_EQ(atlas.texture->width, 128);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const AtlasRect& r = atlas.rects[i];
    // Rectangles are fractions of the atlas, so multiplying by 128 gives pixels again and shows
    // that nothing was shrunk.
    EXPECT_NEAR((r.xMax - r.xMin) * 128, pictures[i]->width, 1e-4);
    EXPECT_NEAR((r.yMax - r.yMin) * 128, pictures[i]->height, 1e-4);
    EXPECT_EQ(sample(*atlas.texture, {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2})[0],
              10 * (i + 1));
    // Comparing only with earlier rectangles tests each pair once. Two are apart if one axis
    // separates them, and shared edges are allowed.
    for (std::size_t j = 0; j < i; ++j) {
      const AtlasRect& o = atlas.rects[j];
      const bool apart =
          r.xMax <= o.xMin || o.xMax <= r.xMin || r.yMax <= o.yMin || o.yMax <= r.yMin;
      EXPECT_TRUE(apart) << i << " overlaps " << j;
    }
  }
  // With a limit of 64 the 4352 pixels cannot fit at full size, so packing has to shrink them.
  PackedAtlas small = packTextures(pictures, 64);
  ASSERT_TRUE(small.texture);
  EXPECT_EQ(small.texture->width, 64);
}

}  // namespace
}  // namespace arbook
