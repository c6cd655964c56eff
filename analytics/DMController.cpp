/*
 * Reports stored viewing totals to the statistics server before the app moves on to its first real
 * scene. Awake() must run first, because it fills in the address and secret that uploadEnabled()
 * tests; Start() then takes one snapshot of device, country and date and launches StartData().
 * That routine awaits one PostSession() per qualifying marker, so requests run one after another.
 * PostSession() returns nothing: it reports through serverSilent_ and through the stored keys it
 * deletes. Both ways out of StartData() load mainSceneToLoad, so a failed upload delays the next
 * scene but does not block it.
 */
#include "analytics/DMController.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <map>

#include "analytics/Md5.h"
#include "platform/engine/Config.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/web/WebEscape.h"
#include "platform/web/WebRequest.h"

namespace arbook {
namespace {

// Local time as 14 digits, year first and seconds last; with the closing zero they fit the 16
// bytes. localtime_r fills the caller's own struct instead of a buffer shared with other threads.
std::string localDateText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16] = {};
  std::strftime(text, sizeof(text), "%Y%m%d%H%M%S", &local);
  return text;
}

}  // namespace

void DMController::Awake() {
  osSystem = "Android";
  // Configuration wins over scene data, so one file sets every address and name of a build.
  if (eng::Config::has("statistics.url")) addScoreURL = eng::Config::getString("statistics.url");
  if (eng::Config::has("statistics.appName"))
    appName = eng::Config::getString("statistics.appName");
  if (eng::Config::has("statistics.markers"))
    imageTargets = eng::Config::getStrings("statistics.markers");
  // Read without a has() test because no scene field can supply it: it is not among the registered
  // fields. An empty value turns the upload off in uploadEnabled().
  secretKey_ = eng::Config::getString("statistics.secretKey");
}

// These values are read once, so every request of this start carries the same date, even when the
// uploads take several seconds. They must be set before StartData() runs, which passes them on to
// PostSession().
void DMController::Start() {
  ipNumber = eng::Settings::getString("IPADDRESS", "UNKNOWN");
  userDeviceModel = eng::engine().device().model;
  date = localDateText();
  countryName = eng::Settings::getString("CountryName");
  startRoutine(StartData());
}

std::string DMController::Md5Sum(const std::string& text) {
  return md5Hex(text);
}

// The lookup is exact and case-sensitive, and a marker without an entry is reported under its own
// name. "Ant_IAM" becomes "BaldEagle_IAM". Only the request uses the result; the stored keys keep
// the original marker name.
std::string DMController::ReportedName(const std::string& marker) {
  static const std::map<std::string, std::string, std::less<>> kReported = {
      {"Spider", "Hyena"},
      {"Mantis", "Crocodile"},
      {"Scorpion", "KomodoDragon"},
      {"Cricket", "BrownBear"},
      {"Beetle", "RattleSnake"},
      {"StickInsect", "PolarBear"},
      {"Cockroach", "Lion"},
      {"Centipede", "Shark"},
      {"Ant", "BaldEagle"},
      {"Butterfly", "GreyWolf"},
      {"Hornet", "KillerWhale"},
      {"Spider_IAM", "Hyena_IAM"},
      {"Mantis_IAM", "Crocodile_IAM"},
      {"Scorpion_IAM", "KomodoDragon_IAM"},
      {"Cricket_IAM", "BrownBear_IAM"},
      {"Beetle_IAM", "RattleSnake_IAM"},
      {"StickInsect_IAM", "PolarBear_IAM"},
      {"Cockroach_IAM", "Lion_IAM"},
      {"Centipede_IAM", "Shark_IAM"},
      {"Ant_IAM", "BaldEagle_IAM"},
      {"Butterfly_IAM", "GreyWolf_IAM"},
      {"Hornet_IAM", "KillerWhale_IAM"},
  };
  auto it = kReported.find(marker);
  return it == kReported.end() ? marker : it->second;
}

