/*
 * Computes folder, scale and rectangles afresh from the current screen size on each call, so no
 * result goes stale.
 */
#include "app/ScreenScaling.h"

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

ScreenScaling* ScreenScaling::current() {
  return eng::findObjectOfType<ScreenScaling>();
}

std::string ScreenScaling::resourceFolder() const {
  // The cut-offs are inclusive: with the defaults, 480 gives SD, 481 and 1136 give HD, 1137 gives
  // SHD.
  const int width = eng::Screen::width();
  if (width <= SDResolutionCutOff) return "GUI/SD/";
  if (width <= HDResolutionCutOff) return "GUI/HD/";
  return "GUI/SHD/";
}

float ScreenScaling::scaleFactor() const {
  // A height of 720 over the base 640 gives 1.125; a base height of zero or less gives 1.
  return baseResolution.y > 0 ? static_cast<float>(eng::Screen::height()) / baseResolution.y : 1.0f;
}

glm::vec2 ScreenScaling::matrixCentre() const {
  return baseResolution * 0.5f * scaleFactor();
}

glm::vec4 ScreenScaling::centredRect(float width, float height) const {
  // Height sets both scales: on 1280 x 720, 200 x 100 becomes 225 x 112.5 at (527.5, 303.75).
  const float w = width * scaleFactor(), h = height * scaleFactor();
  return {(static_cast<float>(eng::Screen::width()) - w) * 0.5f,
          (static_cast<float>(eng::Screen::height()) - h) * 0.5f, w, h};
}

REGISTER_COMPONENT(ScreenScaling, field("baseResolution", &ScreenScaling::baseResolution),
                   field("SDResolutionCutOff", &ScreenScaling::SDResolutionCutOff),
                   field("HDResolutionCutOff", &ScreenScaling::HDResolutionCutOff));

}  // namespace arbook
