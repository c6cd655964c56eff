/*
 * Turns controller input into body commands and resolves contacts between two fighters.
 * EvaluateStates fills the move vector and the wishes, and SendCommandToBody passes them to the
 * body through the RFC_ handlers. Combat takes a second path: OnTouchObject leads to Hit, which
 * picks Block or TakeDamage, and their handlers raise the events and drive the body. Both paths
 * read the body's state first, so what the animation is doing decides which input and which
 * contacts count. StartBrain has to come before either, because it sets the defeat threshold and
 * finds the controller.
 */
#include "battle/CharacterBrain.h"

#include <sstream>

#include "app/shared/ConstantKey.h"
#include "battle/AbstractCharacter.h"
#include "battle/CharacterBehaviour.h"
#include "battle/InputController.h"
#include "battle/OrbUtility.h"
#include "battle/SightSense.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace arbook {

using OrbUtilities::OrbUtility;

namespace {
std::string vecText(glm::vec3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}
}  // namespace

void CharacterBrain::StartBrain(CharacterBehaviour& behave, SharedParameters parameters) {
  AbstractBrain::StartBrain(behave, std::move(parameters));
  // The base call comes first because parameters has been moved into it; from here on the values
  // are read through Param(). A character that can die falls at 0 health, one that cannot gives up
  // at 3.
  healthThreshold = Param().canDie ? 0.0f : 3.0f;
  InitInput();
}

void CharacterBrain::InitInput() {
  // A controller that is already assigned is kept; the scene is searched only when there is none.
  if (!input)
    input = eng::Ref<AbstractInputController>(eng::engine().findObjectOfType<InputController>());
  if (AbstractInputController* controls = input.get()) {
    controls->SetButton("Attack", static_cast<bool>(SeenTarget()), false);
    controls->SetActiveButton("Pet", static_cast<bool>(petBody));
  }
}

// Without a sight the result is an empty reference, which callers treat the same as seeing nobody.
eng::ObjectRef CharacterBrain::SeenTarget() const {
  const SightSense* s = sight.get();
  return s ? s->closestTarget : eng::ObjectRef();
}

const eng::Transform* CharacterBrain::mainCamera() const {
  eng::Camera* cam = eng::Camera::main();
  return cam ? &cam->transform() : nullptr;
}

// Example with heading +z and no camera: a stick of (0.5, 0, 0) is 90 degrees off, so turn is 90 /
// 180 = 0.5 and speed is 0.25. Right is positive, left negative.
glm::vec3 CharacterBrain::StickToWorldSpace(const eng::Transform& root, const eng::Transform* cam,
                                            glm::vec3 stick) const {
  // A centred stick has no direction to measure an angle from, and with wishToRun set it would
  // still come out with speed 1.
  if (stick == glm::vec3(0.0f)) return stick;
  // Squared length, so half a stick gives a quarter of the speed; a full diagonal (1, 0, 1) gives
  // 2 before the running bonus.
  const float speed = glm::dot(stick, stick) + (wishToRun ? 1.0f : 0.0f);
  glm::vec3 turned = stick;
  if (cam) {
    turned = OrbUtility::YawTowards(cam->forward()) * stick;
  }
  const glm::vec3 heading = root.forward();
  float turn = OrbUtility::UnsignedAngle(heading, turned) / 180.0f;
  // The angle is unsigned, so the vertical part of the cross product supplies the side. It is 0
  // for a target exactly behind, which therefore becomes -1, a left turn.
  if (glm::cross(turned, heading).y >= 0) turn = -turn;
  return glm::vec3(turn, stick.y, speed);
}

