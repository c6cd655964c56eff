#pragma once
// Works out the reader's country once per start: the remembered "CountryCode" or else an
// IP-geolocation web service (its address is the app configuration's "country.geolocationUrl"),
// stores "CountryCode", "CountryName" and "IPADDRESS", and loads the next scene. A country code is
// only taken when it is two letters A to Z; anything else counts as not determined ("XX").
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace arbook {

class CountryData;

class CountryDetection : public eng::Component {
 public:
  // Scene data.
  std::string sceneToLoad;
  bool autoStart = false;
  bool saveCountryCode = false;
  eng::Ref<CountryData> countryData;  // none: the one on the same object (the table is shared)

  // Results.
  std::string countryCode;
  std::string countryName;
  std::string continentName;
  bool done = false;
  bool success = false;
  std::string statusMessage = "Locating...";

  void Awake() override;

  void LocateNow();
  eng::Routine Locate();
  eng::Routine Locate(std::string useCountryCode);
  eng::Routine Locate(std::string useCountryCode, bool loadSavedData);

  bool LoadSavedCountryCode();
  bool LoadData(std::string useCountryCode);
  eng::Routine GetCountryCodeViaIP();

  // Seconds the IP lookup waits for an answer before it gives up.
  static constexpr double kLookupLimitSeconds = 8.0;

 private:
  eng::Routine storeNameAndLoadScene();
};

// True for exactly two letters A to Z: the only codes stored or used.
bool isCountryCode(const std::string& code);

}  // namespace arbook
