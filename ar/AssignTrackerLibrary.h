// Gives the image tracking manager on this object the first of its reference libraries.
#pragma once

#include <string>
#include <vector>

#include "platform/ar/TrackedImageManager.h"
#include "platform/engine/Component.h"

namespace arbook {

class AssignTrackerLibrary : public eng::Component {
 public:
  std::vector<std::string> referenceLibrary;  // content paths of library files
  eng::Ref<eng::TrackedImageManager> manager;

  void Awake() override;
};

}  // namespace arbook
