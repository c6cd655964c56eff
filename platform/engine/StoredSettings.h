#pragma once
// The persistent key-value store: strings, integers and floats under case-sensitive keys, kept in
// SQLite in the user data folder. Absent keys read as "", 0 and 0.0; a boolean is an integer that
// reads true only for 1. Every write is committed before the call returns (write-ahead log), so a
// crash of the process loses nothing that was written. A file that fails the integrity check is
// moved aside under a name of its own and reported; a fresh store is started, nothing is
// overwritten in place. A store that is busy (another process holds it beyond the busy time-out)
// or cannot be written (a full disk) is reported by the constructor (std::runtime_error) and left
// as it is.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

enum class SettingType { String = 0, Int = 1, Float = 2 };

struct SettingEntry {
  std::string key;
  SettingType type;
  std::string text;  // the value, printed
};

class StoredSettings {
 public:
  explicit StoredSettings(std::filesystem::path file,
                          std::chrono::milliseconds busyTimeout = std::chrono::seconds(2));
  ~StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  void setString(std::string_view key, std::string_view value);
  void setInt(std::string_view key, long long value);
  void setFloat(std::string_view key, double value);
  void setBool(std::string_view key, bool value) { setInt(key, value ? 1 : 0); }

  std::string getString(std::string_view key) const;
  std::string getString(std::string_view key, std::string_view fallback) const;
  long long getInt(std::string_view key, long long fallback = 0) const;
  double getFloat(std::string_view key, double fallback = 0.0) const;
  bool getBool(std::string_view key) const { return getInt(key) == 1; }

  bool hasKey(std::string_view key) const;
  std::optional<SettingType> typeOf(std::string_view key) const;
  void deleteKey(std::string_view key);
  std::vector<SettingEntry> entries() const;  // sorted by key, for diagnostics

  const std::filesystem::path& file() const { return file_; }

 private:
  void open();
  struct Problem {
    bool damaged;  // the file itself is not a sound store
    std::string text;
  };
  std::optional<Problem> diagnose();
  void moveAsideAndReopen(const std::string& reason);
  void prepare();
  void finalize();
  void write(std::string_view key, SettingType type, const void* value);
  sqlite3_stmt* lookup(std::string_view key) const;

  std::filesystem::path file_;
  std::chrono::milliseconds busyTimeout_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsertText_ = nullptr;
  sqlite3_stmt* upsertInt_ = nullptr;
  sqlite3_stmt* upsertFloat_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
};

// Static facade over the running engine's store.
struct Settings {
  static void setString(std::string_view key, std::string_view value);
  static void setInt(std::string_view key, long long value);
  static void setFloat(std::string_view key, double value);
  static void setBool(std::string_view key, bool value);
  static std::string getString(std::string_view key);
  static std::string getString(std::string_view key, std::string_view fallback);
  static int getInt(std::string_view key, int fallback = 0);
  static float getFloat(std::string_view key, float fallback = 0.0f);
  static bool getBool(std::string_view key);
  static bool hasKey(std::string_view key);
  static void deleteKey(std::string_view key);
};

}  // namespace eng
