/*
 * Steps an eye animator through frames of fixed length and compares its running offset with the
 * offset found on the material its renderer draws. The fixture builds an eye and a neighbour that
 * start from the same shared material, so a change that leaks into shared state shows up on the
 * neighbour or on the shared material itself. The tests call eye() first, because it sets the
 * renderer pointers that the later checks read.
 */
#include <gtest/gtest.h>

#include "explore/eyeAnimator.h"
#include "platform/engine/Registry.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using arbook::eyeAnimator;

namespace {

constexpr float kFrame = 0.05f;

void expectVec(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

}  // namespace

class EyeAnimatorTest : public ::testing::Test {
 protected:
  // The frame length is fixed so that expected offsets can be worked out exactly, and both texture
  // slots start at zero so that movement in either one is the animator's doing.
  void SetUp() override {
    f.setFrameSeconds(kFrame);
    shared->setTextureOffset("_MainTex", {0.0f, 0.0f});
    shared->setTextureOffset("_Iris", {0.0f, 0.0f});
  }
  // An eye whose renderer shares two materials with a second eye.
  eyeAnimator& eye(int materialIndex, glm::vec2 rate, const std::string& texture) {
    SceneObject& o = f.object("Eye");
    renderer = &o.addComponent<MeshRenderer>();
    // Both slots hold the same material, so moving one slot alone is possible only if the renderer
    // gets its own copy for that index.
    renderer->setMaterials({shared, shared});
    neighbour = &f.object("Neighbour").addComponent<MeshRenderer>();
    neighbour->setMaterials({shared, shared});
    auto& animator = o.addComponent<eyeAnimator>();
    animator.materialIndex = materialIndex;
    animator.uvAnimationRate = rate;
    animator.textureName = texture;
    return animator;
  }
  // Reads what the renderer draws with, which may be its own copy, and not the shared material. It
  // needs a prior eye() call and an index of 0 or 1.
  glm::vec2 offsetOf(int index, const std::string& texture) {
    return renderer->renderedMaterials()[static_cast<std::size_t>(index)]->getTextureOffset(
        texture);
  }

  eng::testing::EngineFixture f;
  std::shared_ptr<Material> shared = std::make_shared<Material>();
  // Both pointers are null until eye() runs, and each further call points them at the newest pair.
  // The scene objects hold the components, so nothing is deleted here.
  MeshRenderer* renderer = nullptr;
  MeshRenderer* neighbour = nullptr;
};

TEST_F(EyeAnimatorTest, DefaultsMatchTheSceneFields) {
  Json defaults = Registry::defaults(*Registry::instance().find("eyeAnimator"));
  EXPECT_EQ(defaults["materialIndex"], 0);
  EXPECT_EQ(defaults["uvAnimationRate"], Json::array({1.0, 0.0}));
  EXPECT_EQ(defaults["textureName"], "_MainTex");
  EXPECT_EQ(defaults["uvOffset"], Json::array({0.0, 0.0}));
}

TEST_F(EyeAnimatorTest, OffsetMovesByRateTimesFrameTimeOnTheRenderersOwnMaterial) {
  eyeAnimator& animator = eye(1, {0.5f, -2.0f}, "_Iris");
  for (int frame = 1; frame <= 4; ++frame) {
    f.runFrames(1);
    // After frame 4 the time is 0.05 * 4 = 0.2 s, which gives (0.1, -0.4).
    glm::vec2 expected = glm::vec2(0.5f, -2.0f) * (kFrame * static_cast<float>(frame));
    expectVec(animator.uvOffset, expected, "uvOffset after frame " + std::to_string(frame));
    expectVec(offsetOf(1, "_Iris"), expected, "material 1 after frame " + std::to_string(frame));
  }
  expectVec(offsetOf(0, "_Iris"), {0, 0}, "material 0 is not the one asked for");
  expectVec(offsetOf(1, "_MainTex"), {0, 0}, "other textures keep still");
  expectVec(shared->getTextureOffset("_Iris"), {0, 0}, "the shared material keeps still");
  expectVec(neighbour->renderedMaterials()[1]->getTextureOffset("_Iris"), {0, 0},
            "so does the other eye that shares it");
}

TEST_F(EyeAnimatorTest, DisabledRendererKeepsItsOffsetWhileTheAnimatorCountsOn) {
  eyeAnimator& animator = eye(0, {1.0f, 0.0f}, "_MainTex");
  f.runFrames(2);
  renderer->setEnabled(false);
  f.runFrames(3);
  // Two frames at rate 1 give 0.1, and the three disabled ones leave it there while uvOffset goes
  // on to 0.25. The next enabled frame writes the whole total, 0.3, not just one more step.
  expectVec(offsetOf(0, "_MainTex"), {2 * kFrame, 0}, "held while disabled");
  expectVec(animator.uvOffset, {5 * kFrame, 0}, "uvOffset still accumulates");
  renderer->setEnabled(true);
  f.runFrames(1);
  expectVec(offsetOf(0, "_MainTex"), {6 * kFrame, 0}, "catches up when enabled again");
}

TEST_F(EyeAnimatorTest, BadIndexOrMissingRendererDoesNothing) {
  // With two materials the valid indices are 0 and 1, so 2 is just past the end and -1 just before
  // the start.
  for (int index : {2, -1}) {
    SCOPED_TRACE(index);
    Log::clear();
    eyeAnimator& animator = eye(index, {1.0f, 1.0f}, "_MainTex");
    f.runFrames(3);
    expectVec(animator.uvOffset, {3 * kFrame, 3 * kFrame}, "still counts");
    for (int m = 0; m < 2; ++m) expectVec(offsetOf(m, "_MainTex"), {0, 0}, "no material moved");
    // Comparing the pointers shows that the renderer still draws with the shared material itself.
    EXPECT_EQ(renderer->renderedMaterials()[0], shared) << "no copies made for nothing";
    for (const LogLine& line : Log::lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }

  // The renderer is looked for once, at start: one added later is not animated.
  SceneObject& bare = f.object("Bare");
  // This animator keeps its default rate of (1, 0), so one frame before the renderer arrives and
  // two after it add up to 0.15 in x and nothing in y.
  auto& lonely = bare.addComponent<eyeAnimator>();
  f.runFrames(1);
  auto& late = bare.addComponent<MeshRenderer>();
  late.setMaterials({shared});
  Log::clear();
  f.runFrames(2);
  expectVec(lonely.uvOffset, {3 * kFrame, 0}, "counts without a renderer");
  expectVec(late.renderedMaterials()[0]->getTextureOffset("_MainTex"), {0, 0}, "not animated");
  EXPECT_TRUE(Log::lines().empty());
}
