#pragma once
// A hand that something touches: while it stays in the trigger, the sound plays three times, after
// `pauseOne`, `pauseTwo` and `pauseThree` seconds; leaving the trigger stops the rest.
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class handController : public eng::Component {
 public:
  float pauseOne = 0;
  float pauseTwo = 0;
  float pauseThree = 0;
  eng::Ref<eng::AudioSource> currentAudio;

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  eng::Routine playThreeTimes();
  eng::RoutineHandle running_;
};

}  // namespace arbook
