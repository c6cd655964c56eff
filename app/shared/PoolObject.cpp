/*
 * Returns an object to its pool through an event, skipped without subscribers.
 */
#include "app/shared/PoolObject.h"

#include "platform/engine/Registry.h"

namespace arbook {

void PoolObject::OnRelease() {
  if (!onRelease.empty()) onRelease.raise(*this);
}

REGISTER_COMPONENT(PoolObject, handler("OnRelease", &PoolObject::OnRelease));

}  // namespace arbook
