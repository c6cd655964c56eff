#pragma once
// Base of every component. The engine calls the lifecycle hooks below; their order is fixed:
//
//   Awake        once, when the object is first active in the hierarchy (at once when a component
//   is
//                added to an active object, or when a scene or template instance is activated)
//   OnEnable     right after Awake, and whenever the component becomes enabled and active again
//   Start        once, at the start of the frame after the first OnEnable, before any Update
//   FixedUpdate  every physics step (0..n times a frame, before Update)
//   Update       every frame
//   LateUpdate   every frame, after routines and animation
//   OnDisable    when disabled or its object leaves the active hierarchy, and before OnDestroy
//   OnDestroy    once, when destroyed (end of frame) or its scene unloads, if Awake ran
//   OnApplicationPause(paused), OnApplicationQuit: broadcast by the application
//
// Within one phase components are called in creation order. A hook that throws is logged with the
// component's class and the hook's name, and the frame goes on.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/engine/Handle.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace eng {

class SceneObject;
class Transform;
struct ClassInfo;
struct Collision;
class Collider;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  ObjectRef object() const;
  HandleId id() const { return id_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Class name as registered (or the C++ type name for unregistered classes).
  const std::string& className() const;
  const ClassInfo* classInfo() const { return classInfo_; }

  // Shorthands for lookups on the owning object.
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const;
  const std::string& tag() const;
  bool compareTag(std::string_view tag) const;

  // Routines owned by this component: they stop when it is destroyed or its object is deactivated.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  // Delayed calls of a registered handler by name (no arguments).
  void invoke(std::string_view handler, float delaySeconds);
  void invokeRepeating(std::string_view handler, float delaySeconds, float repeatSeconds);
  void cancelInvoke(std::string_view handler);
  void cancelInvoke();
  bool isInvoking(std::string_view handler) const;

  // Lifecycle hooks (see the order above).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Physics notifications, delivered after each physics step.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  // Root motion of the object's animator, when the component takes it over.
  virtual void OnAnimatorMove() {}
  // Called when fields were set from scene data or a scenario after creation.
  virtual void OnValidate() {}

 private:
  friend class Engine;
  friend class SceneObject;
  friend class SceneBuilder;

  SceneObject* owner_ = nullptr;
  const ClassInfo* classInfo_ = nullptr;
  HandleId id_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // OnEnable ran without a matching OnDisable
  bool destroying_ = false;
};

template <class T>
Ref<T>::Ref(T* component) : id_(component ? component->id() : HandleId{}) {}

}  // namespace eng
