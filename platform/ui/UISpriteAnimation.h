#pragma once
// Flip-book animation of a sprite: the frames are the atlas's sprites whose names start with
// `namePrefix`, in name order ("Wing01", "Wing02", ...), shown at `framesPerSecond`. The frame
// list is gathered when the animation starts and again when the atlas or the prefix changes, so
// switching a reference atlas keeps the animation running on the new pictures. A looping
// animation starts over after its last frame; a one-shot one stops on it. Time is real time
// unless `ignoreTimeScale` is off.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UISprite.h"

namespace arbook::ui {

class UISpriteAnimation : public eng::Component {
 public:
  int framesPerSecond = 30;
  std::string namePrefix;
  bool loop = true;
  bool snap = true;  // each frame makes the sprite pixel-perfect
  bool ignoreTimeScale = true;

  void Update() override;

  // Back to the first frame, shown at once, and playing.
  void resetToBeginning();
  void play() { playing_ = true; }
  void pause() { playing_ = false; }
  bool isPlaying() const { return playing_; }

  int frameIndex() const { return index_; }
  const std::vector<std::string>& frames();

 private:
  UISprite* target();
  void rebuildIfStale();
  void show(int index);
  void advance();

  eng::Ref<UISprite> sprite_;
  std::vector<std::string> frames_;
  const SpriteAtlas* framesFrom_ = nullptr;
  std::string framesPrefix_;
  double elapsed_ = 0;
  int index_ = 0;
  bool playing_ = true;
};

}  // namespace arbook::ui
