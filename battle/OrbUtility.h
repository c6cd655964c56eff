#pragma once
// Static helpers of the battle: the chosen character in and out of the stored settings, character
// templates, a signed angle, half-to-even rounding, closest points on collider surfaces, particle
// scaling, a wait in real time, timestamps and layers.
#include <chrono>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>

#include "battle/Parameters.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace arbook {
class Character;
}

namespace arbook::OrbUtilities {

class OrbUtility {
 public:
  static std::optional<Parameters> GetCharacterParameterFromPP();
  static void SetCharacterParameterIntoPP(const Parameters& character);

  // The template at "Characters/" + name ("TRex" for an empty name). A missing one shows the
  // connection-problem message for 2 s, goes back to the battle's menu scene and gives nothing.
  static std::shared_ptr<const eng::Template> LoadTemplateFromResources(
      const std::string& characterName);
  // The same lookup; an instance under father (unit scale, no offset), or nothing.
  static Character* LoadCharacterFromResources(const std::string& characterName,
                                               eng::Transform& father);

  // Degrees in [-180, 180]: positive for a target to the right of the reference direction.
  static float Angle(glm::vec3 referenceForward, glm::vec3 target);
  static float UnsignedAngle(glm::vec3 a, glm::vec3 b);
  // The turn about world up that takes world forward onto a direction on the ground (identity
  // for a direction without a ground part).
  static glm::quat YawTowards(glm::vec3 direction);
  // Rounds to decimalDigits digits, exact halves to the even neighbour.
  static float Round(float value, int decimalDigits);

  static glm::vec3 ClosestPointOnSurface(const eng::SphereCollider& collider, glm::vec3 to,
                                         float extraTolerance, bool isLossyScale);
  static glm::vec3 ClosestPointOnSurface(const eng::SphereCollider& collider, glm::vec3 to,
                                         bool isLossyScale) {
    return ClosestPointOnSurface(collider, to, 0.0f, isLossyScale);
  }
  static glm::vec3 ClosestPointOnSurface(const eng::BoxCollider& collider, glm::vec3 to);

  // Start sizes of every particle system on the object and beneath it, inactive ones included.
  static void ParticlesScale(eng::SceneObject& particleFather, float scaleFactor);
  static void ParticlesScale(eng::SceneObject& particleFather, const eng::Transform& rootScale,
                             glm::vec3 axisScale);

  // Waits until that much real (unscaled) time has passed since its first step.
  static eng::Routine WaitForRealSeconds(float time);

  // "yyyyMMddHHmmssffff" (ffff: ten-thousandths of a second).
  static std::string GetTimestamp(std::chrono::system_clock::time_point value);
  static void SetLayerForAll(eng::SceneObject& obj, int layer);

  // Whether this device hosts the networked match (it picks the missing-template message).
  static bool IsHostingMatch();
};

}  // namespace arbook::OrbUtilities
