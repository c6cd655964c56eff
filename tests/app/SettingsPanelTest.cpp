// The in-scene settings panel: the help overlay's tweens, the gear, home and reset, the alerts it
// answers (with "AbortMatch" 1.5 s after "ok" in a battle) and the share page's close and save.
#include "app/SettingsController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/dialogs/DialogSystem.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"
#include "snapshots/GalleryTitle.h"
#include "snapshots/Snapshot.h"
#include "tests/app/ContentTree.h"
#include "tests/support/EngineFixture.h"

namespace arbook {

// Stands in for the battle's game controller: counts the "AbortMatch" messages it gets.
class AbortRecorder : public eng::Component {
 public:
  int aborts = 0;
  void AbortMatch() { ++aborts; }
};
// Ties the message name to the method, so a sender that knows just the string and the object can
// reach it.
REGISTER_PROGRAM_COMPONENT(AbortRecorder, handler("AbortMatch", &AbortRecorder::AbortMatch));

namespace {

using eng::Settings;

// Builds the panel from bare tagged objects instead of the shipped content, so each test can read
// the direction, delay and progress of the tweens that the panel drives.
class SettingsPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each word becomes a text file that the panel looks up by name; "nophoto", for example,
    // supplies the "Not saved. Close?" message expected in the share page test. These must exist
    // before the engine starts on this tree.
    for (const auto& [word, text] :
         std::vector<std::pair<std::string, std::string>>{{"ok", "OK"},
                                                          {"cancel", "Cancel"},
                                                          {"yes", "Yes"},
                                                          {"no", "No"},
                                                          {"attention", "Attention"},
                                                          {"nophoto", "Not saved. Close?"},
                                                          {"saving", "Saving"},
                                                          {"wait", "Wait"}})
      content.write("Text/English/Default/" + word + ".txt", text);
    // Ant is the scene the tests start in, Root_Menu is where home leads, and 3_Level is the
    // battle.
    for (const char* name : {"Ant", "Root_Menu", "3_Level"}) content.scene(name);
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
    app->engine().loadSceneNow("Ant");
  }
  // Makes an object with a tag and a tween that lasts 0.5 s and is switched off, so nothing moves
  // until the panel plays it. The fade checks at 0.45 s and 0.55 s rest on this duration.
  template <class T>
  T& tagged(const std::string& name, const std::string& tag, eng::SceneObject* parent = nullptr) {
    eng::SceneObject& o = app->object(name, parent);
    o.setTag(tag);
    T& tween = o.addComponent<T>();
    tween.duration = 0.5f;
    tween.setEnabled(false);
    return tween;
  }
  // The panel with its bar, the help tweens, the fader and the share page.
  SettingsController& panel() {
    help = &tagged<ui::TweenAlpha>("Help", "help");
    helpPosition = &tagged<ui::TweenPosition>("HelpContainer", "helpContainer");
    helpScreen = &tagged<ui::TweenPosition>("HelpScreen", "helpContainerScreen");
    fader = &tagged<ui::TweenAlpha>("Fader", "Fader");
    // The fader runs from opaque to clear, so covering the screen means playing it in reverse.
    fader->from = 1, fader->to = 0;
    fader->setTweenFactor(1);  // uncovered, as after the scene's start
    share = &tagged<ui::TweenPosition>("Share", "ShareBackground");
    eng::SceneObject& root = app->object("Settings");
    // The root stays inactive until its bar and controller are in place. The panel gathers its
    // tweens when it is switched on, so the tagged objects above must also exist by then.
    root.setActive(false);
    bar = &tagged<ui::TweenPosition>("Bar", "Untagged", &root);
    auto& p = root.addComponent<SettingsController>();
    root.setActive(true);
    return p;
  }
  eng::DialogSystem& dialogs() { return eng::NativeDialogs::system(); }
  std::string scene() { return app->engine().activeSceneName(); }

  testing::ContentTree content;
  std::unique_ptr<eng::testing::EngineFixture> app;
  // These point into the current scene and are no longer usable once another is loaded; a test
  // that changes scene calls panel() again to refresh them.
  ui::TweenAlpha *help = nullptr, *fader = nullptr;
  ui::TweenPosition *helpPosition = nullptr, *helpScreen = nullptr, *share = nullptr,
                    *bar = nullptr;
};

