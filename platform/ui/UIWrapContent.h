#pragma once
// A wrap-around carousel: put on the content of a scroll view holding a few entries; as the view
// scrolls, an entry that leaves one end by more than half the row's length moves to the other
// end, so the row never runs out. Entries sit `itemSize` apart along the scroll view's axis.
//
// onInitializeItem(item, wrapIndex, realIndex) is raised for every entry when the carousel starts
// and each time an entry moves to the other end: wrapIndex is the entry's place among the
// children (it stays with the entry), realIndex its place in the endless row (negative to the left
// or above the start). With minIndex < maxIndex the row ends there instead of wrapping forever.
// With cullContent, entries outside the window are deactivated.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace arbook::ui {

class UIScrollView;
class UIPanel;

class UIWrapContent : public eng::Component {
 public:
  int itemSize = 100;
  bool cullContent = true;
  int minIndex = 0;
  int maxIndex = 0;
  eng::Event<eng::ObjectRef, int, int> onInitializeItem;

  // Places the entries from the start in child order and initialises each.
  void sortAndReset();
  // Moves entries that left the row to its other end (called as the view scrolls).
  void wrapContent();
  const std::vector<eng::Transform*>& items() const { return children_; }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  bool horizontal() const;
  int realIndexOf(const eng::Transform& child) const;
  bool inRange(int realIndex) const;

  std::vector<eng::Transform*> children_;
  eng::Ref<UIPanel> panel_;
  eng::SubscriptionId clipMove_ = 0;
};

}  // namespace arbook::ui
