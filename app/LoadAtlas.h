#pragma once
// Switches the reference atlas to the HD or SD atlas kept in an object template (`hdAtlas` or
// `sdAtlas`): the template's atlas object names the atlas resource that becomes the replacement.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIAtlas.h"

namespace arbook {

class LoadAtlas : public eng::Component {
 public:
  eng::Ref<ui::UIAtlas> referenceAtlas;
  std::string sdAtlas = "SD";
  std::string hdAtlas = "HD";
  bool loadHD = true;

  void Awake() override;
};

}  // namespace arbook
