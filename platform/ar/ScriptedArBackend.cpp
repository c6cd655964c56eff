/*
 * Holds the latest observation of each image between polls: report records it, and poll turns the
 * records into one batch of changes.
 */
#include "platform/ar/ScriptedArBackend.h"

#include <algorithm>

namespace eng {

void ScriptedArBackend::report(const std::string& name, TrackingState state, glm::vec3 position,
                               glm::quat rotation) {
  // State none for an image that is not known is ignored.
  if (state == TrackingState::None) {
    auto it = known_.find(name);
    if (it == known_.end()) return;
    TrackedImage gone = it->second.image;
    gone.trackingState = TrackingState::None;
    pendingRemoved_.push_back(gone);
    known_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), name), order_.end());
    return;
  }
  // Must be tested before known_[name] below, which inserts the name.
  if (!known_.contains(name)) order_.push_back(name);
  Known& known = known_[name];
  // Only the image is replaced; announced survives, so an image already reported as added keeps
  // coming back as updated.
  known.image = {name, position, glm::normalize(rotation), state};
}

void ScriptedArBackend::stop() {
  running_ = false;
  known_.clear();
  order_.clear();
  pendingRemoved_.clear();
}

std::vector<ImageChanges> ScriptedArBackend::poll() {
  if (!running_) return {};
  ImageChanges changes;
  changes.removed = std::move(pendingRemoved_);
  pendingRemoved_.clear();
  for (const std::string& name : order_) {
    Known& known = known_[name];
    (known.announced ? changes.updated : changes.added).push_back(known.image);
    known.announced = true;
  }
  if (changes.added.empty() && changes.updated.empty() && changes.removed.empty()) return {};
  return {std::move(changes)};
}

}  // namespace eng
