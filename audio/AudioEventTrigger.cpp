/*
 * Turns engine callbacks into calls to AudioLogic. Contact and trigger callbacks pass through the
 * same gates, the occasion's switch, ableToPlay and the layer mask, and contacts must also hit
 * hard enough; start and enable sounds check only their switch. PlayOnTrigger or PlayOnCollision
 * then picks the emitter and starts WaitBeforePlay, which closes the shared ableToPlay gate for
 * the rest period.
 */
#include "audio/AudioEventTrigger.h"

#include <cmath>

#include "audio/AudioLogic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace arbook {

namespace {

// Tests for an empty name and logs it; callers return at once, so an event without a name starts
// no rest period either.
bool nameMissing(const AudioEvent& audioEvent) {
  if (!audioEvent.clipName.empty()) return false;
  eng::Log::warning("AudioEventTrigger, clipName cannot be played because is null.");
  return true;
}

// Without a body the hit power becomes 0, which does not exceed a limit of 0 or more, so such
// contacts stay silent.
float massOf(const eng::Rigidbody* body) {
  return body ? body->mass : 0.0f;
}

}  // namespace

bool AudioEventTrigger::Reacts(int layer) const {
  // Brings the layer into 0 to 31, since shifting a 32-bit value by a negative or larger count is
  // undefined: 35 becomes 3 and -1 becomes 31. With reactionLayer 8, only bit 3 is set, so layer 3
  // reacts and layer 2 does not.
  const int bit = ((layer % 32) + 32) % 32;
  return (reactionLayer >> bit) & 1u;
}

float AudioEventTrigger::HitPower(const eng::Collision& collision, float mass) {
  if (collision.contacts.empty()) return 0;
  // The absolute value makes the result independent of which way the normal points. Normal (0, 1,
  // 0), velocity (3, -4, 0) and mass 2 give 8; the sliding part, 3, does not count.
  return std::fabs(glm::dot(collision.contacts.front().normal, collision.relativeVelocity)) * mass;
}

void AudioEventTrigger::Start() {
  if (onStart) PlayOnTrigger(startEvent, transform());
}

void AudioEventTrigger::OnEnable() {
  if (onEnable) PlayOnTrigger(enableEvent, transform());
}

void AudioEventTrigger::OnDisable() {
  // Closes the gate that the contact and trigger callbacks test; only the end of a WaitBeforePlay
  // routine opens it again in this class.
  ableToPlay = false;
}

void AudioEventTrigger::OnCollisionEnter(const eng::Collision& collision) {
  eng::SceneObject* other = collision.sceneObject.get();
  if (!onCollisionEnter || !ableToPlay || !other || !Reacts(other->layer())) return;
  // The comparison is strict, so a hit of exactly the limit makes no sound.
  if (HitPower(collision, massOf(collision.rigidbody.get())) > hitPowerTriggerLimit)
    PlayOnCollision(collisionEnterEvent, collision);
}

void AudioEventTrigger::OnCollisionExit(const eng::Collision& collision) {
  eng::SceneObject* other = collision.sceneObject.get();
  if (!onCollisionExit || !ableToPlay || !other || !Reacts(other->layer())) return;
  // The body is looked up from this object through its parents, so a collider on a child part can
  // use the mass of the whole.
  if (HitPower(collision, massOf(getComponentInParent<eng::Rigidbody>(true))) >
      hitPowerTriggerLimit)
    PlayOnCollision(collisionExitEvent, collision);
}

void AudioEventTrigger::OnTriggerEnter(eng::Collider& other) {
  if (onTriggerEnter && ableToPlay && Reacts(other.sceneObject().layer()))
    PlayOnTrigger(triggerEnterEvent, other.transform());
}

void AudioEventTrigger::OnTriggerExit(eng::Collider& other) {
  if (onTriggerExit && ableToPlay && Reacts(other.sceneObject().layer()))
    PlayOnTrigger(triggerExitEvent, other.transform());
}

