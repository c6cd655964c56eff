#pragma once
// Base of the tweens (TweenAlpha, TweenPosition, TweenScale, TweenColor, TweenRotation): a value
// that moves from `from` to `to` over `duration` seconds after a `delay`, shaped by `method` and
// `animationCurve`.
//
// State. A tween has a factor (0 = `from`, 1 = `to`) and a direction (Forward or Reverse). It runs
// exactly while the component is enabled (and its object active):
//   - enabling it, or playForward() / playReverse() / toggle() (which enable it), starts a run:
//     it waits `delay` seconds, then moves the factor towards 1 (forward) or 0 (reverse) at
//     1 / `duration` per second;
//   - playing the other way while a run is under way turns it around at once, from where it is
//     (no new delay);
//   - a `Once` tween that reaches its end disables itself, then calls its on-finished list (with
//     current() pointing at it; one-shot entries are dropped) and sends `callWhenFinished` to
//     `eventReceiver` (when both are set): once per run;
//   - playing a finished tween again in the same direction waits out the delay and finishes again;
//   - resetToBeginning() puts the factor at the start of its direction (0 forward, 1 reverse) and
//     applies it; a run under way starts over, delay included;
//   - disabling it stops it where it is.
// `Loop` and `PingPong` tweens never finish. Time is real time unless `ignoreTimeScale` is off.
//
//   TweenScale* pop = Tween::firstBelow<TweenScale>(*spot, 5);  // the first group-5 scale tween
//   pop->setDelay(0), pop->setDuration(0.5f), pop->playForward();
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TweenCurve.h"
#include "platform/ui/UICallbackList.h"
#include "platform/ui/UISystem.h"

namespace arbook::ui {

enum class TweenStyle { Once, Loop, PingPong };
enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

class Tween : public eng::Component, public UIUpdatable {
 public:
  TweenMethod method = TweenMethod::Linear;
  TweenStyle style = TweenStyle::Once;
  TweenCurve animationCurve;
  bool ignoreTimeScale = true;
  float delay = 0;
  float duration = 1;
  int tweenGroup = 0;
  UICallbackList onFinished;
  eng::ObjectRef eventReceiver;
  std::string callWhenFinished;

  // Playing.
  void play(bool forward);
  void play(Direction direction);  // Toggle toggles
  void playForward() { play(true); }
  void playReverse() { play(false); }
  void toggle();
  void resetToBeginning();

  // State.
  Direction direction() const { return forward_ ? Direction::Forward : Direction::Reverse; }
  float tweenFactor() const { return factor_; }
  // Moves the factor (0..1) and applies it, without starting or stopping the tween.
  void setTweenFactor(float factor);
  bool isPlaying() const { return isActiveAndEnabled(); }
  // Still waiting out its delay.
  bool isDelayed() const;

  // Settings, as calls.
  int group() const { return tweenGroup; }
  void setDelay(float seconds) { delay = seconds; }
  void setDuration(float seconds) { duration = seconds; }
  void setGroup(int group) { tweenGroup = group; }
  CallbackId addOnFinished(std::function<void()> callback, bool oneShot = false) {
    return onFinished.add(std::move(callback), oneShot);
  }
  CallbackId setOnFinished(std::function<void()> callback) {
    return onFinished.set(std::move(callback));
  }

  // Applies a factor through method and curve (finished: the run has ended).
  void sample(float factor, bool isFinished);
  virtual void setStartToCurrentValue() = 0;
  virtual void setEndToCurrentValue() = 0;

  // The tween whose on-finished list is running, or null.
  static Tween* current();

  // Tweens of kind T on the object and every descendant (inactive ones included), in hierarchy
  // order; with a group, only those of that group.
  template <class T = Tween>
  static std::vector<T*> below(const eng::SceneObject& object, std::optional<int> group = {}) {
    std::vector<T*> all = object.getComponentsInChildren<T>(true);
    if (group) std::erase_if(all, [&](T* t) { return t->tweenGroup != *group; });
    return all;
  }
  template <class T = Tween>
  static T* firstBelow(const eng::SceneObject& object, std::optional<int> group = {}) {
    for (T* t : object.getComponentsInChildren<T>(true))
      if (!group || t->tweenGroup == *group) return t;
    return nullptr;
  }

  void OnEnable() override;
  void OnDisable() override;
  void uiUpdate() override;

 protected:
  // Applies the shaped factor (it may leave 0..1 for overshooting curves).
  virtual void onUpdate(float value, bool isFinished) = 0;
  // Makes a tween of kind T on the object (or reuses the first one) ready to run once from its
  // current value: used by the static begin() helpers of each kind.
  template <class T>
  static T& prepare(eng::SceneObject& object, float duration) {
    T* t = object.getComponent<T>();
    if (!t) t = &object.addComponent<T>();
    t->prepareRun(duration);
    return *t;
  }
  // Runs a prepared tween, or applies its end at once when the duration is 0 or less.
  void startPrepared();

 private:
  void prepareRun(float seconds);
  void start();
  double now() const;
  void finish();

  float factor_ = 0;
  bool forward_ = true;
  bool started_ = false;
  double startTime_ = 0;
  double lastTime_ = 0;
};

}  // namespace arbook::ui

ARBOOK_ENUM(arbook::ui::TweenStyle, {"Once", arbook::ui::TweenStyle::Once},
            {"Loop", arbook::ui::TweenStyle::Loop}, {"PingPong", arbook::ui::TweenStyle::PingPong})
ARBOOK_ENUM(arbook::ui::TweenMethod, {"Linear", arbook::ui::TweenMethod::Linear},
            {"EaseIn", arbook::ui::TweenMethod::EaseIn},
            {"EaseOut", arbook::ui::TweenMethod::EaseOut},
            {"EaseInOut", arbook::ui::TweenMethod::EaseInOut},
            {"BounceIn", arbook::ui::TweenMethod::BounceIn},
            {"BounceOut", arbook::ui::TweenMethod::BounceOut})
ARBOOK_ENUM(arbook::ui::Direction, {"Reverse", arbook::ui::Direction::Reverse},
            {"Toggle", arbook::ui::Direction::Toggle}, {"Forward", arbook::ui::Direction::Forward})
