// The AR session object: while one is enabled in the scene, the session runs. Destroying it ends
// the session (every tracked image is forgotten); a new one can be made from an object template.
#pragma once

#include "platform/engine/Component.h"

namespace eng {

class ArSession : public Component {};

// Plane detection and face tracking: components that can be enabled and disabled. Our backends
// track images only, so enabling them asks for nothing more.
class PlaneManager : public Component {};
class FaceManager : public Component {};

}  // namespace eng