void CharacterBrain::EvaluateStates() {
  CharacterBehaviour* b = body.get();
  if (!b) return;
  const BodyState& s = b->State();
  // A winner, or a character that is really dying, gets no further commands, not even a move.
  if (s.isWinning || (s.isDying && Param().canDie)) return;
  // Dying switches the controller off, but this branch reads no controller, so the flight goes on
  // regardless. The wishes are not refreshed here; only move is.
  if (s.isDying) {
    // Defeated without dying: run away from the other character for the rest of the match.
    const std::vector<CharacterBrain*> players = eng::engine().findObjectsOfType<CharacterBrain>();
    if (players.size() < 2) return;
    CharacterBrain* other = nullptr;
    for (CharacterBrain* candidate : players)
      if (candidate != this) other = candidate;
    if (!other) return;
    glm::vec3 away = transform().position() - other->transform().position();
    away.y = 0;
    // Two characters on the same spot leave a zero vector, which StickToWorldSpace returns as it
    // is, so the character stands still instead of moving by NaN.
    if (glm::length(away) > 1e-6f) away = glm::normalize(away);
    // The flight direction is a world direction already: no camera turn applies to it.
    move = StickToWorldSpace(transform(), nullptr, away);
    eng::Log::info("Run away " + vecText(move));
  } else {
    GetInput();
  }
  SendCommandToBody();
}

void CharacterBrain::GetInput() {
  AbstractInputController* controls = input.get();
  if (!controls) return;
  move = StickToWorldSpace(
      transform(), mainCamera(),
      glm::vec3(controls->GetAxis("Horizontal"), 0.0f, controls->GetAxis("Vertical")));
  // Runs before the buttons are read, so the attack button is set from the body's present state
  // first.
  EnableAttackButton();
  const bool a = controls->GetButton("Attack");
  // A character that can only roar uses the attack button as a second roar button, and
  // wishToAttack is left alone.
  if (!canOnlyRoar) {
    wishToAttack = a;
    wishToRoar = controls->GetButton("Roar");
  } else {
    wishToRoar = a || controls->GetButton("Roar");
  }
  wishToDefend = controls->GetButton("Defend");
  if (AbstractBrain* pet = petBody.get(); pet && controls->GetButton("Pet")) pet->Winning();
}

void CharacterBrain::EnableAttackButton() {
  AbstractInputController* controls = input.get();
  CharacterBehaviour* b = body.get();
  if (!controls || !b) return;
  const BodyState& s = b->State();
  // Attacking needs a body that is not already attacking, blocking, taking damage or defending. A
  // target in sight is needed too, except for a character that can only roar.
  const bool free = !s.isAttacking && !s.isBlocking && !s.isDamaging && !s.isDefending;
  controls->SetButton("Attack", free && (canOnlyRoar || SeenTarget()), false);
}

// The vector to the target is not normalized, so its length is the distance, while the fallback is
// the plain heading. Callers should rely on the direction only.
glm::vec3 CharacterBrain::attackDirectionNow() const {
  if (eng::ObjectRef target = SeenTarget(); facingTargetOnAttack && target)
    return target->transform().position() - transform().position();
  return transform().forward();
}

// The move goes out on every call, the buttons only when a wish differs from the one last sent.
// Holding attack therefore gives one call with true and releasing it one with false. Attack and
// defend travel together, so a change in either resends both.
void CharacterBrain::SendCommandToBody() {
  RFC_OnMove(move);
  if (wishToAttack != lastWishToAttack || wishToDefend != lastWishToDefend) {
    RFC_OnGetButtons(wishToAttack, attackDirectionNow(), wishToDefend);
    lastWishToAttack = wishToAttack;
    lastWishToDefend = wishToDefend;
  }
  if (wishToRoar != lastWishToRoar) {
    lastWishToRoar = wishToRoar;
    RFC_OnRoar(wishToRoar);
  }
}

// ---- Combat

void CharacterBrain::OnTouchObject(const eng::Collision& collision, float angle) {
  Hit(collision, angle);
}

