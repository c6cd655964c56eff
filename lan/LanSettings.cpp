/*
 * Builds the LAN settings from the "lan" object of the engine configuration, afresh on each call.
 * It starts from the defaults and replaces only values of the right kind, so one bad entry does
 * not spoil the others.
 */
#include "lan/LanSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace arbook {
namespace {

// The range is checked in the wide type before the caller narrows the value; otherwise 65536 would
// become 0 in 16 bits. A fraction such as 5127.0 is refused too.
bool isPort(const nlohmann::json& v) {
  return v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 65535;
}

}  // namespace

LanSettings LanSettings::current() {
  LanSettings s;
  const nlohmann::json& config = eng::engine().config();
  if (!config.contains("lan")) return s;
  const nlohmann::json& lan = config["lan"];
  if (!lan.is_object()) {
    eng::Log::warning("The \"lan\" configuration is not an object; LAN defaults are used");
    return s;
  }
  // Leaves out as it was when the key is absent or not a string. The contains check must come
  // first, because indexing a const JSON object with a missing key is undefined.
  auto text = [&](const char* key, std::string& out) {
    if (!lan.contains(key)) return;
    if (lan[key].is_string())
      out = lan[key].get<std::string>();
    else
      eng::Log::warning(std::string("lan.") + key + " is not a text");
  };
  if (lan.contains("lobbyPort")) {
    if (isPort(lan["lobbyPort"]))
      s.lobbyPort = lan["lobbyPort"].get<std::uint16_t>();
    else
      eng::Log::warning("lan.lobbyPort is not a port number");
  }
  if (lan.contains("extraAnnouncePorts") && lan["extraAnnouncePorts"].is_array())
    for (const nlohmann::json& p : lan["extraAnnouncePorts"]) {
      // Each element is judged alone, so bad ones are dropped and good ones kept.
      if (isPort(p))
        s.extraAnnouncePorts.push_back(p.get<std::uint16_t>());
      else
        eng::Log::warning("lan.extraAnnouncePorts holds something that is not a port number");
    }
  if (lan.contains("localAreaNetwork") && lan["localAreaNetwork"].is_boolean())
    s.localAreaNetwork = lan["localAreaNetwork"].get<bool>();
  if (lan.contains("serverTcpPort")) {
    if (isPort(lan["serverTcpPort"]))
      s.serverTcpPort = lan["serverTcpPort"].get<int>();
    else
      eng::Log::warning("lan.serverTcpPort is not a port number");
  }
  // Negative seeds are raised to 0: -5 gives 0.
  if (lan.contains("autoPlaySeed") && lan["autoPlaySeed"].is_number_integer())
    s.autoPlaySeed = std::max(0, lan["autoPlaySeed"].get<int>());
  text("lobbyAddress", s.lobbyAddress);
  text("announceAddress", s.announceAddress);
  text("localAddress", s.localAddress);
  return s;
}

}  // namespace arbook
