#pragma once
// The row of hearts: one heart per year of the stored lifespan, started 0.4 s apart after a
// second, the last one filled to the stored months.
#include <vector>

#include "explore/HearthFiller.h"
#include "platform/engine/Component.h"

namespace arbook {

class HeartController : public eng::Component {
 public:
  int lifeSpan = 0;
  int months = 0;

  // Every heart below, ordered by object name.
  std::vector<HearthFiller*> hearts() const;

  void OnSetLifeSpan();
  void OnResetLifspan();

 private:
  eng::Routine startHearts();
  eng::RoutineHandle running_;
};

}  // namespace arbook
