#pragma once
// A pool of reusable objects made from PoolObject templates. Free objects wait inactive under the
// pool's object; GetObject hands out the oldest free one (making one when none is free) and takes
// it back when it raises onRelease. With hardLimit, more than maxObjectsHardLimits objects in use
// makes the pool drop the oldest one it handed out.
#include <cstddef>
#include <deque>
#include <random>
#include <vector>

#include "app/shared/PoolObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace arbook {

class PoolManager : public eng::Component {
 public:
  std::vector<eng::TemplateRef> prefab;
  bool randomInstantiation = false;
  bool initializeOnStart = false;
  int startingObjects = 2;
  bool hardLimit = false;
  int maxObjectsHardLimits = 10;
  bool isPoolInitialized = false;

  void Start() override;
  void OnDestroy() override;

  virtual void InitPool();
  virtual bool CreateObj();
  virtual bool CreateObj(int prefabIndex);
  virtual PoolObject* GetObject();
  virtual bool ReleaseObject(PoolObject* obj);
  virtual void ClearPool();

  // Free objects, front first, and the objects handed out, oldest first.
  std::vector<PoolObject*> freeObjects() const;
  std::vector<PoolObject*> objectsInUse() const;

 private:
  struct InUse {
    eng::HandleId id;
    eng::Ref<PoolObject> object;
    eng::SubscriptionId subscription;
  };
  int templateCount() const { return static_cast<int>(prefab.size()); }
  void dropOldestInUse();
  void forgetDestroyedFreeObjects();

  std::deque<eng::Ref<PoolObject>> free_;
  std::vector<InUse> inUse_;
  int runningIndex_ = 0;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace arbook
