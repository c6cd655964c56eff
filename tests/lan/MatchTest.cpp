// The match scene on a hosting device against a second device spoken by hand on the wire: the
// character creation and numbering, the host's pause rules, the remote calls of the match under
// their ids, and the results the host refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/shared/ConstantKey.h"
#include "battle/GameController.h"
#include "battle/HealthSlider.h"
#include "battle/OrbUtility.h"
#include "battle/Parameters.h"
#include "lan/CharacterBrainLANAR.h"
#include "lan/CharacterLANAR.h"
#include "lan/LANARController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/net/NetworkedObject.h"
#include "tests/lan/LanFixture.h"
#include "tests/net/NetFixture.h"

namespace arbook::testing {
namespace {

using namespace std::chrono_literals;
namespace wire = eng::net::wire;
using eng::net::Target;

Parameters record(const std::string& name) {
  Parameters p;
  p.characterName = name;
  p.characterThumbPath = name + "Thumb";
  p.speed = 5;
  p.strength = 5;
  p.weight = 5;
  p.health = 10;
  p.scaleModelFactor = 0.12f;
  return p;
}

// The host in its match scene, and the other device on a raw connection in the same channel.
class MatchTest : public ::testing::Test {
 protected:
  // The order matters: the scene brings the menu that starts the server, and the character record
  // is stored before the host's character is created. The tests start once that character exists;
  // when it does not appear in time, the ASSERT keeps the test body from running.
  void SetUp() override {
    app = std::make_unique<LanApp>();
    app->open("StickInsect");
    OrbUtilities::OrbUtility::SetCharacterParameterIntoPP(record("StickInsect"));
    app->menu().StartLocalServer();
    ASSERT_TRUE(app->pumpUntil([&] { return own() != nullptr; }));
  }

  LANARController& match() { return *eng::findObjectOfType<LANARController>(); }
  // A device's own character is named after its player id, while the copy of the other player's
  // has the fixed name kRemoteName. Both lookups give null until the character has been created.
  CharacterLANAR* own() { return characterNamed(std::to_string(app->net().playerId())); }
  CharacterLANAR* remote() { return characterNamed(CharacterLANAR::kRemoteName); }
  CharacterLANAR* characterNamed(const std::string& name) {
    for (CharacterLANAR* c : eng::findObjectsOfType<CharacterLANAR>())
      if (c->sceneObject().name() == name) return c;
    return nullptr;
  }
  eng::net::NetworkId idOf(CharacterLANAR& c) {
    return c.sceneObject().getComponent<eng::net::NetworkedObject>()->networkId();
  }

  // The other device joins the match channel; what it receives is kept in `inbox`.
  void join() {
    // The handshake is written by hand: Hello brings the protocol version and the player data,
    // then Join names the channel and its scene. Join has to come second, as the server must know
    // the player first.
    peer = std::make_unique<eng::testing::RawPeer>(app->net().serverTcpPort());
    peer->send(wire::Hello{eng::net::kProtocolVersion, "Scorpion"});
    peer->send(wire::Join{1, "3_Level"});
    // The app and the peer share one thread, so the peer's messages are read between frames. A
    // counter above 0 is the sign that the host has noticed the new player and paused.
    ASSERT_TRUE(app->pumpUntil([&] {
      drain();
      return match().trackingLostCounter > 0;
    }));
    // The server's Welcome tells the peer its player id, which the tests need for reports made in
    // its name.
    for (const wire::Message& m : inbox)
      if (auto* w = std::get_if<wire::Welcome>(&m)) peerId = w->playerId;
  }
  void drain() {
    // Tests that never call join() still use run(), so there may be no peer to read from.
    if (!peer) return;
    while (auto m = peer->read(3ms)) inbox.push_back(*m);  // (a limit under 2 ms polls nothing)
  }
  // Frames of game time, with the network's traffic let in (each frame waits a little for it).
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame. Without it, a product just below a whole number, as
    // 1.0 / 60 * 60 could be, would lose a frame.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      app->net().waitForInbound(1ms);
      app->fixture.runFrames(1);
      drain();
    }
  }
  // Picks the relayed calls of one object and one call id from the inbox, in order of arrival. The
  // inbox keeps everything since join(), so a test that counts calls over a period clears it
  // first.
  std::vector<wire::Relay> relays(eng::net::NetworkId object, int callId) {
    std::vector<wire::Relay> out;
    for (const wire::Message& m : inbox)
      if (auto* r = std::get_if<wire::Relay>(&m); r && r->object == object && r->callId == callId)
        out.push_back(*r);
    return out;
  }
  // Sends a call as the other device would, past any check the app makes before sending. What the
  // host then does with it is the host's own decision.
  void call(eng::net::NetworkId object, int callId, Target target, eng::net::Args args = {}) {
    peer->send(wire::Call{object, static_cast<std::uint16_t>(callId), target, std::move(args)});
  }
  // The other device creates its character at the joiner's spawn point.
  void createPeerCharacter(const std::string& path = "Characters/LAN/Scorpion") {
    peer->send(
        wire::Create{path, "CreateAvatar", {glm::vec3(0.18f, 0.005f, 0), glm::quat(1, 0, 0, 0)}});
  }

