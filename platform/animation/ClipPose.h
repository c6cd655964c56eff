#pragma once
// Keyframed local poses that a clip gives to children of the animated object: legs that step,
// wings that beat, antennae that sway. A clip lists its curves in its description:
//
//   "curves": [{"path": "Legs/Leg0", "rotation": [[0, 0, 20, 0], [0.5, 0, -20, 0], [1, 0, 20, 0]]},
//              {"path": "Body", "position": [[0, 0, 0, 0], [0.5, 0, 0.002, 0], [1, 0, 0, 0]]}]
//
// path: a child of the animated object by name, or a path of names joined by '/'. Each key is
// [normalised time 0..1, x, y, z]: local Euler degrees for "rotation", a local position for
// "position"; keys are sorted by time and the pose between two keys is interpolated (rotations
// along the shorter arc). Before the first key the first holds, after the last the last.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/engine/FieldCodec.h"

namespace eng {

class Transform;

struct PoseKey {
  float time = 0;  // normalised, 0..1
  glm::vec3 value{0.0f};
};

struct TransformCurve {
  std::string path;
  std::vector<PoseKey> position;  // empty: the position is left alone
  std::vector<PoseKey> rotation;  // Euler degrees; empty: the rotation is left alone

  // Throws FieldError for a malformed description.
  static TransformCurve fromJson(const Json& description);
  Json toJson() const;
  glm::vec3 positionAt(float time) const;
  glm::quat rotationAt(float time) const;
};

// Mixes the poses of the clips an animator plays in one update by their weights, then sets them
// on the children: a part that clips cover with less than full weight keeps the rest of its
// current pose.
class PoseMixer {
 public:
  // cycleTime: the clip's normalised time within its cycle (0..1).
  void add(const std::vector<TransformCurve>& curves, float cycleTime, float weight,
           Transform& animated);
  void apply();
  bool empty() const { return parts_.empty(); }

 private:
  struct Part {
    Transform* transform;
    glm::vec3 position{0.0f};
    float positionWeight = 0;
    glm::vec4 rotation{0.0f};  // weighted sum of quaternions on one hemisphere
    float rotationWeight = 0;
  };
  Part& partFor(Transform& t);
  std::vector<Part> parts_;
};

}  // namespace eng
