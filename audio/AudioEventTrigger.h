#pragma once
// Makes a scene object sound through the audio manager without code of its own: when it starts,
// when it is enabled, on contact enter or exit (stronger than hitPowerTriggerLimit) and when
// something enters or leaves its trigger volume. Each occasion has its own AudioEvent; only
// objects on the layers of reactionLayer count for contacts and triggers; after every sound the
// component rests waitBeforePlayAgain seconds before contacts and triggers may sound again.
// Disabling it makes it ignore contacts and triggers until a start or enable sound has rested.
//
// Hit power = |dot(normal of the first contact point, relative velocity)| x mass, the mass being
// the other side's rigid body on enter and this object's own on exit (0 without a body).
#include <cstdint>
#include <string>

#include "audio/AudioEnums.h"
#include "audio/AudioEvent.h"
#include "audio/AudioSet.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/physics/Collision.h"

namespace arbook {

class AudioEventTrigger : public eng::Component {
 public:
  std::uint32_t reactionLayer = 0;  // one bit per layer
  // Component-level copies, kept as authored; the sounds use their event's values.
  std::string clipName;
  AudioSet audioSetOverride;
  bool toggleAudioSetOverride = false;
  AudioEmitterOption emitSoundAt = AudioEmitterOption::HitPosition;  // start, enable, triggers
  float waitBeforePlayAgain = 0;
  bool onStart = false;
  AudioEvent startEvent;
  bool onEnable = false;
  AudioEvent enableEvent;
  bool onCollisionEnter = false;
  AudioEvent collisionEnterEvent;
  bool onCollisionExit = false;
  AudioEvent collisionExitEvent;
  bool onTriggerEnter = false;
  AudioEvent triggerEnterEvent;
  bool onTriggerExit = false;
  AudioEvent triggerExitEvent;
  float hitPowerTriggerLimit = 1;
  bool ableToPlay = true;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnCollisionExit(const eng::Collision& collision) override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  // Play one event: a trigger-style sound (placed by the component's emitSoundAt, `other` being
  // what to follow for FollowCollider), or a contact sound (placed by the event's emitSoundAt).
  void PlayOnTrigger(const AudioEvent& audioEvent, eng::Transform& other);
  void PlayOnCollision(const AudioEvent& audioEvent, const eng::Collision& collision);
  eng::Routine WaitBeforePlay(float t);

  bool Reacts(int layer) const;
  static float HitPower(const eng::Collision& collision, float mass);
};

}  // namespace arbook
