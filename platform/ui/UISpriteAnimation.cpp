/*
 * Plays frames by writing their names into the sprite on the same object. Update() first refreshes
 * the name list if it is stale, then adds the frame's time and calls advance() once per frame time
 * that has passed; advance() picks the next index and show() applies it. The index survives a
 * rebuild, so playback carries on at the same place.
 */
#include "platform/ui/UISpriteAnimation.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook::ui {

UISprite* UISpriteAnimation::target() {
  if (!sprite_) sprite_ = getComponent<UISprite>();
  return sprite_.get();
}

void UISpriteAnimation::rebuildIfStale() {
  UISprite* sprite = target();
  const SpriteAtlas* atlas = sprite ? sprite->atlasData() : nullptr;
  // The resolved atlas and the prefix together identify the list; while both are unchanged no
  // names are gathered or sorted.
  if (atlas == framesFrom_ && namePrefix == framesPrefix_) return;
  framesFrom_ = atlas;
  framesPrefix_ = namePrefix;
  frames_.clear();
  if (atlas)
    for (const std::string& name : atlas->spriteNames())
      if (name.starts_with(namePrefix)) frames_.push_back(name);
  std::sort(frames_.begin(), frames_.end());
  // The new list may be shorter than the old one; an index past its end starts over.
  if (index_ >= static_cast<int>(frames_.size())) index_ = 0;
}

const std::vector<std::string>& UISpriteAnimation::frames() {
  rebuildIfStale();
  return frames_;
}

void UISpriteAnimation::show(int index) {
  index_ = index;
  UISprite* sprite = target();
  if (!sprite || index_ >= static_cast<int>(frames_.size())) return;
  sprite->spriteName = frames_[static_cast<size_t>(index_)];
  if (snap) sprite->makePixelPerfect();
}

void UISpriteAnimation::resetToBeginning() {
  rebuildIfStale();
  playing_ = true;
  elapsed_ = 0;
  show(0);
}

// A one-shot animation stops only when its last frame has been shown for a full frame time.
void UISpriteAnimation::advance() {
  const int last = static_cast<int>(frames_.size()) - 1;
  if (index_ < last) return show(index_ + 1);
  if (loop) return show(0);
  playing_ = false;
}

void UISpriteAnimation::Update() {
  rebuildIfStale();
  if (!playing_ || frames_.size() < 2 || framesPerSecond <= 0) return;
  const eng::TimeState& t = eng::engine().timeState();
  elapsed_ += ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime;
  const double frameTime = 1.0 / framesPerSecond;
  // A long frame shows the frame the animation has reached, not every frame on the way. The
  // tolerance keeps rounding from pushing a change one engine frame late.
  constexpr double kTolerance = 1e-9;
  // At 30 frames per second a 0.1 s engine frame advances three times. The remainder stays in
  // elapsed_ for the next update, and a one-shot that ends leaves the loop through playing_.
  while (playing_ && elapsed_ + kTolerance >= frameTime) {
    elapsed_ -= frameTime;
    advance();
  }
}

REGISTER_COMPONENT(UISpriteAnimation, field("framesPerSecond", &UISpriteAnimation::framesPerSecond),
                   field("namePrefix", &UISpriteAnimation::namePrefix),
                   field("loop", &UISpriteAnimation::loop), field("snap", &UISpriteAnimation::snap),
                   field("ignoreTimeScale", &UISpriteAnimation::ignoreTimeScale),
                   handler("resetToBeginning", &UISpriteAnimation::resetToBeginning),
                   handler("play", &UISpriteAnimation::play),
                   handler("pause", &UISpriteAnimation::pause))

}  // namespace arbook::ui
