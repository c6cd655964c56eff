/*
 * Each handler passes a fixed clip name to AudioLogic::Play with the same fade-in, and the
 * registration at the end makes the three methods callable by their names as text.
 */
#include "audio/ButteflyFlatSounds.h"

#include "audio/AudioLogic.h"
#include "platform/engine/Registry.h"

namespace arbook {

void ButteflyFlatSounds::OnFlap() {
  AudioLogic::Play("Flap", kFadeIn, false);
}

void ButteflyFlatSounds::OnFlip() {
  AudioLogic::Play("Flip", kFadeIn, false);
}

void ButteflyFlatSounds::OnAction() {
  AudioLogic::Play("trexWinning", kFadeIn, false);
}

REGISTER_COMPONENT(ButteflyFlatSounds, handler("OnFlap", &ButteflyFlatSounds::OnFlap),
                   handler("OnFlip", &ButteflyFlatSounds::OnFlip),
                   handler("OnAction", &ButteflyFlatSounds::OnAction));

}  // namespace arbook
