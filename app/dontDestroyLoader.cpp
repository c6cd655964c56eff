#include "app/dontDestroyLoader.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

void dontDestroyLoader::Awake() {
  sceneObject().dontDestroyOnLoad();
  int live = 0;
  // The count includes this object: alone it is 1, while a second copy counts 2 and removes
  // itself.
  for (dontDestroyLoader* other : eng::findObjectsOfType<dontDestroyLoader>())
    if (!other->sceneObject().destroyed()) ++live;
  if (live > 1) eng::destroy(object());
}

REGISTER_COMPONENT(dontDestroyLoader);

}  // namespace arbook
