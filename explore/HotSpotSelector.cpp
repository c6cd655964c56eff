/*
 * Pops up the selected creature's hot spots in turn and shrinks them again, using two coroutines
 * that share isStopped. Spots are picked by tag, the selection name plus "HotSpot", so "Hornet"
 * matches "HornetHotSpot". OnHideHotSpots raises the flag before starting its routine, and the
 * show routine checks it after each wait, so a sequence still running ends there.
 */
#include "explore/HotSpotSelector.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIToggle.h"

namespace arbook {

void HotSpotSelector::OnShowHotSpots() {
  startRoutine(showHotSpots());
}

void HotSpotSelector::OnHideHotSpots() {
  isStopped = true;
  startRoutine(hideHotSpots());
}

eng::Routine HotSpotSelector::showHotSpots() {
  isStopped = false;
  std::vector<eng::ObjectRef> spots = hotSpots;  // the list may change while we wait
  for (const eng::ObjectRef& spot : spots) {
    if (!spot) continue;
    ui::TweenScale* pop = ui::Tween::firstBelow<ui::TweenScale>(*spot);
    if (!pop || pop->group() != kPopGroup) continue;
    if (spot->tag() == ownTag()) {
      pop->setDelay(0), pop->setDuration(0.5f), pop->playForward();
      // Only a matching spot waits; the others shrink without holding up the sequence.
      co_await eng::waitSeconds(0.2);
      if (isStopped) co_return;
    } else {
      pop->setDelay(0), pop->setDuration(0.3f), pop->playReverse();
    }
  }
}

eng::Routine HotSpotSelector::hideHotSpots() {
  // Needs no copy of the list, since this loop finishes before the first wait.
  for (const eng::ObjectRef& spot : hotSpots) {
    if (!spot) continue;
    ui::Tween* shrink = ui::Tween::firstBelow<ui::Tween>(*spot);
    if (!shrink || shrink->group() != kPopGroup) continue;
    shrink->setDelay(0), shrink->setDuration(0.3f), shrink->playReverse();
  }
  co_await eng::waitSeconds(0.1);
  for (const eng::ObjectRef& holder : defaultToggle) {
    // The tag is built after the wait, so a creature selected during those 0.1 s decides which
    // toggle is switched on.
    if (!holder || holder->tag() != ownTag()) continue;
    if (auto* toggle = holder->getComponentInChildren<ui::UIToggle>(true)) toggle->setValue(true);
  }
  co_await eng::nextFrame();
}

REGISTER_COMPONENT(HotSpotSelector, field("hotSpots", &HotSpotSelector::hotSpots),
                   field("insectSelection", &HotSpotSelector::insectSelection),
                   field("defaultToggle", &HotSpotSelector::defaultToggle),
                   field("isStopped", &HotSpotSelector::isStopped),
                   handler("OnShowHotSpots", &HotSpotSelector::OnShowHotSpots),
                   handler("OnHideHotSpots", &HotSpotSelector::OnHideHotSpots),
                   handler("OnSetHotSpotName", &HotSpotSelector::OnSetHotSpotName))

}  // namespace arbook
