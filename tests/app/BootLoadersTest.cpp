// The boot components: what each reads, shows and deletes, and which scene it loads when.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/LanguageManager.h"
#include "app/SceneLoader.h"
#include "app/VTLogoController.h"
#include "app/dontDestroyLoader.h"
#include "app/firstLoaderController.h"
#include "app/hideActivity.h"
#include "app/secondLoaderController.h"
#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StoredSettings.h"
#include "tests/app/ContentTree.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using eng::Settings;

// Each default text is its language and word, such as "Korean wait", so an expected string tells
// which folder it came from. Tests start with no stored country or words unless they set them.
class BootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* language : {"English", "Korean"})
      for (const char* word : {"loading", "wait", "activity", "saving"})
        content.write(std::string("Text/") + language + "/Default/" + word + ".txt",
                      std::string(language) + " " + word);
    // Each country folder overrides just one word, so one loader run shows both a country hit and
    // a fall to the language default.
    content.write("Text/Korean/KR/wait.txt", "KR wait");
    content.write("Text/English/GB/activity.txt", "GB activity");
    for (const char* name : {"Next", "NextAndroid", "ARCameraScene", "cobaltFern"})
      content.scene(name);
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
  }
  std::string scene() { return app->engine().activeSceneName(); }
  eng::DialogSystem& dialogs() { return eng::NativeDialogs::system(); }

  testing::ContentTree content;
  std::unique_ptr<eng::testing::EngineFixture> app;
};

TEST_F(BootTest, TheFirstSceneDeletesEveryHelpMarkerShowsLoadingAndLoadsTheAndroidVariant) {
  app->engine().device().language = "Korean";
  Settings::setInt("ARLoader_help", 1);
  Settings::setString("Ant_help", "seen");
  Settings::setFloat("Cockroach_help", 2.5);
  // Every listed marker gets a value first, so its absence later means it was deleted.
  for (const char* marker : SceneLoader::kHelpMarkers) Settings::setInt(marker, 7);
  // Looks like a help marker but must survive the clean-up; it is stored as 0 because the check is
  // for the key, not the value.
  Settings::setInt("ScreenshotHelp", 0);

  auto& loader = app->add<SceneLoader>("Loader");
  loader.sceneName = "Next";
  loader.isFirstScene = true;
  app->runFrames(1);
  // The first scene's loader appends Android to its target, so Next becomes NextAndroid before the
  // load starts.
  EXPECT_EQ(loader.sceneName, "NextAndroid");
  EXPECT_EQ(dialogs().alertTheme(), 3);
  EXPECT_TRUE(dialogs().activityShown());
  EXPECT_EQ(dialogs().activityTitle(), "");
  EXPECT_EQ(dialogs().activityText(), "Korean loading");
  for (const char* marker : {"ARLoader_help", "Ant_help", "Beetle_help", "Butterfly_help",
                             "Centipede_help", "Cockroach_help", "Cricket_help", "Hornet_help",
                             "Mantis_help", "Scorpion_help", "Spider_help", "StickInsect_help"})
    EXPECT_FALSE(Settings::hasKey(marker)) << marker;
  EXPECT_TRUE(Settings::hasKey("ScreenshotHelp"));

  EXPECT_NE(scene(), "NextAndroid");  // asynchronous: a later frame
  app->runFrames(1);
  EXPECT_EQ(scene(), "NextAndroid");
  EXPECT_TRUE(dialogs().activityShown());  // stays until someone hides it
}

TEST_F(BootTest, ALaterSceneLoaderOnlyLoadsItsTarget) {
  Settings::setInt("Ant_help", 1);
  // isFirstScene keeps its default here, and everything tied to it drops out: the target stays
  // Next although a NextAndroid scene exists, the marker is kept and no indicator appears.
  auto& loader = app->add<SceneLoader>("Loader");
  loader.sceneName = "Next";
  app->runFrames(2);
  EXPECT_EQ(scene(), "Next");
  EXPECT_TRUE(Settings::hasKey("Ant_help"));
  EXPECT_FALSE(dialogs().activityShown());
}

TEST_F(BootTest, HideActivityHidesTheIndicatorWhenItsSceneStarts) {
  eng::NativeDialogs::showActivity("", "busy");
  app->add<hideActivity>("Hider");
  // Adding the component changes nothing yet; the indicator goes in its first frame.
  EXPECT_TRUE(dialogs().activityShown());
  app->runFrames(1);
  EXPECT_FALSE(dialogs().activityShown());
}

