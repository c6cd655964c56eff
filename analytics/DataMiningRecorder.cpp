#include "analytics/DataMiningRecorder.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {
namespace {

double realSeconds() {
  return eng::engine().timeState().unscaledTime;
}

}  // namespace

void DataMiningRecorder::Start() {
  InitiateDTM();
}

void DataMiningRecorder::OnDestroy() {
  RecordDTM();
}

void DataMiningRecorder::OnApplicationQuit() {
  RecordDTM();
}

void DataMiningRecorder::InitiateDTM() {
  hasStopwatch_ = true;
  stopwatchRunning_ = true;
  stopwatchStart_ = realSeconds();
  stopwatchElapsed_ = 0;
  if (counter == 0) {
    if (eng::Settings::hasKey(eventName + "timer"))
      timer = eng::Settings::getFloat(eventName + "timer");
    if (eng::Settings::hasKey(eventName + "counter"))
      counter = eng::Settings::getInt(eventName + "counter");
  }
  counter += 1;
}

void DataMiningRecorder::RecordDTM() {
  if (hasStopwatch_) {
    if (stopwatchRunning_) {
      stopwatchElapsed_ += realSeconds() - stopwatchStart_;
      stopwatchRunning_ = false;
    }
    // Whole seconds only; the stopwatch then starts from zero so that quitting (which records)
    // followed by the scene's destruction (which records again) counts the time once.
    timer += static_cast<float>(std::floor(stopwatchElapsed_));
    stopwatchElapsed_ = 0;
  }
  if (timer > 0) {
    eng::Settings::setFloat(eventName + "timer", timer);
    eng::Settings::setInt(eventName + "counter", counter);
  }
}

REGISTER_COMPONENT(DataMiningRecorder, field("eventName", &DataMiningRecorder::eventName),
                   field("timer", &DataMiningRecorder::timer),
                   field("counter", &DataMiningRecorder::counter),
                   handler("InitiateDTM", &DataMiningRecorder::InitiateDTM),
                   handler("RecordDTM", &DataMiningRecorder::RecordDTM));

}  // namespace arbook
