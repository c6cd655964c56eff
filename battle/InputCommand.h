#pragma once
// One entry of an input controller's command history: which button made it, when, how long it
// lives, and whether it still counts.
#include <string>

namespace arbook {

struct InputCommand {
  std::string buttonName;
  float initialTimestamp = 0;
  float timestamp = 0;  // creation, or the last repeat of a held button
  float timeWindow = 0;
  bool active = true;
  bool isPression = false;

  bool windowOpenAt(float now) const { return timestamp + timeWindow >= now; }
  std::string ToString() const;
};

}  // namespace arbook