TEST_F(BootTest, TheFirstLoaderResolvesItsTextsForTheRememberedCountryOrGB) {
  struct Case {
    std::string language, country, wait, activity;
  };
  // With no stored country GB is used, so English gets "GB activity" but the default wait. Klingon
  // has no folder and ends at English's default: it reads "English activity", not "GB activity",
  // so the fallback does not try the country again under English.
  for (const Case& c : {Case{"Korean", "KR", "KR wait", "Korean activity"},
                        Case{"English", "", "English wait", "GB activity"},
                        Case{"Klingon", "", "English wait", "English activity"}}) {
    app->engine().device().language = c.language;
    if (c.country.empty())
      Settings::deleteKey("CountryCode");
    else
      Settings::setString("CountryCode", c.country);
    auto& loader = app->add<firstLoaderController>("First");
    loader.sceneToLoad = "Next";
    // Checked before any frame: the country is fixed when the component is created, while the
    // texts are looked up in the first frame and the scene arrives in the second.
    EXPECT_EQ(loader.currentCountry, c.country.empty() ? "GB" : c.country);
    app->runFrames(1);
    EXPECT_EQ(loader.waitText, c.wait) << c.language;
    EXPECT_EQ(loader.activityText, c.activity) << c.language;
    app->runFrames(1);
    EXPECT_EQ(scene(), "Next");
    // Leaves Next, so the next row's scene check cannot pass on the result of this one.
    app->engine().loadSceneNow("cobaltFern");
  }
}

TEST_F(BootTest, TheSecondLoaderReadsTheCachedWordsWhenCreated) {
  Settings::setString("wait", "cached wait");
  auto& loader = app->add<secondLoaderController>("Second");
  loader.sceneToLoad = "Next";
  // Stored after the component was created, so the empty activityText below shows that the words
  // were read at creation. The target scene is also set after creation, but it is needed only
  // later.
  Settings::setString("activity", "too late");
  EXPECT_EQ(loader.waitText, "cached wait");
  EXPECT_EQ(loader.activityText, "");
  app->runFrames(2);
  EXPECT_EQ(scene(), "Next");
}

TEST_F(BootTest, LanguageManagerCachesEachWordForItsCountryLogsItAndOpensTheARCamera) {
  app->engine().device().language = "Korean";
  for (const std::string country : {"", "KR"}) {
    if (country.empty())
      Settings::deleteKey("CountryCode");
    else
      Settings::setString("CountryCode", country);
    // Without this the second pass could find the line logged by the first.
    eng::Log::clear();
    auto& manager = app->add<LanguageManager>("Language");
    // With no stored country this component uses Default, unlike the first loader, which uses GB.
    EXPECT_EQ(manager.currentCountry, country.empty() ? "Default" : "KR");
    manager.MyList = {{"wait"}, {"saving"}, {"activity"}};
    app->runFrames(1);
    // Only wait has a KR file; saving and activity fall to the Korean default in both passes.
    EXPECT_EQ(Settings::getString("wait"), country.empty() ? "Korean wait" : "KR wait");
    EXPECT_EQ(Settings::getString("saving"), "Korean saving");
    EXPECT_EQ(Settings::getString("activity"), "Korean activity");
    EXPECT_TRUE(eng::Log::contains("Korean saving"));
    // At once: the load happens at the end of the same frame.
    EXPECT_EQ(scene(), "ARCameraScene");
    // Moves off the camera scene, so the second pass has to open it again.
    app->engine().loadSceneNow("Next");
  }
}

TEST_F(BootTest, TheMakersLogoButtonOpensTheStudioLogoScene) {
  auto& logo = app->add<VTLogoController>("Maker");
  app->runFrames(1);
  logo.OnVantrel();
  app->runFrames(1);
  EXPECT_EQ(scene(), "cobaltFern");
}

TEST_F(BootTest, ASurvivingLoaderIsKeptOnceWhenItsSceneOpensAgain) {
  // The scene file itself holds the component, so each opening of Keep creates another Loader.
  content.scene("Keep", {{{"name", "Loader"}, {"components", {{{"class", "dontDestroyLoader"}}}}}});
  ASSERT_TRUE(app->engine().loadSceneNow("Keep"));
  ASSERT_TRUE(app->engine().loadSceneNow("Next"));
  // Found while Next is open: the object outlived the change of scene.
  auto first = eng::findObjectsOfType<dontDestroyLoader>();
  ASSERT_EQ(first.size(), 1u);
  const eng::HandleId survivor = first.front()->id();
  ASSERT_TRUE(app->engine().loadSceneNow("Keep"));
  // The count is taken a frame after the load, once the copy from the scene file has been dealt
  // with. Comparing ids shows which one went: the newcomer, not the survivor.
  app->runFrames(1);
  auto after = eng::findObjectsOfType<dontDestroyLoader>();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after.front()->id(), survivor);
  EXPECT_TRUE(after.front()->sceneObject().persistent());
}

}  // namespace
}  // namespace arbook
