// The server menu and the battle panel against real servers on loopback: discovery, the big
// button's modes, joining as a guest or hosting through the own lobby, and every failure path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shared/WaitingRoutine.h"
#include "lan/BattleController.h"
#include "lan/LANARServerMenu.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"
#include "platform/net/LobbyClient.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tests/lan/LanFixture.h"

namespace arbook::testing {
namespace {

using eng::ObjectRef;

class ServerMenuTest : public ::testing::Test {
 protected:
  std::unique_ptr<LanApp> app;

  // The old app is destroyed before the new one is built; assigning alone would build the new one
  // first and have two engines alive for a moment.
  void open(const std::string& scene = "StickInsect", nlohmann::json config = loopbackConfig()) {
    app.reset();
    app = std::make_unique<LanApp>(std::move(config));
    app->open(scene);
  }
  // The configuration asks for port 0, meaning any free one, so the real number has to be read
  // from the running lobby.
  std::uint16_t lobbyPort() { return app->net().lobby().port(); }
  // Throws when the scene has no battle panel, so that a test ends with a clear message and not on
  // a null pointer.
  BattleController& panel() {
    BattleController* p = eng::findObjectOfType<BattleController>(true);
    if (!p) throw std::runtime_error("no battle panel");
    return *p;
  }
  eng::SceneObject& bigButton() { return *panel().battleTween.get(); }
  // The picture is not on the button itself but on its first child.
  std::string bigButtonSprite() {
    return bigButton()
        .transform()
        .children()
        .front()
        ->sceneObject()
        .getComponent<ui::UISprite>()
        ->spriteName;
  }
  // Opens the panel and picks the green creature.
  void pickGreen() {
    panel().OnStartBattlePanel();
    app->pumpSeconds(1.2);
    panel().OnBattle("Green");
  }
  // Waits for at least n servers, five seconds at most. The other devices announce every 0.1 s, so
  // each has many chances to be heard in that time.
  bool listed(std::size_t n) {
    return app->pumpUntil([&] { return app->menu().serverList.size() >= n; });
  }
  // Gives the names in the order of the grid's children. A name is the server's index in
  // serverList, which a click uses to find the server.
  std::vector<std::string> rowNames() {
    std::vector<std::string> names;
    for (eng::Transform* row : app->menu().serverGrid->transform().children())
      names.push_back(row->sceneObject().name());
    return names;
  }
  // Calls the button's handler directly, without a touch or a test of what lies under a finger.
  void click(eng::SceneObject& button) { button.getComponent<ui::UIButton>()->OnClick(); }
};

TEST_F(ServerMenuTest, BigButtonTurnsToJoinModeOnceAnotherDevicesGameIsListed) {
  open();
  pickGreen();
  // Longer than the 0.8 s between two checks, so at least one has run and found no game. StartGame
  // is then a result and not just the starting state.
  app->pumpSeconds(1.0);
  EXPECT_FALSE(panel().joinMode());
  EXPECT_EQ(bigButtonSprite(), "StartGame");
  EXPECT_TRUE(app->menu().serverSeekingUI->activeSelf());

  OtherDevice other(lobbyPort());
  ASSERT_TRUE(listed(1));
  EXPECT_EQ(rowNames(), std::vector<std::string>{"0"});
  EXPECT_FALSE(app->menu().serverSeekingUI->activeSelf());
  EXPECT_TRUE(app->fixture.logged("Servers 1"));
  // The check runs every 0.8 s.
  app->pumpSeconds(0.85);
  EXPECT_TRUE(panel().joinMode());
  EXPECT_EQ(bigButtonSprite(), "JoinGame");
  EXPECT_EQ(panel().currentText, "JOIN GAME");
}

TEST_F(ServerMenuTest, OpenGameCheckIsDecidedByTheLastRow) {
  struct Case {
    std::vector<std::string> labels;
    bool join;
  };
  // The two mixed lists tell the rule apart from a search through all rows: JOIN GAME followed by
  // Somebody gives false, the reverse order gives true. The cases run on one panel, so they also
  // show the mode going back from true to false.
  const std::vector<Case> cases = {{{}, false},
                                   {{"JOIN GAME"}, true},
                                   {{"Somebody"}, false},
                                   {{"JOIN GAME", "Somebody"}, false},
                                   {{"Somebody", "JOIN GAME"}, true}};
  open();
  panel().OnStartBattlePanel();
  eng::Transform& table = panel().serverContent->transform();
  for (const Case& c : cases) {
    // Walks over a copy of the child list, because destroying a row changes the list itself.
    for (eng::Transform* row : std::vector<eng::Transform*>(table.children()))
      app->fixture.engine().destroyImmediate(row->sceneObject().ref());
    for (const std::string& text : c.labels) {
      // Builds rows by hand, with no server behind them: an object with a label as its child, as
      // the check expects to find it.
      eng::SceneObject& row = app->fixture.object("row", &table.sceneObject());
      app->fixture.add<ui::UILabel>("Label", &row).text = text;
    }
    app->fixture.runSeconds(0.85);
    EXPECT_EQ(panel().joinMode(), c.join) << ::testing::PrintToString(c.labels);
  }
}

TEST_F(ServerMenuTest, JoiningFromTheBigButtonLoadsTheMatchSceneOfTheMarkerSet) {
  struct Case {
    const char* scene;
    const char* match;
  };
  for (Case c : {Case{"StickInsect", "3_Level"}, Case{"StickInsect_IAM", "3_Level_IAM"}}) {
    open(c.scene);
    OtherDevice other(lobbyPort());
    panel().OnStartBattlePanel();
    app->pumpSeconds(1.2);
    panel().OnBattle("Black");
    // The pick also stores the scene it was made in, under PreviousScene.
    EXPECT_EQ(eng::Settings::getString("PreviousScene"), c.scene);
    ASSERT_TRUE(app->pumpUntil([&] { return panel().joinMode(); })) << c.scene;
    click(bigButton());
    // The waiting display has to be up right after the click, before a frame has run. It must be
    // gone again once the match scene is active.
    EXPECT_TRUE(WaitingRoutine::isWaiting());
    ASSERT_TRUE(app->pumpUntil([&] { return app->fixture.engine().activeSceneName() == c.match; }))
        << c.scene;
    // The pick Black goes to the server as the player data Scorpion.
    EXPECT_EQ(app->net().playerData(), "Scorpion");
    EXPECT_FALSE(app->menu().serverPanel->activeSelf());
    EXPECT_FALSE(WaitingRoutine::isWaiting());
    EXPECT_EQ(other.server().playerCount(), 1);
    // The guest goes first, while the server it is connected to still runs. `other` is destroyed
    // after this, at the end of the loop's round.
    app.reset();
  }
}

TEST_F(ServerMenuTest, ServerButtonNameIsTheIndexOfTheServerItJoins) {
  open();
  OtherDevice first(lobbyPort()), second(lobbyPort());
  ASSERT_TRUE(listed(2));
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"0", "1"}));
  eng::SceneObject& row = app->menu().serverGrid->transform().children()[1]->sceneObject();
  EXPECT_EQ(row.transform().children().front()->sceneObject().getComponent<ui::UILabel>()->text,
            "JOIN GAME");
  // The port is noted before the click, while the entry is certain to be the one shown in row 1.
  const std::uint16_t chosenPort = app->menu().serverList[1].port;
  click(row);
  EXPECT_TRUE(app->fixture.logged("Connecting to "));
  ASSERT_TRUE(app->pumpUntil([&] { return app->net().inChannel(); }));
  // Which of the two devices is heard first is not fixed, so the chosen one is recognised by its
  // TCP port.
  eng::net::LocalServer& joined =
      chosenPort == first.server().tcpPort() ? first.server() : second.server();
  EXPECT_EQ(joined.playerCount(), 1);
}