TEST_F(SettingsPanelTest, TheHelpShowsAtStartAndTheScreenshotHelpOnlyTheFirstTime) {
  SettingsController& p = panel();
  EXPECT_EQ(p.settingsBar.get(), bar);
  EXPECT_EQ(eng::Screen::sleepTimeout(), eng::SleepTimeout::NeverSleep);
  app->runFrames(1);
  EXPECT_EQ(help->direction(), ui::Direction::Forward);
  EXPECT_FLOAT_EQ(help->delay, 0.5f);
  EXPECT_EQ(helpPosition->direction(), ui::Direction::Forward);
  EXPECT_FLOAT_EQ(helpPosition->delay, 1.2f);
  EXPECT_TRUE(helpPosition->isPlaying());

  p.OnStartScreenshotHelp();  // first time: the screenshot help comes in
  // The default of -1 tells a stored 0 from a missing key. The presence of the key is what marks
  // the screenshot help as already shown.
  EXPECT_EQ(Settings::getInt("ScreenshotHelp", -1), 0);
  // The two helps change places: the general one leaves at once, and the screenshot one waits 0.5
  // s, which is how long the other takes to slide out here.
  EXPECT_EQ(helpPosition->direction(), ui::Direction::Reverse);
  EXPECT_FLOAT_EQ(helpPosition->delay, 0);
  EXPECT_EQ(helpScreen->direction(), ui::Direction::Forward);
  EXPECT_FLOAT_EQ(helpScreen->delay, 0.5f);
  EXPECT_TRUE(helpScreen->isPlaying());

  p.OnCloseHelp();
  EXPECT_EQ(help->direction(), ui::Direction::Reverse);
  EXPECT_EQ(helpScreen->direction(), ui::Direction::Reverse);
  EXPECT_FLOAT_EQ(helpScreen->delay, 0.2f);

  p.OnInfo();
  p.OnStartScreenshotHelp();  // afterwards: it only closes the help
  // The key now exists, so the second call takes the closing path: the overlay fades at once, its
  // container follows after 0.5 s, and the screenshot help is not brought in.
  EXPECT_EQ(help->direction(), ui::Direction::Reverse);
  EXPECT_FLOAT_EQ(help->delay, 0);
  EXPECT_EQ(helpPosition->direction(), ui::Direction::Reverse);
  EXPECT_FLOAT_EQ(helpPosition->delay, 0.5f);
  EXPECT_EQ(helpScreen->direction(), ui::Direction::Reverse);

  p.OnGear(1);
  EXPECT_EQ(bar->direction(), ui::Direction::Forward);
  p.OnGear(0);
  EXPECT_EQ(bar->direction(), ui::Direction::Reverse);
}

TEST_F(SettingsPanelTest, HomeFadesOutThenOpensTheMenuAndResetReloadsTheScene) {
  SettingsController& p = panel();
  app->runFrames(1);
  p.OnHome();
  EXPECT_EQ(fader->direction(), ui::Direction::Reverse);
  // The scene may change only once the 0.5 s cover is complete, so it is still Ant at 0.45 s.
  app->runSeconds(0.45);
  EXPECT_EQ(scene(), "Ant");
  app->runSeconds(0.1);
  app->runFrames(2);
  EXPECT_EQ(scene(), "Root_Menu");

  app->engine().loadSceneNow("Ant");
  // The load removed the first panel and its tweens, so a new set is built before going on.
  SettingsController& again = panel();
  // With this flag the same request plays the fader forward, for a fader set up the other way
  // round.
  again.isReverse = true;
  again.OnHome();
  EXPECT_EQ(fader->direction(), ui::Direction::Forward);
  again.OnReset();
  app->runFrames(1);
  EXPECT_EQ(scene(), "Ant");
  // The name is Ant before and after a reset, so the name alone proves nothing. The scene on disk
  // has no panel, and its absence shows that the scene was really loaded again.
  EXPECT_EQ(app->engine().findObjectOfType<SettingsController>(), nullptr);  // a new scene
}

TEST_F(SettingsPanelTest, OkResumesTimeAndLeavesTheMatchThroughAbortMatchAfterOneAndAHalfSeconds) {
  app->engine().loadSceneNow("3_Level");
  SettingsController& p = panel();
  EXPECT_FALSE(p.helpTween);  // the battle scene has no help
  auto& controller = app->add<AbortRecorder>("GameController");
  p.gameController = controller.object();
  // Time is stopped beforehand, so the scale of 1 below must come from the answer to the alert.
  eng::Time::setTimeScale(0);
  // The button titles match the texts written for "ok" and "cancel" in SetUp, which is how the
  // panel recognises the answer.
  eng::NativeDialogs::showAlert("Attention", "Leave?", "OK", "Cancel");
  dialogs().pressButton("OK");
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  // The message is due 1.5 s after the answer: none has arrived at 1.45 s, and exactly one at 1.55
  // s.
  app->runSeconds(1.45);
  EXPECT_EQ(controller.aborts, 0);
  app->runSeconds(0.1);
  EXPECT_EQ(controller.aborts, 1);

  eng::NativeDialogs::showAlert("Attention", "Leave?", "OK", "Cancel");
  dialogs().pressButton("Cancel");
  EXPECT_TRUE(app->logged("Canceled"));
  app->runSeconds(2);
  EXPECT_EQ(controller.aborts, 1);
  // Quitting also sends the message, without any delay, so the count rises from 1 to 2 with no
  // time passing.
  app->engine().quitApplication();
  EXPECT_EQ(controller.aborts, 2);
}

