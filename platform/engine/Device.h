#pragma once
// Device, screen and application facts, read through static facades on the main thread.
#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"

namespace eng {

struct Device {
  // The engine's English language name: "English", "French", "Korean", "ChineseSimplified", ...
  static const std::string& language() { return engine().device().language; }
  static const std::string& model() { return engine().device().model; }
  static const std::string& operatingSystem() { return engine().device().operatingSystem; }
  static const std::string& uniqueIdentifier() { return engine().device().uniqueIdentifier; }
};

// How long the screen stays lit without a touch: the system's setting, never dark, or seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

struct Screen {
  static int width() { return engine().screen().width; }
  static int height() { return engine().screen().height; }
  static float dpi() { return engine().screen().dpi; }
  static ScreenOrientation orientation() { return engine().screen().orientation; }
  static void setOrientation(ScreenOrientation o) { engine().screen().orientation = o; }
  static int sleepTimeout();
  static void setSleepTimeout(int timeout);
  // Sets the size; the orientation follows the longer side.
  static void setSize(int width, int height);
};

struct Application {
  static std::filesystem::path persistentDataPath() { return engine().dataDir(); }
  static std::filesystem::path contentPath() { return engine().contentDir(); }
  static void quit() { engine().quitApplication(); }
  static bool headless() { return engine().headless(); }
};

}  // namespace eng