// Outcome by who is in the threatening part of an attack: both, and both block; one, and the other
// blocks if defending or else takes damage; neither, and nothing happens.
void CharacterBrain::Hit(const eng::Collision& collision, float /*angleBetweenObjects*/) {
  // Combat is decided on the hosting side alone, so that one contact does not get two verdicts.
  if (!hosting) return;
  auto* opponent = collision.sceneObject
                       ? collision.sceneObject->getComponentInParent<AbstractCharacter>(true)
                       : nullptr;
  if (!opponent) {
    eng::Log::info(std::string("We hit something that is not suppose to be a opponent...") +
                   (collision.sceneObject ? collision.sceneObject->name() : std::string()));
    return;
  }
  auto* rival = dynamic_cast<CharacterBrain*>(opponent->brain.get());
  CharacterBehaviour* mine = body.get();
  CharacterBehaviour* theirs = opponent->body.get();
  // Covers contact with the character's own parts and brains of another kind, and makes sure there
  // is a first contact to read below.
  if (!rival || rival == this || !mine || !theirs || collision.contacts.empty()) return;
  const BodyState& me = mine->State();
  const BodyState& them = theirs->State();
  if (me.isDying || them.isDying) return;
  // While either side is still reacting to an earlier contact, new ones are dropped, so a single
  // swing that keeps touching does not count again and again.
  if (me.isDamaging || me.isBlocking || them.isDamaging || them.isBlocking) return;

  const eng::ContactPoint& p = collision.contacts.front();
  // Both forces are worked out before any command goes out. Each points from the other character
  // towards the contact, so each side is pushed away from its rival.
  const glm::vec3 fSelf = CalculatePushBackForce(p, Param(), *rival);
  const glm::vec3 fOpp = CalculatePushBackForce(p, rival->Param(), *this);
  if (me.isAttackingThreat && them.isAttackingThreat) {
    Block(p.point, fSelf);
    rival->Block(p.point, fOpp);
  } else if (me.isAttackingThreat) {
    // In this branch the other side is not threatening, so isAttacking on it means the wind-up or
    // the recovery of its own attack, which costs the penalty.
    if (them.isDefending)
      rival->Block(p.point, fOpp);
    else
      rival->TakeDamage(p.point, fOpp, CalculateDamage(Param(), them.isAttacking));
  } else if (them.isAttackingThreat) {
    if (me.isDefending)
      Block(p.point, fSelf);
    else
      TakeDamage(p.point, fSelf, CalculateDamage(rival->Param(), me.isAttacking));
  }
}

// The opponent's strength works against this side's weight and its weight against this side's
// strength. An opponent with strength 8 and weight 6 pushes a character with weight 4 and strength
// 5 by 8 / 4 + 6 / 5 = 3.2.
glm::vec3 CharacterBrain::CalculatePushBackForce(const eng::ContactPoint& collisionContact,
                                                 const Parameters& myParam,
                                                 AbstractBrain& opponent) {
  const Parameters& other = opponent.Param();
  glm::vec3 direction = collisionContact.point - opponent.transform().position();
  if (glm::length(direction) > 1e-6f) direction = glm::normalize(direction);
  // Attributes at 0 would divide by zero; the smallest step of the scale stands in for them.
  const float myWeight = std::max(myParam.weight, 0.1f);
  const float myStrength = std::max(myParam.strength, 0.1f);
  return direction * (other.strength / myWeight + other.weight / myStrength);
}

// With strength, weight and speed all 5 the sum is 4 + 3 + 1.5 = 8.5, so the damage is 0.85. The
// penalty multiplies the rounded value, giving 0.935.
float CharacterBrain::CalculateDamage(const Parameters& attacker, bool penalty) {
  float damage = OrbUtility::Round(
      (attacker.strength * 0.8f + attacker.weight * 0.6f + attacker.speed * 0.3f) / 10.0f, 2);
  if (penalty) {
    eng::Log::info("Hit by opponent during a pre or post Attack!");
    damage *= 1.1f;
  }
  return damage;
}

void CharacterBrain::Block(glm::vec3 position, glm::vec3 force) {
  RFC_OnBlock(position, force);
}

