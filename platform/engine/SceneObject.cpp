/*
 * Implements the parts of a scene object that need the engine, the registry or the log.
 * Activation, persistence, attachment and root order are handed to the current Engine, while
 * names, layers and child lookup are settled here. The messaging methods all end in sendMessage
 * with arguments, which picks the receivers on one object; the broadcast and upward forms first
 * list their objects as handles, then send to those that still resolve.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

namespace eng {

SceneObject::SceneObject() = default;
SceneObject::~SceneObject() = default;

// A null object gives a default HandleId, so a reference can be made from a pointer without a
// check first.
ObjectRef::ObjectRef(const SceneObject* object) : id_(object ? object->id() : HandleId{}) {}

void SceneObject::setLayer(int layer) {
  // Out-of-range layers are pulled to the nearest end: 40 becomes 31 and -3 becomes 0.
  layer_ = std::clamp(layer, 0, 31);
}

void SceneObject::setLayerRecursively(int layer) {
  setLayer(layer);
  for (Transform* child : transform_.children()) child->sceneObject().setLayerRecursively(layer);
}

void SceneObject::setActive(bool active) {
  Engine::current().setObjectActive(*this, active);
}

void SceneObject::dontDestroyOnLoad() {
  Engine::current().makePersistent(*this);
}

std::string SceneObject::path() const {
  std::string p = name_;
  // Each ancestor's name goes in front: "Button" becomes "Panel/Button", then "Root/Panel/Button".
  for (const SceneObject* at = parentObject(); at; at = at->parentObject()) p = at->name_ + "/" + p;
  return p;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Engine::current().attachComponent(*this, std::move(component));
}

Component* SceneObject::addComponent(std::string_view className) {
  std::unique_ptr<Component> c = Registry::instance().create(className);
  if (!c) {
    Log::error("Can't add component: unknown component class \"" + std::string(className) + "\"");
    return nullptr;
  }
  // Take the pointer before the move, which leaves c empty.
  Component* raw = c.get();
  attach(std::move(c));
  return raw;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
  Component& added = *component;
  attach(std::move(component));
  return added;
}

Component* SceneObject::getComponent(std::string_view className) const {
  for (auto& c : components_)
    if (!c->destroying_ && c->classInfo() && c->classInfo()->isA(className)) return c.get();
  return nullptr;
}

SceneObject* SceneObject::findChild(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->sceneObject() : nullptr;
}

void SceneObject::onParentChanged(bool wasRoot) {
  Engine::current().onRootsChanged(*this, wasRoot);
}

int SceneObject::rootIndex() const {
  return Engine::current().rootIndex(*this);
}
void SceneObject::setRootIndex(int index) {
  Engine::current().setRootIndex(*this, index);
}

bool SceneObject::sendMessage(std::string_view name, bool requireReceiver) {
  return sendMessage(name, Json::array(), requireReceiver);
}

bool SceneObject::sendMessage(std::string_view name, const Json& args, bool requireReceiver) {
  bool received = false;
  // An inactive object receives nothing, so with requireReceiver it logs an error even if a
  // component has the handler.
  if (activeInHierarchy_) {
    GlobalRefContext refs;
    // Handlers run from this copy because one that adds a component would change components_
    // during the loop.
    std::vector<Component*> targets;
    for (auto& c : components_)
      if (!c->destroying_) targets.push_back(c.get());
    ObjectRef self = ref();
    for (Component* c : targets) {
      if (!self) break;  // a handler destroyed the object at once
      if (!c->classInfo() || !c->classInfo()->findHandler(name)) continue;
      // Set before the call, so a handler that throws still counts as a receiver; its error is
      // logged and the next component gets its turn.
      received = true;
      try {
        Registry::callHandler(*c, name, args, refs);
      } catch (const std::exception& e) {
        Log::error(c->className() + "." + std::string(name) + ": " + e.what());
      }
    }
  }
  if (!received && requireReceiver)
    Log::error("SendMessage " + std::string(name) + " has no receiver!");
  return received;
}

void SceneObject::broadcastMessage(std::string_view name) {
  broadcastMessage(name, Json::array());
}

void SceneObject::broadcastMessage(std::string_view name, const Json& args) {
  // The subtree is fixed before the first handler runs. Objects destroyed meanwhile are skipped,
  // and children added meanwhile are not called.
  std::vector<ObjectRef> order;
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    order.push_back(o.ref());
    for (Transform* c : o.transform_.children()) collect(c->sceneObject());
  };
  collect(*this);
  for (ObjectRef r : order)
    if (SceneObject* o = r.get()) o->sendMessage(name, args);
}

void SceneObject::sendMessageUpwards(std::string_view name) {
  std::vector<ObjectRef> order;
  for (SceneObject* at = this; at; at = at->parentObject()) order.push_back(at->ref());
  for (ObjectRef r : order)
    if (SceneObject* o = r.get()) o->sendMessage(name);
}

}  // namespace eng
