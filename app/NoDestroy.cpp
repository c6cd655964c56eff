#include "app/NoDestroy.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"

namespace arbook {

void NoDestroy::Start() {
  gameObject().dontDestroyOnLoad();
}

REGISTER_COMPONENT(NoDestroy);

}  // namespace arbook
