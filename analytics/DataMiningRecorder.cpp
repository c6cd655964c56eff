/*
 * Keeps running totals of openings and viewing time for one marker. InitiateDTM() loads the stored
 * totals, counts the opening and starts the stopwatch; RecordDTM() adds the elapsed time and
 * writes the totals back. Start() triggers the first, while quitting and destruction both trigger
 * the second, so it has to bear being called twice.
 */
#include "analytics/DataMiningRecorder.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {
namespace {

// Unscaled time keeps running when the game is paused or slowed, so such stretches count as
// viewing too.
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
  // Stored totals are read only while the count is zero. On a later call the fields already hold
  // them, and reading again would drop what was added since. With 4 stored openings, the first
  // call ends at 5.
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
    const double now = realSeconds();
    if (stopwatchRunning_) stopwatchElapsed_ += now - stopwatchStart_;
    // Whole seconds only. The stopwatch restarts: a record in the middle of a viewing (quitting,
    // then the scene's teardown) counts each stretch of the viewing once and loses none of it.
    timer += static_cast<float>(std::floor(stopwatchElapsed_));
    stopwatchElapsed_ = 0;
    stopwatchStart_ = now;
    stopwatchRunning_ = true;
  }
  // A viewing of less than a second with no earlier time stores nothing, not even its opening. The
  // values written replace the old ones, since the fields already include them.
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
