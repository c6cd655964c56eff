#pragma once
// The pose sync of a rigid body: like SyncTransform, and the velocities go along. A body that
// sleeps and slept at the last check sends nothing; one that wakes sends at the next due step.
#include <glm/glm.hpp>

#include "lan/SyncTransform.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace arbook {

class SyncRigidbody : public SyncTransform {
 public:
  eng::Ref<eng::Rigidbody> mRb;
  bool mWasSleeping = false;

  void Awake() override;
  void FixedUpdate() override;

  void Sync() override;
  void OnSync(glm::vec3 pos, glm::vec3 rot, glm::vec3 vel, glm::vec3 ang);

 private:
  void send(bool reliable);
};

}  // namespace arbook
