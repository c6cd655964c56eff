#pragma once
// Lays out its children on a grid of `cellWidth` x `cellHeight` cells: along a row (Horizontal)
// or a column (Vertical), starting a new line after `maxPerLine` children (0: never); CellSnap
// only rounds each child's position to the nearest cell. `pivot` says which point of the block of
// cell centres sits at the grid's origin. Lays out when it starts, on reposition() and on the next
// UI update after `repositionNow` is set.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/UIChildOrder.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

namespace arbook::ui {

enum class Arrangement { Horizontal, Vertical, CellSnap };

class UIGrid : public eng::Component, public UIUpdatable {
 public:
  Arrangement arrangement = Arrangement::Horizontal;
  Sorting sorting = Sorting::None;
  Pivot pivot = Pivot::TopLeft;
  int maxPerLine = 0;
  float cellWidth = 200;
  float cellHeight = 200;
  bool hideInactive = true;
  bool repositionNow = false;

  eng::Event<> onReposition;
  ChildComparer onCustomSort;

  std::vector<eng::Transform*> getChildList() const;
  void reposition();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void uiUpdate() override;
};

}  // namespace arbook::ui

ARBOOK_ENUM(arbook::ui::Arrangement, {"Horizontal", arbook::ui::Arrangement::Horizontal},
            {"Vertical", arbook::ui::Arrangement::Vertical},
            {"CellSnap", arbook::ui::Arrangement::CellSnap})
