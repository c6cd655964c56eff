// Two starts of the app on one data folder, with a statistics server on loopback configured: the
// first start boots as a reader starts it, opens the creature scene "Spider" (as the marker of
// its page does) and views it for a while, then the app is closed; the second start's boot
// uploads that viewing and forgets it once the server has it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/StoredSettings.h"
#include "tests/analytics/StatisticsServer.h"
#include "tests/support/EngineFixture.h"
#include "tests/web/WebFixture.h"

namespace arbook {
namespace {

class TwoStarts : public ::testing::Test {
 protected:
  // One start of the app on the shared data folder, the shipped content and this configuration.
  std::unique_ptr<eng::Engine> start() {
    eng::EngineOptions options;
    options.contentDir = eng::testing::repositoryContent();
    options.dataDir = data.path();
    options.config = {{"country", {{"geolocationUrl", ""}}},
                      {"statistics",
                       {{"url", server.http.url("/add.php?v=1")},
                        {"appName", "ARBook"},
                        {"markers", {"Ant", "Spider", "Hornet"}},
                        {"secretKey", testing::kSecret}}}};
    return std::make_unique<eng::Engine>(std::move(options));
  }
  // From the first scene to the main menu, letting the server answer each request.
  static void bootToMainMenu(eng::Engine& app) {
    ASSERT_TRUE(app.loadSceneNow("Splash"));
    for (int frame = 0; frame < 60 * 30 && app.activeSceneName() != "Root_Menu"; ++frame) {
      eng::testweb::letRequestsFinish(app);
      app.runFrames(1);
    }
    ASSERT_EQ(app.activeSceneName(), "Root_Menu");
  }

  eng::testing::TempDir data;
  testing::StatisticsServer server{testing::kSecret};
};

TEST_F(TwoStarts, TheViewingOfACreatureAtTheFirstStartIsUploadedAtTheSecond) {
  {
    std::unique_ptr<eng::Engine> first = start();
    bootToMainMenu(*first);
    EXPECT_TRUE(server.http.targets().empty());  // nothing viewed yet
    ASSERT_TRUE(first->loadSceneNow("Spider"));
    first->runSeconds(6.5);
    ASSERT_TRUE(first->loadSceneNow("Root_Menu"));  // the reader leaves the creature
    EXPECT_EQ(first->settings().getInt("Spidercounter"), 1);
    EXPECT_DOUBLE_EQ(first->settings().getFloat("Spidertimer"), 6.0);
    first->quitApplication();
  }

  std::unique_ptr<eng::Engine> second = start();
  bootToMainMenu(*second);
  EXPECT_EQ(server.acceptedMarkers(), std::vector<std::string>{"Hyena"});
  ASSERT_EQ(server.http.targets().size(), 1u);
  EXPECT_NE(server.http.targets()[0].find("&Marker=Hyena&Timer=00%3A00%3A06&Counter=1&"),
            std::string::npos)
      << server.http.targets()[0];
  EXPECT_FALSE(second->settings().hasKey("Spidercounter"));
  EXPECT_FALSE(second->settings().hasKey("Spidertimer"));
}

}  // namespace
}  // namespace arbook
