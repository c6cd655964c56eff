/*
 * Keeps log lines in one process-wide state; a write also echoes the line to the console and hands
 * it to the listener, all under one mutex. The level methods funnel into write, and contains rests
 * on count, which searches the kept lines.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {

// Keeps memory bounded in long runs; tests and scenarios stay far below this.
constexpr std::size_t kMaxKeptLines = 200000;

struct LogState {
  std::mutex mutex;
  std::vector<LogLine> lines;
  bool echo = true;
  Log::Listener listener;
};

// Built on first use, so logging also works from another file's static initialisers.
LogState& state() {
  static LogState s;
  return s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    default:
      return "";
  }
}

}  // namespace

void Log::info(std::string_view text) {
  write(LogLevel::Log, text);
}
void Log::warning(std::string_view text) {
  write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
  write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Dropping 1000 old lines together means the costly shift of the vector happens once per 1000
  // writes at the cap, not on each one.
  if (s.lines.size() >= kMaxKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + 1000);
  s.lines.push_back({level, std::string(text)});
  if (s.echo) {
    std::FILE* out = level == LogLevel::Log ? stdout : stderr;
    // A string_view need not end in a null character, so its length goes in as the precision.
    std::fprintf(out, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    std::fflush(out);
  }
  // The mutex is still held and is not recursive, so a listener must not log or call clear.
  if (s.listener) s.listener(s.lines.back());
}

const std::vector<LogLine>& Log::lines() {
  return state().lines;
}

bool Log::contains(std::string_view fragment) {
  return count(fragment) > 0;
}

std::size_t Log::count(std::string_view fragment) {
  std::size_t n = 0;
  for (const LogLine& line : state().lines)
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

void Log::clear() {
  std::lock_guard lock(state().mutex);
  state().lines.clear();
}

void Log::setEcho(bool echo) {
  state().echo = echo;
}

void Log::setListener(Listener listener) {
  state().listener = std::move(listener);
}

}  // namespace eng
