// The server panel's localized pictures and the Korean layout, in the shipped stick-insect scene.
#include <gtest/gtest.h>

#include <string>

#include "lan/AndroidKoreanServerButton.h"
#include "lan/koreanPanelActivator.h"
#include "lan/multilanguageServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "tests/lan/LanFixture.h"

namespace arbook::testing {
namespace {

// Rows are filled by position in the Values list below, so a field added or moved here must be
// matched in those four initialisers.
struct LanguageCase {
  const char* language;
  const char* header;   // the header texture shown
  const char* friends;  // the seeking-friends sprite
  // True expects a UITexture on the object that holds koreanPanelActivator; false expects none
  // there, and also turns on the table measurements.
  bool koreanLayout;
};

class ServerPanelTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ServerPanelTest, PicturesAndLayoutFollowTheDeviceLanguage) {
  const LanguageCase c = GetParam();
  LanApp app;
  // The language has to be set before the scene opens, because the checks follow open() directly
  // and no later frame could correct the pictures.
  app.fixture.engine().device().language = c.language;
  app.open("StickInsect");
  auto* panel = eng::findObjectOfType<multilanguageServer>(true);
  ASSERT_NE(panel, nullptr);
  // The country stays "GB" in all four rows: it does not follow the device language.
  EXPECT_EQ(panel->currentCountry, "GB");
  EXPECT_EQ(panel->friendsSprite->spriteName, c.friends);
  EXPECT_EQ(panel->headerTex->mainTexture(), eng::Resources::loadTexture(c.header));
  // Without this check the comparison above would also pass if both sides were null, that is, if
  // the header texture could not be loaded.
  EXPECT_NE(panel->headerTex->mainTexture(), nullptr);

  auto* layout = eng::findObjectOfType<koreanPanelActivator>(true);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->sceneObject().getComponent<ui::UITexture>() != nullptr, c.koreanLayout);
  ui::UIWidget& table = *layout->serverTable.get();
  // The Korean table's geometry is left unchecked; for the other languages the size and the four
  // anchor offsets must have exactly these values.
  if (!c.koreanLayout) {
    EXPECT_EQ(table.width, 338);
    EXPECT_EQ(table.height, 256);
    EXPECT_FLOAT_EQ(table.leftAnchor.absolute, 61);
    EXPECT_FLOAT_EQ(table.rightAnchor.absolute, -81);
    EXPECT_FLOAT_EQ(table.bottomAnchor.absolute, 188);
    EXPECT_FLOAT_EQ(table.topAnchor.absolute, -160);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ServerPanelTest,
    ::testing::Values(
        LanguageCase{"English", "Text/English/Default/header", "seekingfriends_English", false},
        LanguageCase{"Korean", "Text/Korean/Default/header", "seekingfriends_Korean", true},
        LanguageCase{"French", "Text/French/Default/header", "seekingfriends_French", false},
        // A language without pictures of its own shows the English ones.
        LanguageCase{"Swahili", "Text/English/Default/header", "seekingfriends_English", false}));

// Both conditions have to hold for the text to be emptied: the first row meets both, the second
// changes the text and the third changes the language.
TEST(ServerButtonLabel, UnknownDeviceIsBlankedOnlyOnKoreanDevices) {
  struct Case {
    const char* language;
    const char* text;
    const char* shown;
  };
  for (Case c : {Case{"Korean", "<unknown>", ""}, Case{"Korean", "JOIN GAME", "JOIN GAME"},
                 Case{"English", "<unknown>", "<unknown>"}}) {
    eng::testing::EngineFixture fixture;
    fixture.engine().device().language = c.language;
    eng::SceneObject& row = fixture.object("Label");
    // The label and its text are in place before AndroidKoreanServerButton joins the same object,
    // so the component finds them whenever it first looks.
    row.addComponent<ui::UILabel>().text = c.text;
    row.addComponent<AndroidKoreanServerButton>();
    fixture.runFrames(1);
    EXPECT_EQ(row.getComponent<ui::UILabel>()->text, c.shown) << c.language << " " << c.text;
  }
}

}  // namespace
}  // namespace arbook::testing
