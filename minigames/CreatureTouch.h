#pragma once
// The tap that wakes a creature: the first finger has just gone down, not over the UI, and the ray
// from the main camera through it hits a collider tagged "touchCollider".
namespace arbook {

inline constexpr const char* kTouchColliderTag = "touchCollider";

bool creatureTouchBegan();

}  // namespace arbook
