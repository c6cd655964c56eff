#pragma once
// Lays out its children in rows of `columns` cells (0: one row), each cell as wide as the widest
// child of its column and as high as the highest of its row, measured from the widgets below each
// child, with `padding` around every cell. Rows go down (or up) from the table's origin; `pivot`
// says which point of the whole block sits at the origin. It lays out when it starts, when
// reposition() is called and on the next UI update after `repositionNow` is set (adding or removing
// rows, or a child's TweenScale with updateTable, sets it).
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/UIChildOrder.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

namespace arbook::ui {

enum class TableDirection { Down, Up };

class UITable : public eng::Component, public UIUpdatable {
 public:
  int columns = 0;
  TableDirection direction = TableDirection::Down;
  Sorting sorting = Sorting::None;
  Pivot pivot = Pivot::TopLeft;
  glm::vec2 padding{0.0f};
  bool hideInactive = true;
  bool repositionNow = false;

  eng::Event<> onReposition;
  ChildComparer onCustomSort;

  // The rows (children) in layout order.
  std::vector<eng::Transform*> getChildList() const;
  void reposition();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void uiUpdate() override;
};

// The box of every active widget below an object (the object included), in the space of `space`:
// min x, min y, max x, max y; zero at the object's position when there is none.
glm::vec4 widgetBounds(eng::SceneObject& object, const eng::Transform& space);

}  // namespace arbook::ui

ARBOOK_ENUM(arbook::ui::TableDirection, {"Down", arbook::ui::TableDirection::Down},
            {"Up", arbook::ui::TableDirection::Up})
