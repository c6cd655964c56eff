#pragma once
// Chooses which creature model the explore display shows. The hornet's model is the one the AR
// view shares, so it is never deactivated: it moves to the hidden layer instead.
#include <string>
#include <vector>

#include "explore/HotSpotSelector.h"
#include "explore/ZoomPitch.h"
#include "platform/engine/Component.h"

namespace arbook {

class InsectModelSelector : public eng::Component {
 public:
  static constexpr int kShownLayer = 31;
  static constexpr int kHiddenLayer = 29;

  std::vector<eng::ObjectRef> currentInsects;  // the model roots
  eng::Ref<ZoomPitch> zoomPitch;
  eng::Ref<HotSpotSelector> hotSpotSelector;

  void Awake() override;
  void Start() override;
  void OnSelected(std::string currentInsect);
  void OnRemove();
  void OnHideHotSpots();

 private:
  void findHotSpots();
};

}  // namespace arbook
