// Small seams for pieces the AR components use that the engine does not offer yet: the on-screen
// joystick and the main texture of a material. Each has a plain default that works
// with what exists today, and tests (or the kits once they exist) replace it.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Ref.h"

namespace arbook::ar_seams {

// The x position of an on-screen joystick, -1..1. Default: the x of the first registered vector
// field named "position" among the joystick object's components; 0 when there is none.
std::function<float(eng::ObjectRef)>& joystickX();

// Materials by name and the texture (resource path) each one shows. Default: an in-memory table
// that a renderer reads when it draws.
void setMainTexture(const std::string& material, const std::string& texture);
std::string mainTexture(const std::string& material);

}  // namespace arbook::ar_seams
