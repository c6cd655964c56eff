#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace eng {

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  ObjectRef ref() const { return ObjectRef(id_); }
  HandleId id() const { return id_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0..31
  void setLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // Survives scene loads (roots only; a child is moved to the root first).
  void dontDestroyOnLoad();
  bool persistent() const { return persistent_; }
  bool destroyed() const { return destroyPending_; }
  const std::string& sceneName() const { return sceneName_; }
  // Slash-joined names from the root object.
  std::string path() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Components.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  // By registered class name; nullptr (and a log line) for an unknown class.
  Component* addComponent(std::string_view className);
  // One made elsewhere (by the registry, its fields already set): it wakes as it joins.
  Component& addComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  Component* getComponent(std::string_view className) const;  // registered name or a base's name
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->sceneObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const {
    for (const SceneObject* at = this; at; at = at->parentObject())
      if (includeInactive || at->activeInHierarchy_)
        if (T* t = at->getComponent<T>()) return t;
    return nullptr;
  }
  SceneObject* parentObject() const {
    return transform_.parent() ? &transform_.parent()->sceneObject() : nullptr;
  }
  // Child object by name or slash-joined path.
  SceneObject* findChild(std::string_view path) const;

  // Named messages: calls the handler of that name on every component of this object that has one.
  // Returns whether any component received it; with requireReceiver a miss is logged as an error.
  bool sendMessage(std::string_view name, bool requireReceiver = false);
  bool sendMessage(std::string_view name, const nlohmann::json& args, bool requireReceiver = false);
  // The same for this object and every descendant (active ones).
  void broadcastMessage(std::string_view name);
  void broadcastMessage(std::string_view name, const nlohmann::json& args);
  // The same for this object and every ancestor.
  void sendMessageUpwards(std::string_view name);

 private:
  friend class Engine;
  friend class Transform;
  friend class SceneBuilder;
  SceneObject();

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->sceneObject().collectInChildren(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> component);
  void onParentChanged(bool wasRoot);
  int rootIndex() const;
  void setRootIndex(int index);

  HandleId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string sceneName_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;
  bool destroyPending_ = false;
  bool building_ = false;  // created by a loader that activates the whole tree at once
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent(bool includeInactive) const {
  return owner_->getComponentInParent<T>(includeInactive);
}

}  // namespace eng
