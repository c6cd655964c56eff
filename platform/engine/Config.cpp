#include "platform/engine/Config.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::optional<json> readJson(const fs::path& file, bool required) {
  std::ifstream in(file);
  if (!in) {
    if (required) throw std::runtime_error("configuration file " + file.string() + " not found");
    return std::nullopt;
  }
  try {
    json j = json::parse(in);
    if (!j.is_object())
      throw std::runtime_error("configuration " + file.string() + " is not an object");
    return j;
  } catch (const json::parse_error& e) {
    if (required) throw std::runtime_error("configuration " + file.string() + ": " + e.what());
    Log::error("configuration " + file.string() + " ignored: " + e.what());
    return std::nullopt;
  }
}

const json* lookup(std::string_view key) {
  const json* at = &Engine::current().config();
  std::size_t start = 0;
  while (at && at->is_object()) {
    std::size_t dot = key.find('.', start);
    std::string part(key.substr(start, dot == std::string_view::npos ? dot : dot - start));
    auto it = at->find(part);
    if (it == at->end()) return nullptr;
    if (dot == std::string_view::npos) return &*it;
    at = &*it;
    start = dot + 1;
  }
  return nullptr;
}

}  // namespace

fs::path userConfigFile() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return fs::path(xdg) / "arbook" / "config.json";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".config" / "arbook" / "config.json";
  return {};
}

json loadAppConfig(const fs::path& contentDir, const std::optional<fs::path>& commandLineFile) {
  json config = json::object();
  if (auto shipped = readJson(contentDir / "config" / "default.json", false)) config = *shipped;
  fs::path user = userConfigFile();
  if (!user.empty())
    if (auto mine = readJson(user, false)) config.merge_patch(*mine);
  if (commandLineFile) config.merge_patch(*readJson(*commandLineFile, true));
  return config;
}

std::string Config::getString(std::string_view key, std::string_view fallback) {
  const json* v = lookup(key);
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}
double Config::getFloat(std::string_view key, double fallback) {
  const json* v = lookup(key);
  return v && v->is_number() ? v->get<double>() : fallback;
}
long long Config::getInt(std::string_view key, long long fallback) {
  const json* v = lookup(key);
  return v && v->is_number() ? v->get<long long>() : fallback;
}
bool Config::getBool(std::string_view key, bool fallback) {
  const json* v = lookup(key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}
std::vector<std::string> Config::getStrings(std::string_view key) {
  std::vector<std::string> out;
  if (const json* v = lookup(key); v && v->is_array())
    for (const json& item : *v)
      if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}
bool Config::has(std::string_view key) {
  return lookup(key) != nullptr;
}

}  // namespace eng
