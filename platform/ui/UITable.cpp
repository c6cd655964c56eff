/*
 * Lays children out in three passes: measure each child's widgets, take the widest of each column
 * and the highest of each row, then place the cells and shift the whole block to its pivot.
 * Start() lays out once; after that uiUpdate() does so when asked through repositionNow.
 */
#include "platform/ui/UITable.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook::ui {

glm::vec4 widgetBounds(eng::SceneObject& object, const eng::Transform& space) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  bool any = false;
  for (UIWidget* w : object.getComponentsInChildren<UIWidget>(false)) {
    if (!w->enabled()) continue;
    // Taking all the corners keeps the box right for widgets that are turned or scaled relative to
    // the space.
    for (const glm::vec3& corner : w->worldCorners()) {
      glm::vec2 p(space.inverseTransformPoint(corner));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
      any = true;
    }
  }
  if (!any) {
    glm::vec2 p(space.inverseTransformPoint(object.transform().position()));
    return {p.x, p.y, p.x, p.y};
  }
  return {lo.x, lo.y, hi.x, hi.y};
}

std::vector<eng::Transform*> UITable::getChildList() const {
  return childrenToLayOut(transform(), hideInactive, sorting, onCustomSort);
}

void UITable::reposition() {
  // Cleared first, so a request made by an onReposition handler survives until the next update.
  repositionNow = false;
  std::vector<eng::Transform*> list = getChildList();
  // At least 1, so an empty table does not divide by zero below.
  const std::size_t perRow =
      columns > 0 ? static_cast<std::size_t>(columns) : std::max<std::size_t>(list.size(), 1);
  // Rounds up: 7 children at 3 per row give (7 + 2) / 3 = 3 rows.
  const std::size_t rows = (list.size() + perRow - 1) / perRow;

  // Each child's box relative to its own position, in the table's space.
  std::vector<glm::vec4> boxes;
  for (eng::Transform* child : list) {
    glm::vec4 b = widgetBounds(child->sceneObject(), transform());
    glm::vec3 p = child->localPosition();
    boxes.push_back({b.x - p.x, b.y - p.y, b.z - p.x, b.w - p.y});
  }
  std::vector<float> colWidth(perRow, 0.0f), rowHeight(rows, 0.0f);
  for (std::size_t i = 0; i < list.size(); ++i) {
    colWidth[i % perRow] = std::max(colWidth[i % perRow], boxes[i].z - boxes[i].x);
    rowHeight[i / perRow] = std::max(rowHeight[i / perRow], boxes[i].w - boxes[i].y);
  }

  const bool down = direction == TableDirection::Down;
  float y = 0, totalWidth = 0;
  std::vector<glm::vec3> positions(list.size());
  for (std::size_t row = 0; row < rows; ++row) {
    float x = 0;
    for (std::size_t col = 0; col < perRow; ++col) {
      std::size_t i = row * perRow + col;
      if (i >= list.size()) break;
      glm::vec3 p = list[i]->localPosition();
      // Subtracting the box's edge puts the widgets' edge, not the child's origin, at the padding:
      // with padding 5 and a left edge at -50 the child goes to 55, so its widgets start at 5.
      p.x = x + padding.x - boxes[i].x;
      p.y = down ? -(y + padding.y) - boxes[i].w : y + padding.y - boxes[i].y;
      positions[i] = p;
      x += colWidth[col] + padding.x * 2;
    }
    totalWidth = std::max(totalWidth, x);
    y += rowHeight[row] + padding.y * 2;
  }

  // Move the block so that its pivot point sits at the table's origin.
  glm::vec2 f = pivotOffset(pivot);
  // Down, the block spans -y to 0; up, 0 to y. With f at (0.5, 0.5), a 200 x 100 block going down
  // shifts by (-100, 50), which centres it on the origin.
  glm::vec2 shift(-f.x * totalWidth, down ? (1 - f.y) * y : -f.y * y);
  for (std::size_t i = 0; i < list.size(); ++i)
    list[i]->setLocalPosition(positions[i] + glm::vec3(shift, 0.0f));
  onReposition.raise();
}

void UITable::Start() {
  reposition();
}

void UITable::OnEnable() {
  if (UISystem* ui = UISystem::current()) ui->join(UIPhase::Layout, *this);
}

void UITable::OnDisable() {
  if (UISystem* ui = UISystem::current()) ui->leave(*this);
}

void UITable::uiUpdate() {
  if (repositionNow) reposition();
}

REGISTER_COMPONENT(UITable, field("columns", &UITable::columns),
                   field("direction", &UITable::direction), field("sorting", &UITable::sorting),
                   field("pivot", &UITable::pivot), field("padding", &UITable::padding),
                   field("hideInactive", &UITable::hideInactive),
                   field("repositionNow", &UITable::repositionNow),
                   handler("Reposition", &UITable::reposition))

}  // namespace arbook::ui