bool CharacterBrain::TakeDamage(glm::vec3 position, glm::vec3 force, float damage) {
  const float now = eng::Time::time();
  // hasTakenDamage is needed because the time stamp starts at 0: without it a first hit within 0.4
  // s of the clock's start would be refused. Refused hits do not renew the window: after a hit at
  // 10.0 one at 10.3 is dropped and one at 10.45 counts.
  if (hasTakenDamage && now - lastDamageTimeStamp < kDoubleDamageSeconds) {
    eng::Log::info("TakeDamage Double damage in less then 0.4s!Avoid!");
    return false;
  }
  hasTakenDamage = true;
  lastDamageTimeStamp = now;
  // Sends the resulting health rather than the loss, so every copy that handles the call ends on
  // the same value.
  RFC_OnTakeDamage(position, force, Param().health - damage);
  return true;
}

// The message goes to the object of the enclosing character if there is one, otherwise to the
// brain's own object.
void CharacterBrain::Dying() {
  if (auto* character = getComponentInParent<AbstractCharacter>(true))
    character->sceneObject().sendMessage("Death", true);
  else
    sceneObject().sendMessage("Death", true);
  disableInput();
}

void CharacterBrain::disableInput() {
  if (AbstractInputController* controls = input.get()) controls->setEnabled(false);
}

// Sight is switched off only here; the handler, which may also arrive by remote call, stops the
// input and plays the win.
void CharacterBrain::Winning() {
  EnableSight(false);
  RFC_OnWinning();
}

// ---- Remote-call handlers

void CharacterBrain::RFC_OnMove(glm::vec3 moveInput) {
  move = moveInput;
  if (CharacterBehaviour* b = body.get()) b->Move(moveInput);
}

void CharacterBrain::RFC_OnGetButtons(bool attack, glm::vec3 direction, bool defend) {
  if (CharacterBehaviour* b = body.get()) {
    b->Attack(attack, direction);
    b->Defend(defend);
  }
}

void CharacterBrain::RFC_SyncPosition(glm::vec3 position, glm::quat rotation) {
  // Moves the rigid body, not the transform; without one in the parents the call does nothing.
  if (auto* rb = getComponentInParent<eng::Rigidbody>(true)) {
    rb->setPosition(position);
    rb->setRotation(rotation);
  }
}

void CharacterBrain::RFC_OnTakeDamage(glm::vec3 position, glm::vec3 force, float newHealth) {
  // Listeners run before the health is stored, so they must use the value passed to them;
  // Param().health still holds the old one.
  onDamage.raise(position, force, newHealth);
  Param().health = newHealth;
  std::ostringstream line;
  line << "TimeStamp: " << eng::Time::time() << " RFCTakeDamage: " << sceneObject().name()
       << " NewHealth: " << newHealth;
  eng::Log::info(line.str());
  // The defeat replaces the damage reaction. With a threshold of 3, health going from 3.5 to 2.65
  // ends in Dying and the body gets no push.
  if (Param().health <= healthThreshold)
    Dying();
  else if (CharacterBehaviour* b = body.get())
    b->Damage(force);
}

void CharacterBrain::RFC_OnBlock(glm::vec3 position, glm::vec3 force) {
  onHit.raise(position, force);
  if (CharacterBehaviour* b = body.get()) b->Block(force);
}

// Carries the attack without the defence and also stores the wish, which RFC_OnGetButtons does not
// do.
void CharacterBrain::RFC_OnAttack(bool attack, glm::vec3 direction) {
  wishToAttack = attack;
  eng::Log::info("RFC_OnAttack called " + sceneObject().name() + " " + (attack ? "True" : "False"));
  if (CharacterBehaviour* b = body.get()) b->Attack(attack, direction);
}

void CharacterBrain::RFC_OnDefend(bool defend) {
  wishToDefend = defend;
  eng::Log::info("RFC_OnDefend called " + sceneObject().name());
  if (CharacterBehaviour* b = body.get()) b->Defend(defend);
}

