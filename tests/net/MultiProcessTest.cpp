// Two and three real processes on loopback: each runs the test peer (NetPeer.cpp), driven line by
// line through its stdin and stdout.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/net/NetFixture.h"

// POSIX has the program declare this itself; it is handed to posix_spawn so that each peer
// inherits the environment of the test process.
extern char** environ;

namespace eng::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

// One peer process.
class PeerProcess {
 public:
  // Wires two pipes to a new child process: `in` carries commands to its stdin, `out` carries its
  // stdout back. The parent keeps only in[1] and out[0].
  PeerProcess() {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child drops the parent's ends. If it kept a write end of its own stdin, it would never
    // see end of input there.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // argv points into this string's buffer, so it has to outlive the posix_spawn call. The folder
    // is written by the test process and read by each peer.
    std::string content = netContent().string();
    char* argv[] = {const_cast<char*>(NET_PEER_PATH), content.data(), nullptr};
    // posix_spawn returns an error number directly instead of -1 with errno, hence the comparison
    // with 0.
    if (posix_spawn(&pid_, NET_PEER_PATH, &actions, nullptr, argv, environ) != 0)
      throw std::runtime_error("cannot start the peer");
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // While the parent held this write end, a dead peer's pipe would never report end of file, and
    // readLine would run to its deadline instead of noticing the exit.
    close(out[1]);
    toPeer_ = in[1];
    fromPeer_ = out[0];
  }
  ~PeerProcess() {
    // SIGKILL also ends a peer that a test has stopped with SIGSTOP. A peer killed earlier through
    // signal() stays unreaped until this waitpid, so its pid still belongs to it here.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(toPeer_);
    close(fromPeer_);
  }

