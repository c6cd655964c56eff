#pragma once
// The chosen drone in a scene that shows it: of the drone models, the one stored under "drone" is
// shown and the others hidden; for the three crafts the craft's box collider takes the size that
// fits them all; the rotors are the objects tagged "helix".
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/BoxCollider.h"

namespace arbook {

inline constexpr const char* kDroneKey = "drone";
inline constexpr glm::vec3 kCraftColliderSize{0.6016151f, 0.5175232f, 0.5308604f};

// Shows model number `chosen` of `models` and hides the others; sizes the collider for the three
// crafts; returns the rotors now shown.
std::vector<eng::ObjectRef> showChosenDrone(const std::vector<eng::ObjectRef>& models, int chosen,
                                            eng::BoxCollider* collider);

class droneEnabler : public eng::Component {
 public:
  std::vector<eng::ObjectRef> drone;
  int activateDrone = 0;
  eng::Ref<eng::BoxCollider> droneCollider;
  std::vector<eng::ObjectRef> helix;

  void Awake() override;
  void Start() override;
};

}  // namespace arbook
