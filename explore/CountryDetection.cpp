/*
 * Settles on a country code, fills in name and continent from CountryData, stores the result and
 * moves on to sceneToLoad. Locate drives it all: it takes a given or remembered code, falls back
 * to GetCountryCodeViaIP, and hands the outcome to LoadData. The steps pass the code along through
 * the countryCode member, with "XX" standing for no result. The next scene is loaded whether or
 * not a country was found.
 */
#include "explore/CountryDetection.h"

#include <algorithm>

#include "explore/CountryData.h"
#include "platform/engine/Config.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"
#include "platform/web/WebRequest.h"

namespace arbook {
namespace {

const std::string kNotDetermined = "XX";

// The service's answer is read by position: the value of a key starts a fixed number of characters
// after the key's first letter (closing quote, colon, opening quote).
constexpr std::size_t kCodeOffset = 14;     // "countryCode":"
// Seven letters of the key plus three characters make 10, as eleven plus three make 14 above. A
// space after the colon would shift the value by one, and a code read that way is rejected for
// containing a quote.
constexpr std::size_t kAddressOffset = 10;  // "request":"
constexpr std::size_t kMaxAddressLength = 16;

bool undetermined(const std::string& code) {
  return code.empty() || code == kNotDetermined;
}

std::string codeFromAnswer(const std::string& text) {
  std::size_t key = text.find("countryCode");
  // Both letters must lie within the text, so a truncated answer counts as not determined.
  if (key == std::string::npos || key + kCodeOffset + 2 > text.size()) return kNotDetermined;
  std::string code = text.substr(key + kCodeOffset, 2);
  return isCountryCode(code) ? code : kNotDetermined;
}

// The address after "request", up to the next quote and at most 16 characters, commas removed;
// false when the answer has no such field.
bool addressFromAnswer(const std::string& text, std::string& address) {
  std::size_t key = text.find("request");
  if (key == std::string::npos || key + kAddressOffset > text.size()) return false;
  std::size_t start = key + kAddressOffset;
  // Without a closing quote the value runs to the end of the text. The check above keeps start
  // within the text, so end - start cannot wrap around.
  std::size_t end = std::min(text.find('"', start), text.size());
  address = text.substr(start, std::min(end - start, kMaxAddressLength));
  std::erase(address, ',');
  return true;
}

}  // namespace

bool isCountryCode(const std::string& code) {
  // Lower case fails too: "us" is refused, not converted.
  return code.size() == 2 &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

void CountryDetection::Awake() {
  if (autoStart) startRoutine(Locate());
}

void CountryDetection::LocateNow() {
  startRoutine(Locate());
}

eng::Routine CountryDetection::Locate() {
  // An empty code with loading allowed means the remembered code is tried first, then the web
  // lookup.
  return Locate("", true);
}

eng::Routine CountryDetection::Locate(std::string useCountryCode) {
  // A caller's code is used without looking at the remembered one; an empty or malformed code
  // leads to the web lookup.
  return Locate(std::move(useCountryCode), false);
}

eng::Routine CountryDetection::Locate(std::string useCountryCode, bool loadSavedData) {
  done = false;
  success = false;
  // "UK" is well formed but is not the standard country code, so it is mapped before the check.
  if (useCountryCode == "UK") useCountryCode = "GB";
  if (!useCountryCode.empty() && !isCountryCode(useCountryCode)) useCountryCode = kNotDetermined;
  countryCode = useCountryCode;
  countryName.clear();
  continentName.clear();
  statusMessage.clear();

  // A remembered code overwrites countryCode, even one the caller passed in.
  bool remembered = loadSavedData && LoadSavedCountryCode();
  // With an empty argument this branch is entered even when a code was remembered, but both tests
  // inside then fail and no lookup is made.
  if (!(remembered && !useCountryCode.empty())) {
    if (undetermined(countryCode)) co_await GetCountryCodeViaIP();
    if (undetermined(countryCode)) {
      statusMessage = "Could not determine Location";
      countryCode = kNotDetermined;
      // The routine carries on after this: LoadData returns false for "XX", so done is still set,
      // nothing is stored and the scene is not loaded a second time.
      eng::engine().loadSceneAsync(sceneToLoad);
    }
  }

  success = LoadData(countryCode);
  done = true;
  if (success) {
    // Stored whatever saveCountryCode says; that flag only decides whether the code is read back.
    eng::Settings::setString("CountryCode", countryCode);
    startRoutine(storeNameAndLoadScene());
  }
}

eng::Routine CountryDetection::storeNameAndLoadScene() {
  eng::Settings::setString("CountryName", countryName);
  // The names are already stored before this one-second pause, so the next scene can read them.
  co_await eng::waitSeconds(1.0);
  eng::engine().loadSceneAsync(sceneToLoad);
}

bool CountryDetection::LoadSavedCountryCode() {
  if (!saveCountryCode || !eng::Settings::hasKey("CountryCode")) return false;
  std::string saved = eng::Settings::getString("CountryCode");
  if (!isCountryCode(saved)) return false;  // not a code we could have stored: look it up again
  countryCode = saved;
  return true;
}

bool CountryDetection::LoadData(std::string useCountryCode) {
  countryCode = isCountryCode(useCountryCode) ? useCountryCode : kNotDetermined;
  continentName = CountryData::GetContinentName(countryCode);
  countryName = CountryData::GetCountryName(countryCode);
  // CountryData answers "Unknown" for a code it lacks, which is not empty, so a well-formed code
  // outside the table still counts as success.
  return !continentName.empty() && !countryName.empty() && !countryCode.empty() &&
         countryCode != kNotDetermined;
}

eng::Routine CountryDetection::GetCountryCodeViaIP() {
  std::string url = eng::Config::getString("country.geolocationUrl");
  if (url.empty()) {
    eng::Log::warning("Country lookup skipped: no \"country.geolocationUrl\" in the configuration");
    countryCode = kNotDetermined;
    co_return;
  }
  eng::WebRequest request = eng::WebRequest::get(url);
  double started = eng::Time::timeAsDouble();
  while (!request.done()) {
    // Checked between polls 0.2 seconds apart, so giving up can come slightly later than the
    // limit. Leaving the loop keeps done() false, which the tests below treat as a failure.
    if (eng::Time::timeAsDouble() - started > kLookupLimitSeconds) break;
    co_await eng::waitSeconds(0.2);
  }

  if (!request.error().empty()) eng::Log::warning("Country lookup failed: " + request.error());
  // The 8 is written out in this text and has to change together with kLookupLimitSeconds.
  if (!request.done()) eng::Log::warning("Country lookup gave no answer within 8 seconds");
  if (!request.done() || !request.error().empty() || request.text().empty()) {
    countryCode = kNotDetermined;
    co_return;
  }

  const std::string& text = request.text();
  countryCode = codeFromAnswer(text);
  std::string address;
  // The address is stored even when the same answer held no usable code.
  if (addressFromAnswer(text, address)) eng::Settings::setString("IPADDRESS", address);
}

REGISTER_COMPONENT(CountryDetection, field("sceneToLoad", &CountryDetection::sceneToLoad),
                   field("autoStart", &CountryDetection::autoStart),
                   field("saveCountryCode", &CountryDetection::saveCountryCode),
                   field("countryData", &CountryDetection::countryData),
                   field("countryCode", &CountryDetection::countryCode),
                   field("countryName", &CountryDetection::countryName),
                   field("continentName", &CountryDetection::continentName),
                   field("done", &CountryDetection::done),
                   field("success", &CountryDetection::success),
                   field("statusMessage", &CountryDetection::statusMessage),
                   handler("LocateNow", &CountryDetection::LocateNow),
                   handler("Locate", static_cast<eng::Routine (CountryDetection::*)(std::string)>(
                                         &CountryDetection::Locate)),
                   handler("LoadSavedCountryCode", &CountryDetection::LoadSavedCountryCode),
                   handler("LoadData", &CountryDetection::LoadData));

}  // namespace arbook
