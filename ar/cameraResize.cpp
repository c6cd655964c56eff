/*
 * Converts the configured pixel rectangle to screen fractions once at start, so later changes of
 * screen size do not recompute it.
 */
#include "ar/cameraResize.h"

#include "platform/engine/Device.h"
#include "platform/engine/Registry.h"
#include "platform/render/Camera.h"

namespace arbook {

// Our cameras keep their rectangle as fractions of the screen.
void cameraResize::Start() {
  eng::Camera* camera = getComponent<eng::Camera>();
  const float screenWidth = float(eng::Screen::width()),
              screenHeight = float(eng::Screen::height());
  // The sizes are divisors below, so zero must be ruled out.
  if (!camera || screenWidth <= 0 || screenHeight <= 0) return;
  // On a 1000 pixel wide screen, xPos 200 and width 150 give a left edge of 0.8 and a width of
  // 0.15.
  camera->rect = glm::vec4((screenWidth - xPos) / screenWidth, (screenHeight - yPos) / screenHeight,
                           width / screenWidth, height / screenHeight);
}

REGISTER_COMPONENT(cameraResize, field("xPos", &cameraResize::xPos),
                   field("yPos", &cameraResize::yPos), field("width", &cameraResize::width),
                   field("height", &cameraResize::height));

}  // namespace arbook
