#pragma once
// Smoothing helpers shared by animation, camera rigs and UI fillers.
#include <algorithm>

namespace eng {

// A critically damped spring towards the target that never overshoots it; velocity carries the
// spring's state from one call to the next.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  if (dt <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

}  // namespace eng
