#pragma once
// The pose sync of a rigid body: like SyncTransform, and the velocities go along. A body that
// sleeps and slept at the last check sends nothing; one that wakes sends at the next due step.
#include <glm/glm.hpp>

#include "platform/engine/Ref.h"
#include "platform/net/NetworkedBehaviour.h"
#include "platform/physics/Rigidbody.h"

namespace arbook {

class SyncRigidbody : public eng::net::NetworkedBehaviour {
 public:
  static constexpr int kSyncCall = 1;

  int updatesPerSecond = 10;
  bool isImportant = false;
  bool canUpdate = true;
  eng::Ref<eng::Rigidbody> mRb;
  double mNext = 0;
  bool mWasSleeping = false;
  glm::vec3 mLastPos{0.0f};
  glm::vec3 mLastRot{0.0f};

  void Awake() override;
  void FixedUpdate() override;

  void Sync();
  void OnSync(glm::vec3 pos, glm::vec3 rot, glm::vec3 vel, glm::vec3 ang);

 private:
  void renew();
  void send(bool reliable);
};

}  // namespace arbook
