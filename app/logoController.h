#pragma once
// The studio logo: a circle fills over `speed` milliseconds (real time) once the logo runs, then
// the letters, the studio name and the fader play forward, each once. OnLoad() (bound in the
// scene, usually to the fader's end) opens the next scene.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UISprite.h"

namespace arbook {

class logoController : public eng::Component {
 public:
  std::string nextScene;
  float speed = 1000;  // fill time in milliseconds
  bool isRunning = false;
  eng::Ref<ui::UISprite> circle;
  eng::Ref<ui::Tween> D;
  eng::Ref<ui::Tween> m;
  eng::Ref<ui::Tween> cobaltFern;
  eng::Ref<ui::Tween> cobaltFernScale;
  eng::Ref<ui::Tween> fader;

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnLoad();
  void OnEnableDM();

 private:
  // A stopwatch over real time: runs between start and stop, keeps what it measured.
  struct Stopwatch {
    bool running = false;
    double startedAt = 0;
    double kept = 0;
    void start(double now);
    void stop(double now);
    double elapsedMilliseconds(double now) const;
  };
  void playLogo();

  Stopwatch stopwatch_;
  bool logoPlayed_ = false;
};

}  // namespace arbook
