#pragma once
// Counts, for the page marker of the current creature scene, how often the scene was opened and
// for how long it was viewed, and keeps the totals in the stored settings under the marker name
// followed by "counter" and "timer" until the next start uploads them.
#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class DataMiningRecorder : public eng::Component {
 public:
  // Scene data: the marker name of this scene.
  std::string eventName;

  float timer = 0;  // whole seconds viewed since the last accepted upload
  int counter = 0;  // openings since the last accepted upload

  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  void InitiateDTM();
  void RecordDTM();

 private:
  // The stopwatch runs on the engine's real (unscaled) time.
  bool stopwatchRunning_ = false;
  bool hasStopwatch_ = false;
  double stopwatchStart_ = 0;
  double stopwatchElapsed_ = 0;
};

}  // namespace arbook