TEST_F(ServerMenuTest, ConnectFailureShowsTheMessageForOneAndAHalfSecondsAndSeeksAgain) {
  open();
  eng::net::ServerEntry gone{"JOIN GAME", 1, 2, "127.0.0.1", "127.0.0.1", 1};
  // Puts an entry into the list that no server stands behind, so that the attempt to connect has
  // to fail.
  app->menu().serverList = {gone};
  app->menu().ConnectToServer();  // no button: the first listed server
  EXPECT_EQ(WaitingRoutine::countWaiting(), 1);
  // Waits for the attempt to end, whatever its result; the next line then checks that it did not
  // connect.
  ASSERT_TRUE(app->pumpUntil([&] { return !app->net().isConnecting(); }));
  EXPECT_FALSE(app->net().isConnected());
  EXPECT_FALSE(app->menu().mMessage.empty());
  EXPECT_EQ(WaitingRoutine::text(), app->menu().mMessage);
  EXPECT_FLOAT_EQ(WaitingRoutine::t(), 1.5f);
  // The count went from 1 to 0, so a failed attempt also ends the waiting it began.
  EXPECT_EQ(WaitingRoutine::countWaiting(), 0);
  EXPECT_TRUE(app->menu().serverSeekingUI->activeSelf());
}

TEST_F(ServerMenuTest, JoinFailureShowsTheMessageForTwoSecondsThenDisconnects) {
  open();
  // With room for 0 players the server still accepts the connection but refuses the channel. This
  // reaches the failure of joining and not that of connecting.
  OtherDevice full(lobbyPort(), /*maxPlayers=*/0);
  ASSERT_TRUE(listed(1));
  click(app->menu().serverGrid->transform().children()[0]->sceneObject());
  ASSERT_TRUE(app->pumpUntil([&] { return app->fixture.logged("OnNetworkJoinChannel: "); }));
  EXPECT_FLOAT_EQ(WaitingRoutine::t(), 2.0f);
  EXPECT_EQ(WaitingRoutine::text().empty(), false);
  EXPECT_FALSE(app->net().isConnected());
  EXPECT_TRUE(app->fixture.logged("OnNetworkDisconnect Disconnected!"));
  // A refused join must not load the match scene.
  EXPECT_EQ(app->fixture.engine().activeSceneName(), "StickInsect");
}

