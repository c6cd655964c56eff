/*
 * Narrows the inherited drag test to a fixed set of creatures. The stored creature name is read
 * afresh at each check, and the base class's own touch test must pass as well.
 */
#include "explore/DraggableObjectSpinnerEarth.h"

#include <array>
#include <string>

#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {
namespace {
// Compared exactly, case included, with the stored "InsectName"; a creature not listed here cannot
// be turned by hand.
const std::array<std::string, 5> kTurnableCreatures{"Cricket", "StickInsect", "Centipede", "Hornet",
                                                    "Butterfly"};
}

bool DraggableObjectSpinnerEarth::touchCounts() const {
  std::string creature = eng::Settings::getString("InsectName");
  bool turnable = false;
  for (const std::string& name : kTurnableCreatures) turnable = turnable || name == creature;
  return turnable && DraggableObjectSpinner::touchCounts();
}

eng::Camera* DraggableObjectSpinnerEarth::chooseCamera() const {
  return renderingCamera ? renderingCamera.get() : guiCamera();
}

REGISTER_COMPONENT_DERIVED(DraggableObjectSpinnerEarth, DraggableObjectSpinner)

}  // namespace arbook
