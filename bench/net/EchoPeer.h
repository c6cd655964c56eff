#pragma once
// The two sides of the round-trip benchmark: the bench program hosts, the echo program (net_echo)
// joins and answers every ping to the host. Both run the bench scene, whose object 7 carries an
// EchoProbe.
#include <chrono>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "platform/net/NetworkedBehaviour.h"
#include "tests/support/EngineFixture.h"

namespace arbook::bench {

constexpr int kPing = 1;
constexpr int kEcho = 2;

class EchoProbe : public eng::net::NetworkedBehaviour {
 public:
  void OnPing(int n);
  void OnEcho(int n);
  std::vector<std::pair<int, std::chrono::steady_clock::time_point>> echoes;
};

// A content folder holding the bench scene "Bench".
const std::filesystem::path& benchContent();
// Runs frames until `done` holds or `limit` passes, waking as soon as the network hands work over.
void pump(eng::testing::EngineFixture& f, const std::function<bool()>& done,
          std::chrono::seconds limit = std::chrono::seconds(10));
// Connects to the loopback server on `port` and joins channel 1 of the bench scene.
bool joinBench(eng::testing::EngineFixture& f, std::uint16_t port);

}  // namespace arbook::bench
