#include "app/dontDestroyLoader.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

void dontDestroyLoader::Awake() {
  gameObject().dontDestroyOnLoad();
  int live = 0;
  for (dontDestroyLoader* other : eng::findObjectsOfType<dontDestroyLoader>())
    if (!other->gameObject().destroyed()) ++live;
  if (live > 1) eng::destroy(object());
}

REGISTER_COMPONENT(dontDestroyLoader);

}  // namespace arbook
