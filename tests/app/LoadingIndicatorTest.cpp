// The spinner: its picture from the resolution folder, and what each GUI pass draws.
#include "app/LoadingIndicator.h"

#include <gtest/gtest.h>

#include "app/ScreenScaling.h"
#include "platform/engine/Registry.h"
#include "platform/ui/UICallbackList.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

class LoadingIndicatorTest : public ::testing::Test {
 protected:
  LoadingIndicator& spinner(int screenWidth, int screenHeight) {
    app.engine().screen().width = screenWidth;
    app.engine().screen().height = screenHeight;
    eng::SceneObject& o = app.object("Spinner");
    o.setActive(false);
    o.addComponent<ScreenScaling>();
    auto& s = o.addComponent<LoadingIndicator>();
    s.loadingIndicatorTex = "Spinner";
    o.setActive(true);
    app.runFrames(1);
    return s;
  }
  eng::testing::EngineFixture app;
};

TEST_F(LoadingIndicatorTest, ThePictureComesFromTheResolutionFolderAndSizesTheRectangle) {
  struct Case {
    int width, height, pictureSize;
  };
  for (const Case& c : {Case{480, 320, 32}, Case{1136, 640, 64}, Case{2048, 1536, 128}}) {
    LoadingIndicator& s = spinner(c.width, c.height);
    ASSERT_TRUE(s.texture()) << c.width;
    EXPECT_EQ(s.rect.z, c.pictureSize) << c.width;
    EXPECT_EQ(s.rect.w, c.pictureSize) << c.width;
    eng::destroy(s.object());
    app.runFrames(1);
  }
}

TEST_F(LoadingIndicatorTest, WhileOnEachPassTurnsThePictureByTimeTimesSpeedAboutTheCentre) {
  LoadingIndicator& s = spinner(1136, 640);
  EXPECT_FALSE(s.draw());  // off
  s.Show();
  app.runSeconds(0.5);
  ASSERT_TRUE(s.draw());
  EXPECT_NEAR(s.rotation, eng::Time::time() * 200.0f, 1e-3);
  const LoadingIndicator::Draw& d = *s.draw();
  // At the base resolution the matrix only turns, and the picture is centred on the screen.
  EXPECT_NEAR(d.matrix[3][0], 0.0f, 1e-4);
  EXPECT_NEAR(d.matrix[3][1], 0.0f, 1e-4);
  EXPECT_EQ(d.rect, glm::vec4(536, 288, 64, 64));

  s.Show({10, -20});
  app.runFrames(1);
  EXPECT_NEAR(s.draw()->matrix[3][0], 10.0f, 1e-4);
  EXPECT_NEAR(s.draw()->matrix[3][1], -20.0f, 1e-4);
  s.Hide();
  app.runFrames(1);
  EXPECT_FALSE(s.draw());
}

// Scene data binds both forms by the one name "Show": a click list with and without an offset,
// and a scenario's call.
TEST_F(LoadingIndicatorTest, SceneDataShowsItWithAndWithoutAnOffset) {
  LoadingIndicator& s = spinner(1136, 640);
  eng::GlobalRefContext refs;
  ui::UICallbackList clicks;
  eng::FieldCodec<ui::UICallbackList>::fromJson(
      eng::Json::parse(R"(["@Spinner:LoadingIndicator.Hide",
                           {"target": "@Spinner:LoadingIndicator", "method": "Show",
                            "args": [[10, -20]]}])"),
      clicks, refs);
  clicks.execute();
  EXPECT_TRUE(s.on);
  EXPECT_EQ(s.offset, glm::vec2(10, -20));

  s.Hide();
  ASSERT_TRUE(eng::Registry::callHandler(s, "Show", eng::Json::array(), refs));
  EXPECT_TRUE(s.on);
  ASSERT_TRUE(eng::Registry::callHandler(s, "Show", eng::Json::parse("[[4, 2]]"), refs));
  EXPECT_EQ(s.offset, glm::vec2(4, 2));
}

TEST_F(LoadingIndicatorTest, OnATallerScreenTheOffsetAndPictureScaleWithTheHeight) {
  LoadingIndicator& s = spinner(2272, 1280);  // twice the base size
  s.Show({10, 0});
  app.runFrames(1);
  ASSERT_TRUE(s.draw());
  EXPECT_NEAR(s.draw()->matrix[3][0], 20.0f, 1e-4);
  EXPECT_EQ(s.draw()->rect, glm::vec4(1136 - 128, 640 - 128, 256, 256));
}

}  // namespace
}  // namespace arbook
