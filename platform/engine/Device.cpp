#include "platform/engine/Device.h"

namespace eng {

void Screen::setSize(int width, int height) {
  ScreenInfo& s = engine().screen();
  s.width = width;
  s.height = height;
  bool portrait = height > width;
  bool wasPortrait = s.orientation == ScreenOrientation::Portrait ||
                     s.orientation == ScreenOrientation::PortraitUpsideDown;
  if (portrait != wasPortrait)
    s.orientation = portrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

}  // namespace eng
