#pragma once
// Keeps the copies of an object's pose in step: the owner sends its position and Euler rotation
// to the others at most `updatesPerSecond` times a second, and only when the pose changed;
// reliably and saved when `isImportant`, else over the quick path. Only the owner's sends are
// accepted.
#include <glm/glm.hpp>

#include "platform/net/NetworkedBehaviour.h"

namespace arbook {

class SyncTransform : public eng::net::NetworkedBehaviour {
 public:
  static constexpr int kSyncCall = 1;

  int updatesPerSecond = 10;
  bool isImportant = false;
  bool canUpdate = true;
  double mNext = 0;
  glm::vec3 mLastPos{0.0f};
  glm::vec3 mLastRot{0.0f};

  void Awake() override;
  void FixedUpdate() override;

  // Sends the current pose at once (reliable).
  virtual void Sync();
  void OnSync(glm::vec3 pos, glm::vec3 rot);

 protected:
  // Whether a send is due now (and allowed on this device); renews nothing.
  bool due() const;
  void renew();
};

}  // namespace arbook
