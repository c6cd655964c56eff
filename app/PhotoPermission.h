#pragma once
// The storage permission step between two boot scenes, as the camera step with the storage
// permission and the integer keys "AllowPhoto" and "StoragePermission" (1 granted, 0 not); it is
// skipped once "StoragePermission" holds 1.
#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class PhotoPermission : public eng::Component {
 public:
  std::string nextScene;

  void Start() override;
};

}  // namespace arbook
