#pragma once
// The brain of a battle character steered by an input controller. Once a frame it reads the axes
// and buttons into a move vector and wishes and sends them to the body; when its touch reports the
// opponent, a hosting brain applies the combat rules: who blocks, who takes damage, how hard each
// is pushed back, and when a character is defeated. The RFC_ operations are the remote-call
// handlers through which commands and results reach both copies of a character in a LAN match.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "battle/AbstractBrain.h"

namespace eng {
class Transform;
}

namespace arbook {

class CharacterBrain : public AbstractBrain {
 public:
  static constexpr float kDoubleDamageSeconds = 0.4f;

  bool facingTargetOnAttack = true;
  bool canOnlyRoar = false;
  glm::vec3 move{0.0f};  // x: turn in -1..1, z: speed
  bool wishToAttack = false, wishToDefend = false, wishToRoar = false, wishToRun = false;
  bool lastWishToAttack = false, lastWishToDefend = false, lastWishToRoar = false;
  float healthThreshold = 3;
  eng::Event<glm::vec3, glm::vec3, float> onDamage;  // position, force, new health
  eng::Event<glm::vec3, glm::vec3> onHit;            // position, force of a block
  eng::Ref<AbstractBrain> petBody;
  float lastDamageTimeStamp = 0;
  bool hasTakenDamage = false;

  void StartBrain(CharacterBehaviour& behave, SharedParameters parameters) override;
  void EvaluateStates() override;
  void Winning() override;
  void OnTouchObject(const eng::Collision& collision, float angle) override;

  virtual void InitInput();
  virtual void GetInput();
  virtual void EnableAttackButton();
  virtual void SendCommandToBody();
  virtual glm::vec3 CalculatePushBackForce(const eng::ContactPoint& collisionContact,
                                           const Parameters& myParam, AbstractBrain& opponent);
  virtual float CalculateDamage(const Parameters& attacker, bool penalty);
  virtual void Hit(const eng::Collision& collision, float angleBetweenObjects);
  virtual void Block(glm::vec3 position, glm::vec3 force);
  virtual bool TakeDamage(glm::vec3 position, glm::vec3 force, float damage);
  virtual void Dying();

  // Remote-call handlers (also called on this device), under the ConstantKey::RFC_ ids.
  void RFC_OnMove(glm::vec3 moveInput);
  void RFC_OnGetButtons(bool attack, glm::vec3 direction, bool defend);
  void RFC_SyncPosition(glm::vec3 position, glm::quat rotation);
  void RFC_OnTakeDamage(glm::vec3 position, glm::vec3 force, float newHealth);
  void RFC_OnBlock(glm::vec3 position, glm::vec3 force);
  void RFC_OnAttack(bool attack, glm::vec3 direction);
  void RFC_OnDefend(bool defend);
  void RFC_OnWinning();
  void RFC_OnRoar(bool roar);

  // A stick vector (x right, z up on the stick) seen from the camera, as turn and speed for the
  // body relative to root's heading. cam null: the stick is taken in the world frame.
  glm::vec3 StickToWorldSpace(const eng::Transform& root, const eng::Transform* cam,
                              glm::vec3 stick) const;
  // The closest target of the sight, if any.
  eng::ObjectRef SeenTarget() const;

 protected:
  glm::vec3 attackDirectionNow() const;
  // The main camera's transform (null without one).
  const eng::Transform* mainCamera() const;
  void disableInput();
};

}  // namespace arbook
