#pragma once
// The pose a solver starts from each frame. Solvers write bone rotations (and the pelvis
// position) on top of the animated pose; before solving again they put back what they found the
// frame before, unless something else (an animation) has written the bone since, so corrections
// never pile up from frame to frame.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/Ref.h"

namespace arbook::ik {

class IKBonePose {
 public:
  // Remembers the bones' local poses as they are now (before solving).
  void capture(const std::vector<eng::ObjectRef>& bones);
  // After solving: remembers what the solver left, to tell later writes apart.
  void markSolved();
  // Puts back the captured poses of bones nobody else has moved since markSolved().
  void restore();
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    eng::ObjectRef bone;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 solvedPosition{0.0f};
    glm::quat solvedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  std::vector<Entry> entries_;
};

// The shortest rotation taking direction `from` onto `to` (identity for degenerate input).
glm::quat rotationBetween(glm::vec3 from, glm::vec3 to);

}  // namespace arbook::ik
