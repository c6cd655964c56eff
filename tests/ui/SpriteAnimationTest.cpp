// Flip-book sprite animation: frame order from the atlas, timing at the frame rate, looping and
// one-shot ends, reset, and the frame list following an atlas switch.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISpriteAnimation.h"
#include "tests/ui/UIFixture.h"

namespace arbook::ui {
namespace {

// Builds small atlases from sprite names and checks which names an animation writes into its
// sprite's spriteName, and when. SetUp() wires atlas, sprite and animation together and runs one
// frame, so each test starts with one engine frame already counted. The tests then step simulated
// frames, or call a control method, and read the sprite and the frame list back.
std::shared_ptr<SpriteAtlas> atlasOf(std::initializer_list<const char*> names) {
  auto atlas = std::make_shared<SpriteAtlas>();
  for (const char* name : names) atlas->sprites.push_back({name, 0, 0, 8, 8});
  return atlas;
}

class SpriteAnimationTest : public ::testing::Test {
 protected:
  testing::UIFixture ui;
  UIAtlas* atlas = nullptr;
  UISprite* sprite = nullptr;
  UISpriteAnimation* animation = nullptr;

  // A 15 frames-per-second animation: one frame every four engine frames of 1/60 s.
  void SetUp() override {
    atlas = &ui.object("Atlas").addComponent<UIAtlas>();
    // Out of name order and with one name outside the prefix, so both the sorting and the filter
    // show in frames().
    atlas->setAtlas(atlasOf({"Wing03", "Wing01", "Other", "Wing02"}));
    sprite = &ui.widget<UISprite>("Flap", {100, 100});
    sprite->atlas = atlas;
    sprite->spriteName = "Wing01";
    animation = &sprite->sceneObject().addComponent<UISpriteAnimation>();
    animation->namePrefix = "Wing";
    animation->framesPerSecond = 15;
    // This frame counts towards the first picture: 15 pictures a second is one per four frames, so
    // Wing02 is due three frames from here.
    ui.runFrames(1);
  }
};

TEST_F(SpriteAnimationTest, FramesAreThePrefixedSpritesInNameOrder) {
  EXPECT_EQ(animation->frames(), (std::vector<std::string>{"Wing01", "Wing02", "Wing03"}));
}

TEST_F(SpriteAnimationTest, LoopingAnimationAdvancesAtItsRateAndStartsOver) {
  std::vector<std::string> shown;
  for (int i = 0; i < 16; ++i) {
    ui.runFrames(1);
    shown.push_back(sprite->spriteName);
  }
  // Frame 1 has passed already; a new picture every fourth frame after that.
  const std::vector<std::string> expected = {
      "Wing01", "Wing01", "Wing02", "Wing02", "Wing02", "Wing02", "Wing03", "Wing03",
      "Wing03", "Wing03", "Wing01", "Wing01", "Wing01", "Wing01", "Wing02", "Wing02"};
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(animation->isPlaying());
}

TEST_F(SpriteAnimationTest, OneShotStopsOnItsLastFrameUntilReset) {
  animation->loop = false;
  // Far past the 12 frames one pass takes. A looping animation would stand on Wing02 at frame 41,
  // so Wing03 can only mean it stopped.
  ui.runFrames(40);
  EXPECT_EQ(sprite->spriteName, "Wing03");
  EXPECT_FALSE(animation->isPlaying());

  animation->resetToBeginning();
  EXPECT_EQ(sprite->spriteName, "Wing01");
  EXPECT_TRUE(animation->isPlaying());
  // Wing02 holds from the fourth to the seventh frame after a restart, so six falls inside it.
  ui.runFrames(6);
  EXPECT_EQ(sprite->spriteName, "Wing02");
}

TEST_F(SpriteAnimationTest, DisabledOrPausedAnimationHoldsItsFrame) {
  ui.runFrames(3);
  ASSERT_EQ(sprite->spriteName, "Wing02");
  animation->setEnabled(false);
  // Five pictures' worth of time: an animation still running would have moved on from Wing02 to
  // Wing01.
  ui.runFrames(20);
  EXPECT_EQ(sprite->spriteName, "Wing02");
  animation->setEnabled(true);
  animation->pause();
  ui.runFrames(20);
  EXPECT_EQ(sprite->spriteName, "Wing02");
}

TEST_F(SpriteAnimationTest, SwitchingTheAtlasRebuildsTheFrames) {
  atlas->setReplacement(atlasOf({"WingA", "WingB"}));
  // Rebuilds the list and writes its first name at once; no frame runs before the checks.
  animation->resetToBeginning();
  EXPECT_EQ(sprite->spriteName, "WingA");
  EXPECT_EQ(animation->frames(), (std::vector<std::string>{"WingA", "WingB"}));
}

TEST_F(SpriteAnimationTest, NothingToShowIsHarmless) {
  animation->namePrefix = "Missing";
  animation->resetToBeginning();
  ui.runFrames(10);
  EXPECT_TRUE(animation->frames().empty());
  // With no matching sprite the name set in SetUp() stays, rather than being emptied.
  EXPECT_EQ(sprite->spriteName, "Wing01");
}

}  // namespace
}  // namespace arbook::ui
