/*
 * Narrows the image manager's change events down to one flag, tracked_, and passes its flips to
 * the match controller. Start looks up the two objects it needs and subscribes; each event then
 * runs through onTrackedImagesChanged into report, which compares it with the stored flag.
 * OnDestroy ends the subscription, because the callback holds a bare pointer to this component.
 */
#include "lan/MatchMarkerWatch.h"

#include "ar/ArPlacement.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

void MatchMarkerWatch::Start() {
  if (!controller)
    if (auto* found = eng::findObjectOfType<LANARController>(true)) controller = *found;
  m_TrackedImageManager = trackedImageManager(m_TrackedImageManager);
  if (eng::TrackedImageManager* manager = m_TrackedImageManager.get())
    subscription_ = manager->trackedImagesChanged.add(
        [this](const eng::TrackedImagesChangedArgs& changes) { onTrackedImagesChanged(changes); });
}

void MatchMarkerWatch::OnDestroy() {
  if (eng::TrackedImageManager* manager = m_TrackedImageManager.get())
    manager->trackedImagesChanged.remove(subscription_);
  subscription_ = 0;
}

void MatchMarkerWatch::onTrackedImagesChanged(const eng::TrackedImagesChangedArgs& changes) {
  for (const auto* list : {&changes.added, &changes.updated})
    for (const eng::TrackedImage& image : *list)
      if (image.referenceImageName == markerName)
        report(image.trackingState == eng::TrackingState::Tracking);
  // A removed image counts as lost whatever tracking state it last had.
  for (const eng::TrackedImage& image : changes.removed)
    if (image.referenceImageName == markerName) report(false);
}

void MatchMarkerWatch::report(bool tracked) {
  if (tracked == tracked_) return;
  // Stored before the controller is looked up, so markerTracked() stays right even when there is
  // no controller to tell.
  tracked_ = tracked;
  LANARController* match = controller.get();
  if (!match) return;
  if (tracked)
    match->OnTrackingFound();
  else
    match->OnTrackingLost();
}

REGISTER_COMPONENT(MatchMarkerWatch, field("markerName", &MatchMarkerWatch::markerName),
                   field("controller", &MatchMarkerWatch::controller),
                   field("m_TrackedImageManager", &MatchMarkerWatch::m_TrackedImageManager))

}  // namespace arbook
