// Small seams for what the AR components read from other kits: the on-screen joystick's position
// (tests set it without driving the UI kit's fingers) and the main texture of a material (the
// engine has no materials yet). Each has a plain default that works with what exists today.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Ref.h"

namespace arbook::ar_seams {

// The x position of an on-screen joystick, -1..1. Default: the UI kit's joystick on that object;
// 0 when there is none.
std::function<float(eng::ObjectRef)>& joystickX();

// Materials by name and the texture (resource path) each one shows. Default: an in-memory table
// that a renderer reads when it draws.
void setMainTexture(const std::string& material, const std::string& texture);
std::string mainTexture(const std::string& material);

}  // namespace arbook::ar_seams
