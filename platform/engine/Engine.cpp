/*
 * Runs the scene graph: it creates objects and components, steps the frame, calls the lifecycle
 * hooks and tears everything down. A component enters through attachComponent, is woken there or
 * later by activate, waits in the start queue, and gets updates only after Start. Ordinary destroy
 * requests and scene loads are queued and carried out at the end of the frame. The handle tables
 * turn ids into live pointers, while components_ holds the creation order, with null slots for
 * destroyed components until the frame's last step compacts it.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Template.h"

namespace eng {

Engine* Engine::current_ = nullptr;

// The list is built on the first call, so factories can be registered during static initialization
// in whatever order the translation units run.
std::vector<SystemFactory>& defaultSystemFactories() {
  static std::vector<SystemFactory> factories;
  return factories;
}

// Gives null when no engine runs, so a handle that outlives its engine resolves to nothing, where
// Engine::current would throw.
SceneObject* resolveObject(HandleId id) {
  return Engine::hasCurrent() ? Engine::current().objectById(id) : nullptr;
}
Component* resolveComponent(HandleId id) {
  return Engine::hasCurrent() ? Engine::current().componentById(id) : nullptr;
}

Engine::Engine(EngineOptions options)
    : contentDir_(std::move(options.contentDir)),
      dataDir_(std::move(options.dataDir)),
      headless_(options.headless),
      clock_(std::move(options.clock)),
      config_(std::move(options.config)) {
  if (current_) throw std::logic_error("only one engine runs at a time");
  // Set before settings, resources and systems are built, so that code run by the factories below
  // can already reach this engine through current().
  current_ = this;
  if (!clock_) clock_ = std::make_unique<SimulatedClock>();
  std::filesystem::create_directories(dataDir_);
  settings_ = std::make_unique<StoredSettings>(dataDir_ / "settings.db");
  resources_ = std::make_unique<ResourceStore>(contentDir_);
  if (options.installDefaultSystems)
    for (auto& factory : defaultSystemFactories()) addSystem(factory(*this));
}

Engine::~Engine() {
  // Everything left is torn down as if its scene unloaded, persistent objects included.
  std::vector<SceneObject*> all = roots_;
  // Walks a copy, because destroyObjectNow erases each root from roots_.
  for (SceneObject* root : all) destroyObjectNow(*root);
  for (auto& state : routines_)
    if (state->top) state->top.destroy();
  routines_.clear();
  // The systems go after the objects, since freeing an object still notifies each system. current_
  // is cleared last so that handles keep resolving in the OnDestroy hooks.
  systems_.clear();
  current_ = nullptr;
}

Engine& Engine::current() {
  if (!current_) throw std::logic_error("no engine is running");
  return *current_;
}
bool Engine::hasCurrent() {
  return current_ != nullptr;
}

SimulatedClock* Engine::simulatedClock() const {
  return dynamic_cast<SimulatedClock*>(clock_.get());
}

void Engine::addSystem(std::shared_ptr<EngineSystem> system) {
  // A null system is ignored, so a factory may return null to add nothing. The order of adding is
  // the order in which systems are called within each phase.
  if (system) systems_.push_back(std::move(system));
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::frame() {
  // Time moves first, so every later phase of the frame sees the same deltaTime.
  advanceTime();
  mainThread_.drain();
  for (auto& s : systems_) s->input();
  // Comes before physics and updates because runUpdates passes over components that have not
  // started; one enabled in the last frame thus gets its first FixedUpdate and Update in this one.
  runStarts();
  runPhysics();
  runUpdates(&Component::Update, "Update");
  runInvokes();
  resumeRoutines(false, false);
  for (auto& s : systems_) s->animate(time_.deltaTime);
  runUpdates(&Component::LateUpdate, "LateUpdate");
  for (auto& s : systems_) s->afterUpdates();
  for (auto& s : systems_) s->render();
  resumeRoutines(true, false);
  // Destruction precedes scene loading, so objects already doomed are gone before a new scene is
  // built. Compaction shifts the entries of components_ and must stay after the phases that walk
  // the list by index.
  processDestroys();
  processSceneLoads();
  compactRoutines();
  compactComponents();
}

void Engine::runFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) frame();
}

void Engine::runSeconds(double gameSeconds) {
  // The tolerance keeps rounding from costing an extra frame: ten frames of 0.1 add up to
  // 0.9999999999999999, which still counts as one second.
  const double end = time_.time + gameSeconds - 1e-9;
  // A guard against a time scale of 0, which would never let game time reach the end.
  const std::uint64_t maxFrames = time_.frameCount + 1000000;
  while (time_.time < end && time_.frameCount < maxFrames && !quitRequested_) {
    // Tested on each round, as a hook in the last frame may have set the scale to 0. The frame
    // limit also covers a clock that reports no elapsed time.
    if (time_.timeScale <= 0) break;
    frame();
  }
}

void Engine::advanceTime() {
  double real = std::max(0.0, clock_->nextFrameSeconds());
  // Only game time is capped. With a maximum of 0.1 and a time scale of 0.5, a real gap of 2
  // seconds adds 2 to unscaledTime but 0.05 to time and to the physics accumulator.
  double dt = std::min(real, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = real;
  time_.unscaledTime += real;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.physicsAccumulator += time_.deltaTime;
  ++time_.frameCount;
}

// Callers set awoken_, started_ or live_ before the call, so a hook that throws counts as done and
// is not repeated.
void Engine::callHook(Component& c, const char* hook, void (Component::*fn)()) {
  try {
    (c.*fn)();
  } catch (const std::exception& e) {
    Log::error(c.className() + "." + hook + ": " + e.what());
  }
}

void Engine::runStarts() {
  std::vector<HandleId> queue;
  // Swapped out so that components enabled by a Start hook wait for the next frame and do not grow
  // the list being walked.
  queue.swap(startQueue_);
  for (HandleId id : queue) {
    Component* c = componentTable_.get(id);
    if (!c) continue;
    // Cleared before the test below: a component disabled before its Start is dropped here, and
    // enableComponent can queue it again later.
    c->startQueued_ = false;
    if (c->started_ || !c->live_ || c->destroying_) continue;
    c->started_ = true;
    callHook(*c, "Start", &Component::Start);
  }
}

void Engine::runPhysics() {
  int steps = 0;
  // What is left over carries to the next frame: 0.05 seconds at a step of 0.02 gives two steps
  // and leaves 0.01. The tolerance lets a step run when rounding leaves the accumulator a hair
  // short.
  while (time_.physicsAccumulator + 1e-9 >= time_.fixedDeltaTime && steps < 8) {
    time_.physicsAccumulator -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    ++fixedStepCount_;
    ++steps;
    time_.inFixedStep = true;
    runUpdates(&Component::FixedUpdate, "FixedUpdate");
    resumeRoutines(false, true);
    for (auto& s : systems_) s->physicsStep(time_.fixedDeltaTime);
    for (auto& s : systems_) s->afterPhysicsStep();
    time_.inFixedStep = false;
  }
  // After eight steps the backlog of whole steps is dropped, so a slow frame cannot burden the
  // following ones. From 0.21 at a step of 0.02, eight steps leave 0.05, of which about 0.01 is
  // kept.
  if (steps == 8)
    time_.physicsAccumulator = std::fmod(time_.physicsAccumulator, time_.fixedDeltaTime);
}

void Engine::runUpdates(void (Component::*hook)(), const char* name) {
  // The count is fixed up front, so components added by a hook wait for the next pass. Access goes
  // by index because such an addition may reallocate the vector, and slots of components destroyed
  // meanwhile are null.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && c->started_ && !c->destroying_) callHook(*c, name, hook);
  }
}

// ---------------------------------------------------------------------------------------------
// Objects and components

SceneObject& Engine::newObject(std::string name, Transform* parent, bool building) {
  // The engine owns the object through this raw pointer until freeObject deletes it.
  auto* object = new SceneObject();
  object->id_ = objects_.insert(object);
  object->name_ = std::move(name);
  object->building_ = building;
  object->sceneName_ = activeScene_;
  if (parent) {
    object->transform_.parent_ = parent;
    parent->children_.push_back(&object->transform_);
    // An object under construction stays inactive even below an active parent, so no Awake runs in
    // a half-built tree; activateBuiltTree switches it on later.
    object->activeInHierarchy_ = !building && parent->sceneObject().activeInHierarchy_;
  } else {
    roots_.push_back(object);
    object->activeInHierarchy_ = !building;
  }
  return *object;
}

ObjectRef Engine::createObject(std::string name, Transform* parent) {
  return newObject(std::move(name), parent, false).ref();
}

void Engine::attachComponent(SceneObject& owner, std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = &owner;
  c.id_ = componentTable_.insert(&c);
  // typeid of the reference gives the most derived class, which is the one looked up in the
  // registry.
  c.classInfo_ = Registry::instance().find(typeid(c));
  owner.components_.push_back(std::move(component));
  components_.push_back(&c);
  // On an inactive or unfinished owner nothing is called yet; activate finds awoken_ still false
  // and runs Awake then.
  if (owner.activeInHierarchy_ && !owner.building_) {
    c.awoken_ = true;
    callHook(c, "Awake", &Component::Awake);
    // Tested afresh, since Awake may have disabled or destroyed the component or deactivated its
    // object.
    if (c.enabled_ && !c.destroying_ && owner.activeInHierarchy_) enableComponent(c);
  }
}

void Engine::enableComponent(Component& c) {
  if (c.live_) return;
  c.live_ = true;
  callHook(c, "OnEnable", &Component::OnEnable);
  // startQueued_ keeps a component that is switched off and on again before its Start from being
  // queued twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(c.id_);
  }
}

void Engine::disableComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  callHook(c, "OnDisable", &Component::OnDisable);
}

void Engine::setComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // Before Awake or on an inactive object only the flag is stored; activate reads it when the
  // object comes alive.
  if (!c.awoken_ || !c.owner_->activeInHierarchy_ || c.destroying_) return;
  if (enabled)
    enableComponent(c);
  else
    disableComponent(c);
}

// Works from the parent down: each component gets Awake and OnEnable before the next one is
// touched, and children follow after all components of this object. On a later activation awoken_
// is already set, so only OnEnable runs.
void Engine::activate(SceneObject& object) {
  object.activeInHierarchy_ = true;
  object.building_ = false;
  // Components added by a hook during this loop are handled by attachComponent itself.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroying_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      callHook(c, "Awake", &Component::Awake);
    }
    if (!object.activeInHierarchy_) return;  // a hook deactivated it again
    if (c.enabled_) enableComponent(c);
  }
  // Copied because hooks may change the child list during the walk. The flags are read again for
  // each child, as an earlier child's hook may have switched it or this object.
  std::vector<Transform*> children = object.transform_.children_;
  for (Transform* child : children) {
    SceneObject& o = child->sceneObject();
    if (o.activeSelf_ && !o.activeInHierarchy_ && object.activeInHierarchy_) activate(o);
  }
}

void Engine::deactivate(SceneObject& object) {
  // Cleared before the hooks, so a component that OnDisable enables or attaches here is not
  // brought to life on an object going inactive.
  object.activeInHierarchy_ = false;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    disableComponent(c);
    stopRoutinesOf(c);
  }
  std::vector<Transform*> children = object.transform_.children_;
  for (Transform* child : children)
    if (child->sceneObject().activeInHierarchy_) deactivate(child->sceneObject());
}

void Engine::setObjectActive(SceneObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  // While the tree is being built only activeSelf_ is recorded; activateBuiltTree acts on it.
  if (object.building_) return;
  SceneObject* parent = object.parentObject();
  // Below an inactive parent the object stays inactive with activeSelf_ set, and activate reaches
  // it once the parent is switched on.
  bool parentActive = !parent || parent->activeInHierarchy_;
  if (active && parentActive && !object.activeInHierarchy_) activate(object);
  if (!active && object.activeInHierarchy_) deactivate(object);
}

void Engine::activateBuiltTree(SceneObject& root) {
  SceneObject* parent = root.parentObject();
  bool parentActive = !parent || parent->activeInHierarchy_;
  std::function<void(SceneObject&)> clear = [&](SceneObject& o) {
    o.building_ = false;
    for (Transform* c : o.transform_.children_) clear(c->sceneObject());
  };
  // The whole tree is cleared before the first Awake, because a hook may switch another object of
  // the tree on or off, and setObjectActive goes no further than the flag while building_ is set.
  clear(root);
  if (root.activeSelf_ && parentActive) activate(root);
}

// Drops a tree that was never activated, so no component hooks run; systems are still told through
// freeObject.
void Engine::discardBuiltTree(SceneObject& root) {
  root.transform_.detachFromParent();
  roots_.erase(std::remove(roots_.begin(), roots_.end(), &root), roots_.end());
  freeObject(root);
}

// Expects parent_ to hold the new parent already, with wasRoot telling the state before the move.
// Moving below an inactive parent deactivates the object, and moving out again activates it if
// activeSelf_ is set.
void Engine::onRootsChanged(SceneObject& object, bool wasRoot) {
  bool isRoot = object.transform_.parent_ == nullptr;
  if (wasRoot && !isRoot)
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
  if (!wasRoot && isRoot) roots_.push_back(&object);
  if (object.building_) return;
  SceneObject* parent = object.parentObject();
  bool shouldBeActive = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (shouldBeActive && !object.activeInHierarchy_) activate(object);
  if (!shouldBeActive && object.activeInHierarchy_) deactivate(object);
}

int Engine::rootIndex(const SceneObject& object) const {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Engine::setRootIndex(SceneObject& object, int index) {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  if (it == roots_.end()) return;
  roots_.erase(it);
  // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C. Values
  // out of range go to the nearest end.
  std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(roots_.size())));
  roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(at), &object);
}

void Engine::makePersistent(SceneObject& object) {
  // unloadScene looks for persistent_ only on roots, so a child must leave its parent to survive.
  if (object.transform_.parent_) object.transform_.setParent(nullptr, true);
  object.persistent_ = true;
}

std::vector<SceneObject*> Engine::roots() const {
  return roots_;
}

ObjectRef Engine::findPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  // Several roots may share a name, so the search goes on when one of them lacks the rest of the
  // path. Inactive roots are searched too; find filters the result.
  for (SceneObject* root : roots_) {
    if (root->destroyPending_ || root->name_ != first) continue;
    if (slash == std::string_view::npos) return root->ref();
    if (SceneObject* child = root->findChild(path.substr(slash + 1))) return child->ref();
  }
  return {};
}

namespace {
// Searches depth first, a parent before its children. An inactive object ends the search of its
// whole subtree, as nothing below it can be active.
SceneObject* findActiveByName(SceneObject& o, std::string_view name) {
  if (!o.activeInHierarchy()) return nullptr;
  if (o.name() == name) return &o;
  for (Transform* c : o.transform().children())
    if (SceneObject* hit = findActiveByName(c->sceneObject(), name)) return hit;
  return nullptr;
}
void collectTagged(SceneObject& o, std::string_view tag, std::vector<ObjectRef>& out) {
  if (!o.activeInHierarchy()) return;
  if (o.tag() == tag && !o.destroyed()) out.push_back(o.ref());
  for (Transform* c : o.transform().children()) collectTagged(c->sceneObject(), tag, out);
}
}  // namespace

ObjectRef Engine::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    ObjectRef r = findPath(nameOrPath);
    return r && r->activeInHierarchy() ? r : ObjectRef();
  }
  for (SceneObject* root : roots_)
    if (SceneObject* hit = findActiveByName(*root, nameOrPath)) return hit->ref();
  return {};
}

ObjectRef Engine::findWithTag(std::string_view tag) const {
  std::vector<ObjectRef> all = findAllWithTag(tag);
  return all.empty() ? ObjectRef() : all.front();
}

// Results come in root order with parents before children, and findWithTag takes the first of
// them.
std::vector<ObjectRef> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<ObjectRef> out;
  for (SceneObject* root : roots_) collectTagged(*root, tag, out);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::destroy(ObjectRef object, float delaySeconds) {
  SceneObject* o = object.get();
  if (!o) return;
  if (delaySeconds > 0) {
    // Due in game time, so a time scale of 0 holds the delay. The object is not marked as pending
    // until processDestroys finds it due.
    timedDestroys_.push_back({object, time_.time + delaySeconds});
    return;
  }
  if (o->destroyPending_) return;
  // The whole subtree is marked at once, but its components keep getting updates until the end of
  // the frame, since runUpdates looks at the component's own destroying_ flag.
  std::function<void(SceneObject&)> mark = [&](SceneObject& g) {
    g.destroyPending_ = true;
    for (Transform* c : g.transform_.children_) mark(c->sceneObject());
  };
  mark(*o);
  pendingObjectDestroys_.push_back(object);
}

void Engine::destroy(Component* component) {
  if (!component || component->destroying_) return;
  // Ends Start and updates for this component at once and makes a second call do nothing;
  // OnDisable and OnDestroy wait for processDestroys.
  component->destroying_ = true;
  pendingComponentDestroys_.push_back(component->id_);
}

// Runs the hooks and frees the tree before returning, so raw pointers into it must not be used
// afterwards.
void Engine::destroyImmediate(ObjectRef object) {
  if (SceneObject* o = object.get()) destroyObjectNow(*o);
}

void Engine::processDestroys() {
  for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
    if (time_.time + 1e-9 >= it->due) {
      // This only queues the object; the loop below destroys it in the same frame.
      destroy(it->object);
      it = timedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // Hooks may destroy more; keep going until nothing is pending.
  while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    // Swapped into a local list because hooks add to the member meanwhile. Handles are kept and
    // resolved one by one, as destroying an object may already have freed another in the list,
    // such as its child.
    std::vector<HandleId> comps;
    comps.swap(pendingComponentDestroys_);
    for (HandleId id : comps)
      if (Component* c = componentTable_.get(id)) destroyComponentNow(*c);
    std::vector<ObjectRef> objs;
    objs.swap(pendingObjectDestroys_);
    for (ObjectRef r : objs)
      if (SceneObject* o = r.get()) destroyObjectNow(*o);
  }
}

void Engine::destroyComponentNow(Component& c) {
  c.destroying_ = true;
  disableComponent(c);
  stopRoutinesOf(c);
  cancelInvoke(c, "");
  if (c.awoken_) callHook(c, "OnDestroy", &Component::OnDestroy);
  for (auto& s : systems_) s->onComponentDestroyed(c);
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  // The slot is set to null, not erased, so that a loop walking components_ by index keeps its
  // place.
  std::replace(components_.begin(), components_.end(), &c, static_cast<Component*>(nullptr));
  componentsDirty_ = true;
  componentTable_.release(c.id_);
  if (it != list.end()) list.erase(it);  // deletes the component
}

// Works in three passes: OnDisable for the active tree, then OnDestroy from the parent down, then
// the freeing. No memory of the tree goes before its last OnDestroy, so these hooks can still
// reach its other objects.
void Engine::destroyObjectNow(SceneObject& object) {
  if (object.activeInHierarchy_) deactivate(object);
  std::function<void(SceneObject&)> destroyHooks = [&](SceneObject& o) {
    o.destroyPending_ = true;
    for (auto& c : o.components_) {
      c->destroying_ = true;
      stopRoutinesOf(*c);
      cancelInvoke(*c, "");
      if (c->awoken_) {
        c->awoken_ = false;
        callHook(*c, "OnDestroy", &Component::OnDestroy);
      }
    }
    std::vector<Transform*> children = o.transform_.children_;
    for (Transform* child : children) destroyHooks(child->sceneObject());
  };
  destroyHooks(object);
  object.transform_.detachFromParent();
  roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
  freeObject(object);
}

void Engine::freeObject(SceneObject& object) {
  // Children are freed before their parent. No component hooks run here, so a caller with woken
  // components must have called them first.
  std::vector<Transform*> children = object.transform_.children_;
  for (Transform* child : children) {
    child->parent_ = nullptr;
    freeObject(child->sceneObject());
  }
  object.transform_.children_.clear();
  for (auto& s : systems_) s->onObjectDestroyed(object);
  for (auto& c : object.components_) {
    for (auto& s : systems_) s->onComponentDestroyed(*c);
    std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
    componentTable_.release(c->id_);
  }
  componentsDirty_ = true;
  objects_.release(object.id_);
  delete &object;
}

void Engine::compactComponents() {
  if (!componentsDirty_) return;
  // std::remove keeps the remaining entries in order, and with it the creation order in which
  // hooks are called.
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr),
                    components_.end());
  componentsDirty_ = false;
}

// ---------------------------------------------------------------------------------------------
// Instantiation

ObjectRef Engine::instantiate(const Template& source, Transform* parent) {
  ObjectRef r = SceneBuilder(*this).instantiate(source, parent);
  if (SceneObject* o = r.get()) o->setName(source.name() + "(Clone)");
  return r;
}

ObjectRef Engine::instantiate(const Template& source, glm::vec3 position, glm::quat rotation,
                              Transform* parent) {
  ObjectRef r = SceneBuilder(*this).instantiate(source, parent, &position, &rotation);
  if (SceneObject* o = r.get()) o->setName(source.name() + "(Clone)");
  return r;
}

ObjectRef Engine::instantiate(ObjectRef original, Transform* parent) {
  SceneObject* o = original.get();
  // A dead original gives an empty ref. Otherwise a copy of "Door" is named "Door(Clone)", and a
  // copy of that one gets the suffix twice.
  if (!o) return {};
  ObjectRef r = SceneBuilder(*this).clone(*o, parent);
  if (SceneObject* c = r.get()) c->setName(o->name() + "(Clone)");
  return r;
}

// ---------------------------------------------------------------------------------------------
// Scenes

bool Engine::sceneExists(std::string_view name) const {
  return ResourceStore::isSafeRelativePath(name) &&
         resources_->locate("scenes/" + std::string(name), {".json"}).has_value();
}

void Engine::loadScene(std::string_view name) {
  // Only noted here and carried out at the end of the frame; of several calls in one frame the
  // last wins.
  pendingScene_ = name;
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  // The load must wait for a later frame: requested in frame 10, it can run at the end of frame 11
  // at the earliest.
  op->requestedFrame = time_.frameCount;
  asyncLoads_.push_back(op);
  return op;
}

void Engine::unloadScene(const std::vector<ObjectRef>& keep) {
  std::vector<SceneObject*> doomed;
  // The new scene's roots are already in roots_ at this point, so keep must name them or they
  // would be removed with the old scene.
  for (SceneObject* root : roots_)
    if (!root->persistent_ && std::find(keep.begin(), keep.end(), root->ref()) == keep.end())
      doomed.push_back(root);
  for (SceneObject* root : doomed)
    if (objects_.get(root->id_) == root) destroyObjectNow(*root);
}

bool Engine::loadSceneNow(std::string_view name) {
  std::string sceneName(name);
  SceneBuilder builder(*this);
  auto built = builder.buildScene(sceneName);
  // The new scene is built before the old one is touched, so a failed build leaves the old scene
  // running.
  if (!built) return false;
  unloadScene(built->roots);
  activeScene_ = sceneName;
  // Activated only after the unload, so the old scene's OnDestroy hooks run before the first Awake
  // of the new one.
  builder.activate(*built);
  resources_->unloadUnused();
  Log::info("Loaded scene \"" + sceneName + "\"");
  for (auto& s : systems_) s->onSceneLoaded();
  sceneLoaded.raise(activeScene_);
  return true;
}

void Engine::processSceneLoads() {
  if (!pendingScene_.empty()) {
    std::string name;
    // Emptied before the load, so a loadScene call from one of the new scene's hooks is kept for
    // the next frame.
    name.swap(pendingScene_);
    loadSceneNow(name);
  }
  std::vector<std::shared_ptr<AsyncOperation>> ready;
  // Ready loads are gathered first because hooks run by a load may append to asyncLoads_. A load
  // held back by allowSceneActivation shows 0.9, though nothing has been built by then.
  for (auto& op : asyncLoads_)
    if (op->requestedFrame < time_.frameCount && op->allowSceneActivation)
      ready.push_back(op);
    else if (op->requestedFrame < time_.frameCount)
      op->progress = 0.9f;
  for (auto& op : ready) {
    asyncLoads_.erase(std::find(asyncLoads_.begin(), asyncLoads_.end(), op));
    op->succeeded = loadSceneNow(op->sceneName);
    op->progress = 1.0f;
    // Set after a failed load as well; succeeded tells the two apart.
    op->isDone = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Application

void Engine::pauseApplication(bool paused) {
  // Goes over a copy, as hooks may add components. Only Awake counts here, so disabled components
  // are told too.
  for (Component* c : std::vector<Component*>(components_))
    if (c && c->awoken_) {
      try {
        c->OnApplicationPause(paused);
      } catch (const std::exception& e) {
        Log::error(c->className() + ".OnApplicationPause: " + e.what());
      }
    }
}

void Engine::quitApplication() {
  for (Component* c : std::vector<Component*>(components_))
    if (c && c->awoken_) callHook(*c, "OnApplicationQuit", &Component::OnApplicationQuit);
  // Set after the hooks. The current frame still runs to its end; runFrames and runSeconds then
  // start no further one.
  quitRequested_ = true;
}

}  // namespace eng
