#pragma once
// Places the battle content on the page marker like the creature scenes' marker placement (at the
// marker's position, upright, its first child turned like the marker). Reporting the marker to the
// match controller is MatchMarkerWatch's work.
#include "ar/AugmentedImageTrackerAppearAt.h"

namespace arbook {

class AugmentedImageTrackerBattle : public AugmentedImageTrackerAppearAt {};

}  // namespace arbook
