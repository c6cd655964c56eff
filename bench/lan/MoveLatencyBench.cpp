// The delay from the owner's move call to the copy of its character moving on the other process,
// during a match in the match scene: a second process (forked before any engine exists) joins
// the host's server and owns its character; it sends its move commands as the brain does (to
// all, saved), each carrying its sequence number, and notes when it sent each. The host notes the
// frame at which its copy of that character took each move. Both use the same monotonic clock.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/shared/ConstantKey.h"
#include "battle/OrbUtility.h"
#include "lan/CharacterBrainLANAR.h"
#include "lan/CharacterLANAR.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetworkSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using arbook::CharacterBrainLANAR;
using arbook::CharacterLANAR;
using eng::net::network;

constexpr int kMoves = 2000;

arbook::Parameters record(const std::string& name) {
  arbook::Parameters p;
  p.characterName = name;
  p.health = 10;
  p.scaleModelFactor = 0.12f;
  return p;
}

bool pump(eng::testing::EngineFixture& app, const std::function<bool()>& done,
          std::chrono::seconds limit = 10s) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    network().waitForInbound(1ms);
    app.runFrames(1);
  }
  return true;
}

CharacterBrainLANAR* brainOf(bool owned) {
  for (CharacterLANAR* c : eng::findObjectsOfType<CharacterLANAR>())
    if (c->isOwned() == owned) return c->sceneObject().getComponent<CharacterBrainLANAR>();
  return nullptr;
}

// Connects, joins the match channel and waits until both characters exist.
bool enterMatch(eng::testing::EngineFixture& app, std::uint16_t port) {
  network().connect("127.0.0.1", "127.0.0.1", port);
  if (!pump(app, [] { return network().isConnected(); })) return false;
  network().joinChannel(1, ConstantKey::S_NetSceneName);
  return pump(app, [] { return brainOf(true) && brainOf(false); });
}

long long nanos(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// The joining device: sends each move once its previous one came back from the server.
[[noreturn]] void joiner(int portPipe, int timesPipe) {
  std::uint16_t port = 0;
  if (read(portPipe, &port, sizeof port) != sizeof port) _exit(1);
  eng::testing::EngineFixture app;
  arbook::OrbUtilities::OrbUtility::SetCharacterParameterIntoPP(record("Scorpion"));
  if (!enterMatch(app, port)) _exit(2);
  // The brain starts a frame after joining; then it is taken off the reader's controls (the
  // scene's joystick, which reads 0) and its own sends of every frame stop, so the moves are
  // only the ones sent here.
  pump(
      app, [] { return false; }, 1s);
  if (CharacterBrainLANAR* mine = brainOf(true)) {
    mine->input = {};
    mine->isConnected = false;
  }
  std::string sent;
  for (int n = 1; n <= kMoves; ++n) {
    CharacterBrainLANAR* mine = brainOf(true);
    if (!mine) _exit(3);
    const glm::vec3 move(static_cast<float>(n), 0, 0);
    sent += std::to_string(n) + " " + std::to_string(nanos(Clock::now())) + "\n";
    mine->rpc(ConstantKey::RFC_OnMove, eng::net::Target::AllSaved, move);
    if (!pump(app, [&] { return brainOf(true) && brainOf(true)->move.x == move.x; })) _exit(4);
  }
  pump(
      app, [] { return false; }, 1s);  // the host sees the last moves
  if (write(timesPipe, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) _exit(5);
  _exit(0);
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[static_cast<std::size_t>(p * (v.size() - 1))];
}

void BM_OwnersMoveToTheCopyOnTheOtherProcess(benchmark::State& state) {
  for (auto _ : state) {
    int portPipe[2], timesPipe[2];
    if (pipe(portPipe) != 0 || pipe(timesPipe) != 0) return state.SkipWithError("pipe");
    const pid_t child = fork();
    if (child == 0) joiner(portPipe[0], timesPipe[1]);
    close(timesPipe[1]);

    eng::testing::EngineFixture app;
    arbook::OrbUtilities::OrbUtility::SetCharacterParameterIntoPP(record("StickInsect"));
    eng::net::ServerConfig config;
    config.tcpPort = 0;
    config.bindAddress = "127.0.0.1";
    config.creationFolder = "Characters/LAN/";
    if (!network().startServer(config, {ConstantKey::S_NetSceneName}))
      return state.SkipWithError("no server");
    const std::uint16_t port = network().serverTcpPort();
    if (write(portPipe[1], &port, sizeof port) != sizeof port) return state.SkipWithError("pipe");
    if (!enterMatch(app, port)) return state.SkipWithError("the match did not start");

    std::map<int, long long> moved;  // move number -> when the copy took it
    pump(
        app,
        [&] {
          if (CharacterBrainLANAR* copy = brainOf(false)) {
            const int n = static_cast<int>(copy->move.x);
            if (n > 0 && !moved.contains(n)) moved[n] = nanos(Clock::now());
          }
          return moved.contains(kMoves);
        },
        60s);
    pump(
        app, [] { return false; }, 1s);

    std::string times;
    char buffer[4096];
    for (ssize_t got; (got = read(timesPipe[0], buffer, sizeof buffer)) > 0;)
      times.append(buffer, static_cast<std::size_t>(got));
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<double> micros;
    int n = 0;
    long long at = 0;
    for (std::size_t pos = 0; std::sscanf(times.c_str() + pos, "%d %lld", &n, &at) == 2;) {
      if (moved.contains(n)) micros.push_back((moved[n] - at) / 1000.0);
      pos = times.find('\n', pos);
      if (pos == std::string::npos) break;
      ++pos;
    }
    if (micros.empty())
      std::fprintf(stderr, "joiner ended with %d; the copy took %zu moves; %zu bytes of times\n",
                   WIFEXITED(status) ? WEXITSTATUS(status) : -1, moved.size(), times.size());
    state.counters["moves"] = static_cast<double>(micros.size());
    state.counters["p50_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
  }
}
BENCHMARK(BM_OwnersMoveToTheCopyOnTheOtherProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
