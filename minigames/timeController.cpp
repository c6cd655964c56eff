/*
 * Runs a timed round from named handlers and a per-frame countdown. A stopwatch that can pause and
 * resume holds the elapsed time: StartGame runs it, Update turns it into the label, StopGame banks
 * it and ResetGame clears it. setGame and setFreeFlight switch the views and isGame, which later
 * decides whether ShowRecord opens the record panel.
 */
#include "minigames/timeController.h"

#include <cmath>
#include <string>

#include "minigames/droneEnabler.h"
#include "minigames/targetSpawner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"

namespace arbook {
namespace {

void reverse(const eng::Ref<ui::Tween>& tween) {
  if (tween) tween->playReverse();
}
// Like reverse() above, skips an unset reference, so a scene can leave a button or camera
// unassigned.
void setShown(const eng::ObjectRef& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

void timeController::Awake() {
  // A stored 2 gives the sprite name "droneIcon_2".
  if (droneIcon)
    droneIcon->spriteName = "droneIcon_" + std::to_string(eng::Settings::getInt(kDroneKey));
}

void timeController::startStopwatch() {
  // A second start while running must not move the start time, or the seconds since the first
  // start would be lost.
  if (stopwatchRunning_) return;
  stopwatchStart_ = eng::Time::timeAsDouble();
  stopwatchRunning_ = true;
}

void timeController::stopStopwatch() {
  if (!stopwatchRunning_) return;
  // Adds this stretch to the earlier ones: 10 s, a stop, then 5 s more leaves 15 banked.
  stopwatchBanked_ += eng::Time::timeAsDouble() - stopwatchStart_;
  stopwatchRunning_ = false;
}

long long timeController::elapsedMilliseconds() const {
  double seconds = stopwatchBanked_;
  if (stopwatchRunning_) seconds += eng::Time::timeAsDouble() - stopwatchStart_;
  // The small addition keeps a rounding error such as 1999.9999999 from being floored to 1999
  // instead of 2000.
  return static_cast<long long>(std::floor(seconds * 1000 + 1e-6));
}

void timeController::StartGame() {
  reverse(record);
  isStarted = true;
  // Time banked by an earlier StopGame still counts unless ResetGame ran in between.
  startStopwatch();
}

// The label counts whole seconds down; at 0 the game stops.
void timeController::Update() {
  if (!isStarted) return;
  // Whole seconds on both sides: with a limit of 60, 1999 ms gives 60 - 1 = 59 and 60000 ms gives
  // 0. A fraction in timeLimit is cut off.
  long long left = static_cast<long long>(timeLimit) - elapsedMilliseconds() / 1000;
  if (timeLabel) timeLabel->setText(std::to_string(left));
  if (left <= 0) StopGame();
}

void timeController::StopGame() {
  isStarted = false;
  stopStopwatch();
  if (eng::ObjectRef shown = eng::findWithTag("target")) eng::destroy(shown);
  if (drone) drone->sendMessage("BackToBase");
  reverse(controls);
}

void timeController::ShowRecord() {
  StopGame();
  // Has to be read before ResetGame below, which deletes this key.
  if (recordLabel) recordLabel->setText(std::to_string(eng::Settings::getInt(kRecordKey)));
  if (isGame && record) record->playForward();
  ResetGame();
  showCameras(false);
}

void timeController::ResetGame() {
  isStarted = false;
  stopwatchBanked_ = 0;
  // Cleared directly: stopStopwatch() here would bank the running stretch again, after the total
  // was zeroed.
  stopwatchRunning_ = false;
  for (const auto* tween : {&playButton, &resetButton, &homeButton, &freeFlightButton})
    reverse(*tween);
  eng::Settings::deleteKey(kRecordKey);
  // The spawner is looked up on this component's own object, so it must sit there for its count to
  // restart.
  if (auto* spawner = getComponent<targetSpawner>()) spawner->targetCount = -1;
}

void timeController::setGame() {
  isGame = true;
  showCameras(true);
  setShown(shotButton, true);
  setShown(cameraButton, false);
  if (timeLabel) timeLabel->setEnabled(true);
}

void timeController::setFreeFlight() {
  isGame = false;
  showCameras(false);
  setShown(shotButton, false);
  setShown(cameraButton, true);
  if (timeLabel) timeLabel->setEnabled(false);
}

void timeController::OnClose() {
  StopGame();
  ResetGame();
  showCameras(false);
}

void timeController::showCameras(bool shown) {
  setShown(onBoardCamera, shown);
  setShown(mapCamera, shown);
}

REGISTER_COMPONENT(
    timeController, field("timeLabel", &timeController::timeLabel),
    field("isStarted", &timeController::isStarted), field("timeLimit", &timeController::timeLimit),
    field("isGame", &timeController::isGame), field("drone", &timeController::drone),
    field("playButton", &timeController::playButton),
    field("resetButton", &timeController::resetButton),
    field("homeButton", &timeController::homeButton),
    field("freeFlightButton", &timeController::freeFlightButton),
    field("controls", &timeController::controls), field("record", &timeController::record),
    field("recordLabel", &timeController::recordLabel), field("target", &timeController::target),
    field("onBoardCamera", &timeController::onBoardCamera),
    field("mapCamera", &timeController::mapCamera),
    field("shotButton", &timeController::shotButton),
    field("cameraButton", &timeController::cameraButton),
    field("droneIcon", &timeController::droneIcon),
    handler("StartGame", &timeController::StartGame),
    handler("StopGame", &timeController::StopGame),
    handler("ShowRecord", &timeController::ShowRecord),
    handler("ResetGame", &timeController::ResetGame), handler("setGame", &timeController::setGame),
    handler("setFreeFlight", &timeController::setFreeFlight),
    handler("OnClose", &timeController::OnClose))

}  // namespace arbook
