#pragma once
// Render textures for components: a picture a camera draws into (its `targetTexture`) and a UI
// texture shows (its `renderTexture`), both by id. 0 is "none": the screen for a camera.
//
//   int id = RenderTexture::create(Screen::width(), Screen::height(), 16);
//   camera.targetTexture = id;              // the camera now draws into it
//   uiTexture.renderTexture = id;           // and the widget shows what it drew
//   RenderTexture::release(id);             // a camera still pointing at it draws nothing
#include "platform/render/DrawList.h"
#include "platform/render/RgbImage.h"

namespace eng {

struct RenderTexture {
  // 0 (logged) without a render system or for a size or depth it cannot make.
  static int create(int width, int height, int depthBits,
                    RenderTextureFormat format = RenderTextureFormat::ARGB32);
  static bool release(int id);
  static bool exists(int id);
  // The size and format, or null for an id that is not (or no longer) a render texture.
  static const RenderTextureInfo* info(int id);
  // What was last drawn into it (RGBA, top row first); empty when unknown.
  static RgbaImage read(int id);
};

}  // namespace eng