void CharacterBrain::RFC_OnWinning() {
  disableInput();
  if (CharacterBehaviour* b = body.get()) b->Winning();
}

void CharacterBrain::RFC_OnRoar(bool roar) {
  wishToRoar = roar;
  if (CharacterBehaviour* b = body.get()) b->Roar();
}

// Remote calls: commands come from the character's owner, combat results from the host (which
// alone resolves combat); the win is announced by either device.
using eng::RemoteSender;
// healthThreshold is listed as a field, but StartBrain overwrites whatever value was loaded for
// it.
REGISTER_COMPONENT_DERIVED(CharacterBrain, AbstractBrain,
                           field("facingTargetOnAttack", &CharacterBrain::facingTargetOnAttack),
                           field("canOnlyRoar", &CharacterBrain::canOnlyRoar),
                           field("move", &CharacterBrain::move),
                           field("wishToAttack", &CharacterBrain::wishToAttack),
                           field("wishToDefend", &CharacterBrain::wishToDefend),
                           field("wishToRoar", &CharacterBrain::wishToRoar),
                           field("healthThreshold", &CharacterBrain::healthThreshold),
                           field("petBody", &CharacterBrain::petBody),
                           field("lastDamageTimeStamp", &CharacterBrain::lastDamageTimeStamp),
                           handler("Winning", &CharacterBrain::Winning),
                           handler("RFC_OnMove", &CharacterBrain::RFC_OnMove),
                           handler("RFC_OnGetButtons", &CharacterBrain::RFC_OnGetButtons),
                           handler("RFC_SyncPosition", &CharacterBrain::RFC_SyncPosition),
                           handler("RFC_OnTakeDamage", &CharacterBrain::RFC_OnTakeDamage),
                           handler("RFC_OnBlock", &CharacterBrain::RFC_OnBlock),
                           handler("RFC_OnAttack", &CharacterBrain::RFC_OnAttack),
                           handler("RFC_OnDefend", &CharacterBrain::RFC_OnDefend),
                           handler("RFC_OnWinning", &CharacterBrain::RFC_OnWinning),
                           handler("RFC_OnRoar", &CharacterBrain::RFC_OnRoar),
                           remoteCall(ConstantKey::RFC_OnMove, "RFC_OnMove",
                                      &CharacterBrain::RFC_OnMove, RemoteSender::Owner),
                           remoteCall(ConstantKey::RFC_OnGetButtons, "RFC_OnGetButtons",
                                      &CharacterBrain::RFC_OnGetButtons, RemoteSender::Owner),
                           remoteCall(ConstantKey::RFC_OnSyncPosition, "RFC_SyncPosition",
                                      &CharacterBrain::RFC_SyncPosition, RemoteSender::Owner),
                           remoteCall(ConstantKey::RFC_OnTakeDamage, "RFC_OnTakeDamage",
                                      &CharacterBrain::RFC_OnTakeDamage, RemoteSender::Host),
                           remoteCall(ConstantKey::RFC_OnBlock, "RFC_OnBlock",
                                      &CharacterBrain::RFC_OnBlock, RemoteSender::Host),
                           remoteCall(ConstantKey::RFC_OnAttack, "RFC_OnAttack",
                                      &CharacterBrain::RFC_OnAttack, RemoteSender::Owner),
                           remoteCall(ConstantKey::RFC_OnDefend, "RFC_OnDefend",
                                      &CharacterBrain::RFC_OnDefend, RemoteSender::Owner),
                           remoteCall(ConstantKey::RFC_OnWinning, "RFC_OnWinning",
                                      &CharacterBrain::RFC_OnWinning),
                           remoteCall(ConstantKey::RFC_OnRoar, "RFC_OnRoar",
                                      &CharacterBrain::RFC_OnRoar, RemoteSender::Owner))

}  // namespace arbook
