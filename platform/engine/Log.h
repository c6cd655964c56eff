#pragma once
// Console logging with three levels. Every line is also kept in memory so tests and scenarios can
// assert on what the app printed.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Log, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // Lines printed since the last clear (oldest first).
  static const std::vector<LogLine>& lines();
  static bool contains(std::string_view fragment);
  static std::size_t count(std::string_view fragment);
  static void clear();

  // Console echo is on by default; tests turn it off and read lines() instead.
  static void setEcho(bool echo);

  using Listener = std::function<void(const LogLine&)>;
  static void setListener(Listener listener);
};

}  // namespace eng
