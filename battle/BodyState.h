#pragma once
// What the character body is doing, recomputed from its animation every frame; the brains read it.
// isRunning and isHitting are kept for the record's shape and stay false.
namespace arbook {

struct BodyState {
  bool isMoving = false;
  bool isRunning = false;
  bool isAttacking = false;
  bool isAttackingThreat = false;
  bool isDefending = false;
  bool isBlocking = false;
  bool isDamaging = false;
  bool isHitting = false;
  bool isDying = false;
  bool isWinning = false;
  bool isRightFoot = false;
  bool isLeftFoot = false;

  void Reset() { *this = BodyState(); }
};

}  // namespace arbook
