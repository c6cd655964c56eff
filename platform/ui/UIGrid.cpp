/*
 * Places child transforms on a regular grid, or snaps them to one. reposition() fetches the
 * ordered children, gives each a cell from its index, then shifts the whole block by the pivot and
 * raises onReposition. While enabled, the grid is joined to the UI system's layout phase, where
 * uiUpdate() turns a set repositionNow into one layout.
 */
#include "platform/ui/UIGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook::ui {

std::vector<eng::Transform*> UIGrid::getChildList() const {
  return childrenToLayOut(transform(), hideInactive, sorting, onCustomSort);
}

void UIGrid::reposition() {
  // Cleared first, so a request made by an onReposition handler survives until the next update.
  repositionNow = false;
  std::vector<eng::Transform*> list = getChildList();
  if (arrangement == Arrangement::CellSnap) {
    for (eng::Transform* child : list) {
      glm::vec3 p = child->localPosition();
      // With a width of 200, x = 290 is 1.45 cells and snaps to 200. A size of zero or less leaves
      // that axis alone.
      if (cellWidth > 0) p.x = std::round(p.x / cellWidth) * cellWidth;
      if (cellHeight > 0) p.y = std::round(p.y / cellHeight) * cellHeight;
      child->setLocalPosition(p);
    }
    onReposition.raise();
    return;
  }
  int maxX = 0, maxY = 0;
  std::vector<glm::ivec2> cells;
  for (std::size_t n = 0; n < list.size(); ++n) {
    int i = static_cast<int>(n);
    int along = maxPerLine > 0 ? i % maxPerLine : i;
    int line = maxPerLine > 0 ? i / maxPerLine : 0;
    glm::ivec2 cell =
        arrangement == Arrangement::Horizontal ? glm::ivec2(along, line) : glm::ivec2(line, along);
    maxX = std::max(maxX, cell.x);
    maxY = std::max(maxY, cell.y);
    cells.push_back(cell);
  }
  glm::vec2 f = pivotOffset(pivot);
  // The shift spans cell origins, not outer edges: three columns of 200 with f.x 0.5 shift by -200
  // and land at -200, 0 and 200.
  glm::vec2 shift(-f.x * static_cast<float>(maxX) * cellWidth,
                  (1 - f.y) * static_cast<float>(maxY) * cellHeight);
  for (std::size_t i = 0; i < list.size(); ++i) {
    glm::vec3 p = list[i]->localPosition();
    p.x = static_cast<float>(cells[i].x) * cellWidth + shift.x;
    // Rows grow downwards, hence the minus sign.
    p.y = -static_cast<float>(cells[i].y) * cellHeight + shift.y;
    list[i]->setLocalPosition(p);
  }
  onReposition.raise();
}

void UIGrid::Start() {
  reposition();
}

void UIGrid::OnEnable() {
  if (UISystem* ui = UISystem::current()) ui->join(UIPhase::Layout, *this);
}

void UIGrid::OnDisable() {
  if (UISystem* ui = UISystem::current()) ui->leave(*this);
}

void UIGrid::uiUpdate() {
  if (repositionNow) reposition();
}

REGISTER_COMPONENT(UIGrid, field("arrangement", &UIGrid::arrangement),
                   field("sorting", &UIGrid::sorting), field("pivot", &UIGrid::pivot),
                   field("maxPerLine", &UIGrid::maxPerLine), field("cellWidth", &UIGrid::cellWidth),
                   field("cellHeight", &UIGrid::cellHeight),
                   field("hideInactive", &UIGrid::hideInactive),
                   field("repositionNow", &UIGrid::repositionNow),
                   handler("Reposition", &UIGrid::reposition))

}  // namespace arbook::ui
