/*
 * Carries a number from the host to the echo process and back: OnPing on the joined side sends it
 * on to the host, whose OnEcho stores it with its arrival time. Both processes run the one-object
 * scene that benchContent writes, and joinBench brings a process into it, using pump to run frames
 * while it waits.
 */
#include "bench/net/EchoPeer.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Registry.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/NetworkedObject.h"

namespace arbook::bench {

using namespace eng;
namespace fs = std::filesystem;

void EchoProbe::OnPing(int n) {
  if (!isHost()) rpc(kEcho, net::Target::Host, n);
}

void EchoProbe::OnEcho(int n) {
  echoes.push_back({n, std::chrono::steady_clock::now()});
}

REGISTER_PROGRAM_COMPONENT_DERIVED(EchoProbe, NetworkedBehaviour,
                                   remoteCall(kPing, "OnPing", &EchoProbe::OnPing),
                                   remoteCall(kEcho, "OnEcho", &EchoProbe::OnEcho))

const fs::path& benchContent() {
  static testing::TempDir dir;
  // The static initialiser runs once per process, and the temporary stream closes at the end of
  // its statement, so the scene is written out before the path is returned.
  static bool written = [] {
    fs::create_directories(dir.path() / "scenes");
    nlohmann::json scene = {{"objects",
                             {{{"name", "Echo"},
                               {"components",
                                {{{"class", "NetworkedObject"}, {"fields", {{"sceneId", 7}}}},
                                 {{"class", "EchoProbe"}}}}}}}};
    std::ofstream(dir.path() / "scenes/Bench.json") << scene.dump();
    return true;
  }();
  (void)written;
  return dir.path();
}

// Passing the limit is not reported, so callers test their condition again afterwards.
void pump(testing::EngineFixture& f, const std::function<bool()>& done,
          std::chrono::seconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    net::network().waitForInbound(std::chrono::milliseconds(1));
    f.runFrames(1);
  }
}

bool joinBench(testing::EngineFixture& f, std::uint16_t port) {
  net::NetworkSystem& n = net::network();
  n.connect("127.0.0.1", "127.0.0.1", port);
  // Ends on success and failure alike; isConnected then tells which it was.
  pump(f, [&] { return !n.isConnecting(); });
  if (!n.isConnected()) return false;
  n.joinChannel(1, "Bench");
  pump(f, [&] { return n.inChannel() && n.object(7); });
  return n.object(7) != nullptr;
}

}  // namespace arbook::bench
