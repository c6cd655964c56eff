#pragma once
// Kits (physics, animation, audio, UI, AR) hook into the frame through systems. Each phase is
// called at its place in the frame order documented in Engine.h.
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Engine;
class SceneObject;
class Component;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void input() {}
  virtual void physicsStep(double /*fixedDeltaTime*/) {}
  virtual void afterPhysicsStep() {}  // contact and trigger notifications
  virtual void animate(double /*deltaTime*/) {}
  virtual void afterUpdates() {}  // after every LateUpdate (UI layout, tweens)
  virtual void render() {}
  virtual void onComponentDestroyed(Component&) {}
  virtual void onObjectDestroyed(SceneObject&) {}
  virtual void onSceneLoaded() {}
};

// Systems that every engine gets, registered from the kit's own source file:
//   REGISTER_ENGINE_SYSTEM(PhysicsWorld)   (the class needs a constructor taking Engine&)
using SystemFactory = std::function<std::shared_ptr<EngineSystem>(Engine&)>;
std::vector<SystemFactory>& defaultSystemFactories();

}  // namespace eng

#define ARBOOK_SYSTEM_CAT2(a, b) a##b
#define ARBOOK_SYSTEM_CAT(a, b) ARBOOK_SYSTEM_CAT2(a, b)
#define REGISTER_ENGINE_SYSTEM(Class)                                                \
  namespace {                                                                        \
  [[maybe_unused]] const bool ARBOOK_SYSTEM_CAT(system_registered_, __LINE__) = [] { \
    ::eng::defaultSystemFactories().push_back(                                       \
        [](::eng::Engine& e) { return std::make_shared<Class>(e); });                \
    return true;                                                                     \
  }();                                                                               \
  }
