#pragma once
// Handles to scene objects and components. A handle never dangles: get() gives nullptr once the
// target is destroyed, and -> on a gone target throws MissingReferenceError, which the engine
// catches around every lifecycle call and logs, so a component with missing surroundings carries
// on.
#include <stdexcept>
#include <string>

#include "platform/engine/Handle.h"

namespace eng {

class SceneObject;
class Component;

class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

SceneObject* resolveObject(HandleId id);
Component* resolveComponent(HandleId id);

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(HandleId id) : id_(id) {}
  ObjectRef(const SceneObject* object);  // NOLINT: a live object converts to its handle
  ObjectRef(const SceneObject& object) : ObjectRef(&object) {}  // NOLINT

  SceneObject* get() const { return resolveObject(id_); }
  SceneObject* operator->() const { return &**this; }
  SceneObject& operator*() const {
    SceneObject* object = get();
    if (!object) throw MissingReferenceError("the referenced scene object is missing or destroyed");
    return *object;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& other) const { return id_ == other.id_; }
  bool isNone() const { return id_.isNone(); }
  HandleId id() const { return id_; }

 private:
  HandleId id_;
};

// Handle to a component of class T (or derived from T).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component);                      // NOLINT: a live component converts to its handle
  Ref(T& component) : Ref(&component) {}  // NOLINT
  static Ref fromId(HandleId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

  T* get() const { return static_cast<T*>(resolveComponent(id_)); }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* c = get();
    if (!c) throw MissingReferenceError("the referenced component is missing or destroyed");
    return *c;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  HandleId id() const { return id_; }
  void reset() { id_ = {}; }

 private:
  HandleId id_;
};

}  // namespace eng
