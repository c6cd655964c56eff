#pragma once
// An object that can live in a PoolManager's pool. OnRelease() hands it back: it raises onRelease
// with the object itself, which the pool that handed it out listens to.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace arbook {

class PoolObject : public eng::Component {
 public:
  eng::Event<PoolObject&> onRelease;

  virtual void OnRelease();
};

}  // namespace arbook
