// Viewing totals per marker, on the simulated clock.
#include "analytics/DataMiningRecorder.h"

#include <gtest/gtest.h>

#include "platform/engine/StoredSettings.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using eng::Settings;

// Plays viewings of a scene: open() activates a recorder, the test lets simulated time pass, and
// leave() destroys the object, which makes the recorder store its totals in Settings.
class DataMiningRecorderTest : public ::testing::Test {
 protected:
  // A creature scene's recorder for `marker`, first activated on the next frame.
  DataMiningRecorder& open(const std::string& marker) {
    scene = &app.object("Recorder");
    // Inactive while it is set up, so that the recorder has its eventName before its first
    // activation.
    scene->setActive(false);
    auto& recorder = scene->addComponent<DataMiningRecorder>();
    recorder.eventName = marker;
    scene->setActive(true);
    app.runFrames(1);
    return recorder;
  }
  void leave() {
    app.engine().destroy(eng::ObjectRef(scene));
    app.runFrames(1);
  }

  eng::testing::EngineFixture app;
  eng::SceneObject* scene = nullptr;
};

TEST_F(DataMiningRecorderTest, AViewingAddsItsWholeSecondsAndOneOpening) {
  DataMiningRecorder& recorder = open("StickInsect_IAM");
  EXPECT_EQ(recorder.counter, 1);
  app.runSeconds(65.9);
  leave();
  EXPECT_FLOAT_EQ(Settings::getFloat("StickInsect_IAMtimer"), 65.0f);
  EXPECT_EQ(Settings::getInt("StickInsect_IAMcounter"), 1);
}

// Totals are added to, not replaced: 10 stored seconds and 5 whole seconds of 5.5 give 15, and 2
// openings become 3.
TEST_F(DataMiningRecorderTest, AddsToTheTotalsOfEarlierRuns) {
  Settings::setFloat("Spidertimer", 10.0);
  Settings::setInt("Spidercounter", 2);
  open("Spider");
  app.runSeconds(5.5);
  leave();
  EXPECT_FLOAT_EQ(Settings::getFloat("Spidertimer"), 15.0f);
  EXPECT_EQ(Settings::getInt("Spidercounter"), 3);
}

// 0.9 s has no whole second, so neither key is written, although the recorder's own counter
// already stands at 1.
TEST_F(DataMiningRecorderTest, AFirstViewingUnderASecondStoresNothing) {
  DataMiningRecorder& recorder = open("Ant");
  app.runSeconds(0.9);
  recorder.RecordDTM();
  EXPECT_EQ(recorder.counter, 1);
  EXPECT_FALSE(Settings::hasKey("Anttimer"));
  EXPECT_FALSE(Settings::hasKey("Antcounter"));
}

// The first record stores 10 of the 10.2 seconds; the second finds no further whole second and
// must not add the opening again.
TEST_F(DataMiningRecorderTest, QuittingInASceneCountsItsTimeOnce) {
  open("Hornet");
  app.runSeconds(10.2);
  app.engine().quitApplication();  // records, and the scene's teardown records again
  leave();
  EXPECT_FLOAT_EQ(Settings::getFloat("Hornettimer"), 10.0f);
  EXPECT_EQ(Settings::getInt("Hornetcounter"), 1);
}

// Each record takes the whole seconds since the one before: 10 of 10.5, then 5 of 5.7. The sum is
// 15, not the 16 of the full 16.2 seconds, because the first half second is not carried over. The
// opening counts once.
TEST_F(DataMiningRecorderTest, ARecordInTheMiddleOfAViewingCountsTheRestOfItToo) {
  DataMiningRecorder& recorder = open("Scorpion");
  app.runSeconds(10.5);
  recorder.RecordDTM();
  EXPECT_FLOAT_EQ(Settings::getFloat("Scorpiontimer"), 10.0f);
  app.runSeconds(5.7);
  leave();
  EXPECT_FLOAT_EQ(Settings::getFloat("Scorpiontimer"), 15.0f);
  EXPECT_EQ(Settings::getInt("Scorpioncounter"), 1);
}

TEST_F(DataMiningRecorderTest, CountsRealTimeWhateverTheTimeScale) {
  open("Mantis");
  app.engine().timeState().timeScale = 0.25;
  // Scaled time would be about 2.56 seconds and would store 2, so the expected 10 can only come
  // from real time.
  app.runFrames(615);  // 10.25 real seconds at 1/60 s a frame
  leave();
  EXPECT_FLOAT_EQ(Settings::getFloat("Mantistimer"), 10.0f);
}

}  // namespace
}  // namespace arbook
