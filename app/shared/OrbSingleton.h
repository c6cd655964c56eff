#pragma once
// OrbSingleton<T>: base of every component class that exists once (T is the derived class itself:
// `class AudioLogic : public OrbSingleton<AudioLogic>`).
//
//   T::Instance()      the single T: the registered one, else an active T found in the loaded
//                      scenes, else one created on demand (from T's object template when T carries
//                      a PrefabAttribute, otherwise on a new object "Temp " + class name). None
//                      while IsDestroying() holds.
//   T::IsDestroying()  set when any T object is destroyed, cleared when a T object is created:
//                      while set, Instance() creates nothing (so nothing is made during teardown).
//   Init()             runs once on the object when it becomes the instance; override it.
//   IsPersistent       scene data: the instance's scene object survives scene loads.
//
// A T object created while an instance exists destroys its own scene object (a persistent
// singleton meeting the copy in the next scene keeps the first). Derived classes register
// `field("IsPersistent", &T::IsPersistent)` with their own fields.
//
// The class-level state (instance, the destroying flag) belongs to one engine run, so every engine
// a test process starts begins with none. The per-class lock guards Instance() against a call from
// another thread; it is recursive because Init() may reach Instance() again.
#include <concepts>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

namespace arbook {

// Class-level marker: a singleton class that declares
//   static constexpr PrefabAttribute prefabAttribute{};          // template at its class name
//   static constexpr PrefabAttribute prefabAttribute{"Path/To"}; // template at that path
// is created on demand from that object template instead of on a bare object.
struct PrefabAttribute {
  const char* Name = "";
};

template <class T>
concept HasPrefabAttribute = requires {
  { T::prefabAttribute } -> std::convertible_to<PrefabAttribute>;
};

namespace detail {

struct SingletonState {
  eng::HandleId instance;
  bool isApplicationQuit = false;
  std::map<std::type_index, std::shared_ptr<void>> classData;  // see OrbSingleton::ClassData
};

// Holds the class-level state of every singleton class for one engine run (every engine gets one:
// app/shared's module adds it).
class SingletonStates : public eng::EngineSystem {
 public:
  explicit SingletonStates(eng::Engine&) {}
  SingletonState& of(std::type_index type) { return states_[type]; }

 private:
  std::map<std::type_index, SingletonState> states_;
};

}  // namespace detail

template <class T>
class OrbSingleton : public eng::Component {
 public:
  bool IsPersistent = false;

  static T* Instance() {
    std::scoped_lock guard(lock());
    detail::SingletonState& s = state();
    if (T* existing = registered(s)) return existing;
    if (s.isApplicationQuit) return nullptr;
    if (T* found = findLiveInstance()) {
      s.instance = found->id();
      found->Init();
      return found;
    }
    create();
    T* created = registered(state());
    if (!created) eng::Log::error("Problem during the creation of " + className());
    return created;
  }

  // Whether this object is the registered instance (never creates one).
  bool IsTheInstance() const {
    std::scoped_lock guard(lock());
    return registered(state()) == this;
  }

  static bool IsDestroying() {
    std::scoped_lock guard(lock());
    return state().isApplicationQuit;
  }

  virtual void Init() {}

  // Further class-level state of T (one object of each type D per T), kept for the engine run
  // like the instance itself: class-level events, counters.
  template <class D>
  static D& ClassData() {
    std::scoped_lock guard(lock());
    std::shared_ptr<void>& slot = state().classData[std::type_index(typeid(D))];
    if (!slot) slot = std::make_shared<D>();
    return *static_cast<D*>(slot.get());
  }

  void Awake() final {
    std::scoped_lock guard(lock());
    detail::SingletonState& s = state();
    s.isApplicationQuit = false;
    if (T* existing = registered(s); existing && existing != this) {
      eng::destroy(object());
      return;
    }
    s.instance = id();
    if (IsPersistent) sceneObject().dontDestroyOnLoad();
    static_cast<T*>(this)->Init();
  }

  void OnDestroy() final {
    {
      std::scoped_lock guard(lock());
      detail::SingletonState& s = state();
      s.isApplicationQuit = true;
      if (s.instance == id()) s.instance = {};
    }
    OnSingletonDestroy();
  }

 protected:
  // Runs at the end of OnDestroy (which the base keeps for the class-level bookkeeping).
  virtual void OnSingletonDestroy() {}

 private:
  static std::recursive_mutex& lock() {
    static std::recursive_mutex m;
    return m;
  }

  static detail::SingletonState& state() {
    if (eng::Engine::hasCurrent())
      if (auto* states = eng::engine().system<detail::SingletonStates>())
        return states->of(std::type_index(typeid(T)));
    static detail::SingletonState withoutStates;  // an engine built without default systems
    return withoutStates;
  }

  static T* registered(const detail::SingletonState& s) {
    if (s.instance.isNone() || !eng::Engine::hasCurrent()) return nullptr;
    eng::Component* c = eng::engine().componentById(s.instance);
    return c ? dynamic_cast<T*>(c) : nullptr;
  }

  static std::string className() { return eng::classNameOfType(typeid(T)); }

  // An active T in the loaded scenes that is not about to be destroyed.
  static T* findLiveInstance() {
    if (!eng::Engine::hasCurrent()) return nullptr;
    for (T* candidate : eng::findObjectsOfType<T>())
      if (!candidate->sceneObject().destroyed()) return candidate;
    return nullptr;
  }

  // Makes a new T; its Awake registers it as the instance.
  static void create() {
    if (!eng::Engine::hasCurrent()) return;
    if constexpr (HasPrefabAttribute<T>) {
      const PrefabAttribute attribute = T::prefabAttribute;
      const std::string path =
          attribute.Name && *attribute.Name ? std::string(attribute.Name) : className();
      try {
        std::shared_ptr<const eng::Template> source = eng::Resources::load<eng::Template>(path);
        if (!source) throw std::runtime_error("no object template at \"" + path + "\"");
        if (!eng::engine().instantiate(*source))
          throw std::runtime_error("the object template \"" + path + "\" could not be built");
      } catch (const std::exception& e) {
        eng::Log::error(
            std::string("could not instantiate prefab even though prefab attribute was set: ") +
            e.what() + "\n  at OrbSingleton<" + className() + ">::Instance (template \"" + path +
            "\")");
      }
    } else {
      eng::SceneObject& holder = *eng::createObject("Temp " + className());
      holder.addComponent<T>();
    }
  }
};

}  // namespace arbook
