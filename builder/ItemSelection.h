#pragma once
// The one selected builder item of the scene (SelectItem::selectedItem), kept for the engine run.
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"

namespace eng {
class Engine;
}

namespace arbook {

class SelectItem;

class ItemSelection : public eng::EngineSystem {
 public:
  explicit ItemSelection(eng::Engine&) {}
  eng::Ref<SelectItem> selected;
};

}  // namespace arbook