  // Sends a command and returns the lines it printed; the last one is "ok" or "fail ...".
  Lines run(const std::string& command) {
    std::string line = command + "\n";
    if (write(toPeer_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      return {"fail the peer is gone"};
    Lines out;
    // Ends on the failure texts of readLine as well, since they start with "fail" too. The result
    // therefore has at least one line, which ok() relies on when it calls back().
    while (true) {
      std::string l = readLine();
      out.push_back(l);
      if (l == "ok" || l.starts_with("fail")) return out;
    }
  }
  // Runs a command that must succeed and returns what it printed before "ok".
  Lines ok(const std::string& command) {
    Lines out = run(command);
    // A failed command marks the test as failed but lets it go on, and the failure line is removed
    // like an "ok".
    EXPECT_EQ(out.back(), "ok") << command;
    out.pop_back();
    return out;
  }
  void signal(int sig) { kill(pid_, sig); }

 private:
  std::string readLine() {
    // Longer than the 10 s after which the peer's own waits give up, so its "fail timeout"
    // normally arrives before this deadline.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (true) {
      // One read can bring several lines. Those after the first stay in buffer_ for the next call,
      // and a partial line waits there for its remainder.
      if (auto end = buffer_.find('\n'); end != std::string::npos) {
        std::string l = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return l;
      }
      pollfd p{fromPeer_, POLLIN, 0};
      // The one-second poll slices bring the loop back to the deadline check even when the peer
      // stays silent.
      if (std::chrono::steady_clock::now() > deadline || poll(&p, 1, 1000) < 0)
        return "fail no answer";
      // A hang-up may be reported without POLLIN. It goes on to read, which hands over remaining
      // bytes first and then returns 0, the sign that the peer ended.
      if (!(p.revents & (POLLIN | POLLHUP))) continue;
      char chunk[4096];
      ssize_t n = read(fromPeer_, chunk, sizeof chunk);
      if (n <= 0) return "fail the peer ended";
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  pid_t pid_ = -1;
  int toPeer_ = -1;
  int fromPeer_ = -1;
  std::string buffer_;
};

std::string portOf(const Lines& served) {
  // Skips the five characters of "port ", so "port 40123" gives "40123". Without output, as after
  // a failed serve, it gives "0".
  return served.empty() ? "0" : served.front().substr(5);  // "port N"
}

// A host serving on loopback, connected to its own server and in channel 1.
std::string startHost(PeerProcess& host, const std::string& announcePort = "0") {
  // The order matters: the port is known only after serving, and the player data is set before
  // connecting. As the first to connect, this peer is expected to become player 1 and host.
  std::string port = portOf(host.ok("serve JOIN_GAME " + announcePort));
  host.ok("data Green");
  EXPECT_THAT(host.ok("connect 127.0.0.1 127.0.0.1 " + port), ElementsAre("connected 1 host 1"));
  host.ok("join 1 Arena");
  return port;
}

void join(PeerProcess& peer, const std::string& port, const std::string& data,
          const std::string& expectConnected) {
  peer.ok("data " + data);
  EXPECT_THAT(peer.ok("connect 127.0.0.1 127.0.0.1 " + port), ElementsAre(expectConnected));
  peer.ok("join 1 Arena");
}

TEST(TwoProcesses, HostAndJoinerExchangeCallsToAllOthersAndHostInOrder) {
  PeerProcess host, joiner;
  std::string port = startHost(host);
  join(joiner, port, "Black", "connected 2 host 0");
  // The joiner's own join result does not show that the host has run the frames that take in the
  // news, so the host waits before its events are read.
  host.ok("wait-players 2");
  EXPECT_THAT(host.ok("events"), ::testing::Contains("event joined 2 Black"));
  EXPECT_THAT(joiner.ok("players"), ElementsAre("player 1 Green host 1", "player 2 Black host 0"));

  joiner.ok("call 7 1 All i:1");
  joiner.ok("call 7 1 Others i:2");
  joiner.ok("call 7 1 Host i:3");
  joiner.ok("call 7 3 All b:1 f:0.5 s:roar");
  // All four of the joiner's calls reach the host. The joiner itself gets only the two sent to
  // All, and its count of 4 is made up by the host's 10 and 11.
  host.ok("wait-calls 4");
  host.ok("call 7 1 All i:10");
  host.ok("call 7 1 Others i:11");
  host.ok("call 7 1 Host i:12");
  joiner.ok("wait-calls 4");
  host.ok("wait-calls 6");
  EXPECT_THAT(host.ok("calls"),
              ElementsAre("call 7 Count 1 from 2", "call 7 Count 2 from 2", "call 7 Count 3 from 2",
                          "call 7 Mixed true 0.500000 roar from 2", "call 7 Count 10 from 1",
                          "call 7 Count 12 from 1"));
  EXPECT_THAT(joiner.ok("calls"),
              ElementsAre("call 7 Count 1 from 2", "call 7 Mixed true 0.500000 roar from 2",
                          "call 7 Count 10 from 1", "call 7 Count 11 from 1"));

  // The quick path (UDP on loopback) reaches the other side too.
  joiner.ok("quick 7 1 Others i:20");
  host.ok("wait-calls 7");
  EXPECT_EQ(host.ok("calls").back(), "call 7 Count 20 from 2");
}

TEST(TwoProcesses, ARemoteCreationAppearsOnBothSidesWithItsOwnerAndGoesWithIt) {
  PeerProcess host, joiner;
  std::string port = startHost(host);
  join(joiner, port, "Black", "connected 2 host 0");
  joiner.ok("create Characters/Probe CreateAvatar 1 0 2");
  host.ok("wait-objects 1");
  joiner.ok("wait-objects 1");
  // awake-mine shows that ownership was already settled when Awake ran, on the owner's side as
  // well as on the other.
  EXPECT_THAT(host.ok("objects"), ElementsAre("object 1000 owner 2 mine 0 awake-mine 0 at 1,0,2"));
  EXPECT_THAT(joiner.ok("objects"),
              ElementsAre("object 1000 owner 2 mine 1 awake-mine 1 at 1,0,2"));

  joiner.signal(SIGKILL);  // the joiner's device goes away
  host.ok("wait-objects 0");
  EXPECT_THAT(host.ok("events"), ::testing::Contains("event left 2"));
}

TEST(TwoProcesses, AStalledServerIsNoticedWithinTheTimeOut) {
  PeerProcess host, joiner;
  std::string port = startHost(host);
  join(joiner, port, "Black", "connected 2 host 0");
  joiner.ok("timeout 1");
  auto stalled = std::chrono::steady_clock::now();
  // A stopped process keeps its sockets open, so the joiner sees no closed connection, only
  // silence.
  host.signal(SIGSTOP);
  joiner.ok("wait-disconnect");
  auto noticed = std::chrono::steady_clock::now() - stalled;
  host.signal(SIGCONT);
  // Far below anything the socket itself would notice: the 1 s time-out did it.
  EXPECT_LT(noticed, std::chrono::seconds(5));
  EXPECT_THAT(joiner.ok("events"), ::testing::Contains("event disconnected"));
}

TEST(ThreeProcesses, ALateJoinerGetsTheCreationsAndOnlyTheLastSavedCallPerObjectAndId) {
  PeerProcess host, joiner, late;
  std::string port = startHost(host);
  host.ok("limit 1 2");
  join(joiner, port, "Black", "connected 2 host 0");
  joiner.ok("create Characters/Probe CreateAvatar 0 0 1");
  // The calls below address object 1000, so the creation has to be back before they are sent.
  joiner.ok("wait-objects 1");
  for (const char* call : {"call 1000 1 AllSaved i:1", "call 1000 1 AllSaved i:2",
                           "call 1000 2 OthersSaved v:1,2,3 q:1,0,0,0", "call 1000 1 AllSaved i:3",
                           "call 1000 1 All i:4", "call 7 1 HostSaved i:5"})
    joiner.ok(call);
  // The host gets all six calls. The joiner gets its four to All or AllSaved plus the host's i:6,
  // hence its wait for 5; after that the saved calls are complete before the third peer joins.
  host.ok("wait-calls 6");
  host.ok("call 7 1 OthersSaved i:6");
  joiner.ok("wait-calls 5");

  late.ok("data Yellow");
  late.ok("connect 127.0.0.1 127.0.0.1 " + port);
  // Uses run, not ok, because the refusal is the expected answer.
  EXPECT_THAT(late.run("join 1 Arena"), ElementsAre("fail Channel 1 is full (2 players)"));
  host.ok("limit 1 3");
  // The server reads the host's messages in order: once the host's own call is back, the new
  // limit holds.
  host.ok("call 7 1 All i:7");
  host.ok("wait-calls 7");
  late.ok("join 1 Arena");
  late.ok("wait-objects 1");
  late.ok("wait-calls 3");
  // wait-calls is content with three or more, so these frames give a wrongly replayed fourth call
  // the time to show up in the list.
  late.ok("frames 10");
  // id 1 on object 1000: only the third; the pose stays; id 1 on object 7: the host's later
  // call to the others replaced the joiner's call to the host.
  EXPECT_THAT(late.ok("calls"), ElementsAre("call 1000 Pose from 2", "call 1000 Count 3 from 2",
                                            "call 7 Count 6 from 1"));
  EXPECT_THAT(late.ok("objects"), ElementsAre("object 1000 owner 2 mine 0 awake-mine 0 at 0,0,1"));
  host.ok("wait-players 3");
  joiner.ok("wait-players 3");
  EXPECT_THAT(joiner.ok("events"), ::testing::Contains("event joined 3 Yellow"));
}

TEST(TwoProcesses, TheLobbyListsAStartedServerAndDropsAStoppedOne) {
  PeerProcess seeker, host;
  Lines lobby = seeker.ok("lobby 0");
  // Stops the test here on a failed start, since the next line indexes the first element.
  ASSERT_EQ(lobby.size(), 1u);
  std::string lobbyPort = lobby[0].substr(6);  // "lobby N"
  // Shortens the time after which a silent server is dropped, so the last wait can succeed within
  // the peer's 10 s limit.
  seeker.ok("stale 1");
  EXPECT_THAT(seeker.ok("wait-servers 0"), IsEmpty());
  host.ok("serve JOIN_GAME " + lobbyPort);
  EXPECT_THAT(seeker.ok("wait-servers 1"),
              ElementsAre("server JOIN_GAME players 0 external 127.0.0.1 internal 127.0.0.1"));
  host.ok("stopserver");
  EXPECT_THAT(seeker.ok("wait-servers 0"), IsEmpty());
}

}  // namespace
}  // namespace eng::testing
