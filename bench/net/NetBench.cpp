// Remote-call round trips between two processes on loopback. This program hosts (server and its
// own client); the echo program (net_echo, EchoMain.cpp) joins and answers every ping to the host.
// Reported: the round trip's p50 and p99 (target p99 under 1 ms), and a sustained 2,000 calls a
// second for 10 s, counting calls lost and reordered (target none).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/net/EchoPeer.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/NetworkedObject.h"

// Handed to posix_spawn so that the echo process inherits this program's environment.
extern char** environ;

namespace {

using namespace eng;
using namespace arbook::bench;
using Clock = std::chrono::steady_clock;

// The host of one run, with its echo process joined.
struct Match {
  // Port 0 lets the system pick a free port, which is read back and passed to the echo process as
  // its one argument. The server has to start first, since the port is not known before. The host
  // joins as a client too, hence two players once both sides are in.
  Match() : fixture(benchContent()) {
    net::ServerConfig config;
    config.tcpPort = 0;
    config.bindAddress = "127.0.0.1";
    net::network().startServer(config, {"Bench"});
    std::string port = std::to_string(net::network().serverTcpPort());
    char* argv[] = {const_cast<char*>(NET_ECHO_PATH), port.data(), nullptr};
    posix_spawn(&echo, NET_ECHO_PATH, nullptr, nullptr, argv, environ);
    ok = joinBench(fixture, net::network().serverTcpPort());
    pump(fixture, [&] { return net::network().players().size() == 2; });
    ok = ok && net::network().players().size() == 2;
  }
  // This body runs before the fixture member is destroyed, so the network is shut down while the
  // engine still exists. waitpid reaps the child, so none is left over when the next benchmark
  // starts its own.
  ~Match() {
    net::network().disconnect();
    net::network().stopServer();
    kill(echo, SIGTERM);
    waitpid(echo, nullptr, 0);
  }
  EchoProbe& probe() { return *net::network().object(7)->getComponent<EchoProbe>(); }

  testing::EngineFixture fixture;
  pid_t echo = -1;
  bool ok = false;
};

// Picks the nearest rank in a sorted copy: with 5000 samples, p99 gives 0.99 * 4999 + 0.5 =
// 4949.51, so index 4949.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5))];
}

void BM_RemoteCallRoundTrip(benchmark::State& state) {
  Match match;
  if (!match.ok) return state.SkipWithError("the echo process did not join");
  EchoProbe& probe = match.probe();
  std::vector<double> micros;
  int n = 0;
  for (auto _ : state) {
    // One ping is in flight at a time, so after this clear echoes[0] is the answer to the ping
    // sent below.
    probe.echoes.clear();
    auto sent = Clock::now();
    probe.rpc(kPing, net::Target::Others, ++n);
    pump(match.fixture, [&] { return !probe.echoes.empty(); });
    if (probe.echoes.empty()) return state.SkipWithError("an echo was lost");
    // The end time is the one OnEcho took on arrival, so the rest of that frame is not counted.
    double us = std::chrono::duration<double, std::micro>(probe.echoes[0].second - sent).count();
    micros.push_back(us);
    state.SetIterationTime(us / 1e6);
  }
  state.counters["p50_us"] = percentile(micros, 0.50);
  state.counters["p99_us"] = percentile(micros, 0.99);
}
BENCHMARK(BM_RemoteCallRoundTrip)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);

void BM_Sustained2000CallsPerSecondFor10s(benchmark::State& state) {
  Match match;
  if (!match.ok) return state.SkipWithError("the echo process did not join");
  EchoProbe& probe = match.probe();
  constexpr int kRate = 2000;
  constexpr int kSeconds = 10;
  constexpr int kCalls = kRate * kSeconds;
  for (auto _ : state) {
    probe.echoes.clear();
    auto start = Clock::now();
    int sent = 0;
    while (sent < kCalls) {
      auto due =
          static_cast<int>(std::chrono::duration<double>(Clock::now() - start).count() * kRate);
      // Sends as many calls as the clock says are owed: after a 5 ms frame 10 more are due and go
      // out in one burst, which keeps the average rate.
      for (; sent < std::min(due, kCalls); ++sent) probe.rpc(kPing, net::Target::Others, sent);
      net::network().waitForInbound(std::chrono::milliseconds(1));
      match.fixture.runFrames(1);
    }
    // Late echoes get up to pump's default 10 s; those still missing then count as lost.
    pump(match.fixture, [&] { return probe.echoes.size() >= kCalls; });
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  int reordered = 0;
  std::vector<bool> seen(kCalls, false);
  for (std::size_t i = 0; i < probe.echoes.size(); ++i) {
    int n = probe.echoes[i].first;
    // An echo counts when its number does not exceed the one before it: 0, 2, 1, 3 gives one, for
    // the 1. A repeated number counts as well.
    if (i > 0 && n <= probe.echoes[i - 1].first) ++reordered;
    if (n >= 0 && n < kCalls) seen[n] = true;
  }
  state.counters["calls"] = kCalls;
  state.counters["lost"] = static_cast<double>(std::count(seen.begin(), seen.end(), false));
  state.counters["reordered"] = reordered;
}
// A single iteration is already the whole 10 s run.
BENCHMARK(BM_Sustained2000CallsPerSecondFor10s)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
