/*
 * Watches for the start of a touch each frame and flips the enabled state of the managers chosen
 * by the two flags.
 */
#include "ar/ToggleManagers.h"

#include "platform/ar/ArSession.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"

namespace arbook {
namespace {

void toggle(eng::Component* manager) {
  if (!manager) return;
  manager->setEnabled(!manager->enabled());
  eng::Log::info(manager->className() + " " + (manager->enabled() ? "enabled" : "disabled"));
}

}  // namespace

void ToggleManagers::Update() {
  // Acting only in the Began phase gives one flip per touch, however long the finger stays down.
  // Only touch 0 is looked at.
  if (eng::Input::touchCount() == 0 || eng::Input::getTouch(0).phase != eng::TouchPhase::Began)
    return;
  // A chosen manager that this object lacks arrives as null and is skipped by toggle.
  if (planeManager) toggle(getComponent<eng::PlaneManager>());
  if (faceManager) toggle(getComponent<eng::FaceManager>());
}

REGISTER_COMPONENT(ToggleManagers, field("planeManager", &ToggleManagers::planeManager),
                   field("faceManager", &ToggleManagers::faceManager));

}  // namespace arbook
