// Country detection against a real geolocation server on loopback, on the simulated clock.
#include "explore/CountryDetection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "explore/CountryData.h"
#include "platform/engine/StoredSettings.h"
#include "tests/support/EngineFixture.h"
#include "tests/web/LoopbackServer.h"
#include "tests/web/WebFixture.h"

namespace arbook {
namespace {

using namespace std::chrono_literals;
using eng::Settings;
using eng::testweb::LoopbackServer;

// Answers in the service's form: quoted keys and values, no spaces.
std::string answer(const std::string& code, const std::string& address) {
  // The address comes before the country code, and both stand as plain quoted strings, because the
  // detector is tested on finding them by position in the text.
  return R"({"geoplugin_request":")" + address + R"(","geoplugin_status":200,)" +
         R"("geoplugin_countryCode":")" + code + R"(","geoplugin_countryName":"x"})";
}

class CountryDetectionTest : public ::testing::Test {
 protected:
  // The app, configured to ask `geolocationUrl`.
  void boot(const std::string& geolocationUrl) {
    // The new engine is built before the old one in `app` is destroyed, so tests that boot in a
    // loop reset `app` at the end of each pass to keep two engines from overlapping.
    app = std::make_unique<eng::testing::EngineFixture>(
        scenes.path(), nlohmann::json{{"country", {{"geolocationUrl", geolocationUrl}}}});
  }
  void bootAgainstServer(const std::string& target = "/json.gp") { boot(geo.url(target)); }

  // Leaves autoStart alone, so the caller can still change fields before it starts the lookup
  // itself.
  CountryDetection& detector() {
    eng::SceneObject& object = app->object("CountryCheck");
    object.addComponent<CountryData>();
    auto& detection = object.addComponent<CountryDetection>();
    detection.sceneToLoad = "Next";
    return detection;
  }

  // Starts detection and lets the server's answer reach the main thread.
  CountryDetection& locate(bool saveCountryCode = false) {
    // saveCountryCode has to be set before LocateNow, since it decides whether a remembered code
    // is used in place of a request.
    CountryDetection& detection = detector();
    detection.saveCountryCode = saveCountryCode;
    detection.LocateNow();
    eng::testweb::letRequestsFinish(app->engine());
    return detection;
  }

  // Runs frames until detection is done, and returns it on that frame (a failed detection loads
  // the next scene at once, which removes the detector a frame later).
  CountryDetection& runUntilDone(CountryDetection& detection) {
    // The Ref notices when the detector is destroyed with its scene, so the loop ends instead of
    // reading a dead object. The returned reference is good until later frames remove the
    // detector; tests read its fields before they run more frames.
    eng::Ref<CountryDetection> ref(detection);
    for (int frame = 0; frame < 1200 && ref && !ref->done; ++frame) app->runFrames(1);
    // Covers both ways of failing: 1200 frames passed without an end, or the detector vanished
    // before it was done. Throwing spares the callers a check of the result.
    if (!ref || !ref->done) throw std::runtime_error("detection never finished");
    return *ref;
  }

  std::string scene() const { return app->engine().activeSceneName(); }

