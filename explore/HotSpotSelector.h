#pragma once
// The hot spots of the explore display: the current creature's spots pop up one every 0.2 s while
// the other creatures' spots shrink away; hiding shrinks them all and switches the creature's
// default label toggle back on.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace arbook {

class HotSpotSelector : public eng::Component {
 public:
  static constexpr int kPopGroup = 5;

  std::vector<eng::ObjectRef> hotSpots;
  std::string insectSelection;
  std::vector<eng::ObjectRef> defaultToggle;
  bool isStopped = false;

  void OnShowHotSpots();
  void OnHideHotSpots();
  void OnSetHotSpotName(std::string currentInsect) { insectSelection = std::move(currentInsect); }

 private:
  eng::Routine showHotSpots();
  eng::Routine hideHotSpots();
  std::string ownTag() const { return insectSelection + "HotSpot"; }
};

}  // namespace arbook