TEST_F(ServerMenuTest, DisconnectInTheMatchSceneIsHandledByTheMenuThatLivesOn) {
  open();
  // Held by pointer so that the device can vanish in the middle of the test.
  auto other = std::make_unique<OtherDevice>(lobbyPort());
  ASSERT_TRUE(listed(1));
  click(app->menu().serverGrid->transform().children()[0]->sceneObject());
  ASSERT_TRUE(app->pumpUntil([&] { return app->fixture.engine().activeSceneName() == "3_Level"; }));
  other.reset();  // the other device goes away
  ASSERT_TRUE(app->pumpUntil([&] { return !app->net().isConnected(); }));
  // The active scene is now the match, yet menu() still finds the menu: it outlived the scene
  // change and still gets the network's events.
  EXPECT_EQ(app->menu().mMessage, "OnNetworkDisconnect Disconnected!");
  EXPECT_TRUE(app->fixture.logged("OnNetworkDisconnect Disconnected!"));
  EXPECT_TRUE(app->menu().serverSeekingUI->activeSelf());
}

TEST_F(ServerMenuTest, HostStartsItsServerAndJoinsItThroughItsOwnLobby) {
  open();
  pickGreen();
  // With no other game listed the big button starts a server. In join mode the same click would
  // join one instead.
  ASSERT_FALSE(panel().joinMode());
  click(bigButton());
  EXPECT_EQ(app->menu().mMessage, "Server started");
  EXPECT_TRUE(app->net().serverRunning());
  EXPECT_TRUE(app->fixture.logged("******* ReachableViaLocalAreaNetwork *********"));
  // No further click is needed: the lobby hears the announcement of the device's own server, and
  // the menu connects to it by itself.
  ASSERT_TRUE(app->pumpUntil([&] { return app->fixture.engine().activeSceneName() == "3_Level"; }));
  EXPECT_TRUE(app->net().isHost());
  EXPECT_EQ(app->net().playerData(), "StickInsect");
  EXPECT_TRUE(app->fixture.logged("LocalAutoConnect 1 "));
  EXPECT_FALSE(app->menu().serverPanel->activeSelf());
}

TEST_F(ServerMenuTest, PressingStartTwiceStopsTheServer) {
  open();
  app->menu().StartLocalServer();
  ASSERT_TRUE(app->net().serverRunning());
  // The same call starts or stops, depending on whether the server runs. No frame is needed in
  // between.
  app->menu().StartLocalServer();
  EXPECT_FALSE(app->net().serverRunning());
}

TEST_F(ServerMenuTest, NotOnTheLanTheHostConnectsToItsOwnAddress) {
  // The extra key is added to the loopback settings, so the ports and addresses stay as in the
  // other tests.
  open("StickInsect", loopbackConfig({{"localAreaNetwork", false}}));
  app->menu().StartLocalServer();
  EXPECT_TRUE(app->fixture.logged("******* NOT ReachableViaLocalAreaNetwork *********"));
  ASSERT_TRUE(app->pumpUntil([&] { return app->net().inChannel(); }));
  EXPECT_TRUE(app->net().isHost());
}

TEST_F(ServerMenuTest, ErrorDisablesStartUntilTheStopRoutineEnablesItAgain) {
  open();
  eng::net::ServerConfig config;
  config.tcpPort = 0;
  ASSERT_TRUE(app->net().startServer(config));  // this device's server, nobody connecting
  app->menu().OnNetworkError("the network is gone");
  EXPECT_EQ(app->menu().mMessage, "the network is gone");
  EXPECT_FALSE(app->menu().startServerBtn->isEnabled());
  // The stop routine: 0.5 s, stop, 0.5 s, then the start button again.
  app->pumpSeconds(0.6);
  EXPECT_FALSE(app->net().serverRunning());
  EXPECT_EQ(app->menu().mMessage, "Server stopped");
  EXPECT_TRUE(app->fixture.logged("StopServer Server Stopped! Exit"));
  EXPECT_FALSE(app->menu().startServerBtn->isEnabled());
  app->pumpSeconds(0.5);
  EXPECT_TRUE(app->menu().startServerBtn->isEnabled());
}

TEST_F(ServerMenuTest, ReturningToTheStickInsectSceneKeepsOneMenu) {
  open();
  // The address is kept to show later that the surviving menu is this very object and not a new
  // one from the reloaded scene.
  LANARServerMenu* first = &app->menu();
  app->fixture.engine().loadSceneNow("Ant");
  app->fixture.runFrames(2);
  // In the other scene the menu lives on but its panel is hidden.
  EXPECT_FALSE(first->serverPanel->activeSelf());
  app->open("StickInsect");
  app->fixture.runFrames(2);
  // Loading the scene again must not leave a second menu beside the first, or both would react to
  // the same network events.
  EXPECT_EQ(eng::findObjectsOfType<LANARServerMenu>(true).size(), 1u);
  EXPECT_EQ(&app->menu(), first);
  EXPECT_TRUE(first->serverPanel->activeSelf());
}

}  // namespace
}  // namespace arbook::testing
