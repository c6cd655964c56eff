#pragma once
// A pooled object that retires itself a while after it is enabled: back to its pool, then
// deactivated (or destroyed with destroySceneObject).
#include "app/shared/PoolObject.h"

namespace arbook {

class InactiveAfter : public PoolObject {
 public:
  float inactiveAfter = 2;
  bool destroySceneObject = false;

  void OnEnable() override;
  void OnDisable() override;
  void _SetActive();
};

}  // namespace arbook
