/*
 * Fills a circle over time, then plays the logo tweens once. Update drives the fill from a
 * stopwatch on real time, and OnLoad, reached as a registered handler, stops the stopwatch and
 * loads the next scene.
 */
#include "app/logoController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"

namespace arbook {

void logoController::Stopwatch::start(double now) {
  // Update calls this every frame while filling; returning early keeps the first start time.
  if (running) return;
  running = true;
  startedAt = now;
}

void logoController::Stopwatch::stop(double now) {
  if (!running) return;
  // Adds the finished span in seconds, so a later start continues from it.
  kept += now - startedAt;
  running = false;
}

double logoController::Stopwatch::elapsedMilliseconds(double now) const {
  // A running span counts up to now: 0.5 kept plus 1.5 running gives 2000.
  return 1000.0 * (kept + (running ? now - startedAt : 0.0));
}

void logoController::Awake() {
  stopwatch_ = Stopwatch{};
}

void logoController::Start() {
  isRunning = true;
}

void logoController::Update() {
  ui::UISprite* fill = circle.get();
  if (!fill) return;
  const double now = eng::Time::realtimeSinceStartup();
  // A circle that is already full skips the stopwatch and goes straight to playLogo.
  if (fill->fillAmount < 1.0f) {
    if (!isRunning) return;
    stopwatch_.start(now);
    // A fill time of zero or less fills at once (and never divides by zero).
    fill->fillAmount =
        speed > 0 ? static_cast<float>(stopwatch_.elapsedMilliseconds(now) / speed) : 1.0f;
    // With speed 2000, 500 ms gives 0.25 and returns here; at 2000 ms the logo plays in the same
    // frame.
    if (fill->fillAmount < 1.0f) return;
  }
  playLogo();
}

void logoController::playLogo() {
  // Once: playing a finished tween again would finish it again and load the next scene twice.
  if (logoPlayed_) return;
  logoPlayed_ = true;
  for (const eng::Ref<ui::Tween>& tween : {D, m, cobaltFern, cobaltFernScale, fader})
    if (ui::Tween* t = tween.get()) t->playForward();
}

void logoController::OnLoad() {
  stopwatch_.stop(eng::Time::realtimeSinceStartup());
  eng::engine().loadSceneAsync(nextScene);
}

void logoController::OnEnableDM() {
  isRunning = true;
}

REGISTER_COMPONENT(logoController, field("nextScene", &logoController::nextScene),
                   field("speed", &logoController::speed),
                   field("isRunning", &logoController::isRunning),
                   field("circle", &logoController::circle), field("D", &logoController::D),
                   field("m", &logoController::m), field("cobaltFern", &logoController::cobaltFern),
                   field("cobaltFernScale", &logoController::cobaltFernScale),
                   field("fader", &logoController::fader),
                   handler("OnLoad", &logoController::OnLoad),
                   handler("OnEnableDM", &logoController::OnEnableDM));

}  // namespace arbook
