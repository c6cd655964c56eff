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

// Systems that every engine gets, added by the kits' module registration (eng::addDefaultSystem in
// ModuleRegistration.h).
using SystemFactory = std::function<std::shared_ptr<EngineSystem>(Engine&)>;
std::vector<SystemFactory>& defaultSystemFactories();

}  // namespace eng
