#include "explore/GrowPointer.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {
namespace {

// Plays the tween towards one end unless it is already there or on its way: replaying a finished
// tween every frame would restart its delay.
void playTowards(ui::TweenScale& tween, bool forward) {
  bool sameWay = (tween.direction() == ui::Direction::Forward) == forward;
  bool atEnd = forward ? tween.tweenFactor() >= 1.0f : tween.tweenFactor() <= 0.0f;
  if (sameWay && (tween.isPlaying() || atEnd)) return;
  tween.play(forward);
}

}  // namespace

void GrowPointer::Awake() {
  if (!pointScale) pointScale = getComponent<ui::TweenScale>();
}

void GrowPointer::Update() {
  if (pointScale) playTowards(*pointScale, isGrowing);
  if (eng::SceneObject* halo = Halo.get())
    halo->setActive(isGrowing && transform().localScale().x > 0.95f);
}

REGISTER_COMPONENT(GrowPointer, field("isGrowing", &GrowPointer::isGrowing),
                   field("Halo", &GrowPointer::Halo), field("pointScale", &GrowPointer::pointScale))

}  // namespace arbook
