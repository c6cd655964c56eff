#pragma once
// A selectable wall of the gallery: in the gallery's visiting scene it is not drawn, so only the
// pictures on it show.
#include <string>

#include "builder/SelectItem.h"

namespace arbook {

class SelectItemWallCollider : public SelectItem {
 public:
  std::string galleryVisitScene;

  void Awake() override;
};

}  // namespace arbook
