#pragma once
// The engine: owns the scene objects, runs the frame, keeps time, routines, delayed calls, scenes,
// stored settings, resources and configuration. One engine runs at a time; components reach it
// through Engine::current() or the free functions at the end of this file.
//
// One frame, in this order:
//   1. time advances (game time by delta * time scale); tasks posted by other threads run; input
//   2. Start of components enabled since the last frame
//   3. physics steps due by the fixed step, each: FixedUpdate hooks, physics-step routines, the
//      physics engine, contact and trigger notifications
//   4. Update hooks
//   5. delayed calls that are due, then routines whose wait is over
//   6. animation update and root motion
//   7. LateUpdate hooks, then after-update systems (UI)
//   8. rendering
//   9. end-of-frame routines
//  10. destruction of objects and components destroyed during the frame
//  11. scene loads that were requested, then the after-scene-loaded notification
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace eng {

class StoredSettings;
class ResourceStore;
class Template;
class SceneBuilder;

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct DeviceInfo {
  std::string language = "English";  // engine language names: "English", "French", "Korean", ...
  std::string model = "Desktop";
  std::string operatingSystem = "Linux";
  std::string uniqueIdentifier = "desktop";
};

struct ScreenInfo {
  int width = 1280;
  int height = 720;
  float dpi = 96;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

struct EngineOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;  // stored settings and persistent files
  std::unique_ptr<Clock> clock;   // null: a simulated clock at 1/60 s
  nlohmann::json config = nlohmann::json::object();
  bool headless = true;
  bool installDefaultSystems = true;
};

// Progress of an asynchronous scene load.
struct AsyncOperation {
  std::string sceneName;
  bool isDone = false;
  bool succeeded = false;
  bool allowSceneActivation = true;
  float progress = 0;
  std::uint64_t requestedFrame = 0;
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool hasCurrent();

  // Frames.
  void frame();
  void runFrames(int count);
  void runSeconds(double gameSeconds);  // frames until that much game time has passed
  SimulatedClock* simulatedClock() const;
  TimeState& timeState() { return time_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void pauseApplication(bool paused);
  void quitApplication();  // OnApplicationQuit on every component

  // Objects.
  ObjectRef createObject(std::string name, Transform* parent = nullptr);
  std::vector<SceneObject*> roots() const;
  // First active object with that name, or a slash-joined path from a root.
  ObjectRef find(std::string_view nameOrPath) const;
  // By path from a root, inactive objects included.
  ObjectRef findPath(std::string_view path) const;
  ObjectRef findWithTag(std::string_view tag) const;
  std::vector<ObjectRef> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (c && !c->destroying_ && (includeInactive || c->isActiveAndEnabled()))
        if (T* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && !c->destroying_ && (includeInactive || c->isActiveAndEnabled()))
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  std::size_t objectCount() const { return objects_.liveCount(); }

  // Destruction happens at the end of the frame (or after the delay, in game time).
  void destroy(ObjectRef object, float delaySeconds = 0);
  void destroy(Component* component);
  void destroyImmediate(ObjectRef object);

  // Instances of templates are named after the template followed by "(Clone)".
  ObjectRef instantiate(const Template& source, Transform* parent = nullptr);
  ObjectRef instantiate(const Template& source, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);
  // A copy of a live object and its children (fields copied through the registry).
  ObjectRef instantiate(ObjectRef original, Transform* parent = nullptr);

  // Scenes. loadScene() happens at the end of the frame; loadSceneNow() at once (between frames).
  void loadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
  bool loadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  // A scene load was asked for and has not happened yet.
  bool sceneLoadPending() const { return !pendingScene_.empty() || !asyncLoads_.empty(); }
  bool sceneExists(std::string_view name) const;
  Event<const std::string&> sceneLoaded;

  // Routines and delayed calls.
  RoutineHandle startRoutine(Routine routine, Component* owner = nullptr);
  void stopRoutine(RoutineHandle handle);
  void stopRoutinesOf(const Component& owner);
  bool routineRunning(RoutineHandle handle) const;
  std::size_t routineCount() const;
  void invoke(Component& target, std::string_view handler, double delay, double repeat);
  void cancelInvoke(const Component& target, std::string_view handler);  // "" cancels all
  bool isInvoking(const Component& target, std::string_view handler) const;

  // Kits.
  void addSystem(std::shared_ptr<EngineSystem> system);
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Services.
  StoredSettings& settings() { return *settings_; }
  ResourceStore& resources() { return *resources_; }
  const nlohmann::json& config() const { return config_; }
  nlohmann::json& mutableConfig() { return config_; }
  DeviceInfo& device() { return device_; }
  ScreenInfo& screen() { return screen_; }
  bool headless() const { return headless_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& contentDir() const { return contentDir_; }

  // What a handle points at; null once it is gone.
  SceneObject* objectById(HandleId id) const { return objects_.get(id); }
  Component* componentById(HandleId id) const { return componentTable_.get(id); }

 private:
  // Only the objects, their transforms and components, and the scene builder change the object
  // tree below the component-facing calls above.
  friend class SceneObject;
  friend class Transform;
  friend class Component;
  friend class SceneBuilder;

  SceneObject& newObject(std::string name, Transform* parent, bool building);
  void attachComponent(SceneObject& owner, std::unique_ptr<Component> component);
  void setComponentEnabled(Component& c, bool enabled);
  void setObjectActive(SceneObject& object, bool active);
  void activateBuiltTree(SceneObject& root);
  void discardBuiltTree(SceneObject& root);  // a failed build: freed without any hook
  void onRootsChanged(SceneObject& object, bool wasRoot);
  int rootIndex(const SceneObject& object) const;
  void setRootIndex(SceneObject& object, int index);
  void callHook(Component& c, const char* hook, void (Component::*fn)());
  void makePersistent(SceneObject& object);

  struct Invoke {
    HandleId target;
    std::string handler;
    double due;
    double repeat;
    bool cancelled = false;
  };
  struct TimedDestroy {
    ObjectRef object;
    double due;
  };

  void advanceTime();
  void runStarts();
  void runPhysics();
  void runUpdates(void (Component::*hook)(), const char* name);
  void runInvokes();
  void resumeRoutines(bool endOfFramePhase, bool fixedStepPhase);
  void resume(RoutineState& state);
  bool waitIsOver(const RoutineState& state, bool endOfFramePhase, bool fixedStepPhase) const;
  void finishRoutine(RoutineState& state);
  void compactRoutines();
  void processDestroys();
  void processSceneLoads();
  void activate(SceneObject& object);
  void deactivate(SceneObject& object);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void destroyObjectNow(SceneObject& object);
  void destroyComponentNow(Component& c);
  void freeObject(SceneObject& object);
  void unloadScene(const std::vector<ObjectRef>& keep);
  bool buildScene(std::string_view name);
  void compactComponents();

  static Engine* current_;

  std::filesystem::path contentDir_;
  std::filesystem::path dataDir_;
  bool headless_ = true;
  std::unique_ptr<Clock> clock_;
  TimeState time_;
  MainThreadQueue mainThread_;
  bool quitRequested_ = false;

  HandleTable<SceneObject> objects_;
  HandleTable<Component> componentTable_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> components_;  // creation order; null where destroyed
  bool componentsDirty_ = false;
  std::vector<HandleId> startQueue_;

  HandleTable<RoutineState> routineTable_;
  std::vector<std::unique_ptr<RoutineState>> routines_;
  std::uint64_t fixedStepCount_ = 0;
  int resumeDepth_ = 0;
  std::vector<Invoke> invokes_;

  std::vector<ObjectRef> pendingObjectDestroys_;
  std::vector<HandleId> pendingComponentDestroys_;
  std::vector<TimedDestroy> timedDestroys_;

  std::string activeScene_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

  std::vector<std::shared_ptr<EngineSystem>> systems_;
  std::unique_ptr<StoredSettings> settings_;
  std::unique_ptr<ResourceStore> resources_;
  nlohmann::json config_;
  DeviceInfo device_;
  ScreenInfo screen_;
};

// Free functions for component code.
inline Engine& engine() {
  return Engine::current();
}
inline ObjectRef createObject(std::string name, Transform* parent = nullptr) {
  return Engine::current().createObject(std::move(name), parent);
}
inline ObjectRef find(std::string_view nameOrPath) {
  return Engine::current().find(nameOrPath);
}
inline ObjectRef findWithTag(std::string_view tag) {
  return Engine::current().findWithTag(tag);
}
inline std::vector<ObjectRef> findAllWithTag(std::string_view tag) {
  return Engine::current().findAllWithTag(tag);
}
template <class T>
T* findObjectOfType(bool includeInactive = false) {
  return Engine::current().findObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
  return Engine::current().findObjectsOfType<T>(includeInactive);
}
inline void destroy(ObjectRef object, float delaySeconds = 0) {
  Engine::current().destroy(object, delaySeconds);
}
inline void destroy(Component* component) {
  Engine::current().destroy(component);
}
// First component of type T in the object or its descendants, inactive ones included.
template <class T>
T* firstInChildren(ObjectRef object) {
  SceneObject* o = object.get();
  return o ? o->getComponentInChildren<T>(true) : nullptr;
}

}  // namespace eng
