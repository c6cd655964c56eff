/*
 * Gathers stateless helpers for the battle: the stored character choice, character loading, angles
 * and surface points, particle scaling, and small time and layer tools. LoadCharacterFromResources
 * builds on LoadTemplateFromResources, which answers a missing template by showing a message and
 * loading the server menu, so a caller that gets null should simply stop.
 */
#include "battle/OrbUtility.h"

#include <cfenv>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "app/shared/ConstantKey.h"
#include "app/shared/WaitingRoutine.h"
#include "battle/Character.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/net/NetworkSystem.h"

namespace arbook::OrbUtilities {

// Reads back what SetCharacterParameterIntoPP wrote under the same key; no value means that
// nothing has been stored.
std::optional<Parameters> OrbUtility::GetCharacterParameterFromPP() {
  if (!eng::Settings::hasKey(ConstantKey::PP_CharacterName)) return std::nullopt;
  return Parameters::FromJsonDocument(eng::Settings::getString(ConstantKey::PP_CharacterName));
}

void OrbUtility::SetCharacterParameterIntoPP(const Parameters& character) {
  eng::Settings::setString(ConstantKey::PP_CharacterName, character.ToJsonText());
}

// Also false when no engine is running or it has no network system.
bool OrbUtility::IsHostingMatch() {
  const auto* session = eng::Engine::hasCurrent()
                            ? eng::Engine::current().system<eng::net::NetworkSystem>()
                            : nullptr;
  return session && session->isHost();
}

std::shared_ptr<const eng::Template> OrbUtility::LoadTemplateFromResources(
    const std::string& characterName) {
  const std::string name =
      characterName.empty() ? ConstantKey::K_DefaultCharacterName : characterName;
  const std::string path = std::string(ConstantKey::R_CharacterPath) + "/" + name;
  std::shared_ptr<const eng::Template> found;
  // The name must be a single path element. One that contains a slash or fails the path check is
  // not loaded and takes the same error route as a missing template.
  if (eng::ResourceStore::isSafeRelativePath(name) && name.find('/') == std::string::npos)
    found = eng::Resources::load<eng::Template>(path);
  if (found) return found;
  eng::Log::error("No character template at " + path);
  WaitingRoutine::ConnectionProblem(
      IsHostingMatch()
          ? "Error! Choosed character are not present, try to update or re-install the app!"
          : "Error! Opponent character are not present, try to update or re-install the app!",
      2);
  eng::engine().loadScene(ConstantKey::S_ServerMenu);
  return nullptr;
}

Character* OrbUtility::LoadCharacterFromResources(const std::string& characterName,
                                                  eng::Transform& father) {
  std::shared_ptr<const eng::Template> source = LoadTemplateFromResources(characterName);
  if (!source) return nullptr;
  eng::ObjectRef made = eng::engine().instantiate(*source, &father);
  if (!made) return nullptr;
  eng::Transform& t = made->transform();
  t.setLocalScale(glm::vec3(1.0f));
  t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t.setLocalPosition(glm::vec3(0.0f));
  // Null when the instantiated object itself carries no Character.
  return made->getComponent<Character>();
}

float OrbUtility::UnsignedAngle(glm::vec3 a, glm::vec3 b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-12f || lb < 1e-12f) return 0;
  // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN,
  // hence the clamp. Vectors of almost no length have no direction and gave 0 above.
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

// Measured from +z about the y axis: +z gives no turn, +x gives 90 degrees. A vertical direction
// has nothing left once y is dropped and yields the identity.
glm::quat OrbUtility::YawTowards(glm::vec3 direction) {
  direction.y = 0;
  if (glm::length(direction) < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0));
}

// Positive to the right: forward (0, 0, 1) makes right (1, 0, 0), so a target at (1, 0, 0) gives
// 90 and one at (-1, 0, 0) gives -90. A target straight behind has a dot product of 0 and gives
// +180.
float OrbUtility::Angle(glm::vec3 referenceForward, glm::vec3 target) {
  const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), referenceForward);
  const float sign = glm::dot(target, right) < 0 ? -1.0f : 1.0f;
  return UnsignedAngle(referenceForward, target) * sign;
}

