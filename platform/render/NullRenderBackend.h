#pragma once
// The backend every engine starts with: draws nothing. The screen reads back as a black frame of
// the screen's size as of the last frame, and each render texture as a clear picture of its size,
// so captures work headless and cost nothing.
#include <map>

#include "platform/render/RenderBackend.h"

namespace eng {

class NullRenderBackend : public RenderBackend {
 public:
  std::string name() const override { return "null"; }
  bool draws() const override { return false; }
  void drawFrame(const DrawList& frame) override;
  RgbImage readScreen(PixelArea area) override;
  RgbaImage readRenderTexture(int id) override;
  void releaseRenderTexture(int id) override { sizes_.erase(id); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::map<int, std::pair<int, int>> sizes_;
};

}  // namespace eng
