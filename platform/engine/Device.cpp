/*
 * Keeps the screen's sleep timeout and applies size changes. The timeout lives in an engine system
 * added on first use, so a new engine starts again from SystemSetting.
 */
#include "platform/engine/Device.h"

namespace eng {

namespace {

// The screen's sleep setting of one engine run.
class ScreenSleep : public EngineSystem {
 public:
  explicit ScreenSleep(Engine&) {}
  int timeout = SleepTimeout::SystemSetting;
};

ScreenSleep& screenSleep() {
  Engine& e = engine();
  if (ScreenSleep* s = e.system<ScreenSleep>()) return *s;
  auto added = std::make_shared<ScreenSleep>(e);
  e.addSystem(added);
  return *added;
}

}  // namespace

int Screen::sleepTimeout() {
  return screenSleep().timeout;
}

void Screen::setSleepTimeout(int timeout) {
  screenSleep().timeout = timeout;
}

void Screen::setSize(int width, int height) {
  ScreenInfo& s = engine().screen();
  s.width = width;
  s.height = height;
  // A square counts as landscape. The orientation changes only when the longer side does, so
  // PortraitUpsideDown survives a resize from 1080x1920 to 720x1280.
  bool portrait = height > width;
  bool wasPortrait = s.orientation == ScreenOrientation::Portrait ||
                     s.orientation == ScreenOrientation::PortraitUpsideDown;
  if (portrait != wasPortrait)
    s.orientation = portrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

}  // namespace eng