// Round(2.5, 0) gives 2 and Round(3.5, 0) gives 4; negative digits round to tens or hundreds. The
// rounding mode belongs to the whole thread, so the previous one is put back before returning.
float OrbUtility::Round(float value, int decimalDigits) {
  const float scale = std::pow(10.0f, static_cast<float>(decimalDigits));
  const float scaled = value * scale;
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);  // exact halves go to the even integer
  const float rounded = std::nearbyint(scaled);
  std::fesetround(previous);
  return rounded / scale;
}

glm::vec3 OrbUtility::ClosestPointOnSurface(const eng::SphereCollider& collider, glm::vec3 to,
                                            float extraTolerance, bool isLossyScale) {
  const eng::Transform& t = collider.transform();
  const float scale = isLossyScale ? t.lossyScale().x : t.localScale().x;
  glm::vec3 direction = to - t.position();
  const float length = glm::length(direction);
  direction = length > 1e-12f ? direction / length : glm::vec3(0.0f);
  // The tolerance is scaled along with the radius: radius 0.5, tolerance 0.1 and scale 2 give a
  // point 1.2 from the position. If the given point is the position itself, there is no direction
  // and the position is returned.
  return t.position() + direction * ((collider.radius + extraTolerance) * scale);
}

namespace {
float signOf(float v) {
  return v < 0 ? -1.0f : 1.0f;
}
}  // namespace

// Works in the box's local space, so the transform takes care of rotation and scale. A point
// inside is pushed out along its largest coordinate: with half extents of 1, local (0.2, 0.6, 0.1)
// becomes (0.2, 1, 0.1).
glm::vec3 OrbUtility::ClosestPointOnSurface(const eng::BoxCollider& collider, glm::vec3 to) {
  const eng::Transform& t = collider.transform();
  const glm::vec3 half = collider.size * 0.5f;
  glm::vec3 p = glm::clamp(t.inverseTransformPoint(to) - collider.center, -half, half);
  const glm::vec3 a = glm::abs(p);
  if (a.x > a.y && a.x > a.z)
    p.x = signOf(p.x) * half.x;
  else if (a.x < a.y && a.y > a.z)
    p.y = signOf(p.y) * half.y;
  else if (a.x < a.z && a.y < a.z)
    p.z = signOf(p.z) * half.z;
  return t.transformPoint(p + collider.center);
}

// Multiplies the present size, so calls add up: a factor of 2 applied twice makes the particles
// four times as large.
void OrbUtility::ParticlesScale(eng::SceneObject& particleFather, float scaleFactor) {
  for (eng::ParticleSystem* p : particleFather.getComponentsInChildren<eng::ParticleSystem>(true))
    p->startSize *= scaleFactor;
}

void OrbUtility::ParticlesScale(eng::SceneObject& particleFather, const eng::Transform& rootScale,
                                glm::vec3 axisScale) {
  // The dot product picks out an axis: scale (2, 3, 4) with axis (0, 1, 0) gives 3. An axis of (1,
  // 1, 1) would sum them to 9.
  ParticlesScale(particleFather, glm::dot(rootScale.localScale(), axisScale));
}

// Checks the real clock once a frame, so the wait goes on while game time is paused and can run
// over by part of a frame.
eng::Routine OrbUtility::WaitForRealSeconds(float time) {
  const float start = eng::Time::realtimeSinceStartup();
  while (eng::Time::realtimeSinceStartup() - start < time) co_await eng::nextFrame();
}

std::string OrbUtility::GetTimestamp(std::chrono::system_clock::time_point value) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(value);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = value - std::chrono::system_clock::from_time_t(seconds);
  // Four digits follow the seconds, padded with zeros: 12345 microseconds become 123 and print as
  // "0123", which keeps the text at a fixed width.
  const long long tenThousandths =
      std::chrono::duration_cast<std::chrono::microseconds>(sinceSecond).count() / 100;
  std::ostringstream out;
  out << std::put_time(&local, "%Y%m%d%H%M%S") << std::setw(4) << std::setfill('0')
      << tenThousandths;
  return out.str();
}

// Calls itself for the children, so the layer reaches the whole hierarchy below the object.
void OrbUtility::SetLayerForAll(eng::SceneObject& obj, int layer) {
  obj.setLayer(layer);
  for (eng::Transform* child : obj.transform().children())
    SetLayerForAll(child->sceneObject(), layer);
}

}  // namespace arbook::OrbUtilities
