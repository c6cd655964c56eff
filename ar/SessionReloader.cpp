/*
 * Swaps the AR session in a routine that spans two frames, and keeps the reference to the new one
 * so that a later reload can replace it in turn.
 */
#include "ar/SessionReloader.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

void SessionReloader::ReloadSession() {
  if (session) startRoutine(reload());
}

eng::Routine SessionReloader::reload() {
  eng::destroy(session->sceneObject());
  co_await eng::nextFrame();
  // Without a template the routine ends with the old session already destroyed.
  if (!sessionPrefab) co_return;
  eng::ObjectRef made = eng::engine().instantiate(*sessionPrefab);
  if (eng::SceneObject* object = made.get()) session = object->getComponent<eng::ArSession>();
}

REGISTER_COMPONENT(SessionReloader, field("session", &SessionReloader::session),
                   field("sessionPrefab", &SessionReloader::sessionPrefab),
                   handler("ReloadSession", &SessionReloader::ReloadSession));

}  // namespace arbook