  // Members are destroyed in reverse order, so the peer's connection closes while the app still
  // exists.
  std::unique_ptr<LanApp> app;
  std::unique_ptr<eng::testing::RawPeer> peer;
  std::vector<wire::Message> inbox;
  eng::net::PlayerId peerId = 0;
};

TEST_F(MatchTest, HostCreatesItsCharacterAsPlayerOneOnThePage) {
  CharacterLANAR& mine = *own();
  EXPECT_EQ(mine.parameters().playerNumber, 1);
  EXPECT_FALSE(mine.isRemote);
  EXPECT_FLOAT_EQ(mine.transform().localPosition().y, CharacterLANAR::kStandHeight);
  EXPECT_FLOAT_EQ(mine.transform().localScale().x, 0.12f);
  EXPECT_EQ(mine.sceneObject().getComponent<eng::net::NetworkedObject>()->creationPath(),
            "Characters/LAN/StickInsect");
  // GameController is asked after a few frames, because the character is entered as player1 while
  // the scene runs and not necessarily at its creation.
  run(0.1);
  EXPECT_EQ(eng::findObjectOfType<GameController>()->player1.get(), &mine);
  EXPECT_EQ(match().pauseMessage, ConstantKey::M_Tracking);
}

TEST_F(MatchTest, JoiningPlayerPausesTheMatchForEightSeconds) {
  join();
  EXPECT_TRUE(app->fixture.logged(std::to_string(peerId) + " Player Scorpion join the match!"));
  EXPECT_EQ(match().pauseMessage, ConstantKey::M_PlayerJoin);
  // The late joiner learns of the host's character.
  bool created = false;
  for (const wire::Message& m : inbox)
    if (auto* c = std::get_if<wire::Created>(&m))
      created = c->path == "Characters/LAN/StickInsect" && c->function == "CreateAvatar";
  EXPECT_TRUE(created);
  // While the counter is up, the pause call goes out on every frame.
  inbox.clear();
  run(1.0);
  // One second is 60 frames and so about 60 pause calls. The bound of 50 leaves room for calls
  // still on their way when the run ends. Object 1 is the one that the match's pause and tracking
  // calls are addressed to.
  EXPECT_GE(relays(1, ConstantKey::RFC_OnPauseGame).size(), 50u);
  // Together with the second above this makes 8.2 s, just past the eight seconds of the pause.
  run(7.2);
  EXPECT_TRUE(app->fixture.logged("WaitPlayer2 finish, let the match begins!!!"));
  EXPECT_EQ(match().trackingLostCounter, 0);
  EXPECT_EQ(match().pauseMessage, ConstantKey::M_TrackingOpponent);
  inbox.clear();
  run(0.5);
  // With the counter at 0 the repeated pause call has to stop as well, or the other device would
  // stay paused.
  EXPECT_TRUE(relays(1, ConstantKey::RFC_OnPauseGame).empty());
}

TEST_F(MatchTest, MarkerReportsCountOnlyForTheReportingDevice) {
  join();
  // Lets the pause of joining run out first, so the counter starts from 0 and each report can be
  // read from it directly.
  run(8.2);
  ASSERT_EQ(match().trackingLostCounter, 0);
  call(1, ConstantKey::RFC_OnTrackingLost, Target::Host, {static_cast<int>(peerId)});
  run(0.1);
  EXPECT_EQ(match().trackingLostCounter, 1);
  EXPECT_TRUE(
      app->fixture.logged("---Player " + std::to_string(peerId) + " OnNetworkTrackingLost!"));
  // A report in the host's name is not the peer's to make.
  call(1, ConstantKey::RFC_OnTrackingLost, Target::Host, {static_cast<int>(app->net().playerId())});
  run(0.1);
  EXPECT_EQ(match().trackingLostCounter, 1);
  EXPECT_TRUE(app->fixture.logged("Refused a lost marker"));
  call(1, ConstantKey::RFC_OnTrackingFound, Target::Host, {static_cast<int>(peerId)});
  run(0.1);
  EXPECT_EQ(match().trackingLostCounter, 0);
}