TEST_F(SettingsPanelTest, ClosingTheSharePageAsksWithSpacedTitlesOnlyBeforeASave) {
  SettingsController& p = panel();
  app->runFrames(1);
  // Puts the page at the end of its slide, fully in view, so that closing it has a way back to
  // play.
  share->setTweenFactor(1);

  p.OnCloseSharePage();
  ASSERT_NE(dialogs().alertOnScreen(), nullptr);
  EXPECT_EQ(dialogs().alertOnScreen()->title, "Attention");
  EXPECT_EQ(dialogs().alertOnScreen()->message, "Not saved. Close?");
  // Both titles start with a space, and the answer has to be given with it.
  EXPECT_EQ(dialogs().alertOnScreen()->buttons, (std::vector<std::string>{" Yes", " No"}));
  dialogs().pressButton(" No");
  EXPECT_TRUE(app->logged("no"));
  EXPECT_FALSE(share->isPlaying());  // the page stays

  p.OnCloseSharePage();
  dialogs().pressButton(" Yes");
  EXPECT_EQ(share->direction(), ui::Direction::Reverse);
  EXPECT_TRUE(share->isPlaying());
  EXPECT_EQ(fader->callWhenFinished, "RemoveKey");

  // After a save: no alert, the page slides away.
  share->setTweenFactor(1);
  // The key being present means the snapshot was saved, even though its value is 0. RemoveKey()
  // below deletes it, so the next snapshot is asked about again.
  Settings::setInt("Screenshot", 0);
  // Earlier alerts are already in the log, so the count is compared with its value here instead of
  // with 0.
  const std::size_t before = app->loggedCount("Alert shown");
  p.OnCloseSharePage();
  EXPECT_EQ(app->loggedCount("Alert shown"), before);
  EXPECT_EQ(share->direction(), ui::Direction::Reverse);
  p.RemoveKey();
  EXPECT_FALSE(Settings::hasKey("Screenshot"));
}

TEST_F(SettingsPanelTest, SavingMarksTheSnapshotShowsSavingAndStoresItUnderItsGalleryTitle) {
  SettingsController& p = panel();
  app->runFrames(1);
  // The contents need not be a real picture; the checks below look at how many were stored and
  // under which title.
  std::ofstream(snapshotFile(), std::ios::binary) << "PNG";
  // The title holds the wall-clock second, which may tick over while the test runs, so the times
  // taken before and after the save are both accepted.
  const std::tm before = localTimeNow();
  p.OnDisk();
  EXPECT_EQ(Settings::getInt("Screenshot", -1), 0);
  // The notice appears about 1 s after the save is asked for: hidden at 0.95 s, shown at 1.05 s,
  // and gone again by 2.05 s.
  app->runSeconds(0.95);
  EXPECT_FALSE(dialogs().activityShown());
  app->runSeconds(0.1);
  EXPECT_TRUE(dialogs().activityShown());
  EXPECT_EQ(dialogs().activityText(), "Saving");
  app->runSeconds(1.0);
  const std::tm after = localTimeNow();
  EXPECT_FALSE(dialogs().activityShown());
  auto& scripted = dynamic_cast<eng::ScriptedDialogs&>(dialogs().backend());
  ASSERT_EQ(scripted.gallery().size(), 1u);
  const std::string title = scripted.gallery()[0].title;
  EXPECT_TRUE(title == galleryTitle("Ant", before) || title == galleryTitle("Ant", after)) << title;
  // The seconds may have one digit while every other number has two, so 9:05:04 ends in "09.05.4".
  EXPECT_TRUE(
      std::regex_match(title, std::regex(R"(Ant_\d\d-\d\d-\d\d_\d\d\.\d\d\.\d{1,2}\.png)")));
}

TEST(GalleryTitle, DayMonthYearHoursMinutesAndSecondsWithoutALeadingZero) {
  auto at = [](int year, int month, int day, int h, int m, int s) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
    t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day;
    t.tm_hour = h, t.tm_min = m, t.tm_sec = s;
    return t;
  };
  // The cases cover the ends of the format: one-digit and two-digit seconds, zero seconds giving a
  // single "0", the year 2000 giving "00", and a scene name with signs in it that passes through
  // unchanged.
  const struct {
    const char* scene;
    std::tm time;
    const char* title;
  } cases[] = {
      {"Ant", at(2026, 3, 7, 9, 5, 4), "Ant_07-03-26_09.05.4.png"},
      {"StickInsect_IAM", at(2030, 12, 31, 23, 59, 59), "StickInsect_IAM_31-12-30_23.59.59.png"},
      {"5_Snap&Share", at(2000, 1, 1, 0, 0, 0), "5_Snap&Share_01-01-00_00.00.0.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(galleryTitle(c.scene, c.time), c.title);
}

}  // namespace
}  // namespace arbook
