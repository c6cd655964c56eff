#pragma once
// The app's configuration: addresses, names and secrets that are settings, not code. Read from the
// shipped default (content/config/default.json), then the user's file
// ($XDG_CONFIG_HOME/arbook/config.json, or ~/.config/arbook/config.json), then a file named on the
// command line; each later file overrides keys of the earlier ones.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// Throws std::runtime_error, naming the file and the place or key, when the file named on the
// command line is missing or malformed, or holds a key the app reads with a value of the wrong
// kind ("firstScene": 5). A malformed shipped or user file is reported the same way and left out.
nlohmann::json loadAppConfig(const std::filesystem::path& contentDir,
                             const std::optional<std::filesystem::path>& commandLineFile);
std::filesystem::path userConfigFile();

// Static facade over the running engine's configuration. Keys may be dotted paths ("web.timeout").
struct Config {
  static std::string getString(std::string_view key, std::string_view fallback = "");
  static double getFloat(std::string_view key, double fallback = 0);
  static long long getInt(std::string_view key, long long fallback = 0);
  static bool getBool(std::string_view key, bool fallback = false);
  static std::vector<std::string> getStrings(std::string_view key);
  static bool has(std::string_view key);
};

}  // namespace eng
