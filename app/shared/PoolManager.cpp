/*
 * Moves objects made from templates between a free queue and a list of those in use, kept in
 * hand-out order. Until InitPool has run, creating, getting and releasing do nothing. GetObject
 * takes the front of the queue and subscribes to the object's onRelease; raising that event leads
 * to ReleaseObject, which ends the subscription and queues the object at the back. ClearPool
 * empties both lists.
 */
#include "app/shared/PoolManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

namespace arbook {

void PoolManager::Start() {
  if (initializeOnStart) InitPool();
}

void PoolManager::OnDestroy() {
  ClearPool();
}

void PoolManager::InitPool() {
  if (isPoolInitialized) return;
  isPoolInitialized = true;
  // A negative limit is only reported. GetObject still uses it, so each request then drops the
  // object handed out before.
  if (hardLimit && maxObjectsHardLimits < 0)
    eng::Log::error("PoolManager on " + sceneObject().name() + ": maxObjectsHardLimits is " +
                    std::to_string(maxObjectsHardLimits) + ", below zero");
  // Clamped because a negative int cast to size_t would ask for an enormous reserve.
  inUse_.reserve(static_cast<std::size_t>(std::max(0, startingObjects)));
  for (int i = 0; i < startingObjects; ++i) {
    if (randomInstantiation) {
      CreateObj();
    } else if (i < templateCount()) {
      CreateObj(i);
    } else {
      // Past the first round: advance first, wrapping at the number of templates.
      if (++runningIndex_ >= templateCount()) runningIndex_ = 0;
      // With 3 templates and 7 starting objects the order is 0, 1, 2, then 1, 2, 0, 1.
      CreateObj(runningIndex_);
    }
  }
}

bool PoolManager::CreateObj() {
  // With no templates the distribution's range would be 0 to -1, which is invalid; CreateObj(0)
  // returns false instead.
  if (templateCount() < 2) return CreateObj(0);
  std::uniform_int_distribution<int> pick(0, templateCount() - 1);
  return CreateObj(pick(random_));
}

bool PoolManager::CreateObj(int prefabIndex) {
  if (!isPoolInitialized || prefabIndex < 0 || prefabIndex >= templateCount()) return false;
  const eng::TemplateRef& source = prefab[static_cast<std::size_t>(prefabIndex)];
  if (!source) {
    eng::Log::error("PoolManager: template " + std::to_string(prefabIndex) + " (\"" + source.path +
                    "\") is missing");
    return false;
  }
  eng::ObjectRef made = eng::engine().instantiate(*source, &transform());
  if (!made) return false;
  auto* pooled = made->getComponent<PoolObject>();
  if (!pooled) {
    eng::Log::error("PoolManager: template \"" + source.path + "\" has no PoolObject");
    // The instance is already under the pool's transform, so a rejected one must go at once.
    eng::engine().destroyImmediate(made);
    return false;
  }
  made->setActive(false);
  free_.push_back(pooled);
  made->transform().setLocalPosition(glm::vec3(0.0f));
  made->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  return true;
}

void PoolManager::dropOldestInUse() {
  // Copied, because the erase would leave a reference to the front entry dangling.
  InUse oldest = inUse_.front();
  inUse_.erase(inUse_.begin());
  if (PoolObject* o = oldest.object.get()) {
    o->onRelease.remove(oldest.subscription);
    eng::destroy(o);
  }
}

void PoolManager::forgetDestroyedFreeObjects() {
  // An object destroyed elsewhere leaves a dead entry in the queue. GetObject purges these before
  // its empty test, so a queue of dead entries leads to a new object.
  free_.erase(std::remove_if(
                  free_.begin(), free_.end(),
                  [](const eng::Ref<PoolObject>& r) { return !r || r->sceneObject().destroyed(); }),
              free_.end());
}

PoolObject* PoolManager::GetObject() {
  if (!isPoolInitialized) return nullptr;
  forgetDestroyedFreeObjects();
  if (free_.empty()) CreateObj();
  // The test runs before the new entry is added. With a limit of 10, an eleventh object still goes
  // out, and the request after that drops the oldest first.
  if (hardLimit && !inUse_.empty() && static_cast<int>(inUse_.size()) > maxObjectsHardLimits)
    dropOldestInUse();
  if (free_.empty()) return nullptr;  // no template to make one from
  PoolObject* handed = free_.front().get();
  free_.pop_front();
  eng::SubscriptionId subscription =
      handed->onRelease.add([this](PoolObject& released) { ReleaseObject(&released); });
  inUse_.push_back({handed->id(), handed, subscription});
  handed->sceneObject().setActive(true);
  return handed;
}

bool PoolManager::ReleaseObject(PoolObject* obj) {
  if (!isPoolInitialized || !obj) return false;
  // Matching by id against the list in use makes a second release, or one of a foreign object,
  // return false instead of queueing the object twice.
  auto it = std::find_if(inUse_.begin(), inUse_.end(),
                         [&](const InUse& entry) { return entry.id == obj->id(); });
  if (it == inUse_.end()) return false;
  eng::Transform& t = obj->transform();
  t.setParent(&transform(), true);
  t.setLocalPosition(glm::vec3(0.0f));
  t.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The erase invalidates the iterator, so the subscription id is saved first.
  const eng::SubscriptionId subscription = it->subscription;
  inUse_.erase(it);
  free_.push_back(obj);
  // Left in place, the handler would be doubled by the next GetObject. On a release through
  // onRelease this removal happens while that event is still being raised.
  obj->onRelease.remove(subscription);
  return true;
}

// The initialized flag stays set: GetObject can still make objects on demand, but a later InitPool
// returns at once.
void PoolManager::ClearPool() {
  for (InUse& entry : inUse_)
    if (PoolObject* o = entry.object.get()) {
      o->onRelease.remove(entry.subscription);
      eng::destroy(o);
    }
  inUse_.clear();
  for (eng::Ref<PoolObject>& r : free_)
    if (PoolObject* o = r.get()) eng::destroy(o->object());
  free_.clear();
}

std::vector<PoolObject*> PoolManager::freeObjects() const {
  std::vector<PoolObject*> out;
  for (const eng::Ref<PoolObject>& r : free_)
    if (PoolObject* o = r.get()) out.push_back(o);
  return out;
}

std::vector<PoolObject*> PoolManager::objectsInUse() const {
  std::vector<PoolObject*> out;
  for (const InUse& entry : inUse_)
    if (PoolObject* o = entry.object.get()) out.push_back(o);
  return out;
}

// The cast picks the int overload of CreateObj, whose plain address would be ambiguous.
REGISTER_COMPONENT(PoolManager, field("prefab", &PoolManager::prefab),
                   field("randomInstantiation", &PoolManager::randomInstantiation),
                   field("initializeOnStart", &PoolManager::initializeOnStart),
                   field("startingObjects", &PoolManager::startingObjects),
                   field("hardLimit", &PoolManager::hardLimit),
                   field("maxObjectsHardLimits", &PoolManager::maxObjectsHardLimits),
                   field("isPoolInitialized", &PoolManager::isPoolInitialized),
                   handler("InitPool", &PoolManager::InitPool),
                   handler("CreateObj",
                           static_cast<bool (PoolManager::*)(int)>(&PoolManager::CreateObj)),
                   handler("GetObject", &PoolManager::GetObject),
                   handler("ClearPool", &PoolManager::ClearPool));

}  // namespace arbook
