#include "app/DontDestroyCam.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"

namespace arbook {

void DontDestroyCam::Awake() {
  gameObject().dontDestroyOnLoad();
}

REGISTER_COMPONENT(DontDestroyCam);

}  // namespace arbook
