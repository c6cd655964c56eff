// The statistics upload against a real statistics server on loopback that checks each request's
// signature with its copy of the secret key, as the real endpoint does.
#include "analytics/DMController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "analytics/Md5.h"
#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"
#include "tests/analytics/StatisticsServer.h"
#include "tests/support/EngineFixture.h"
#include "tests/web/LoopbackServer.h"
#include "tests/web/WebFixture.h"

namespace arbook {
namespace {

using eng::Settings;
using testing::kSecret;
using testing::StatisticsServer;

// Runs the controller in an engine configured to upload to a loopback server. A test boots, stores
// totals, adds the controller and runs frames until the menu is loaded, then checks what the
// server received and which totals are left. boot() has to come first, because controller() and
// runToMainMenu() use the engine it makes.
class DMControllerTest : public ::testing::Test {
 protected:
  nlohmann::json config(const std::vector<std::string>& markers,
                        const std::string& secret = kSecret) {
    nlohmann::json statistics = {
        {"url", server.http.url("/add.php?v=1")}, {"appName", "Insect Book"}, {"markers", markers}};
    // An empty secret leaves the key out of the configuration altogether instead of storing an
    // empty text.
    if (!secret.empty()) statistics["secretKey"] = secret;
    return {{"statistics", statistics}};
  }
  void boot(nlohmann::json configuration) {
    app = std::make_unique<eng::testing::EngineFixture>(scenes.path(), std::move(configuration));
  }
  // The boot scene's controller; it starts uploading on the next frame.
  DMController& controller() {
    auto& dm = app->add<DMController>("Statistics");
    dm.mainSceneToLoad = "Root_Menu";
    return dm;
  }
  // Frames, letting the server answer each request, until the main menu is loaded.
  void runToMainMenu() {
    // The limit of 600 frames makes a controller that never loads the menu fail the assertion
    // below instead of hanging the test.
    for (int i = 0; i < 600 && app->engine().activeSceneName() != "Root_Menu"; ++i) {
      eng::testweb::letRequestsFinish(app->engine());
      app->runFrames(1);
    }
    ASSERT_EQ(app->engine().activeSceneName(), "Root_Menu");
  }
  // The keys are the marker and a suffix with nothing between them, such as "Spidercounter" and
  // "Spidertimer".
  void storeTotals(const std::string& marker, int counter, double timer) {
    Settings::setInt(marker + "counter", counter);
    Settings::setFloat(marker + "timer", timer);
  }
  // True only while both keys exist; a timer without a counter gives false.
  bool hasTotals(const std::string& marker) {
    return Settings::hasKey(marker + "counter") && Settings::hasKey(marker + "timer");
  }

