#pragma once
// The drone game's clock and panels: a game runs for `timeLimit` seconds shown as whole seconds
// left; when the time is up the targets go, the craft is sent home, and once it has landed the
// number of targets hit is shown and the game is reset. Free flight has no clock and no targets.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace arbook {

class timeController : public eng::Component {
 public:
  eng::Ref<ui::UILabel> timeLabel;
  bool isStarted = false;
  float timeLimit = 60;
  bool isGame = false;
  eng::ObjectRef drone;
  eng::Ref<ui::Tween> playButton;
  eng::Ref<ui::Tween> resetButton;
  eng::Ref<ui::Tween> homeButton;
  eng::Ref<ui::Tween> freeFlightButton;
  eng::Ref<ui::Tween> controls;
  eng::Ref<ui::Tween> record;
  eng::Ref<ui::UILabel> recordLabel;
  eng::ObjectRef target;
  eng::ObjectRef onBoardCamera;
  eng::ObjectRef mapCamera;
  eng::ObjectRef shotButton;
  eng::ObjectRef cameraButton;
  eng::Ref<ui::UISprite> droneIcon;

  void StartGame();
  void StopGame();
  void ShowRecord();
  void ResetGame();
  void setGame();
  void setFreeFlight();
  void OnClose();
  // Milliseconds of the game played so far, by the stopwatch.
  long long elapsedMilliseconds() const;

  void Awake() override;
  void Update() override;

 private:
  void showCameras(bool shown);
  void startStopwatch();
  void stopStopwatch();
  double stopwatchStart_ = 0;
  double stopwatchBanked_ = 0;  // seconds run before the last stop
  bool stopwatchRunning_ = false;
};

}  // namespace arbook
