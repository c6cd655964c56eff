// What the AR session reports about a reference image it tracks.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/FieldCodec.h"

namespace eng {

// How well an image is tracked: none (0), limited (1), tracking (2).
enum class TrackingState { None = 0, Limited = 1, Tracking = 2 };

// A tracked image in world space. The image lies in its local x-z plane (x along the picture's
// width, z up the picture) and +y points out of the page, so content with identity rotation
// stands upright on it.
struct TrackedImage {
  std::string referenceImageName;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  TrackingState trackingState = TrackingState::None;
};

// The tracked-images-changed event: images seen for the first time, images still tracked (or
// only limited), images no longer tracked.
struct TrackedImagesChangedArgs {
  std::vector<TrackedImage> added, updated, removed;
};

const char* trackingStateName(TrackingState state);

}  // namespace eng

ARBOOK_ENUM(eng::TrackingState, {"none", eng::TrackingState::None},
            {"limited", eng::TrackingState::Limited}, {"tracking", eng::TrackingState::Tracking})
