// The native dialogs: alerts report the pressed title to every subscriber, the scripted form and
// its scenario step, the activity indicator and the gallery folder.
#include "platform/dialogs/DialogSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs/DesktopDialogs.h"
#include "platform/dialogs/Gallery.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/engine/Log.h"
#include "platform/engine/ScenarioRunner.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

// GoogleTest builds a new fixture object for each test, so the engine in app is created anew too.
// The static NativeDialogs calls and the dialogs() helper reach the same system, which lets a test
// open an alert through one and inspect it through the other.
class DialogsTest : public ::testing::Test {
 protected:
  DialogSystem& dialogs() { return NativeDialogs::system(); }
  // The cast to a reference throws std::bad_cast when the backend is of another type, so this
  // helper can't be used once a test has installed the desktop form.
  ScriptedDialogs& scripted() { return dynamic_cast<ScriptedDialogs&>(dialogs().backend()); }
  // Returns the number of failed steps. The printed text is copied out only when the caller passes
  // a string for it.
  int runSteps(const std::string& steps, std::string* output = nullptr) {
    std::istringstream in(steps);
    std::ostringstream out;
    int failures = runScenario(app.engine(), in, out);
    if (output) *output = out.str();
    return failures;
  }
  std::filesystem::path image(const std::string& name) {
    // The temporary stream is destroyed at the end of its statement, which closes the file before
    // the path is returned. The bytes are no real image, as the gallery tests look at file names
    // and not at content.
    auto file = app.dataDir() / name;
    std::ofstream(file, std::ios::binary) << "PNG bytes";
    return file;
  }

  testing::EngineFixture app;
};

TEST_F(DialogsTest, PressingAButtonClosesTheAlertAndTellsEverySubscriberItsTitle) {
  std::vector<std::string> first, second;
  NativeDialogs::buttonClicked().add([&](const std::string& t) { first.push_back(t); });
  SubscriptionId id =
      NativeDialogs::buttonClicked().add([&](const std::string& t) { second.push_back(t); });
  ASSERT_TRUE(NativeDialogs::showAlert("Attention", "Leave?", "ok", "cancel"));
  ASSERT_NE(dialogs().alertOnScreen(), nullptr);
  EXPECT_EQ(dialogs().alertOnScreen()->buttons, (std::vector<std::string>{"ok", "cancel"}));

  EXPECT_TRUE(dialogs().pressButton("cancel"));
  EXPECT_EQ(dialogs().alertOnScreen(), nullptr);
  EXPECT_EQ(first, std::vector<std::string>{"cancel"});
  EXPECT_EQ(second, std::vector<std::string>{"cancel"});

  // After the removal the second list must stay at one title while the first one grows to two.
  NativeDialogs::buttonClicked().remove(id);
  NativeDialogs::showAlert("", "Demo", "ok ");
  EXPECT_TRUE(dialogs().pressButton("ok "));  // titles are kept exactly, spaces included
  EXPECT_EQ(first, (std::vector<std::string>{"cancel", "ok "}));
  EXPECT_EQ(second.size(), 1u);
  EXPECT_EQ(scripted().pressed(), (std::vector<std::string>{"cancel", "ok "}));
}

TEST_F(DialogsTest, ATitleNotOnTheAlertOrNoAlertAtAllPressesNothing) {
  int calls = 0;
  NativeDialogs::buttonClicked().add([&](const std::string&) { ++calls; });
  EXPECT_FALSE(dialogs().pressButton("ok"));
  NativeDialogs::showAlert("Attention", "Leave?", "ok", "cancel");
  // The trailing space makes this a different title from "ok", so nothing is pressed and the alert
  // stays open.
  EXPECT_FALSE(dialogs().pressButton("ok "));
  EXPECT_FALSE(dialogs().pressButton("yes"));
  EXPECT_NE(dialogs().alertOnScreen(), nullptr);
  EXPECT_EQ(calls, 0);
}

TEST_F(DialogsTest, AnAlertNeedsOneOrTwoButtons) {
  EXPECT_FALSE(dialogs().showAlert({"Title", "Message", {}}));
  EXPECT_FALSE(dialogs().showAlert({"Title", "Message", {"a", "b", "c"}}));
  EXPECT_TRUE(app.logged("Alert \"Title\" needs one or two buttons, 3 given"));
  // A refused alert must not be left on the stack.
  EXPECT_EQ(dialogs().alertsOpen(), 0u);
}

