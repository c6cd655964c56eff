#pragma once
// Screen scaling for pictures drawn straight onto the screen (the immediate GUI pass): the layout
// is made for `baseResolution`; pictures come from a resource folder per screen width (the same
// cut-offs as the UI atlases) and are scaled by the ratio of the screen height to the base height.
// GUI coordinates are pixels from the top-left corner of the screen.
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace arbook {

class ScreenScaling : public eng::Component {
 public:
  glm::vec2 baseResolution{1136.0f, 640.0f};
  int SDResolutionCutOff = 480;
  int HDResolutionCutOff = 1136;

  // The active one in the loaded scenes, or null.
  static ScreenScaling* current();

  // "GUI/SD/", "GUI/HD/" or "GUI/SHD/" by the screen width.
  std::string resourceFolder() const;
  float scaleFactor() const;
  // The point the GUI matrix turns about: the centre of the base layout, scaled to the screen.
  glm::vec2 matrixCentre() const;
  // A width x height rectangle (base units) scaled and centred on the screen: x, y, width, height.
  glm::vec4 centredRect(float width, float height) const;
};

}  // namespace arbook