  // Members are destroyed in reverse order: the engine goes first, then the server it may still be
  // talking to, then the folder its scenes come from.
  eng::testweb::SceneFolder scenes{"Next"};
  LoopbackServer geo;
  std::unique_ptr<eng::testing::EngineFixture> app;
};

TEST_F(CountryDetectionTest, ARememberedCodeIsUsedWithoutARequestAndTheSceneLoadsAfterASecond) {
  // The server runs without a route, just to record targets, so that a request made by mistake
  // shows up in the last check.
  geo.start();
  bootAgainstServer();
  Settings::setString("CountryCode", "KR");

  CountryDetection& detection = locate(/*saveCountryCode=*/true);
  EXPECT_TRUE(detection.done);
  EXPECT_TRUE(detection.success);
  EXPECT_EQ(detection.continentName, "Asia");
  // Only the code was remembered; the name is looked up from it and stored as well.
  EXPECT_EQ(Settings::getString("CountryName"), "South Korea");

  // The two runs, 0.95 s and then 0.1 s, lie on either side of the one-second wait: the scene must
  // not have changed at 0.95 s and must have changed at 1.05 s.
  app->runSeconds(0.95);
  EXPECT_NE(scene(), "Next");
  app->runSeconds(0.1);
  EXPECT_EQ(scene(), "Next");
  EXPECT_TRUE(geo.targets().empty());
}

TEST_F(CountryDetectionTest, TheServiceDecidesWhenNoCodeIsRememberedOrReuseIsOff) {
  // Routes are registered before the server starts here and in the tests below, so its threads do
  // not read the handler table while it changes.
  geo.routes().Get("/json.gp", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(answer("FR", "203.0.113.7"), "application/json");
  });
  geo.start();
  struct Case {
    const char* stored;  // remembered "CountryCode", nullptr for none
    bool saveCountryCode;
  };
  // Four reasons to ask the service: nothing is remembered, reuse is off although KR is valid, gb
  // is in lower case, and G1 holds a digit. The last two have reuse on, so it is the form of the
  // stored code that rules them out.
  for (Case c : {Case{nullptr, true}, Case{"KR", false}, Case{"gb", true}, Case{"G1", true}}) {
    bootAgainstServer();
    if (c.stored) Settings::setString("CountryCode", c.stored);
    locate(c.saveCountryCode);
    // Half a second stays within the one-second wait before the next scene loads.
    app->runSeconds(0.5);
    EXPECT_EQ(Settings::getString("CountryCode"), "FR") << (c.stored ? c.stored : "none");
    app.reset();
  }
  // One request for each case; a remembered code that was used after all would lower the count.
  EXPECT_EQ(geo.targets().size(), 4u);
}

TEST_F(CountryDetectionTest, AGivenUKIsTheUnitedKingdom) {
  geo.start();
  bootAgainstServer();
  CountryDetection& detection = detector();
  // No frame runs between the start and the checks, so the routine must get as far as setting and
  // storing its results as soon as it is started.
  detection.startRoutine(detection.Locate("UK"));

  EXPECT_EQ(detection.countryCode, "GB");
  EXPECT_EQ(detection.countryName, "United Kingdom");
  EXPECT_EQ(detection.continentName, "Europe");
  EXPECT_EQ(Settings::getString("CountryCode"), "GB");
  EXPECT_TRUE(geo.targets().empty());
}

TEST_F(CountryDetectionTest, ReadsTheAnswerByPositionAndStoresOnlyTwoLetterCodes) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    const char* code;     // stored "CountryCode", nullptr when none may be stored
    const char* country;  // stored "CountryName"
    const char* address;  // stored "IPADDRESS", nullptr when none
  };
  // The table covers three outcomes. A two-letter upper-case code is stored even if the country
  // table lacks it, as with QQ. Without such a code the address is still kept if one was found.
  // Otherwise nothing is stored. The proxied address loses its comma and is cut short: 13
  // characters of address, a space and the 7 make 15. The "not letters" body also shows that the
  // keys are found without their geoplugin_ prefix.
  const Case cases[] = {
      {"France", 200, answer("FR", "203.0.113.7"), "FR", "France", "203.0.113.7"},
      {"code not in the table", 200, answer("QQ", "198.51.100.2"), "QQ", "Unknown", "198.51.100.2"},
      {"proxied addresses", 200, answer("DE", "203.0.113.195, 70.41.3.18"), "DE", "Germany",
       "203.0.113.195 7"},
      {"key missing", 200, R"({"geoplugin_request":"203.0.113.7","geoplugin_status":404})", nullptr,
       nullptr, "203.0.113.7"},
      {"empty value", 200, answer("", "203.0.113.7"), nullptr, nullptr, "203.0.113.7"},
      {"lower case", 200, answer("fr", "203.0.113.7"), nullptr, nullptr, "203.0.113.7"},
      {"not letters", 200, R"({"countryCode":"\"<","request":"1.2.3.4"})", nullptr, nullptr,
       "1.2.3.4"},
      {"answer ends early", 200, R"({"countryCode":"F)", nullptr, nullptr, nullptr},
      {"HTML page", 200, "<html><body>Service moved</body></html>", nullptr, nullptr, nullptr},
      {"HTML error page", 503, "<html><body>" + answer("FR", "1.2.3.4") + "</body></html>", nullptr,
       nullptr, nullptr},
      {"empty body", 200, "", nullptr, nullptr, nullptr},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The capture refers to the array element itself, which lives until the test body ends, after
    // the last request has been answered.
    geo.routes().Get("/case/" + std::to_string(i),
                     [&c = cases[i]](const httplib::Request&, httplib::Response& res) {
                       res.status = c.status;
                       res.set_content(c.body, "application/json");
                     });
  }
  geo.start();

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    bootAgainstServer("/case/" + std::to_string(i));
    CountryDetection& detection = runUntilDone(locate());

    // Success means that a usable code was read, not that the table knows it: QQ succeeds with the
    // name Unknown.
    EXPECT_EQ(detection.success, c.code != nullptr);
    if (c.code) {
      EXPECT_EQ(Settings::getString("CountryCode"), c.code);
      EXPECT_EQ(Settings::getString("CountryName"), c.country);
      EXPECT_EQ(detection.statusMessage, "");
    } else {
      // A fresh engine has no stored code, so a missing key proves that the fallback XX stays in
      // the detector and is not saved.
      EXPECT_FALSE(Settings::hasKey("CountryCode"));
      EXPECT_FALSE(Settings::hasKey("CountryName"));
      EXPECT_EQ(detection.countryCode, "XX");
      EXPECT_EQ(detection.statusMessage, "Could not determine Location");
    }
    if (c.address) {
      EXPECT_EQ(Settings::getString("IPADDRESS"), c.address);
    } else {
      EXPECT_FALSE(Settings::hasKey("IPADDRESS"));
    }
    // The 503 page contains a complete answer for FR, so this case shows that the status is
    // checked before the body is read.
    if (c.status >= 400) {
      EXPECT_TRUE(app->logged("Country lookup failed: HTTP 503"));
    }

    // Long enough for both paths: a success waits a second before the scene loads, a failure loads
    // it at once.
    app->runSeconds(1.1);
    EXPECT_EQ(scene(), "Next");
    app.reset();
  }
}

