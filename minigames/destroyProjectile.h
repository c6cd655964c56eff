#pragma once
// Removes whatever projectile flies into it.
#include "platform/engine/Component.h"

namespace arbook {

class destroyProjectile : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace arbook
