// Two copies of the app on one computer play LAN matches against each other: each `arbook` runs a
// scenario (tests/lan/scenarios) with its own data folder and a configuration that points its
// lobby at a port of its own on loopback; the host announces its game to both lobbies.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <asio.hpp>
#include <nlohmann/json.hpp>

#include "tests/support/EngineFixture.h"

extern char** environ;

namespace arbook::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::uint16_t freeUdpPort() {
  asio::io_context io;
  asio::ip::udp::socket socket(io, {asio::ip::make_address("127.0.0.1"), 0});
  return socket.local_endpoint().port();
}

// One `arbook scenario` process; its output goes to a file.
class App {
 public:
  App(const fs::path& folder, const std::string& scenario, const nlohmann::json& lan)
      : output_(folder / (scenario + ".out")) {
    const fs::path config = folder / (scenario + ".json");
    std::ofstream(config) << nlohmann::json{{"lan", lan}}.dump();
    const std::string file = (fs::path(LAN_SCENARIOS) / (scenario + ".scenario")).string();
    const std::string data = (folder / (scenario + ".data")).string();
    const std::string configPath = config.string(), out = output_.string();
    std::vector<std::string> args = {ARBOOK_PATH, "scenario",     file,
                                     "--content", ARBOOK_CONTENT, "--data",
                                     data,        "--config",     configPath};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, ARBOOK_PATH, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~App() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The exit code (the number of failed steps), or -1 when it did not end in time.
  int wait(Clock::time_point deadline) {
    while (pid_ > 0) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (Clock::now() > deadline) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  std::string output() const { return eng::testing::fileText(output_); }
  // The value of a stored setting as the scenario's last "print settings" shows it.
  std::string setting(const std::string& key) const {
    std::istringstream lines(output());
    std::string line, value;
    const std::string prefix = "  " + key + " = ";
    while (std::getline(lines, line))
      if (line.starts_with(prefix)) value = line.substr(prefix.size());
    return value;
  }

 private:
  fs::path output_;
  pid_t pid_ = -1;
};

struct Match {
  const char* host;
  const char* joiner;
  int hostSeed, joinerSeed;  // 0: nobody plays (the characters stand)
};

class MatchProcessTest : public ::testing::Test {
 protected:
  MatchProcessTest() { setenv("ALSOFT_DRIVERS", "null", 1); }  // as every scenario run
  // Runs both devices to the end of their scenarios; both must pass every step.
  void play(const Match& m) {
    const std::uint16_t hostLobby = freeUdpPort(), joinerLobby = freeUdpPort();
    nlohmann::json common = {
        {"lobbyAddress", "127.0.0.1"}, {"announceAddress", "127.0.0.1"}, {"serverTcpPort", 0}};
    nlohmann::json hostLan = common, joinerLan = common;
    hostLan.update({{"lobbyPort", hostLobby},
                    {"extraAnnouncePorts", {joinerLobby}},
                    {"autoPlaySeed", m.hostSeed}});
    joinerLan.update({{"lobbyPort", joinerLobby}, {"autoPlaySeed", m.joinerSeed}});
    host = std::make_unique<App>(dir.path(), m.host, hostLan);
    joiner = std::make_unique<App>(dir.path(), m.joiner, joinerLan);
    const auto deadline = Clock::now() + std::chrono::minutes(4);
    EXPECT_EQ(joiner->wait(deadline), 0) << joiner->output();
    EXPECT_EQ(host->wait(deadline), 0) << host->output();
  }

  eng::testing::TempDir dir;
  std::unique_ptr<App> host, joiner;
};

TEST_F(MatchProcessTest, WholeMatchEndsWithTheSameResultOnBothDevices) {
  play({"host", "join", 11, 23});
  EXPECT_NE(host->setting("Winner"), "");
  EXPECT_NE(host->setting("Loser"), "");
  EXPECT_EQ(host->setting("Winner"), joiner->setting("Winner"));
  EXPECT_EQ(host->setting("Loser"), joiner->setting("Loser"));
}

TEST_F(MatchProcessTest, LostMarkerPausesBothUntilItIsFoundAgain) {
  play({"host_marker", "join_marker", 0, 0});
  // The joiner left through the settings panel: it lost, on both devices.
  EXPECT_NE(host->setting("Loser").find("\"playerNumber\":2"), std::string::npos);
  EXPECT_EQ(host->setting("Loser"), joiner->setting("Loser"));
}

TEST_F(MatchProcessTest, JoinerQuittingEndsTheMatchAndTheHostSeeksAgain) {
  play({"host_quit", "join_quit", 0, 0});
  EXPECT_NE(host->setting("Winner").find("\"playerNumber\":1"), std::string::npos);
}

}  // namespace
}  // namespace arbook::testing