TEST_F(DialogsTest, AlertsStackAndASubscriberMayOpenTheNextOne) {
  // The subscriber opens "Second" while the press on "First" is still being handled. The press
  // must take away "First" and not whatever is on top afterwards, so the order ends as "Second"
  // above "Below".
  NativeDialogs::buttonClicked().add([&](const std::string& title) {
    if (title == "next") NativeDialogs::showAlert("Second", "", "done");
  });
  NativeDialogs::showAlert("Below", "", "below");
  NativeDialogs::showAlert("First", "", "next");
  EXPECT_EQ(dialogs().alertOnScreen()->title, "First");
  EXPECT_FALSE(dialogs().pressButton("below"));  // not the alert on screen
  EXPECT_TRUE(dialogs().pressButton("next"));
  EXPECT_EQ(dialogs().alertOnScreen()->title, "Second");
  EXPECT_TRUE(dialogs().pressButton("done"));
  EXPECT_EQ(dialogs().alertOnScreen()->title, "Below");
}

TEST_F(DialogsTest, TheScenarioStepPressesATitleOnTheAlertAndFailsForAnyOther) {
  std::vector<std::string> pressed;
  NativeDialogs::buttonClicked().add([&](const std::string& t) { pressed.push_back(t); });
  std::string out;
  EXPECT_EQ(runSteps("alert \"ok\"\n", &out), 1);
  EXPECT_NE(out.find("no alert on screen"), std::string::npos) << out;

  NativeDialogs::showAlert("Attention", "Leave?", "ok", "cancel");
  // A failed step leaves the alert open, which is why the later step with "ok" still finds it. The
  // subscriber hears of that one press and of neither failure.
  EXPECT_EQ(runSteps("alert \"yes\"\n", &out), 1);
  EXPECT_NE(out.find("has no button \"yes\" (it has \"ok\", \"cancel\")"), std::string::npos)
      << out;
  EXPECT_EQ(runSteps("alert \"ok\"\n", &out), 0) << out;
  EXPECT_EQ(pressed, std::vector<std::string>{"ok"});
}

TEST_F(DialogsTest, TheActivityIndicatorAndThemeAreKept) {
  NativeDialogs::setAlertTheme(kAlertThemeHolographicLight);
  // Compared with the plain number, so renumbering the constant makes this fail.
  EXPECT_EQ(dialogs().alertTheme(), 3);
  NativeDialogs::showActivity("", "Loading...");
  EXPECT_TRUE(dialogs().activityShown());
  EXPECT_EQ(dialogs().activityText(), "Loading...");
  EXPECT_TRUE(app.logged("Activity indicator shown \"\": \"Loading...\""));
  NativeDialogs::hideActivity();
  EXPECT_FALSE(dialogs().activityShown());
}

