#pragma once
// The craft's three lasers: hidden until fired, each shows for half a second.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class LaserActive : public eng::Component {
 public:
  static constexpr float kShotSeconds = 0.5f;

  std::vector<eng::ObjectRef> lasers;

  void PressedOne() { fire(0); }
  void PressedTwo() { fire(1); }
  void PressedThree() { fire(2); }

  void Awake() override;

 private:
  void fire(std::size_t laser);
  eng::Routine show(eng::ObjectRef laser);
  std::vector<eng::RoutineHandle> shows_;
};

}  // namespace arbook