void AudioEventTrigger::PlayOnTrigger(const AudioEvent& audioEvent, eng::Transform& other) {
  if (nameMissing(audioEvent)) return;
  const AudioSet* set = audioEvent.audioSet();
  const std::string& name = audioEvent.clipName;
  // The component's own emitSoundAt decides here, and the one inside the event is not read. There
  // is no contact point, so HitPosition uses this object's position. A null set leaves the clip
  // its own.
  switch (emitSoundAt) {
    case AudioEmitterOption::HitPosition:
      AudioLogic::Play(name, transform().position(), 0, false, set);
      break;
    case AudioEmitterOption::FollowThis:
      AudioLogic::Play(name, transform(), 0, false, set);
      break;
    case AudioEmitterOption::FollowCollider:
      AudioLogic::Play(name, other, 0, false, set);
      break;
    case AudioEmitterOption::None:
      AudioLogic::Play(name, 0, false, set);
      break;
  }
  startRoutine(WaitBeforePlay(waitBeforePlayAgain));
}

void AudioEventTrigger::PlayOnCollision(const AudioEvent& audioEvent,
                                        const eng::Collision& collision) {
  if (nameMissing(audioEvent)) return;
  const AudioSet* set = audioEvent.audioSet();
  const std::string& name = audioEvent.clipName;
  eng::SceneObject* other = collision.sceneObject.get();
  // Falls back to this object's position when the collision reports no contact points.
  const glm::vec3 hitPoint =
      collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  // A cap takes precedence over the event's emitSoundAt: the capped sound goes to the other
  // object, or to the hit point when that object is gone.
  if (audioEvent.maxCapped > 0) {
    if (other)
      AudioLogic::PlayCapped(audioEvent.maxCapped, name, other->transform(), 0, false, set);
    else
      AudioLogic::PlayCapped(audioEvent.maxCapped, name, hitPoint, 0, false, set);
  } else {
    switch (audioEvent.emitSoundAt) {
      case AudioEmitterOption::HitPosition:
        AudioLogic::Play(name, hitPoint, 0, false, set);
        break;
      case AudioEmitterOption::FollowThis:
        AudioLogic::Play(name, transform(), 0, false, set);
        break;
      case AudioEmitterOption::FollowCollider:
        // The collision callbacks have checked the other object, but this method is public and can
        // be called without one, so the hit point stands in.
        if (other)
          AudioLogic::Play(name, other->transform(), 0, false, set);
        else
          AudioLogic::Play(name, hitPoint, 0, false, set);
        break;
      case AudioEmitterOption::None:
        AudioLogic::Play(name, 0, false, set);
        break;
    }
  }
  startRoutine(WaitBeforePlay(waitBeforePlayAgain));
}

// Runs after each sound. With t = 2, a contact one second after a sound is ignored, while one
// after three seconds can sound again.
eng::Routine AudioEventTrigger::WaitBeforePlay(float t) {
  ableToPlay = false;
  co_await eng::waitSeconds(t);
  ableToPlay = true;
}

REGISTER_COMPONENT(AudioEventTrigger, field("reactionLayer", &AudioEventTrigger::reactionLayer),
                   field("clipName", &AudioEventTrigger::clipName),
                   field("audioSetOverride", &AudioEventTrigger::audioSetOverride),
                   field("toggleAudioSetOverride", &AudioEventTrigger::toggleAudioSetOverride),
                   field("emitSoundAt", &AudioEventTrigger::emitSoundAt),
                   field("waitBeforePlayAgain", &AudioEventTrigger::waitBeforePlayAgain),
                   field("onStart", &AudioEventTrigger::onStart),
                   field("startEvent", &AudioEventTrigger::startEvent),
                   field("onEnable", &AudioEventTrigger::onEnable),
                   field("enableEvent", &AudioEventTrigger::enableEvent),
                   field("onCollisionEnter", &AudioEventTrigger::onCollisionEnter),
                   field("collisionEnterEvent", &AudioEventTrigger::collisionEnterEvent),
                   field("onCollisionExit", &AudioEventTrigger::onCollisionExit),
                   field("collisionExitEvent", &AudioEventTrigger::collisionExitEvent),
                   field("onTriggerEnter", &AudioEventTrigger::onTriggerEnter),
                   field("triggerEnterEvent", &AudioEventTrigger::triggerEnterEvent),
                   field("onTriggerExit", &AudioEventTrigger::onTriggerExit),
                   field("triggerExitEvent", &AudioEventTrigger::triggerExitEvent),
                   field("hitPowerTriggerLimit", &AudioEventTrigger::hitPowerTriggerLimit),
                   field("ableToPlay", &AudioEventTrigger::ableToPlay));

}  // namespace arbook
