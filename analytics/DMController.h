#pragma once
// Uploads the viewing totals kept by DataMiningRecorder: at start-up, one signed GET per marker of
// `imageTargets` whose totals qualify, then loads the next scene. A marker's totals are deleted
// only after the server accepted its request. The statistics address, `appName`, the marker list
// and the secret key come from the app configuration ("statistics.url", "statistics.appName",
// "statistics.markers", "statistics.secretKey", and "statistics.timeoutSeconds" for each
// request); without an address or a secret nothing is sent and the totals stay.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace arbook {

class DMController : public eng::Component {
 public:
  std::vector<std::string> imageTargets;
  std::string addScoreURL;
  std::string appName;
  std::string osSystem;
  std::string ipNumber;
  std::string userDeviceModel;
  std::string date;
  std::string countryName;
  std::string mainSceneToLoad;

  void Awake() override;
  void Start() override;

  static std::string Md5Sum(const std::string& text);
  eng::Routine StartData();
  eng::Routine PostSession(std::string appName, std::string osSystem, std::string countryName,
                           std::string ipNumber, std::string marker, int counter,
                           std::string userDeviceModel, float timer, std::string date, int shared);

  // The name a marker is reported under, and the timer text ("hh:mm:ss") of a stored timer.
  static std::string ReportedName(const std::string& marker);
  static std::string TimerText(float timer);

  // Totals of a marker are uploaded only when viewed for longer than this many seconds.
  static constexpr float kMinimumSeconds = 3.0f;

 private:
  bool uploadEnabled() const;

  std::string secretKey_;      // from the configuration; only ever hashed, never sent nor shown
  bool serverSilent_ = false;  // the last request got no answer at all
};

}  // namespace arbook