TEST_F(CountryDetectionTest, AHugeAnswerIsRefusedAndCountsAsNoAnswer) {
  geo.routes().Get("/json.gp", [](const httplib::Request&, httplib::Response& res) {
    // The answer in front of the 6 MiB of spaces is valid, so if the body were accepted the result
    // would be FR; XX can only come from the size limit.
    res.set_content(answer("FR", "1.2.3.4") + std::string(6 * 1024 * 1024, ' '), "text/plain");
  });
  geo.start();
  bootAgainstServer();
  CountryDetection& detection = runUntilDone(locate());
  EXPECT_EQ(detection.countryCode, "XX");
  EXPECT_FALSE(Settings::hasKey("CountryCode"));
  EXPECT_TRUE(app->logged("Country lookup failed: response body larger than"));
  app->runSeconds(0.1);
  EXPECT_EQ(scene(), "Next");
}

TEST_F(CountryDetectionTest, GivesUpOnAServerThatAnswersAfterNineSeconds) {
  geo.routes().Get("/json.gp", [this](const httplib::Request&, httplib::Response& res) {
    geo.holdUpTo(9s);  // real seconds; teardown lets it go at once
    res.set_content(answer("FR", "1.2.3.4"), "application/json");
  });
  geo.start();
  bootAgainstServer();
  Settings::setString("CountryCode", "DE");  // earlier values stay when nothing is found
  Settings::setString("IPADDRESS", "192.0.2.1");

  CountryDetection& started = detector();
  started.LocateNow();
  // Simulated seconds pass much faster than the server's real ones, so the reply is still held
  // back when the detector's own limit is reached.
  app->runSeconds(7.9);
  EXPECT_FALSE(started.done);
  EXPECT_NE(scene(), "Next");

  CountryDetection& detection = runUntilDone(started);  // the first check after more than 8 s
  // This is the engine's clock, not a stopwatch. It can stand for the length of the lookup because
  // LocateNow was called before the test ran any frames.
  const double gaveUpAt = app->engine().timeState().time;
  EXPECT_GT(gaveUpAt, 8.0);
  // The quarter second above 8 leaves room for a limit that is checked at intervals and not on
  // each frame.
  EXPECT_LE(gaveUpAt, 8.25);
  EXPECT_EQ(detection.countryCode, "XX");
  EXPECT_EQ(detection.statusMessage, "Could not determine Location");
  EXPECT_TRUE(app->logged("Country lookup gave no answer within 8 seconds"));
  app->runFrames(2);
  EXPECT_EQ(scene(), "Next");
  EXPECT_EQ(Settings::getString("CountryCode"), "DE");
  EXPECT_EQ(Settings::getString("IPADDRESS"), "192.0.2.1");
  EXPECT_EQ(app->engine().system<eng::WebRequestSystem>()->inFlight(), 0u);  // abandoned
}

TEST_F(CountryDetectionTest, WithoutAServerOrAnAddressTheNextSceneStillLoads) {
  // Nothing listens on this port, so the connection fails; the empty address in the loop is caught
  // earlier, without a request, and logs a different message.
  const std::string noServer =
      "http://127.0.0.1:" + std::to_string(eng::testweb::closedLoopbackPort()) + "/json.gp";
  for (const std::string& url : {noServer, std::string()}) {
    boot(url);
    CountryDetection& detection = runUntilDone(locate());
    EXPECT_EQ(detection.countryCode, "XX") << url;
    EXPECT_FALSE(detection.success) << url;
    app->runFrames(2);
    EXPECT_EQ(scene(), "Next") << url;
    EXPECT_TRUE(app->logged(url.empty() ? "Country lookup skipped" : "Country lookup failed"));
    app.reset();
  }
}

TEST_F(CountryDetectionTest, AutoStartLocatesOnCreation) {
  geo.routes().Get("/json.gp", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(answer("FR", "203.0.113.7"), "application/json");
  });
  geo.start();
  bootAgainstServer();
  eng::SceneObject& object = app->object("CountryCheck");
  // Adding the component to an inactive object delays its start, so autoStart and sceneToLoad are
  // in place before it first runs. On an active object it could start with the default values.
  object.setActive(false);
  auto& detection = object.addComponent<CountryDetection>();
  detection.autoStart = true;
  detection.sceneToLoad = "Next";
  // Still the initial text: nothing has been asked yet.
  EXPECT_EQ(detection.statusMessage, "Locating...");
  object.setActive(true);
  eng::testweb::letRequestsFinish(app->engine());

  // More than the one-second wait that follows a successful lookup.
  app->runSeconds(1.5);
  EXPECT_EQ(Settings::getString("CountryCode"), "FR");
  EXPECT_EQ(scene(), "Next");
}

}  // namespace
}  // namespace arbook
