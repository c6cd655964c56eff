/*
 * Polls the waiting state in LateUpdate and copies it to the panel and label, writing when
 * something differs.
 */
#include "app/WaitingPanel.h"

#include "platform/engine/Registry.h"

namespace arbook {

void WaitingPanel::LateUpdate() {
  WaitingRoutine* shown = overlay.get();
  if (!shown) return;
  const bool waiting = WaitingRoutine::isWaiting();
  if (eng::SceneObject* panel = shown->panelWaitingGO.get())
    if (panel->activeSelf() != waiting) panel->setActive(waiting);
  if (ui::UILabel* label = pointsLabel.get()) {
    // A counter of 3 gives "..."; when nothing is waiting the text is emptied.
    const std::string dots(static_cast<std::size_t>(waiting ? shown->points : 0), '.');
    if (label->text != dots) label->setText(dots);
  }
}

REGISTER_COMPONENT(WaitingPanel, field("overlay", &WaitingPanel::overlay),
                   field("pointsLabel", &WaitingPanel::pointsLabel));

}  // namespace arbook
