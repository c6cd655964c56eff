// Leaving a match that has an opponent, on a real loopback server: the leaving device loses, the
// end goes to every device and is kept by the server for a device that joins later.
#include <gtest/gtest.h>

#include <optional>

#include "battle/GameController.h"
#include "platform/engine/StoredSettings.h"
#include "platform/net/NetworkSystem.h"
#include "tests/app/ContentTree.h"
#include "tests/battle/BattleFixture.h"
#include "tests/net/NetFixture.h"

namespace arbook {
namespace {

namespace net = eng::net;
using eng::testing::pumpUntil;
using eng::testing::RawPeer;
using testing::Fighter;
using testing::makeFighter;

constexpr int kGameId = 2;

// A raw player that joins channel 1 of the match scene.
void joinMatch(RawPeer& peer) {
  peer.send(net::wire::Hello{net::kProtocolVersion, "Joiner"});
  for (int i = 0; i < 10; ++i) {
    auto m = peer.read(std::chrono::seconds(2));
    if (!m || std::holds_alternative<net::wire::Welcome>(*m)) break;
  }
  peer.send(net::wire::Join{1, "Match"});
  for (int i = 0; i < 10; ++i) {
    auto m = peer.read(std::chrono::seconds(2));
    if (!m || std::holds_alternative<net::wire::JoinResult>(*m)) break;
  }
}

// The first call relayed to the peer for the game controller with this id, if any comes.
std::optional<net::wire::Relay> relayed(RawPeer& peer, int callId) {
  for (int i = 0; i < 20; ++i) {
    auto m = peer.read(std::chrono::seconds(2));
    if (!m) return std::nullopt;
    if (auto* r = std::get_if<net::wire::Relay>(&*m);
        r && r->object == kGameId && r->callId == callId)
      return *r;
  }
  return std::nullopt;
}

TEST(NetworkedMatch, TheDeviceThatLeavesLosesOnEveryDeviceAndLateJoinersLearnIt) {
  testing::ContentTree content;
  content.scene("ARLoader");
  content.scene("Match", {{{"name", "Game"},
                           {"components",
                            {{{"class", "NetworkedObject"}, {"fields", {{"sceneId", kGameId}}}},
                             {{"class", "GameController"}}}}}});
  eng::testing::EngineFixture app(content.path());
  net::NetworkSystem& session = net::network();
  net::ServerConfig config;
  config.tcpPort = 0;
  config.bindAddress = "127.0.0.1";
  ASSERT_TRUE(session.startServer(config, {"Match"}));
  session.connect("127.0.0.1", "127.0.0.1", session.serverTcpPort());
  ASSERT_TRUE(pumpUntil(app, [&] { return session.isHost(); }));
  session.joinChannel(1, "Match");
  ASSERT_TRUE(pumpUntil(app, [&] { return session.object(kGameId) != nullptr; }));

  RawPeer joiner(session.serverTcpPort());
  joinMatch(joiner);
  ASSERT_TRUE(pumpUntil(app, [&] { return session.otherPlayerCount() == 1; }));

  // The host's own character is player 1, the joiner's copy player 2 (both scene objects here).
  Fighter one = makeFighter(app, "One", 0, {5, 5, 5, 10}, true, 5);
  Fighter two = makeFighter(app, "Two", 2, {6, 6, 6, 10}, true, 6);
  one.param().playerNumber = 1;
  two.param().playerNumber = 2;
  auto* game = session.object(kGameId)->getComponent<GameController>();
  ASSERT_NE(game, nullptr);
  game->SetPlayer(*one.character);
  game->SetPlayer(*two.character);
  ASSERT_TRUE(game->OwnsPlayer1());

  game->AbortMatch();
  EXPECT_TRUE(app.logged("AbortMatch other players in the channel: 1"));
  EXPECT_TRUE(app.logged("Abort Match SafeExit sent!"));
  // The host's own copy runs the end when the server relays it back: the host lost.
  ASSERT_TRUE(pumpUntil(app, [&] { return eng::Settings::hasKey("Winner"); }));
  EXPECT_EQ(Parameters::FromJsonDocument(eng::Settings::getString("Winner")).characterName, "Two");
  EXPECT_EQ(app.engine().activeSceneName(), "Match");  // the finishing routine is running

  auto toJoiner = relayed(joiner, 17);
  ASSERT_TRUE(toJoiner);
  ASSERT_EQ(toJoiner->args.size(), 1u);
  EXPECT_EQ(std::get<std::int32_t>(toJoiner->args[0]), 2);

  RawPeer late(session.serverTcpPort());
  joinMatch(late);
  auto replayed = relayed(late, 17);
  ASSERT_TRUE(replayed);
  EXPECT_EQ(std::get<std::int32_t>(replayed->args[0]), 2);
}

}  // namespace
}  // namespace arbook
