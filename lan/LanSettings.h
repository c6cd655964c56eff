#pragma once
// How this device meets the others of a LAN battle, from the "lan" section of the configuration:
//
//   "lan": {"lobbyPort": 5128, "lobbyAddress": "0.0.0.0",
//           "announceAddress": "255.255.255.255", "extraAnnouncePorts": [],
//           "localAreaNetwork": true, "localAddress": "127.0.0.1", "serverTcpPort": 5127,
//           "autoPlaySeed": 0}
//
// A lobby port of 0 takes any free port (tests).
//
// On a LAN every device listens for announcements on the same lobby port and a hosting device
// broadcasts to it. Two copies of the app on one computer each listen on a port of their own at
// 127.0.0.1, and the host announces to both ports (lobbyPort and extraAnnouncePorts).
#include <cstdint>
#include <string>
#include <vector>

namespace arbook {

struct LanSettings {
  static constexpr std::uint16_t kDefaultLobbyPort = 5128;

  std::uint16_t lobbyPort = kDefaultLobbyPort;
  std::string lobbyAddress = "0.0.0.0";
  std::string announceAddress = "255.255.255.255";
  std::vector<std::uint16_t> extraAnnouncePorts;
  bool localAreaNetwork = true;  // the device reaches the others through the LAN (Wi-Fi)
  std::string localAddress = "127.0.0.1";
  int serverTcpPort = -1;  // >=0: the TCP port of a server started here (0: any free port)
  int autoPlaySeed = 0;    // >0: this device's character plays by itself (scripted matches)

  // The running engine's settings; bad values are logged and keep their defaults.
  static LanSettings current();
};

}  // namespace arbook
