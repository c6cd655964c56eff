/*
 * Show and Hide just set state; the picture changes at the next LateUpdate, where guiPass rebuilds
 * the whole draw from the clock, the scaling and the fields. Start loads the texture and its size
 * beforehand. Where no ScreenScaling exists, each step falls back to plain screen pixels.
 */
#include "app/LoadingIndicator.h"

#include <glm/gtc/matrix_transform.hpp>

#include "app/ScreenScaling.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"

namespace arbook {

void LoadingIndicator::Start() {
  const ScreenScaling* scaling = ScreenScaling::current();
  const std::string folder = scaling ? scaling->resourceFolder() : "GUI/HD/";
  texture_ = eng::Resources::loadTexture(folder + loadingIndicatorTex);
  if (!texture_) {
    eng::Log::warning("LoadingIndicator: no picture " + folder + loadingIndicatorTex);
    return;
  }
  rect.z = static_cast<float>(texture_->width);
  rect.w = static_cast<float>(texture_->height);
}

void LoadingIndicator::Show() {
  // Keeps the offset of an earlier Show(pos).
  on = true;
}

void LoadingIndicator::Show(glm::vec2 pos) {
  offset = pos;
  on = true;
}

void LoadingIndicator::Hide() {
  on = false;
}

void LoadingIndicator::LateUpdate() {
  guiPass();
}

void LoadingIndicator::guiPass() {
  if (!on) {
    // Clearing the draw also drops its share of the texture.
    draw_.reset();
    return;
  }
  const ScreenScaling* scaling = ScreenScaling::current();
  const float scale = scaling ? scaling->scaleFactor() : 1.0f;
  const glm::vec2 screenCentre(eng::Screen::width() * 0.5f, eng::Screen::height() * 0.5f);
  const glm::vec2 pivot = scaling ? scaling->matrixCentre() : screenCentre;
  // The offset is scaled from base units to pixels: an offset of 10 at scale 2 moves the picture
  // 20 pixels.
  const glm::vec2 translation = pivot - screenCentre + offset * scale;
  // Taken from total time, not summed per frame, so the speed doesn't depend on the frame rate: at
  // 200 degrees per second, 1.5 seconds give 300.
  rotation = eng::Time::time() * speedFactor;
  Draw d;
  d.matrix = glm::translate(glm::mat4(1.0f), glm::vec3(translation, 0.0f));
  d.matrix = glm::rotate(d.matrix, glm::radians(rotation), glm::vec3(0.0f, 0.0f, 1.0f));
  // Without scaling, a 32 x 32 picture on an 800 x 480 screen starts at (384, 224).
  d.rect = scaling ? scaling->centredRect(rect.z, rect.w)
                   : glm::vec4(screenCentre.x - rect.z * 0.5f, screenCentre.y - rect.w * 0.5f,
                               rect.z, rect.w);
  // Null when Start found no picture.
  d.texture = texture_;
  draw_ = d;
}

REGISTER_COMPONENT(
    LoadingIndicator, field("on", &LoadingIndicator::on),
    field("rotation", &LoadingIndicator::rotation),
    field("speedFactor", &LoadingIndicator::speedFactor),
    field("loadingIndicatorTex", &LoadingIndicator::loadingIndicatorTex),
    field("rect", &LoadingIndicator::rect), field("offset", &LoadingIndicator::offset),
    handler("Show", static_cast<void (LoadingIndicator::*)()>(&LoadingIndicator::Show)),
    handler("Show", static_cast<void (LoadingIndicator::*)(glm::vec2)>(&LoadingIndicator::Show)),
    handler("Hide", &LoadingIndicator::Hide));

}  // namespace arbook
