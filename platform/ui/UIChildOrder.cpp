/*
 * Collects a parent's children in hierarchy order, then sorts them as asked. The sorts are stable,
 * so children that compare equal keep their hierarchy order.
 */
#include "platform/ui/UIChildOrder.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"

namespace arbook::ui {

std::vector<eng::Transform*> childrenToLayOut(const eng::Transform& parent, bool hideInactive,
                                              Sorting sorting, const ChildComparer& custom) {
  std::vector<eng::Transform*> list;
  // Looks at the child's own active flag, so children under a hidden parent are still laid out.
  for (eng::Transform* child : parent.children())
    if (!hideInactive || child->sceneObject().activeSelf()) list.push_back(child);
  switch (sorting) {
    case Sorting::None:
      break;
    case Sorting::Alphabetic:
      std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) {
        return a->sceneObject().name() < b->sceneObject().name();
      });
      break;
    case Sorting::Horizontal:
      std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) {
        return a->localPosition().x < b->localPosition().x;
      });
      break;
    case Sorting::Vertical:
      std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) {
        // Larger y comes first: 30, 10, -20 runs from top to bottom.
        return a->localPosition().y > b->localPosition().y;
      });
      break;
    case Sorting::Custom:
      // Without a comparer the hierarchy order stays. A comparer must be a strict ordering, false
      // for equal children, as std::stable_sort requires.
      if (custom) std::stable_sort(list.begin(), list.end(), custom);
      break;
  }
  return list;
}

}  // namespace arbook::ui
