#pragma once
// An app engine on loopback for the LAN battle's screens: the lobby listens on a free port of
// 127.0.0.1, servers announce there; and a game offered by "another device" (a server of the kit
// run by the test, announcing to that lobby).
#include <functional>
#include <memory>
#include <string>

#include "lan/LANARServerMenu.h"
#include "platform/net/LocalServer.h"
#include "platform/net/NetworkSystem.h"
#include "tests/support/EngineFixture.h"

namespace arbook::testing {

// The "lan" configuration of a device whose lobby listens on loopback.
nlohmann::json loopbackConfig(nlohmann::json extra = nlohmann::json::object());

class LanApp {
 public:
  explicit LanApp(nlohmann::json config = loopbackConfig());
  eng::testing::EngineFixture fixture;

  // Loads a scene and runs its first frames; the server menu (when the scene has one) takes any
  // free TCP port for a server it starts.
  void open(const std::string& scene);
  LANARServerMenu& menu();
  // Runs frames, letting the network's results in, until `done` holds or 5 s of real time pass.
  bool pumpUntil(const std::function<bool()>& done);
  // Runs frames for that much game time while the network's results come in.
  void pumpSeconds(double seconds);
  eng::net::NetworkSystem& net() { return eng::net::network(); }
};

// A game offered by another device: a server named "JOIN GAME" announcing to `lobbyPort`.
class OtherDevice {
 public:
  explicit OtherDevice(std::uint16_t lobbyPort, int maxPlayers = 32);
  ~OtherDevice();
  eng::net::LocalServer& server() { return *server_; }

 private:
  std::unique_ptr<eng::net::LocalServer> server_;
};

}  // namespace arbook::testing
