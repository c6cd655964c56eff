/*
 * Looks up a tracking state's name; values outside the table give "none".
 */
#include "platform/ar/TrackedImage.h"

namespace eng {

const char* trackingStateName(TrackingState state) {
  for (const auto& [name, value] : EnumTraits<TrackingState>::entries)
    if (value == state) return name;
  return "none";
}

}  // namespace eng
