/*
 * Merges up to three JSON files into one settings document and answers typed questions about it.
 * Loading parses each file, checks the kinds of the known keys and lays the later file over the
 * earlier; the static getters then read the merged document held by the current engine, walking
 * dotted keys through nested objects. The getters therefore need a running engine, since
 * Engine::current throws without one. They give the fallback for an absent key and for a value of
 * another kind alike, so only the check at load time tells the two apart.
 */
#include "platform/engine/Config.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonDocument.h"
#include "platform/engine/Log.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The keys the app itself reads, with the kind of value each must hold. A key of the wrong kind
// would otherwise be taken as absent (or end the start deep inside whoever reads it).
enum class Kind { Text, Number, Texts };
struct KnownKey {
  const char* key;
  Kind kind;
};
// A key outside this table is merged unchecked, and a value of the wrong kind then silently turns
// into the getter's fallback. List a key here when code starts to read it.
constexpr KnownKey kKnownKeys[] = {
    {"firstScene", Kind::Text},           {"headlessStopScene", Kind::Text},
    {"headlessSeconds", Kind::Number},    {"arCameraSource", Kind::Text},
    {"arFieldOfView", Kind::Number},      {"country.geolocationUrl", Kind::Text},
    {"statistics.url", Kind::Text},       {"statistics.appName", Kind::Text},
    {"statistics.markers", Kind::Texts},  {"statistics.timeoutSeconds", Kind::Number},
    {"statistics.secretKey", Kind::Text},
};

// A value by dotted key ("statistics.url") in a configuration document.
const json* find(const json& document, std::string_view key) {
  const json* at = &document;
  std::size_t start = 0;
  // Each round uses up one part of the key: "statistics.url" steps into the object "statistics",
  // then returns its member "url". A part that leads to something other than an object ends the
  // loop with null. A member whose own name contains a dot is never matched.
  while (at->is_object()) {
    std::size_t dot = key.find('.', start);
    auto it =
        at->find(std::string(key.substr(start, dot == std::string_view::npos ? dot : dot - start)));
    if (it == at->end()) return nullptr;
    if (dot == std::string_view::npos) return &*it;
    at = &*it;
    start = dot + 1;
  }
  return nullptr;
}

bool holds(const json& value, Kind kind) {
  switch (kind) {
    case Kind::Text:
      return value.is_string();
    case Kind::Number:
      return value.is_number();
    case Kind::Texts:
      if (!value.is_array()) return false;
      // An empty list passes, as there is no item to refuse.
      for (const json& item : value)
        if (!item.is_string()) return false;
      return true;
  }
  return false;
}

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Text:
      return "a text";
    case Kind::Number:
      return "a number";
    case Kind::Texts:
      return "a list of texts";
  }
  return "";
}

void checkKnownKeys(const json& document, const fs::path& file) {
  for (const KnownKey& known : kKnownKeys) {
    const json* value = find(document, known.key);
    if (value && !holds(*value, known.kind))
      throw std::runtime_error("configuration " + file.string() + ": \"" + known.key +
                               "\" must be " + kindName(known.kind) + ", not " + value->dump());
  }
}

std::optional<json> readJson(const fs::path& file, bool required) {
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    if (required) throw std::runtime_error("configuration file " + file.string() + " not found");
    return std::nullopt;
  }
  try {
    json j;
    try {
      j = readJsonDocument(file);
    } catch (const JsonDocumentError& e) {
      // Rethrown as a runtime_error so that the handler below decides, by required, whether it
      // ends the load or is only logged.
      throw std::runtime_error(std::string("configuration ") + e.what());
    }
    if (!j.is_object())
      throw std::runtime_error("configuration " + file.string() + " is not an object");
    checkKnownKeys(j, file);
    return j;
  } catch (const std::runtime_error& e) {
    // The file given on the command line must be right; a broken shipped or user file is
    // reported and left out, as if it were absent.
    if (required) throw;
    Log::error(std::string(e.what()) + "; the file is ignored");
    return std::nullopt;
  }
}

const json* lookup(std::string_view key) {
  return find(Engine::current().config(), key);
}

}  // namespace

// A variable set to an empty text counts as unset. With neither variable the path is empty, and
// loadAppConfig skips the user's layer.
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
  // The dereference holds because a required file either yields a document or throws. merge_patch
  // goes key by key through nested objects, so {"statistics": {"url": "x"}} keeps an earlier
  // statistics.appName, while a list is replaced whole.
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
  // A fraction is cut off, not refused: 2.7 gives 2.
  return v && v->is_number() ? v->get<long long>() : fallback;
}
bool Config::getBool(std::string_view key, bool fallback) {
  const json* v = lookup(key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}
std::vector<std::string> Config::getStrings(std::string_view key) {
  std::vector<std::string> out;
  // Items that are not strings are skipped: ["a", 3, "b"] gives "a" and "b".
  if (const json* v = lookup(key); v && v->is_array())
    for (const json& item : *v)
      if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}
bool Config::has(std::string_view key) {
  return lookup(key) != nullptr;
}

}  // namespace eng
