#pragma once
// Marks the gesture components of a placed builder object, so they can be switched off together
// where the objects may only be looked at.
#include "platform/engine/Component.h"

namespace arbook {

class MovementItem : public eng::Component {};

}  // namespace arbook