  eng::testweb::SceneFolder scenes{"Root_Menu"};
  StatisticsServer server{kSecret};
  // Declared last and so destroyed first: the engine goes away before the server and the scene
  // folder it uses.
  std::unique_ptr<eng::testing::EngineFixture> app;
};

TEST_F(DMControllerTest, ReportsSpiderAsHyenaInOneSignedRequestAndDeletesItsTotals) {
  boot(config({"Spider"}));
  app->engine().device().model = "Pixel 7 Pro";
  Settings::setString("CountryName", "United Kingdom");
  Settings::setString("IPADDRESS", "203.0.113.7");
  storeTotals("Spider", 2, 65.0);
  Settings::setInt("SpiderShared", 0);

  // The controller takes the date when it starts; it is gone with the boot scene once the menu
  // loads, so the date is read after the first frame.
  DMController& dm = controller();
  app->runFrames(1);
  const std::string date = dm.date;
  runToMainMenu();

  ASSERT_EQ(server.acceptedMarkers(), std::vector<std::string>{"Hyena"});
  ASSERT_EQ(date.size(), 14u);
  // The signed text is the values in the order they have in the address, unescaped and with
  // nothing between them, then the secret. The timer "00:01:05" and the counter 2 therefore stand
  // together as "00:01:052".
  const std::string hash =
      md5Hex("Insect BookAndroidUnited Kingdom203.0.113.7Hyena00:01:052Pixel 7 Pro" + date + "0" +
             kSecret);
  // The configured address already has a query, so the fields are joined to it with "&"; its "v=1"
  // is not part of the signature. In the address a space becomes "+" and a colon "%3A", while the
  // hash is made from the plain values.
  const std::string expected =
      "/add.php?v=1&AppName=Insect+Book&OS=Android&Country=United+Kingdom&IP=203.0.113.7"
      "&Marker=Hyena&Timer=00%3A01%3A05&Counter=2&Device=Pixel+7+Pro&Date=" +
      date + "&Shared=0&hash=" + hash;
  EXPECT_EQ(server.http.targets(), std::vector<std::string>{expected});

  EXPECT_FALSE(Settings::hasKey("Spidertimer"));
  EXPECT_FALSE(Settings::hasKey("Spidercounter"));
  EXPECT_FALSE(Settings::hasKey("SpiderShared"));
  // The secret goes into the hash only; no log line may contain it.
  for (const eng::LogLine& line : eng::Log::lines())
    EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
}

// Whether the server fails or rejects the signature, the controller logs the status, leaves
// counter and timer as they were and still goes on to the main menu.
TEST_F(DMControllerTest, ARefusedUploadKeepsTheTotals) {
  struct Case {
    const char* name;
    std::string marker;
    std::string clientSecret;
    const char* logged;
  };
  const Case cases[] = {
      {"server error", "Spider_IAM", kSecret, "Statistics upload of Spider_IAM failed: HTTP 500"},
      {"wrong secret", "Spider", "0therS3cr3", "Statistics upload of Spider failed: HTTP 403"},
  };
  // The server knows markers by their reported names, so Spider_IAM is refused as Hyena_IAM. The
  // second case reports plain Hyena, which this does not cover: its 403 comes from the signature
  // check.
  server.refuse("Hyena_IAM");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot(config({c.marker}, c.clientSecret));
    storeTotals(c.marker, 2, 65.0);
    controller();
    runToMainMenu();
    EXPECT_EQ(Settings::getInt(c.marker + "counter"), 2);
    EXPECT_FLOAT_EQ(Settings::getFloat(c.marker + "timer"), 65.0f);
    EXPECT_TRUE(app->logged(c.logged));
    // Without this, boot() would build the next case's engine while the old one still exists,
    // since the new object is made before the pointer lets go of the old.
    app.reset();
  }
  EXPECT_TRUE(server.acceptedMarkers().empty());
}

// A listed marker qualifies with at least one opening and more than 3 seconds. Four of the seven
// do: Ant, Spider, Hornet_IAM and Dragonfly. Hornet_IAM is stored first but listed after Spider,
// so the order of storing cannot pass for the order of the list.
TEST_F(DMControllerTest, UploadsQualifyingMarkersOneAtATimeInListOrder) {
  boot(config({"Ant", "Beetle", "Spider", "Cricket", "Hornet_IAM", "Dragonfly", "Butterfly"}));
  storeTotals("Hornet_IAM", 1, 10.0);
  storeTotals("Ant", 3, 4.0);
  storeTotals("Beetle", 5, 3.0);               // exactly 3 s: not uploaded
  storeTotals("Spider", 1, 3.5);               // just over: uploaded
  storeTotals("Cricket", 0, 20.0);             // no opening counted: not uploaded
  Settings::setFloat("Butterflytimer", 30.0);  // a timer without a counter: not uploaded
  storeTotals("Dragonfly", 2, 9.0);            // not in the table: reported unchanged
  storeTotals("Mantis", 4, 50.0);              // not in the list: untouched
  server.refuse("KillerWhale_IAM");

  controller();
  runToMainMenu();

  // Dragonfly comes after the refused KillerWhale_IAM in the list, so its arrival shows that an
  // HTTP refusal costs only its own marker and the upload goes on.
  EXPECT_EQ(server.acceptedMarkers(),
            (std::vector<std::string>{"BaldEagle", "Hyena", "Dragonfly"}));
  EXPECT_EQ(server.http.targets().size(), 4u);  // and the refused KillerWhale_IAM
  EXPECT_EQ(server.mostAtOnce(), 1);
  EXPECT_FALSE(hasTotals("Ant"));
  EXPECT_FALSE(hasTotals("Spider"));
  EXPECT_FALSE(hasTotals("Dragonfly"));
  for (const char* kept : {"Beetle", "Cricket", "Hornet_IAM", "Mantis"})
    EXPECT_TRUE(hasTotals(kept)) << kept;
  EXPECT_TRUE(Settings::hasKey("Butterflytimer"));
}

TEST_F(DMControllerTest, AnAddressNeverStoredIsSentAsUnknown) {
  boot(config({"Ant"}));
  storeTotals("Ant", 1, 4.0);
  controller();
  runToMainMenu();
  ASSERT_EQ(server.http.targets().size(), 1u);
  // The country was not stored either, but it is sent empty; only the address has a word to stand
  // in for it.
  EXPECT_NE(server.http.targets()[0].find("&Country=&IP=UNKNOWN&Marker=BaldEagle&"),
            std::string::npos);
  // The server checks signatures, so acceptance shows that the hash was made with the same
  // "UNKNOWN" that was sent.
  EXPECT_EQ(server.acceptedMarkers().size(), 1u);
}

// A missing secret turns the upload off but must not hold up the start: the main menu still has to
// load.
TEST_F(DMControllerTest, WithoutASecretNothingIsSentAndTheTotalsStay) {
  boot(config({"Spider"}, ""));
  storeTotals("Spider", 2, 65.0);
  controller();
  runToMainMenu();
  EXPECT_TRUE(server.http.targets().empty());
  EXPECT_TRUE(hasTotals("Spider"));
  EXPECT_TRUE(app->logged("Statistics upload disabled: no \"statistics.secretKey\""));
}

// Three ways to get no complete answer: a port nobody listens on, a server that stays silent and
// one whose body never ends. Unlike an HTTP refusal, which skips one marker, each of these stops
// the upload at the first marker, so the menu is not delayed by one timeout per marker.
TEST_F(DMControllerTest, AServerThatDoesNotAnswerInTimeEndsTheUploadAndKeepsEveryTotal) {
  eng::testweb::LoopbackServer silent;
  // Atomic because the handler runs on a server thread while the test reads the count on its own.
  std::atomic<int> arrived = 0;
  silent.routes().Get("/add.php", [&](const httplib::Request&, httplib::Response& res) {
    ++arrived;
    silent.holdUpTo(std::chrono::seconds(20));
    res.set_content("late", "text/plain");
  });
  silent.start();
  // Answers at once with a status, then one byte of the body every 0.1 s.
  eng::testweb::LoopbackServer trickling;
  std::atomic<int> trickled = 0;
  trickling.routes().Get("/add.php", [&](const httplib::Request&, httplib::Response& res) {
    ++trickled;
    // Returning true asks for the next piece, so the body goes on without end. A byte comes every
    // 0.1 s, within the 0.3 s timeout: a limit on the gap between bytes would not trip, only one
    // on the whole request does.
    res.set_chunked_content_provider("text/plain", [&](std::size_t, httplib::DataSink& sink) {
      if (!sink.write("s", 1)) return false;
      trickling.holdUpTo(std::chrono::milliseconds(100));
      return true;
    });
  });
  trickling.start();
  const std::string closed =
      "http://127.0.0.1:" + std::to_string(eng::testweb::closedLoopbackPort()) + "/add.php?v=1";

  for (const std::string& url :
       {closed, silent.url("/add.php?v=1"), trickling.url("/add.php?v=1")}) {
    SCOPED_TRACE(url);
    nlohmann::json configuration = config({"Spider", "Ant"});
    configuration["statistics"]["url"] = url;
    configuration["statistics"]["timeoutSeconds"] = 0.3;
    boot(configuration);
    storeTotals("Spider", 2, 65.0);
    storeTotals("Ant", 1, 4.0);
    controller();
    runToMainMenu();
    EXPECT_TRUE(hasTotals("Spider"));
    EXPECT_TRUE(hasTotals("Ant"));
    // One line for two qualifying markers: Spider's failure is logged and Ant gets no attempt to
    // log.
    EXPECT_EQ(app->loggedCount("Statistics upload of"), 1u);
    EXPECT_TRUE(app->logged("Statistics upload stopped: no answer from the statistics server"));
    app.reset();
  }
  EXPECT_EQ(arrived, 1);  // Ant was never tried
  EXPECT_EQ(trickled, 1);
}

TEST(DMControllerText, TimerTextIsHoursMinutesSecondsOfTheWholeSeconds) {
  struct Case {
    float timer;
    const char* text;
  };
  // Fractions are cut, not rounded: 3661.7 is one hour, one minute and 1.7 seconds, giving
  // "01:01:01". Hours are padded to two digits but not limited to them, so 360000 seconds gives
  // "100:00:00" and does not wrap.
  for (Case c : {Case{65.0f, "00:01:05"}, Case{3661.7f, "01:01:01"}, Case{0.9f, "00:00:00"},
                 Case{359999.0f, "99:59:59"}, Case{360000.0f, "100:00:00"}})
    EXPECT_EQ(DMController::TimerText(c.timer), c.text) << c.timer;
}

// The lookup is case-sensitive, and a name outside the table comes back unchanged: "Spider" gives
// "Hyena", but "spider" stays "spider".
TEST(DMControllerText, MarkersAreReportedUnderTheirAnimalNames) {
  const std::pair<const char*, const char*> names[] = {
      {"Spider", "Hyena"},       {"Mantis", "Crocodile"},   {"Scorpion", "KomodoDragon"},
      {"Cricket", "BrownBear"},  {"Beetle", "RattleSnake"}, {"StickInsect", "PolarBear"},
      {"Cockroach", "Lion"},     {"Centipede", "Shark"},    {"Ant", "BaldEagle"},
      {"Butterfly", "GreyWolf"}, {"Hornet", "KillerWhale"}, {"Dragonfly", "Dragonfly"},
      {"spider", "spider"},
  };
  for (auto [marker, reported] : names) {
    EXPECT_EQ(DMController::ReportedName(marker), reported);
    // For names in the table the "_IAM" ending is kept around the translation: "Ant_IAM" gives
    // "BaldEagle_IAM". Names reported as themselves are left out of this check.
    if (std::string(marker) != reported) {
      EXPECT_EQ(DMController::ReportedName(std::string(marker) + "_IAM"),
                std::string(reported) + "_IAM");
    }
  }
}

}  // namespace
}  // namespace arbook
