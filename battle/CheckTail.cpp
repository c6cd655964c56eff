/*
 * Times floor contact through the rope's two contact events. The enter event stamps the time, and
 * the stay event compares that stamp with the clock and regenerates the rope when it is too old.
 * Both subscriptions last from OnEnable to OnDisable.
 */
#include "battle/CheckTail.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UICamera.h"

namespace arbook {

void CheckTail::Awake() {
  if (!tail) tail = eng::Ref<eng::Rope>(getComponent<eng::Rope>());
  floorLayer_ = ui::UICamera::layerNamed(kFloorLayer);
}

void CheckTail::OnEnable() {
  eng::Rope* rope = tail.get();
  if (!rope) return;
  // The callbacks capture this component, so the ids are kept for OnDisable to remove them.
  enter_ = rope->onContactEnter.add([this](eng::Collider& c) { touched(c); });
  stay_ = rope->onContactStay.add([this](eng::Collider& c) { stays(c); });
}

void CheckTail::OnDisable() {
  if (eng::Rope* rope = tail.get()) {
    rope->onContactEnter.remove(enter_);
    rope->onContactStay.remove(stay_);
  }
  enter_ = stay_ = 0;
}

bool CheckTail::onFloor(const eng::Collider& other) const {
  // A negative index matches nothing, so no contact counts before Awake has looked the layer up.
  return floorLayer_ >= 0 && other.sceneObject().layer() == floorLayer_;
}

void CheckTail::touched(eng::Collider& other) {
  if (onFloor(other)) lastStayTimestamp = eng::Time::time();
}

void CheckTail::stays(eng::Collider& other) {
  // With resetTime 2 and a stamp of 10, a stay at 12 does nothing; one at 12.1 resets the rope and
  // becomes the new stamp.
  if (!onFloor(other) || eng::Time::time() - lastStayTimestamp <= resetTime) return;
  eng::Log::info("Reset Tail!");
  if (eng::Rope* rope = tail.get()) rope->Regenerate();
  lastStayTimestamp = eng::Time::time();
}

REGISTER_COMPONENT(CheckTail, field("tail", &CheckTail::tail),
                   field("resetTime", &CheckTail::resetTime),
                   field("lastStayTimestamp", &CheckTail::lastStayTimestamp))

}  // namespace arbook