TEST_F(MatchTest, MarkerFoundWhileJoiningDoesNotSwallowTheNextLoss) {
  join();
  // This report comes while the counter is still up from joining, with no lost marker to match it.
  // If it were remembered or took the counter below 0, the loss reported later would be cancelled
  // out and the counter would read 0 instead of 1.
  call(1, ConstantKey::RFC_OnTrackingFound, Target::Host, {static_cast<int>(peerId)});
  run(8.2);
  EXPECT_EQ(match().trackingLostCounter, 0);
  call(1, ConstantKey::RFC_OnTrackingLost, Target::Host, {static_cast<int>(peerId)});
  run(0.1);
  EXPECT_EQ(match().trackingLostCounter, 1);
}

TEST_F(MatchTest, HostsOwnMarkerLostAfterTheFirstReportCountsAndIsShown) {
  match().OnTrackingLost();  // the first report after start is ignored
  run(0.1);
  EXPECT_EQ(match().trackingLostCounter, 0);
  // The second report counts: the counter goes from 0 to 1, and the found marker below brings it
  // back to 0.
  match().OnTrackingLost();
  run(0.1);
  EXPECT_EQ(match().trackingLostCounter, 1);
  EXPECT_EQ(match().pauseMessage, ConstantKey::M_Tracking);
  EXPECT_TRUE(app->fixture.logged("OnPauseGame on player "));
  match().OnTrackingFound();
  run(0.1);
  EXPECT_EQ(match().trackingLostCounter, 0);
}

TEST_F(MatchTest, OpponentsCharacterIsPlayerTwoAndFollowsItsOwnersCommands) {
  join();
  createPeerCharacter();
  ASSERT_TRUE(app->pumpUntil([&] { return remote() != nullptr; }));
  CharacterLANAR& theirs = *remote();
  EXPECT_TRUE(theirs.isRemote);
  EXPECT_EQ(theirs.parameters().playerNumber, 2);
  run(0.1);
  EXPECT_EQ(eng::findObjectOfType<GameController>()->player2.get(), &theirs);
  // Each player's health bar follows its character, in the player's colour.
  for (HealthSlider* bar : eng::findObjectsOfType<HealthSlider>(true)) {
    // The bar named Health1 belongs to player one, and any other bar is expected to show player
    // two.
    const bool first = bar->sceneObject().name() == "Health1";
    EXPECT_EQ(bar->character.get(), first ? static_cast<AbstractCharacter*>(own()) : &theirs);
    EXPECT_EQ(glm::vec3(bar->healthSlider->foregroundWidget->color),
              glm::vec3(first ? ConstantKey::Color_p1 : ConstantKey::Color_p2));
  }
  auto* brain = theirs.sceneObject().getComponent<CharacterBrainLANAR>();
  // The peer may send this because it created the character and owns it. The host's copy must then
  // take over exactly the move vector that was sent.
  call(idOf(theirs), ConstantKey::RFC_OnMove, Target::AllSaved, {glm::vec3(0.5f, 0, 1)});
  run(0.1);
  EXPECT_EQ(brain->move, glm::vec3(0.5f, 0, 1));
  // The copy of another device's character never sends commands of its own.
  inbox.clear();
  run(0.2);
  EXPECT_TRUE(relays(idOf(theirs), ConstantKey::RFC_OnMove).empty());
  // The host's own character does send its moves during the same 0.2 s. This shows that the empty
  // result above comes from the copy keeping quiet and not from a silent connection.
  EXPECT_FALSE(relays(idOf(*own()), ConstantKey::RFC_OnMove).empty());
}

TEST_F(MatchTest, PeerCannotSteerTheHostsCharacterNorApplyResultsNorCreateOutsideTheMatch) {
  join();
  CharacterLANAR& mine = *own();
  auto* brain = mine.sceneObject().getComponent<CharacterBrainLANAR>();
  // The health is noted before the calls, so the check below holds for whatever value the
  // character started with.
  const float health = mine.parameters().health;
  call(idOf(mine), ConstantKey::RFC_OnMove, Target::AllSaved, {glm::vec3(1, 0, 1)});
  call(idOf(mine), ConstantKey::RFC_OnTakeDamage, Target::AllSaved,
       {glm::vec3(0), glm::vec3(0), 1.0f});
  createPeerCharacter("Characters/TRex");
  run(0.3);
  EXPECT_NE(brain->move, glm::vec3(1, 0, 1));
  EXPECT_FLOAT_EQ(mine.parameters().health, health);
  EXPECT_EQ(eng::findObjectsOfType<CharacterLANAR>().size(), 1u);
  // One refusal for each attempt: the move, the damage result and the creation under a path that
  // is not a match character. The count also shows that all three reached the server, which
  // unchanged values alone would not.
  EXPECT_EQ(app->fixture.loggedCount("Server refused"), 3u);
}