// For 3725.9 the total is 3725, giving 1 hour, 62 - 60 = 2 minutes and 3725 - 3600 - 120 = 5
// seconds: "01:02:05". Two digits are a minimum width, so 360000 seconds give "100:00:00".
std::string DMController::TimerText(float timer) {
  long long total = static_cast<long long>(timer);  // whole seconds, the fraction dropped
  long long hours = total / 3600;
  long long minutes = total / 60 - hours * 60;
  long long seconds = total - hours * 3600 - minutes * 60;
  return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

bool DMController::uploadEnabled() const {
  return !addScoreURL.empty() && !secretKey_.empty();
}

eng::Routine DMController::StartData() {
  if (!uploadEnabled()) {
    eng::Log::info(
        addScoreURL.empty()
            ? "Statistics upload disabled: no \"statistics.url\" in the configuration"
            : "Statistics upload disabled: no \"statistics.secretKey\" in the configuration");
    // This exit skips the end of the routine, so it needs its own scene load; without it the app
    // would stay in the start scene.
    eng::engine().loadScene(mainSceneToLoad);
    co_return;
  }
  // The loop is suspended during each upload, and imageTargets is public. Iterating over a copy
  // keeps the iterators valid if the list changes meanwhile.
  const std::vector<std::string> markers = imageTargets;
  for (const std::string& marker : markers) {
    // Both keys are needed for a report. A marker with only one of them is skipped and keeps what
    // it has.
    if (!eng::Settings::hasKey(marker + "counter") || !eng::Settings::hasKey(marker + "timer"))
      continue;
    int counter = eng::Settings::getInt(marker + "counter");
    float timer = eng::Settings::getFloat(marker + "timer");
    // The limit itself does not qualify: a total of exactly 3 seconds stays stored and can grow
    // with later viewings until it exceeds the limit.
    if (counter > 0 && timer > kMinimumSeconds) {
      co_await PostSession(appName, osSystem, countryName, ipNumber, marker, counter,
                           userDeviceModel, timer, date, eng::Settings::getInt(marker + "Shared"));
    }
    // A server that did not answer in time will not answer the next marker either; waiting out a
    // time limit per marker would hold the start for minutes. The totals stay for the next start.
    if (serverSilent_) {
      eng::Log::warning("Statistics upload stopped: no answer from the statistics server");
      break;
    }
  }
  eng::engine().loadScene(mainSceneToLoad);
}

// The strings are taken by value because the coroutine keeps its parameters across the wait, while
// references to a caller's temporaries could dangle. Several parameters hide fields of the same
// name, so changing such a field during the upload does not affect this request.
eng::Routine DMController::PostSession(std::string appName, std::string osSystem,
                                       std::string countryName, std::string ipNumber,
                                       std::string marker, int counter, std::string userDeviceModel,
                                       float timer, std::string date, int shared) {
  const std::string reported = ReportedName(marker);
  const std::string timerText = TimerText(timer);
  const std::string counterText = std::to_string(counter);
  const std::string sharedText = std::to_string(shared);
  // The hash covers the unescaped values in the order the query lists them, with the secret at the
  // end. It uses the reported name and the formatted timer, so a change to either text, or to the
  // order, changes the signature.
  const std::string hash =
      Md5Sum(appName + osSystem + countryName + ipNumber + reported + timerText + counterText +
             userDeviceModel + date + sharedText + secretKey_);
  // The first parameter is already joined with "&", so addScoreURL must itself open the query with
  // "?". The counts and the hash consist of plain digits and letters and need no escaping.
  const std::string url =
      addScoreURL + "&AppName=" + eng::escapeQueryValue(appName) +
      "&OS=" + eng::escapeQueryValue(osSystem) + "&Country=" + eng::escapeQueryValue(countryName) +
      "&IP=" + eng::escapeQueryValue(ipNumber) + "&Marker=" + eng::escapeQueryValue(reported) +
      "&Timer=" + eng::escapeQueryValue(timerText) + "&Counter=" + counterText +
      "&Device=" + eng::escapeQueryValue(userDeviceModel) + "&Date=" + eng::escapeQueryValue(date) +
      "&Shared=" + sharedText + "&hash=" + hash;

  eng::http::HttpLimits limits;
  // The setting is in seconds and may have a fraction: 2.5 becomes 2500 ms, and the default of 10
  // becomes 10000 ms.
  limits.totalTimeout = std::chrono::milliseconds(
      static_cast<long long>(1000 * eng::Config::getFloat("statistics.timeoutSeconds", 10)));
  eng::WebRequest request = eng::WebRequest::get(url, limits);
  co_await request;
  if (!request.error().empty()) {
    eng::Log::warning("Statistics upload of " + marker + " failed: " + request.error());
    // No answer, or one so slow that the time limit ran out while it arrived.
    serverSilent_ = request.status() == 0 || request.timedOut();
    co_return;  // the totals stay for the next start
  }
  // The keys use the original marker, not the reported name, because the totals were stored under
  // it. With them gone, the recorder's next viewing of this marker starts counting from zero.
  eng::Settings::deleteKey(marker + "timer");
  eng::Settings::deleteKey(marker + "counter");
  eng::Settings::deleteKey(marker + "Shared");
}

REGISTER_COMPONENT(DMController, field("imageTargets", &DMController::imageTargets),
                   field("addScoreURL", &DMController::addScoreURL),
                   field("appName", &DMController::appName),
                   field("osSystem", &DMController::osSystem),
                   field("ipNumber", &DMController::ipNumber),
                   field("userDeviceModel", &DMController::userDeviceModel),
                   field("date", &DMController::date),
                   field("countryName", &DMController::countryName),
                   field("mainSceneToLoad", &DMController::mainSceneToLoad));

}  // namespace arbook
