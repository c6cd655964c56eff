/*
 * Turns animator names into integer ids, so code that drives or watches an animator can pass and
 * compare ints in place of text. The ids share no state and nothing here checks them against an
 * animator: a state, transition or parameter renamed in the animator needs its string changed here
 * too, or the id stops matching.
 */
#pragma once
// The fixed ids of the animation states, transitions and parameters the character body drives and
// watches: the animation name hash of each text, computed once. "State" ids compare with the
// current state's full path, "Trans" ids with the current transition's name.
#include "platform/animation/Animator.h"

namespace arbook {

// Marking the members inline lets the header hold their definitions, one object per id however
// many files include it.
struct HashID {
  static inline const int StateGrounded = eng::Animator::stringToHash("Base Layer.Grounded");
  static inline const int StateDamage = eng::Animator::stringToHash("Base Layer.Damage");
  // The part before the dot is the layer. Attack and Defend are layers apart from Base Layer, so
  // compare these ids with the current state of their own layer.
  static inline const int StateAttackStart = eng::Animator::stringToHash("Attack.AttackStart");
  static inline const int StateAttackEnd = eng::Animator::stringToHash("Attack.AttackEnd");
  static inline const int StateAttackThreat = eng::Animator::stringToHash("Attack.AttackThreat");
  static inline const int StateBlock = eng::Animator::stringToHash("Base Layer.Block");
  static inline const int StateDefendStart = eng::Animator::stringToHash("Defend.DefendStart");
  static inline const int StateDefendEnd = eng::Animator::stringToHash("Defend.DefendEnd");
  static inline const int StateDefendWait = eng::Animator::stringToHash("Defend.DefendWait");
  static inline const int StateDeath = eng::Animator::stringToHash("Base Layer.Death");
  static inline const int StateWinning = eng::Animator::stringToHash("Base Layer.Winning");
  static inline const int StateBeginFly = eng::Animator::stringToHash("Base Layer.BeginFly");
  static inline const int StateEndFly = eng::Animator::stringToHash("Base Layer.EndFly");
  // Transition ids hash a bare name without a layer path, so do not compare them with a state's
  // full path.
  static inline const int TransStartDamage = eng::Animator::stringToHash("TStartDamage");
  static inline const int TransEndDamage = eng::Animator::stringToHash("TEndDamage");
  static inline const int TransStartBlock = eng::Animator::stringToHash("TStartBlock");
  static inline const int TransEndBlock = eng::Animator::stringToHash("TEndBlock");
  static inline const int TransDefend = eng::Animator::stringToHash("TDefend");
  static inline const int TransAttack = eng::Animator::stringToHash("TAttack");
  // Parameters belong to the animator as a whole, hence no layer prefix. The id is a plain int, so
  // the compiler does not notice a Float id handed to a bool setter.
  static inline const int FloatForward = eng::Animator::stringToHash("forward");
  static inline const int FloatTurn = eng::Animator::stringToHash("turn");
  static inline const int FloatRightFootStep = eng::Animator::stringToHash("RightFootCurve");
  static inline const int FloatLeftFootStep = eng::Animator::stringToHash("LeftFootCurve");
  static inline const int BoolDefend = eng::Animator::stringToHash("defend");
  static inline const int BoolAttack = eng::Animator::stringToHash("attack");
  static inline const int BoolDamage = eng::Animator::stringToHash("damage");
  static inline const int BoolBlock = eng::Animator::stringToHash("block");
};

}  // namespace arbook