TEST_F(MatchTest, DamageFromTheHostIsAppliedOnlyWithAHealthInRange) {
  auto* brain = own()->sceneObject().getComponent<CharacterBrainLANAR>();
  // The last argument is the health after the hit, not the size of the hit. 42 lies above the
  // character's 10 and is refused with the health unchanged, while 7.5 below is taken over as it
  // is.
  brain->RFC_OnTakeDamageFromHost(glm::vec3(0), glm::vec3(0), 42.0f);
  EXPECT_FLOAT_EQ(own()->parameters().health, 10.0f);
  EXPECT_TRUE(app->fixture.logged("Refused a damage result with health 42"));
  brain->RFC_OnTakeDamageFromHost(glm::vec3(0), glm::vec3(0), 7.5f);
  EXPECT_FLOAT_EQ(own()->parameters().health, 7.5f);
}

TEST_F(MatchTest, HitOnTheJoinersCharacterIsSentWithTheNewHealthOnceWithinTheGuard) {
  join();
  createPeerCharacter();
  ASSERT_TRUE(app->pumpUntil([&] { return remote() != nullptr; }));
  run(0.5);
  auto* theirs = remote()->sceneObject().getComponent<CharacterBrainLANAR>();
  inbox.clear();
  EXPECT_TRUE(theirs->TakeDamage(glm::vec3(0), glm::vec3(0.1f, 0, 0), 1.5f));
  // The second hit follows in the same frame, within the guard time, and has to be refused. One
  // hit leaves 10 - 1.5 = 8.5; if both counted, the health would be 7 and two calls would go out.
  EXPECT_FALSE(theirs->TakeDamage(glm::vec3(0), glm::vec3(0.1f, 0, 0), 1.5f));
  run(0.1);
  const auto sent = relays(idOf(*remote()), ConstantKey::RFC_OnTakeDamage);
  ASSERT_EQ(sent.size(), 1u);
  // The third argument carries the resulting health, so the joiner sets the host's value and does
  // not subtract for itself.
  EXPECT_FLOAT_EQ(std::get<float>(sent[0].args[2]), 8.5f);
  EXPECT_FLOAT_EQ(remote()->parameters().health, 8.5f);
}

TEST_F(MatchTest, PoseSyncSendsNothingStandingStillAndAtMostTenTimesASecondMoving) {
  join();
  run(0.5);
  CharacterLANAR& mine = *own();
  mine.sceneObject().getComponent<eng::Rigidbody>()->setEnabled(false);  // only the test moves it
  // Gives the last pose before the standstill time to go out, so that it does not fall into the
  // counted second.
  run(0.5);
  inbox.clear();
  run(1.0);
  EXPECT_TRUE(relays(idOf(mine), 1).empty());
  // Moves the character a little in each of 60 frames, one second in all. Sending on every change
  // would give about 60 calls, and the limit of ten a second allows 10. The lower bound of 8
  // leaves room for where the sending interval falls and for a call still on its way.
  for (int i = 0; i < 60; ++i) {
    mine.transform().setPosition(mine.transform().position() + glm::vec3(0.001f, 0, 0));
    run(1.0 / 60);
  }
  const std::size_t sends = relays(idOf(mine), 1).size();
  EXPECT_GE(sends, 8u);
  EXPECT_LE(sends, 10u);
}

TEST_F(MatchTest, PlayerLeavingDuringThePauseEndsIt) {
  join();
  // Makes sure that the pause is on, since the wait below would otherwise succeed at once.
  ASSERT_GT(match().trackingLostCounter, 0);
  peer.reset();
  ASSERT_TRUE(app->pumpUntil([&] { return match().trackingLostCounter == 0; }));
  // The counter would also reach 0 when the pause runs out by itself. This log line shows that the
  // player's leaving ended it.
  EXPECT_TRUE(app->fixture.logged(" leave the game in pause!"));
}

}  // namespace
}  // namespace arbook::testing
