// The offline room: one local player who is host and owner; calls to All and Host run at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Registry.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/NetworkedObject.h"
#include "tests/net/NetFixture.h"
#include "tests/net/NetProbe.h"
#include "tests/support/EngineFixture.h"

namespace eng::testing {
namespace {

using net::Args;
using net::Target;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The constructor enters no room, so a test starts disconnected and has to call startOffline()
// itself. The order matters to listeners too: results are reported on a later frame, which leaves
// time to add them before or after entering.
class OfflineRoom : public ::testing::Test {
 protected:
  OfflineRoom() : fixture(netContent()) {}
  net::NetworkSystem& net() { return net::network(); }
  // A scene probe with id 7, woken with its fields set, as scene data does it.
  NetProbe& sceneProbe() {
    // Components added to an inactive object wait with their Awake until setActive(true). sceneId
    // therefore has to be 7 before that line, or the probe's first hook would run without its
    // network id.
    SceneObject& o = fixture.object("Match");
    o.setActive(false);
    // The id is set by hand here because no scene file is loaded. Tests that address the probe
    // through net().send() rely on this 7.
    o.addComponent<net::NetworkedObject>().sceneId = 7;
    NetProbe& probe = o.addComponent<NetProbe>();
    o.setActive(true);
    return probe;
  }
  EngineFixture fixture;
};

TEST_F(OfflineRoom, EnteringGivesOneConnectedHostPlayerAndReportsTheConnectNextFrame) {
  std::vector<std::string> seen;
  net().connectResult.add([&](bool ok, const std::string& m) {
    seen.push_back(std::string(ok ? "ok " : "failed ") + m);
  });
  net().startOffline();
  EXPECT_TRUE(net().isConnected());
  EXPECT_TRUE(net().isHost());
  EXPECT_EQ(net().playerId(), 1);
  // The room's state changes inside startOffline(), but the callback does not run there. Code that
  // starts the room can finish its own setup before it hears the result.
  EXPECT_THAT(seen, IsEmpty());
  fixture.runFrames(1);
  EXPECT_THAT(seen, ElementsAre("ok Offline room"));

  NetProbe& probe = sceneProbe();
  EXPECT_TRUE(probe.isOwner());
  EXPECT_TRUE(probe.isHost());
  EXPECT_EQ(probe.networkId(), 7u);
}

TEST_F(OfflineRoom, CallsToAllAndHostRunAtOnceAndCallsToOthersReachNobody) {
  net().startOffline();
  NetProbe& probe = sceneProbe();
  // The flag says whether the handler must have run by the time rpc() returns; no frame is run in
  // this test. The Saved targets behave like their plain partners here, because the one player is
  // already in the room.
  const std::pair<Target, bool> cases[] = {
      {Target::All, true},       {Target::AllSaved, true}, {Target::Host, true},
      {Target::HostSaved, true}, {Target::Others, false},  {Target::OthersSaved, false},
  };
  // A new number per target ties a record to its own call: the third case, Host, sends 3 and must
  // leave exactly "Count 3 from 1".
  int n = 0;
  for (auto [target, runs] : cases) {
    probe.calls.clear();
    probe.rpc(1, target, ++n);
    if (runs)
      EXPECT_THAT(probe.calls, ElementsAre("Count " + std::to_string(n) + " from 1"))
          << "target " << static_cast<int>(target);
    else
      EXPECT_THAT(probe.calls, IsEmpty()) << "target " << static_cast<int>(target);
  }
}

TEST_F(OfflineRoom, TypedArgumentsReachTheHandlerRegisteredUnderTheId) {
  net().startOffline();
  NetProbe& probe = sceneProbe();
  probe.rpc(2, Target::All, glm::vec3(1, 2, 3), glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
  // 0.25 is exact in binary, so its text form with six decimals is the stable "0.250000" in the
  // record expected below.
  probe.rpc(3, Target::All, true, 0.25f, std::string("roar"));
  probe.rpc(4, Target::All, glm::vec3(2, 0, 0));  // owner only: the offline player owns it
  probe.rpc(5, Target::Host, 17);                 // host only: the offline player hosts
  // The records are compared in call order without running a frame, which also shows that calls
  // with different targets are not queued or reordered.
  EXPECT_THAT(probe.calls, ElementsAre("Pose from 1", "Mixed true 0.250000 roar from 1",
                                       "OwnerMove 2.000000 from 1", "HostResult 17 from 1"));
  EXPECT_EQ(probe.position, glm::vec3(1, 2, 3));
  EXPECT_NEAR(glm::angle(probe.rotation), 0.5f, 1e-6f);
}

TEST_F(OfflineRoom, IllTypedUnknownAndUnaddressedCallsAreRefusedAndLogged) {
  net().startOffline();
  NetProbe& probe = sceneProbe();
  // `log` is a fragment to look for, so a case can leave out the start of the message, as the
  // vector case does.
  struct Case {
    net::NetworkId object;
    int id;
    Args args;
    const char* log;
  };
  // Arguments are matched by type and count, with no conversion: 1.5 is not cut down to an int.
  // The last two cases fail earlier, at finding the handler and at finding the object.
  const Case cases[] = {
      {7, 1, Args{1.5f}, "Remote call 1 OnCount refused: takes (int), got (float)"},
      {7, 1, Args{}, "Remote call 1 OnCount refused: takes (int), got ()"},
      {7, 2, Args{glm::vec3(0), glm::vec3(0)},
       "refused: takes (vector, quaternion), got (vector, vector)"},
      {7, 42, Args{}, "Remote call 42 refused: no handler on Match"},
      {99, 1, Args{3}, "Remote call 1 refused: unknown object 99"},
  };
  for (const Case& c : cases) {
    // send() takes the object id and ready-made arguments, so the test can address object 99,
    // which probe.rpc() could not do from object 7.
    net().send(c.object, c.id, Target::All, net::Delivery::Reliable, c.args);
    EXPECT_TRUE(fixture.logged(c.log)) << c.log;
  }
  // The records are not cleared between the cases, so one check at the end covers the five of
  // them.
  EXPECT_THAT(probe.calls, IsEmpty());
}

TEST_F(OfflineRoom, WithoutAnyRoomCallsAndCreationsAreDroppedWithALogLine) {
  // The probe wakes normally without a room. What is missing is startOffline(), so both the call
  // and the creation below are dropped with a log line instead of throwing or waiting for a room.
  NetProbe& probe = sceneProbe();
  EXPECT_FALSE(net().isConnected());
  probe.rpc(1, Target::All, 1);
  net().instantiate("Characters/Probe", "", {});
  EXPECT_THAT(probe.calls, IsEmpty());
  EXPECT_TRUE(fixture.logged("Remote call 1 dropped: not connected"));
  EXPECT_TRUE(fixture.logged("Network creation of Characters/Probe dropped: not connected"));
}

TEST_F(OfflineRoom, CreationByNamedFunctionIsOwnedFromItsFirstHookAndTakesCalls) {
  net().startOffline();
  std::vector<std::string> made;
  // The function gets the arguments in the order they were passed to instantiate(): position
  // first, rotation second. at() throws when one is missing and std::get throws when its type
  // differs, so sender and function must agree on both. It has to return the object it made, which
  // then receives the network id.
  net().registerCreationFunction("CreateAvatar", [&](const Template& t, const Args& args) {
    made.push_back(t.name());
    return fixture.engine().instantiate(t, std::get<glm::vec3>(args.at(0)),
                                        std::get<glm::quat>(args.at(1)));
  });
  net().instantiate("Characters/Probe", "CreateAvatar",
                    Args{glm::vec3(0.5f, 0, 1), glm::quat(1, 0, 0, 0)});
  // An empty function name bypasses CreateAvatar. That is why `made` holds one entry although two
  // characters come into being.
  net().instantiate("Characters/Probe", "", {});
  ASSERT_THAT(made, ElementsAre("Probe"));

  std::vector<NetProbe*> probes = fixture.engine().findObjectsOfType<NetProbe>();
  ASSERT_EQ(probes.size(), 2u);
  // idAtAwake is a copy taken during Awake, so this proves that the id was there before the first
  // hook and not patched in afterwards. Ids count up from kFirstCreatedId in order of creation.
  EXPECT_EQ(probes[0]->idAtAwake, net::kFirstCreatedId);
  EXPECT_EQ(probes[1]->idAtAwake, net::kFirstCreatedId + 1);
  for (NetProbe* p : probes) {
    EXPECT_TRUE(p->ownerAtAwake);
    EXPECT_EQ(p->owner(), 1);
    // The lookup by id has to lead back to the very same component, or calls sent to that id would
    // reach another object.
    EXPECT_EQ(net().object(p->networkId()), p->networkObject());
  }
  EXPECT_EQ(probes[0]->transform().position(), glm::vec3(0.5f, 0, 1));

  // Both probes have the same class and handler ids, so the network id alone decides which of them
  // records the call.
  probes[1]->rpc(1, Target::All, 5);
  EXPECT_THAT(probes[1]->calls, ElementsAre("Count 5 from 1"));
  EXPECT_THAT(probes[0]->calls, IsEmpty());
}

TEST_F(OfflineRoom, CreationWithAnUnknownFunctionOrMissingTemplateIsRefused) {
  net().startOffline();
  // The three requests fail for different reasons: an unregistered function, a template that does
  // not exist, and a path that climbs out with "..". None throws; the log lines and the absence of
  // a probe are the evidence.
  net().instantiate("Characters/Probe", "Summon", {});
  net().instantiate("Characters/Nobody", "", {});
  net().instantiate("../Characters/Probe", "", {});
  EXPECT_TRUE(fixture.logged("refused: no creation function Summon"));
  EXPECT_TRUE(fixture.logged("no template at Characters/Nobody"));
  EXPECT_TRUE(fixture.logged("unsafe path ../Characters/Probe"));
  EXPECT_EQ(fixture.engine().findObjectOfType<NetProbe>(), nullptr);
}

TEST_F(OfflineRoom, JoiningAChannelLoadsItsSceneAndListsTheOnePlayer) {
  // The data is set before the room is entered and still shows up in the player's entry after the
  // join.
  net().setPlayerData("Green");
  net().startOffline();
  std::vector<std::string> seen;
  // This listener is added after startOffline() and still hears the connect, because the result
  // waits for the next frame.
  net().connectResult.add([&](bool, const std::string&) { seen.push_back("connect"); });
  net().joinChannelResult.add([&](int channel, bool ok, const std::string&) {
    seen.push_back("join " + std::to_string(channel) + (ok ? " ok" : " failed"));
  });
  net().joinChannel(1, "Arena");
  // The connect and the join are both still pending here. The expected order shows that the
  // connect is reported before the join that was asked for after it.
  fixture.runFrames(2);
  EXPECT_THAT(seen, ElementsAre("connect", "join 1 ok"));
  EXPECT_EQ(fixture.engine().activeSceneName(), "Arena");
  ASSERT_EQ(net().players().size(), 1u);
  EXPECT_EQ(net().players()[0].data, "Green");
  EXPECT_EQ(net().otherPlayerCount(), 0);

  // The scene holds two probes, ids 7 and 8. Whichever is found, the call is addressed to its own
  // id, so the check holds for both.
  NetProbe* match = fixture.engine().findObjectOfType<NetProbe>();
  ASSERT_NE(match, nullptr);
  match->rpc(1, Target::AllSaved, 9);
  EXPECT_THAT(match->calls, ElementsAre("Count 9 from 1"));
}

TEST_F(OfflineRoom, LeavingTheRoomDestroysCreatedObjectsAndReportsTheDisconnect) {
  net().startOffline();
  net().instantiate("Characters/Probe", "", {});
  int disconnects = 0;
  net().disconnected.add([&] { ++disconnects; });
  net().disconnect();
  // The checks follow one frame after disconnect(), which gives the report and the destruction of
  // the created character time to happen.
  fixture.runFrames(1);
  EXPECT_EQ(disconnects, 1);
  EXPECT_FALSE(net().isConnected());
  EXPECT_EQ(fixture.engine().findObjectOfType<NetProbe>(), nullptr);
}

// This uses the class registry directly and needs neither an engine nor a room, hence TEST without
// the fixture.
TEST(RemoteCallRegistry, HandlersAreFoundByIdOnTheClassAndItsBases) {
  const ClassInfo* info = Registry::instance().find("NetProbe");
  ASSERT_NE(info, nullptr);
  const RemoteCallInfo* pose = info->findRemoteCall(2);
  ASSERT_NE(pose, nullptr);
  EXPECT_EQ(pose->name, "OnPose");
  EXPECT_EQ(describeRemoteArgTypes(pose->argTypes), "(vector, quaternion)");
  EXPECT_EQ(info->findRemoteCall(4)->sender, RemoteSender::Owner);
  EXPECT_EQ(info->findRemoteCall(99), nullptr);
  // Five is the number of NetProbe's own handlers. The list covers the bases as well, so a remote
  // call added to a base class would change this count.
  EXPECT_EQ(info->allRemoteCalls().size(), 5u);
  EXPECT_TRUE(info->isA("NetworkedBehaviour"));
}

}  // namespace
}  // namespace eng::testing
