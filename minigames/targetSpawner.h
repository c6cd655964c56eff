#pragma once
// Puts the game's targets on the ground: each new one at a random place within [min, max] on x and
// z, below the marker; the count of targets made in a game (the first one not counted) is the
// game's "record". Places come from a seed the system gives, unless a script sets one.
#include <random>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace arbook {

inline constexpr const char* kRecordKey = "record";

class targetSpawner : public eng::Component {
 public:
  eng::ObjectRef marker;
  eng::TemplateRef target;
  float min = -10;
  float max = 10;
  int targetCount = -1;

  void CreateTarget();
  // Restarts the placing from a known seed, so a scripted game meets the same targets every run.
  void Seed(int seed);

 private:
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace arbook
