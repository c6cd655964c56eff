#pragma once
// The routine both permission steps run: ask for the permission unless it is granted already,
// give the system dialog one second, store the answer and load the next scene, whatever it was
// (a dialog still open counts as not granted).
#include <functional>
#include <string>

#include "platform/engine/Routine.h"

namespace arbook {

inline constexpr float kPermissionAnswerSeconds = 1.0f;

eng::Routine askPermission(std::string permission, std::function<void(bool granted)> store,
                           std::string nextScene);

}  // namespace arbook
