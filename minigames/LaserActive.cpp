#include "minigames/LaserActive.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void LaserActive::Awake() {
  for (const eng::ObjectRef& laser : lasers)
    if (laser) laser->setActive(false);
}

// A laser fired again while it shows stays for half a second from the new shot.
void LaserActive::fire(std::size_t laser) {
  if (laser >= lasers.size() || !lasers[laser]) return;
  shows_.resize(lasers.size());
  stopRoutine(shows_[laser]);
  shows_[laser] = startRoutine(show(lasers[laser]));
}

eng::Routine LaserActive::show(eng::ObjectRef laser) {
  laser->setActive(true);
  co_await eng::waitSeconds(kShotSeconds);
  if (laser) laser->setActive(false);
}

REGISTER_COMPONENT(LaserActive, field("lasers", &LaserActive::lasers),
                   handler("PressedOne", &LaserActive::PressedOne),
                   handler("PressedTwo", &LaserActive::PressedTwo),
                   handler("PressedThree", &LaserActive::PressedThree))

}  // namespace arbook
