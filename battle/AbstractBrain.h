#pragma once
// Base of the battle brains: what a brain has (input, senses, body, record) and the operations a
// character and the match call on it. A brain is idle until the character's birth starts it.
// Brains are networked: in a LAN match the character's commands and combat results reach both
// copies of it as remote calls to its brain; on one device they run in the offline room.
#include "battle/AbstractInputController.h"
#include "battle/Parameters.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/net/NetworkedBehaviour.h"
#include "platform/physics/Collision.h"

namespace arbook {

class CharacterBehaviour;
class SightSense;
class TouchSense;

class AbstractBrain : public eng::net::NetworkedBehaviour {
 public:
  eng::Ref<AbstractInputController> input;
  eng::Ref<SightSense> sight;
  eng::Ref<TouchSense> touch;
  eng::Ref<CharacterBehaviour> body;
  SharedParameters param;
  bool hosting = false;  // only a hosting brain applies the combat rules

  virtual void EvaluateStates() = 0;
  virtual void Winning() = 0;
  virtual void StartBrain(CharacterBehaviour& behave, SharedParameters parameters);
  virtual void StopBrain();
  virtual void EnableSight(bool enable);
  virtual void EnableTouch(bool enable);
  virtual void OnSightObject(eng::ObjectRef /*inSightObject*/, float /*distance*/,
                             float /*angle*/) {}
  virtual void OnLostObject(eng::ObjectRef /*lostObject*/) {}
  virtual void OnTouchObject(const eng::Collision& /*collision*/, float /*angle*/) {}
  virtual void OnTouchObjectStay(const eng::Collision& /*collision*/, float /*angle*/) {}
  virtual void OnTouchObjectExit(const eng::Collision& /*collision*/, float /*angle*/) {}

  CharacterBehaviour* Body() const;
  // The record of the character; a neutral one before the brain starts.
  Parameters& Param();

  void OnDestroy() override;

 private:
  eng::SubscriptionId sightSeen_ = 0, sightLost_ = 0;
  eng::SubscriptionId touchEnter_ = 0, touchStay_ = 0, touchExit_ = 0;
  Parameters neutral_;
};

}  // namespace arbook