TEST_F(DialogsTest, TheGalleryKeepsEverySaveUnderItsTitleAndRefusesPathsAsTitles) {
  const auto file = image("Screenshot.png");
  ASSERT_TRUE(NativeDialogs::saveImageToGallery(file, "Ant_07-03-26_09.05.4.png"));
  // Saving the same title again must not overwrite the first image. The second file gets " (2)"
  // before its extension, while the record keeps the title that was asked for.
  ASSERT_TRUE(NativeDialogs::saveImageToGallery(file, "Ant_07-03-26_09.05.4.png"));
  const auto folder = scripted().galleryFolder();
  EXPECT_TRUE(std::filesystem::exists(folder / "Ant_07-03-26_09.05.4.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "Ant_07-03-26_09.05.4 (2).png"));
  ASSERT_EQ(scripted().gallery().size(), 2u);
  EXPECT_EQ(scripted().gallery()[1].title, "Ant_07-03-26_09.05.4.png");

  for (const std::string title : {"../escape.png", "a/b.png", "..", "", "c\\d.png"})
    EXPECT_FALSE(NativeDialogs::saveImageToGallery(file, title)) << title;
  // Joined to the gallery folder, "../escape.png" would land in the folder's parent, so that is
  // where the test looks.
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape.png"));
  EXPECT_FALSE(NativeDialogs::saveImageToGallery(app.dataDir() / "missing.png", "x.png"));
  // Neither the refused titles nor the missing source file may add a record.
  EXPECT_EQ(scripted().gallery().size(), 2u);
}

TEST_F(DialogsTest, TheDesktopFormPrintsAlertsAndSavesToItsFolder) {
  testing::TempDir pictures;
  // The test doesn't create the "arbook" subfolder, so the desktop form has to. The alert is still
  // answered through pressButton, as with the scripted form.
  dialogs().setBackend(std::make_unique<DesktopDialogs>(pictures.path() / "arbook"));
  NativeDialogs::showAlert("Attention", "Leave?", "ok", "cancel");
  EXPECT_TRUE(app.logged("[alert] \"Attention\": \"Leave?\" [ok] [cancel]"));
  EXPECT_TRUE(dialogs().pressButton("ok"));
  EXPECT_TRUE(app.logged("[alert] \"Attention\" answered \"ok\""));
  EXPECT_TRUE(NativeDialogs::saveImageToGallery(image("shot.png"), "Spider.png"));
  EXPECT_TRUE(std::filesystem::exists(pictures.path() / "arbook" / "Spider.png"));
}

// Sets environment variables for one test and puts back what was there.
class ScopedEnvironment {
 public:
  void set(const char* name, const std::string& value) {
    // Must come before the change, since getenv would otherwise return the new value.
    remember(name);
    ::setenv(name, value.c_str(), 1);
  }
  void unset(const char* name) {
    remember(name);
    ::unsetenv(name);
  }
  // A variable that did not exist before is unset again instead of being left as an empty text.
  // Names occur once in the list, so the order of restoring doesn't matter.
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_)
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
  }

 private:
  void remember(const char* name) {
    // The first value seen for a name is the one to restore. After setting HOME to a and then to
    // b, a second entry would hold a, which the test itself had put there.
    for (const auto& entry : saved_)
      if (entry.first == name) return;
    const char* old = std::getenv(name);
    // The value is copied because a later setenv or unsetenv may invalidate the pointer from
    // getenv.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }
  // An empty optional means the variable was unset, which differs from being set to an empty text.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DialogsTest, TheDesktopGalleryIsTheUsersXdgPicturesFolder) {
  testing::TempDir home;
  const std::string h = home.path().string();
  std::filesystem::create_directories(home.path() / ".config");
  std::filesystem::create_directories(home.path() / "other");
  // The comment and the desktop entry must be passed over to reach the pictures entry. $HOME is
  // replaced by the value of the variable, giving the home folder plus "/Bilder".
  std::ofstream(home.path() / ".config" / "user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  std::ofstream(home.path() / "other" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"Relative\"\n";
  // The rows follow the order of lookup: the variable, then user-dirs.dirs in the configuration
  // folder, then Pictures under the home folder. In the first row the file in .config names
  // "Bilder" too, yet the variable decides. With XDG_CONFIG_HOME unset, .config under HOME is
  // searched.
  const struct {
    const char* name;
    const char* picturesEnv;  // null: unset
    const char* configHome;   // null: unset
    std::string expected;
  } cases[] = {
      {"the variable wins", "/srv/photos", nullptr, "/srv/photos/arbook"},
      {"the user's folder file", nullptr, nullptr, h + "/Bilder/arbook"},
      {"a relative entry is ignored", nullptr, "other", h + "/Pictures/arbook"},
      {"no file at all", nullptr, "missing", h + "/Pictures/arbook"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop, so the environment is restored before the next row changes it.
    ScopedEnvironment env;
    env.set("HOME", h);
    if (c.picturesEnv)
      env.set("XDG_PICTURES_DIR", c.picturesEnv);
    else
      env.unset("XDG_PICTURES_DIR");
    if (c.configHome)
      env.set("XDG_CONFIG_HOME", h + "/" + c.configHome);
    else
      env.unset("XDG_CONFIG_HOME");
    EXPECT_EQ(desktopGalleryFolder("/data"), std::filesystem::path(c.expected)) << c.name;
  }
  ScopedEnvironment env;
  // Without HOME there is no folder to derive from, and the result falls back to "Gallery" under
  // the folder passed in.
  env.unset("HOME"), env.unset("XDG_PICTURES_DIR"), env.unset("XDG_CONFIG_HOME");
  EXPECT_EQ(desktopGalleryFolder("/data"), std::filesystem::path("/data/Gallery"));
}

}  // namespace
}  // namespace eng
