/*
 * Plays the "TapAttack" sound whenever the "OnAttack" handler is called; it keeps no state.
 */
#include "minigames/TapAttack.h"

#include "audio/AudioLogic.h"
#include "platform/engine/Registry.h"

namespace arbook {

void TapAttack::OnAttack() {
  AudioLogic::Play("TapAttack", 0.3f, false);
}

REGISTER_COMPONENT(TapAttack, handler("OnAttack", &TapAttack::OnAttack))

}  // namespace arbook
