#pragma once
// Looks around by dragging one finger: the camera's local angles change by the drag's movement,
// scaled by the sensitivities and the gesture's elapsed time.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace arbook {

class TouchLook : public eng::Component {
 public:
  float sensitivityX = 5;
  float sensitivityY = 5;
  bool invertX = false;
  bool invertY = false;

  // Drag handler: finger count, movement in pixels, elapsed seconds, whether over the UI.
  void MoveCamera(int touchCount, glm::vec2 movement, float elapsed, bool overUI);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t subscription_ = 0;
};

}  // namespace arbook
