/*
 * Runs an app engine and a second server in one test process, joined through loopback. Nothing
 * runs by itself: the pump methods wait briefly for network traffic and then run one frame, so a
 * test has to pump before it can see a result. Call LanApp::open first, since menu() throws while
 * no server menu exists. OtherDevice announces to the lobby port it is given and stops its server
 * when destroyed.
 */
#include "tests/lan/LanFixture.h"

#include <chrono>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/net/LobbyClient.h"
#include "platform/net/RemoteSchema.h"

namespace arbook::testing {

using Clock = std::chrono::steady_clock;

nlohmann::json loopbackConfig(nlohmann::json extra) {
  nlohmann::json lan = {
      {"lobbyPort", 0}, {"lobbyAddress", "127.0.0.1"}, {"announceAddress", "127.0.0.1"}};
  // Keys in `extra` replace the defaults of the same name and the other defaults stay.
  lan.update(extra);
  return {{"lan", lan}};
}

LanApp::LanApp(nlohmann::json config)
    : fixture(eng::testing::repositoryContent(), std::move(config)) {}

void LanApp::open(const std::string& scene) {
  if (!fixture.engine().loadSceneNow(scene)) throw std::runtime_error("no scene " + scene);
  if (LANARServerMenu* m = LANARServerMenu::find()) m->serverTcpPort = 0;
  fixture.runFrames(2);
}

LANARServerMenu& LanApp::menu() {
  LANARServerMenu* m = LANARServerMenu::find();
  if (!m) throw std::runtime_error("no server menu");
  return *m;
}

bool LanApp::pumpUntil(const std::function<bool()>& done) {
  // The limit is real time, not game time, so a condition that never comes true fails the test
  // instead of hanging it.
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    net().waitForInbound(std::chrono::milliseconds(5));
    fixture.runFrames(1);
  }
  return true;
}

void LanApp::pumpSeconds(double seconds) {
  // Rounds to the nearest frame at 60 a second: 0.85 s gives 51 frames.
  const int frames = static_cast<int>(seconds * 60 + 0.5);
  for (int i = 0; i < frames; ++i) {
    net().waitForInbound(std::chrono::milliseconds(1));
    fixture.runFrames(1);
  }
}

OtherDevice::OtherDevice(std::uint16_t lobbyPort, int maxPlayers) {
  eng::net::ServerConfig config;
  config.tcpPort = 0;
  config.bindAddress = "127.0.0.1";
  config.announceAddress = "127.0.0.1";
  config.announcePort = lobbyPort;
  config.announceInterval = 0.1;
  config.maxPlayersPerChannel = maxPlayers;
  server_ =
      std::make_unique<eng::net::LocalServer>(config, std::make_shared<eng::net::RemoteSchema>());
  std::string error;
  if (!server_->start(error)) throw std::runtime_error("the other device's server: " + error);
}

OtherDevice::~OtherDevice() {
  server_->stop();
}

}  // namespace arbook::testing
