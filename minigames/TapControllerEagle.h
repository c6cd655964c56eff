#pragma once
// The eagle's touch reaction: the same as every creature's.
#include "minigames/TapController.h"

namespace arbook {

class TapControllerEagle : public TapController {};

}  // namespace arbook
