// A server that trusts no peer: whatever a hostile peer sends is refused and logged, a peer that
// keeps at it is dropped, and the honest host goes on being served.
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/net/NetworkedObject.h"
#include "tests/net/NetFixture.h"

namespace eng::testing {
namespace {

using namespace std::chrono_literals;
using net::Arg;
using net::Args;
using net::Target;
namespace wire = net::wire;

TEST(HostilePeer, EachForbiddenMessageIsRefusedAndLoggedWhileTheHostIsServed) {
  net::ServerConfig patient;
  // Each case below costs the peer a refusal, so the limit has to stay above their number or the
  // peer would be dropped before the last one.
  patient.maxRefusals = 100;  // dropping the peer is a test of its own
  HostFixture host(patient);
  host.net().instantiate("Characters/Probe", "", {});  // object 1000, the host's
  // The object must exist before the peer calls it, or the refusal would be for an unknown object
  // and not for a wrong owner.
  ASSERT_TRUE(pumpUntil(host.fixture, [&] { return host.net().object(1000); }));
  RawPeer raw(host.port());
  // The host is player 1, so this peer becomes player 2, the number the expected log lines and the
  // journal check rely on.
  ASSERT_EQ(raw.greetAndJoin(), 2);

  // The log text is a part of the expected line, so it holds the reason for the refusal and may
  // leave out the rest.
  struct Case {
    const char* what;
    wire::Message message;
    const char* log;
  };
  const Case cases[] = {
      {"wrong argument type", wire::Call{7, 1, Target::All, {Arg(1.5f)}},
       "Server refused call 1 on object 7 OnCount (takes (int), got (float)) from player 2"},
      {"missing argument", wire::Call{7, 2, Target::All, {Arg(glm::vec3(0))}},
       "OnPose (takes (vector, quaternion), got (vector))"},
      {"another player's object", wire::Call{1000, 4, Target::All, {Arg(glm::vec3(1, 0, 0))}},
       "call 4 on object 1000 OnOwnerMove (only its owner, player 1, may send it)"},
      {"host-only call", wire::Call{7, 5, Target::All, {Arg(3)}},
       "call 5 on object 7 OnHostResult (only the host may send it)"},
      {"unknown object", wire::Call{4242, 1, Target::All, {Arg(3)}},
       "call 1 on object 4242 (unknown object)"},
      {"unknown id", wire::Call{7, 99, Target::All, {}},
       "call 99 on object 7 (no such remote call"},
      {"creation outside the folder", wire::Create{"Monsters/Probe", "", {}},
       "the creation of \"Monsters/Probe\" (outside Characters/)"},
      {"creation climbing out", wire::Create{"Characters/../Monsters/Probe", "", {}},
       "the creation of \"Characters/../Monsters/Probe\" (outside Characters/)"},
      {"creation of no template", wire::Create{"Characters/Nobody", "", {}}, "(no such template)"},
      {"host claim", wire::ClaimHost{"guess"}, "a host claim with a wrong token"},
      {"channel limit", wire::ChannelLimit{1, 1}, "a channel limit (only the host sets one)"},
      {"a server's message", wire::Welcome{}, "a message only a server sends"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a line left by an earlier refusal cannot satisfy this one.
    Log::clear();
    raw.send(c.message);
    EXPECT_TRUE(pumpUntil(host.fixture, [&] { return Log::contains(c.log); })) << c.what;
    EXPECT_TRUE(host.roundTrip()) << c.what;
  }
  // None of it reached the host's objects, and the host is still the host.
  for (const std::string& call : NetProbe::journal())
    EXPECT_THAT(call, ::testing::Not(::testing::HasSubstr("from 2")));
  // The wrong token in the host claim must not have taken the role away from its holder.
  EXPECT_TRUE(host.net().isHost());
}

TEST(HostilePeer, APeerThatKeepsSendingGarbageIsDropped) {
  // Uses the default configuration, unlike the test above, because the refusal limit itself is
  // what has to end this peer.
  HostFixture host;
  RawPeer raw(host.port());
  raw.greetAndJoin();
  // The first four bytes are the length, 3 in little-endian order, and three bytes follow. The
  // framing is sound, so the server can read on to the next frame and count each one as a refusal.
  for (int i = 0; i < 8; ++i) raw.sendBytes({3, 0, 0, 0, 0xee, 0xee, 0xee});  // unknown type
  EXPECT_TRUE(raw.closedWithin(2s));
  EXPECT_TRUE(host.fixture.logged("Server refused a malformed message (unknown message type)"));
  EXPECT_TRUE(host.fixture.logged("Server dropped player 2: too many refused messages"));
  EXPECT_TRUE(host.roundTrip());
}

TEST(HostilePeer, BrokenStreamsEndThePeerButNeverTheServer) {
  HostFixture host;
  // The fixed seed gives the same noise on each run, so a failure can be repeated.
  std::mt19937 random(5127);
  std::vector<std::uint8_t> noise(4096);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  struct Case {
    const char* what;
    bool greet;
    std::vector<std::uint8_t> bytes;
    const char* log;
  };
  // The length ff ff ff 7f reads as 2147483647 in little-endian order, with just three bytes
  // behind it: the server must reject it on the length alone and not wait for the rest. The two
  // cases without a greeting reach the server before the peer has a player number.
  const Case cases[] = {
      {"random bytes", false, noise, "Server dropped peer 127.0.0.1"},
      {"oversized length",
       true,
       {0xff, 0xff, 0xff, 0x7f, 1, 2, 3},
       "Server refused a malformed frame from player"},
      {"message before greeting", false, wire::encodeFrame(wire::Join{1, "Arena"}),
       "a message before its greeting"},
  };
  for (const Case& c : cases) {
    Log::clear();
    // A new peer for each case, as the one before has been cut off, while the host stays the same
    // throughout and must survive them in turn.
    RawPeer raw(host.port());
    if (c.greet) raw.greetAndJoin();
    raw.sendBytes(c.bytes);
    EXPECT_TRUE(raw.closedWithin(2s)) << c.what;
    // The server's log line may come after the connection is seen to close, so the test waits for
    // it.
    EXPECT_TRUE(pumpUntil(host.fixture, [&] { return Log::contains(c.log); })) << c.what;
    EXPECT_TRUE(host.roundTrip()) << c.what;
  }
}

TEST(HostilePeer, ATruncatedFrameIsNeverDeliveredAndStallsNobody) {
  HostFixture host;
  RawPeer raw(host.port());
  raw.greetAndJoin();
  auto frame = wire::encodeFrame(wire::Call{7, 1, Target::All, {Arg(666)}});
  // One byte short of its stated length, so the server keeps waiting for the rest. The peer stays
  // connected meanwhile, and the round trips must not be held up by it.
  frame.pop_back();
  raw.sendBytes(frame);
  // The round trips also give the server time to hand on the unfinished call, if it were going to.
  // The value 666 marks that call in the journal.
  EXPECT_TRUE(host.roundTrip());
  EXPECT_TRUE(host.roundTrip());
  for (const std::string& call : NetProbe::journal())
    EXPECT_THAT(call, ::testing::Not(::testing::HasSubstr("666")));
}

TEST(HostilePeer, AProtocolVersionMismatchIsAClearRefusal) {
  HostFixture host;
  RawPeer raw(host.port());
  // Sent by hand instead of through greetAndJoin, since the version has to be a wrong one.
  raw.send(wire::Hello{99, "Old"});
  // The refusal is read before the close is checked: the peer must be told why before the server
  // hangs up.
  auto answer = raw.read(2s);
  ASSERT_TRUE(answer);
  auto* refused = std::get_if<wire::Refused>(&*answer);
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->message,
            "Protocol version mismatch: the server speaks version 1, this client version 99");
  EXPECT_TRUE(raw.closedWithin(2s));
  EXPECT_TRUE(host.roundTrip());
}

// A client of ours against a server that answers with another protocol version.
TEST(HostilePeer, TheClientReportsAServerOfAnotherVersionAsAConnectFailure) {
  EngineFixture fixture(netContent());
  asio::io_context io;
  // Port 0 lets the system choose a free one. The acceptor listens as soon as it is built, so the
  // client may connect before the thread reaches accept.
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
  std::thread fake([&] {
    asio::ip::tcp::socket s(io);
    acceptor.accept(s);
    asio::error_code ec;
    asio::write(s, asio::buffer(wire::encodeFrame(wire::Welcome{2, 1, 1, 1, 0, 0})), ec);
    // Reading until an error keeps the socket open until the client closes it, so the failure
    // reported comes from the version and not from a lost connection.
    std::array<char, 64> sink;
    while (!ec) s.read_some(asio::buffer(sink), ec);
  });
  std::vector<std::string> results;
  net::network().connectResult.add(
      [&](bool ok, const std::string& m) { results.push_back((ok ? "ok " : "failed ") + m); });
  net::network().connect("127.0.0.1", "127.0.0.1", acceptor.local_endpoint().port());
  EXPECT_TRUE(pumpUntil(fixture, [&] { return !results.empty(); }));
  // Matches the whole list, so the failure must be reported once, with no success before it.
  EXPECT_THAT(results, ::testing::ElementsAre("failed Protocol version mismatch: the server speaks "
                                              "version 2, this client version 1"));
  EXPECT_FALSE(net::network().isConnected());
  acceptor.close();
  // The thread uses io and acceptor by reference, so it has to end before they are destroyed.
  // Destroying a thread that was not joined would also end the program.
  fake.join();
}

}  // namespace
}  // namespace eng::testing
