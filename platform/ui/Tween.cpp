/*
 * Runs the tweens: a clock moves a factor between 0 and 1, sample shapes it by method and curve,
 * and the derived class applies the result through onUpdate. Enabling starts a run and joins the
 * UISystem's tween phase; uiUpdate then advances the factor by the time passed, and disabling
 * leaves the phase. A Once run ends in finish, which disables the tween before it notifies anyone.
 * The begin helpers of derived classes go through prepareRun, set their end values and then call
 * startPrepared.
 */
#include "platform/ui/Tween.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook::ui {

namespace {

// Shared by all tweens and set only while finish runs an on-finished list.
Tween* currentTween = nullptr;
constexpr float kPi = 3.14159265358979f;
// A run counts as finished this close to its end, and a delay as over this close to its end, so
// rounding in summed frame times cannot leave either a frame late.
constexpr float kEndTolerance = 1e-5f;
constexpr double kTimeTolerance = 1e-6;

// Four parabolas that meet at 1, with low points at 0, 0.75, 0.9375 and 0.984375. The shifts of t
// centre each on its own low point, and t = 1 gives exactly 0.015625 + 0.984375 = 1.
float bounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Each method maps 0 to 0 and 1 to 1, up to rounding, and differs only between: at t = 0.5, EaseIn
// gives about 0.29 and EaseOut about 0.71.
float shape(TweenMethod method, float t) {
  switch (method) {
    case TweenMethod::Linear:
      return t;
    case TweenMethod::EaseIn:
      return 1 - std::sin(0.5f * kPi * (1 - t));
    case TweenMethod::EaseOut:
      return std::sin(0.5f * kPi * t);
    case TweenMethod::EaseInOut:
      return t - std::sin(2 * kPi * t) / (2 * kPi);
    case TweenMethod::BounceIn:
      return 1 - bounceOut(1 - t);
    case TweenMethod::BounceOut:
      return bounceOut(t);
  }
  return t;
}

}  // namespace

Tween* Tween::current() {
  return currentTween;
}

// startTime_ and lastTime_ are readings of the clock chosen here, so change ignoreTimeScale
// between runs, not during one.
double Tween::now() const {
  const eng::TimeState& t = eng::engine().timeState();
  return ignoreTimeScale ? t.unscaledTime : t.time;
}

void Tween::start() {
  started_ = true;
  // A negative delay counts as none.
  startTime_ = now() + std::max(0.0f, delay);
  lastTime_ = startTime_;
}

// With a run under way only the direction changes; the factor and the start time stay, so the
// tween turns round without a new delay.
void Tween::play(bool forward) {
  forward_ = forward;
  if (!enabled())
    setEnabled(true);  // OnEnable starts the run
  else if (isActiveAndEnabled() && !started_)
    start();
}

void Tween::play(Direction d) {
  if (d == Direction::Toggle)
    toggle();
  else
    play(d == Direction::Forward);
}

void Tween::toggle() {
  // A factor of 0 means there is nothing to reverse, so it plays forward whatever the last
  // direction was. At 0.4 going forward it turns back.
  play(factor_ > 0 ? !forward_ : true);
}

void Tween::resetToBeginning() {
  started_ = false;
  factor_ = forward_ ? 0.0f : 1.0f;
  sample(factor_, false);
  // On an inactive tween started_ stays false, so the next OnEnable starts the run.
  if (isActiveAndEnabled()) start();
}

void Tween::setTweenFactor(float factor) {
  // std::clamp would let NaN through, as its comparisons with NaN are false.
  factor_ = std::isnan(factor) ? 0.0f : std::clamp(factor, 0.0f, 1.0f);
  sample(factor_, false);
}

bool Tween::isDelayed() const {
  return isPlaying() && started_ && now() < startTime_ - kTimeTolerance;
}

void Tween::sample(float factor, bool isFinished) {
  float t = std::clamp(factor, 0.0f, 1.0f);
  onUpdate(animationCurve.evaluate(shape(method, t)), isFinished);
}

void Tween::OnEnable() {
  if (!started_) start();
  if (UISystem* ui = UISystem::current()) ui->join(UIPhase::Tweens, *this);
}

