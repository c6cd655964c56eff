/*
 * Plays a character through a virtual stick and timestamped button commands. Start seeds the
 * generator and finds the brain; Update then keeps a held defence alive on each call and, once per
 * thinkSeconds, lets decide choose movement, defence or attack from the target the brain sees. The
 * stick keeps its value between decisions, and GetAxis hands it out.
 */
#include "battle/AIInputController.h"

#include "battle/AbstractCharacter.h"
#include "battle/CharacterBehaviour.h"
#include "battle/CharacterBrain.h"
#include "battle/OrbUtility.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

namespace arbook {

void AIInputController::Start() {
  random_.seed(static_cast<std::uint32_t>(seed));
  if (!brain) brain = eng::Ref<CharacterBrain>(getComponentInParent<CharacterBrain>(true));
}

float AIInputController::GetAxis(const std::string& axis) const {
  if (!enabled()) return 0;
  if (axis.find("Horizontal") != std::string::npos) return stick_.x;
  if (axis.find("Vertical") != std::string::npos) return stick_.y;
  return 0;
}

bool AIInputController::chance(float p) {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < p;
}

// A box of length 2 scaled by 1.5 gives 1.5; a body without a box counts as a point.
float AIInputController::halfLength(const eng::SceneObject& body) {
  const auto* box = body.getComponent<eng::BoxCollider>();
  if (!box) return 0;
  return box->size.z * 0.5f * body.transform().lossyScale().z;
}

// Drops the height and undoes the main camera's yaw, so the result is relative to the view;
// without a main camera it stays in world axes. The length check keeps normalize from dividing by
// zero.
glm::vec2 AIInputController::stickFor(glm::vec3 worldDirection) const {
  worldDirection.y = 0;
  if (glm::length(worldDirection) < 1e-6f) return glm::vec2(0.0f);
  glm::vec3 d = glm::normalize(worldDirection);
  if (eng::Camera* cam = eng::Camera::main())
    d = glm::inverse(OrbUtilities::OrbUtility::YawTowards(cam->transform().forward())) * d;
  return glm::vec2(d.x, d.z);
}

void AIInputController::Update() {
  if (!enabled()) return;
  const float now = eng::Time::time();
  // A held defence keeps its command alive, as a held button repeats.
  if (now < defendUntil_) {
    // Refreshing the newest entry avoids adding a command on every call; a new one is appended
    // only when something else came last.
    if (!history.empty() && history.back().buttonName == "Defend" && history.back().active)
      history.back().timestamp = now;
    else
      appendCommand("Defend", thinkSeconds, true);
  }
  if (now < nextDecision_) return;
  nextDecision_ = now + thinkSeconds;
  decide();
}

void AIInputController::decide() {
  CharacterBrain* mind = brain.get();
  if (!mind) return;
  const eng::ObjectRef target = mind->SeenTarget();
  const glm::vec3 me = mind->transform().position();
  if (!target) {
    // Look around for the opponent: a slow turn on the spot.
    stick_ = stickFor(mind->transform().right());
    stick_ *= 0.6f;
    return;
  }
  const glm::vec3 toTarget = target->transform().position() - me;
  // The gap between the two bodies along the line between them: it stops short of touching and
  // strikes across the gap, so that the lunge of the attack makes the contact.
  const float distance = glm::length(glm::vec3(toTarget.x, 0, toTarget.z)) -
                         halfLength(mind->sceneObject()) - halfLength(*target);
  // Stopping at half the attack range leaves it well within reach: with a range of 2 it walks
  // until the gap is 1.
  stick_ = distance > attackRange * 0.5f ? stickFor(toTarget) : glm::vec2(0.0f);

  const auto* opponent = target->getComponentInParent<AbstractCharacter>(true);
  const CharacterBehaviour* theirs = opponent ? opponent->body.get() : nullptr;
  const bool threatened =
      theirs && theirs->State().isAttacking && !theirs->State().isAttackingThreat;
  // Defence is tried first and from further away, below a gap of 3 for a range of 2. If its roll
  // fails, an attack may still follow in the same decision.
  if (threatened && distance < attackRange * 1.5f && chance(defendChance)) {
    defendUntil_ = eng::Time::time() + defendSeconds;
    appendCommand("Defend", thinkSeconds, true);
  } else if (distance <= attackRange && chance(attackChance)) {
    appendCommand("Attack", thinkSeconds, false);
  }
}

REGISTER_COMPONENT_DERIVED(AIInputController, AbstractInputController,
                           field("seed", &AIInputController::seed),
                           field("attackRange", &AIInputController::attackRange),
                           field("thinkSeconds", &AIInputController::thinkSeconds),
                           field("attackChance", &AIInputController::attackChance),
                           field("defendChance", &AIInputController::defendChance),
                           field("defendSeconds", &AIInputController::defendSeconds),
                           field("brain", &AIInputController::brain))

}  // namespace arbook