void Tween::OnDisable() {
  started_ = false;
  if (UISystem* ui = UISystem::current()) ui->leave(*this);
}

void Tween::uiUpdate() {
  if (!started_) start();
  const double t = now();
  if (t < startTime_ - kTimeTolerance) return;
  // The first step counts only time after the delay: with a start at 10.5 and a frame at 10.6, 0.1
  // seconds pass. The inner max matters when a frame within the tolerance left lastTime_ just
  // before startTime_.
  const double elapsed = std::max(0.0, t - std::max(lastTime_, startTime_));
  lastTime_ = t;
  if (duration <= 0) {
    factor_ = forward_ ? 1.0f : 0.0f;
  } else {
    factor_ += static_cast<float>(elapsed / duration) * (forward_ ? 1.0f : -1.0f);
  }
  if (style == TweenStyle::Loop) {
    // Keeps the overshoot, so the loop holds its pace: 1.25 becomes 0.25, and -0.25 in reverse
    // becomes 0.75.
    if (factor_ > 1) factor_ -= std::floor(factor_);
    if (factor_ < 0) factor_ -= std::floor(factor_);
  } else if (style == TweenStyle::PingPong) {
    if (factor_ > 1) {
      // Reflects the overshoot at the end and turns round: 1.25 becomes 0.75, now moving down.
      factor_ = 1 - (factor_ - std::floor(factor_));
      forward_ = false;
    } else if (factor_ < 0) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      forward_ = true;
    }
  }
  bool reachedEnd = duration <= 0 || (forward_ && factor_ >= 1 - kEndTolerance) ||
                    (!forward_ && factor_ <= kEndTolerance);
  if (style == TweenStyle::Once && reachedEnd) {
    // Snaps to the exact end, since the tolerance also accepts a factor such as 0.999995.
    factor_ = forward_ ? 1.0f : 0.0f;
    sample(factor_, true);
    finish();
  } else {
    factor_ = std::clamp(factor_, 0.0f, 1.0f);
    sample(factor_, false);
  }
}

void Tween::finish() {
  // Must precede the callbacks: disabling clears started_, so play() in a callback begins a fresh
  // run. Disabling afterwards would stop that run.
  setEnabled(false);  // the run is over; a callback may start the next one
  // Saved and restored so that a tween finishing inside another's callback leaves current() right
  // for the outer one.
  Tween* previous = currentTween;
  currentTween = this;
  onFinished.execute();
  currentTween = previous;
  if (eng::SceneObject* receiver = eventReceiver.get())
    if (!callWhenFinished.empty()) receiver->sendMessage(callWhenFinished);
}

void Tween::prepareRun(float seconds) {
  // Disabled first, because startPrepared relies on the change to enabled to trigger OnEnable.
  // Callbacks and settings of an earlier run are dropped below, while tweenGroup and
  // ignoreTimeScale are kept.
  if (enabled()) setEnabled(false);
  started_ = false;
  duration = seconds;
  delay = 0;
  factor_ = 0;
  forward_ = true;
  style = TweenStyle::Once;
  method = TweenMethod::Linear;
  animationCurve = TweenCurve::linear();
  eventReceiver = eng::ObjectRef();
  callWhenFinished.clear();
  onFinished.clear();
}

void Tween::startPrepared() {
  // The end value is applied here without enabling the tween or calling finish, so the on-finished
  // list does not run.
  if (duration <= 0) {
    factor_ = 1;
    sample(1, true);
    return;
  }
  setEnabled(true);
}

REGISTER_COMPONENT(Tween, field("method", &Tween::method), field("style", &Tween::style),
                   field("animationCurve", &Tween::animationCurve),
                   field("ignoreTimeScale", &Tween::ignoreTimeScale), field("delay", &Tween::delay),
                   field("duration", &Tween::duration), field("tweenGroup", &Tween::tweenGroup),
                   field("onFinished", &Tween::onFinished),
                   field("eventReceiver", &Tween::eventReceiver),
                   field("callWhenFinished", &Tween::callWhenFinished),
                   handler("PlayForward", &Tween::playForward),
                   handler("PlayReverse", &Tween::playReverse), handler("Toggle", &Tween::toggle),
                   handler("ResetToBeginning", &Tween::resetToBeginning))

}  // namespace arbook::ui
