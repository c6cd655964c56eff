// The fader, the waiting overlay and Pause, made from their object templates as the app makes
// them: singletons found, created, duplicated and destroyed; fades, nested waiting requests and
// the connection-problem message on the simulated clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shared/Pause.h"
#include "app/shared/UIFader.h"
#include "app/shared/WaitingRoutine.h"
#include "audio/AudioLogic.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UITexture.h"
#include "tests/app/ContentTree.h"
#include "tests/app/UiRig.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

// Runs the overlays in an engine whose content is a small tree written by the test: two templates
// and a scene called Next. The content is written before the engine is made from its path, and the
// UI camera is added after that, because the overlays look for one when they are created. Tests
// then work through the static functions, which create the overlay on first use, and move
// simulated time on to just before and just after a deadline. Further scenes can be written while
// the engine runs, as long as that happens before they are loaded.
class OverlaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content.copyFromRepository("UIFader.json");
    content.copyFromRepository("WaitingRoutine.json");
    content.scene("Next", {testing::uiRootObject()});
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
    testing::addUICamera(*app);
  }
  std::string scene() { return app->engine().activeSceneName(); }

  // Declared before the engine so that it is destroyed after it; the engine reads from this tree
  // for as long as it lives.
  testing::ContentTree content;
  std::unique_ptr<eng::testing::EngineFixture> app;
};

// ---------------------------------------------------------------------------------------------
// Singletons

TEST_F(OverlaysTest, TheFaderIsMadeFromItsTemplateOnceAndSurvivesSceneLoads) {
  UIFader* fader = UIFader::Instance();
  ASSERT_NE(fader, nullptr);
  // The "(Clone)" ending marks an object made from a template at run time; one placed in a scene
  // keeps its plain name, which a later test uses to tell the two apart.
  EXPECT_EQ(fader->sceneObject().name(), "UIFader(Clone)");
  EXPECT_TRUE(fader->sceneObject().persistent());
  ASSERT_TRUE(fader->tweenFadeIn);
  ASSERT_TRUE(fader->tweenFadeOut);
  EXPECT_EQ(fader->tweenFadeIn->group(), 100);
  EXPECT_EQ(fader->tweenFadeOut->group(), 99);
  EXPECT_FALSE(app->logged("UIFader needs a UI camera"));
  EXPECT_EQ(UIFader::Instance(), fader);

  // The pointer is compared after the load, so a fader that died with the old scene and was
  // quietly made again would not pass for the first one.
  ASSERT_TRUE(app->engine().loadSceneNow("Next"));
  EXPECT_EQ(UIFader::Instance(), fader);
}

TEST_F(OverlaysTest, ALaterCopyDestroysItselfAndTheFirstStaysTheInstance) {
  UIFader* first = UIFader::Instance();
  ASSERT_NE(first, nullptr);
  content.scene("WithFader", {testing::uiRootObject(), {{"template", "UIFader"}}});
  ASSERT_TRUE(app->engine().loadSceneNow("WithFader"));
  // The copy is counted after a frame, which gives its destruction time to take effect.
  app->runFrames(1);
  EXPECT_EQ(UIFader::Instance(), first);
  EXPECT_EQ(eng::findObjectsOfType<UIFader>().size(), 1u);
}

TEST_F(OverlaysTest, ADestroyedInstanceIsNotRemadeUntilAnotherObjectAppears) {
  WaitingRoutine* overlay = WaitingRoutine::Instance();
  ASSERT_NE(overlay, nullptr);
  eng::destroy(overlay->object());
  app->runFrames(1);
  // While this flag is set, Instance() returns null instead of making a replacement, even though
  // the template is still available. Without it, a late call during teardown would bring the
  // overlay back.
  EXPECT_TRUE(WaitingRoutine::IsDestroying());
  EXPECT_EQ(WaitingRoutine::Instance(), nullptr);
  EXPECT_TRUE(eng::findObjectsOfType<WaitingRoutine>().empty());

  // A new overlay object (here from a scene) clears the flag and becomes the instance.
  content.scene("WithOverlay", {testing::uiRootObject(), {{"template", "WaitingRoutine"}}});
  ASSERT_TRUE(app->engine().loadSceneNow("WithOverlay"));
  // No frame has run since the load, so the flag must be cleared while the scene's objects are
  // being set up.
  EXPECT_FALSE(WaitingRoutine::IsDestroying());
  ASSERT_NE(WaitingRoutine::Instance(), nullptr);
  EXPECT_EQ(WaitingRoutine::Instance()->sceneObject().name(), "WaitingRoutine");
}

TEST_F(OverlaysTest, AMissingTemplateIsLoggedAndGivesNoInstance) {
  // Removing the file after the engine has started still matters, because the template is sought
  // when Instance() is first called.
  std::filesystem::remove(content.path() / "UIFader.json");
  EXPECT_EQ(UIFader::Instance(), nullptr);
  EXPECT_TRUE(app->logged(
      "could not instantiate prefab even though prefab attribute was set: no object template"));
  EXPECT_TRUE(app->logged("Problem during the creation of UIFader"));
  UIFader::FadeAndLoadLevel("Next");  // does nothing further
  app->runFrames(3);
  EXPECT_NE(scene(), "Next");
}

// ---------------------------------------------------------------------------------------------
// Fader

TEST_F(OverlaysTest, AFadeCoversBlocksTouchesRunsTheCallbackOnceThenLoadsAndUncovers) {
  UIFader* fader = UIFader::Instance();
  ASSERT_NE(fader, nullptr);
  auto* cover = fader->tweenFade->getComponent<ui::UITexture>();
  auto* blocker = fader->tweenFade->getComponent<eng::Collider>();
  ASSERT_NE(blocker, nullptr);
  // The collider is off while no fade runs; left on, the invisible cover would keep taking
  // touches.
  EXPECT_FALSE(blocker->enabled());
  int calls = 0, ignored = 0;
  // The fade is due at 0.5 s. The checks below fall at 0.45 s, when neither callback nor load may
  // have happened, and at 0.55 s, when both must have.
  UIFader::FadeAndLoadLevel(0.5f, "Next", [&] { ++calls; });
  EXPECT_TRUE(UIFader::IsFading());
  EXPECT_TRUE(blocker->enabled());
  UIFader::FadeAndLoadLevel(0.1f, "Elsewhere", [&] { ++ignored; });  // under way: ignored

  app->runSeconds(0.45);
  EXPECT_EQ(calls, 0);
  EXPECT_NE(scene(), "Next");
  app->runSeconds(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scene(), "Next");
  EXPECT_FALSE(UIFader::IsFading());
  EXPECT_FALSE(blocker->enabled());
  // The name stays set after the load, so it cannot serve as a sign that a fade is still running;
  // IsFading() is the test for that.
  EXPECT_EQ(fader->levelToLoad, "Next");

  // The new scene starts with the one-second uncovering.
  ui::TweenColor* fadeOut = fader->tweenFadeOut.get();
  EXPECT_TRUE(fadeOut->isPlaying());
  EXPECT_FLOAT_EQ(fadeOut->duration, 1.0f);
  app->runSeconds(1.1);
  EXPECT_FALSE(fadeOut->isPlaying());
  EXPECT_NEAR(cover->color.a, 0.0f, 1e-4);
  // By now 2.65 s have passed, far beyond the 0.1 s of the ignored request, so a request that had
  // merely been queued would show in the counts or the scene name.
  app->runSeconds(1.0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ignored, 0);
  EXPECT_EQ(scene(), "Next");
}

TEST_F(OverlaysTest, AFadeWithoutASceneEndsItsFadingSoTheNextOneRuns) {
  ASSERT_NE(UIFader::Instance(), nullptr);
  int calls = 0;
  // An empty name means there is nothing to load, so the end of fading cannot depend on a scene
  // change. If the fading state stayed set here, the next request would be ignored as one made
  // during a fade.
  UIFader::FadeAndLoadLevel(0.2f, "", [&] { ++calls; });
  app->runSeconds(0.3);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(UIFader::IsFading());
  // This overload is given no time; 1.1 s is enough for its own fade and the load.
  UIFader::FadeAndLoadLevel("Next");
  app->runSeconds(1.1);
  EXPECT_EQ(scene(), "Next");
}

TEST_F(OverlaysTest, WithoutAUICameraTheOverlaysLogAndKeepWorking) {
  // This scene has no objects, and loading it also removes the camera that SetUp added. The
  // overlays must not have been created before this point, since they look for the camera at
  // creation.
  content.scene("NoCamera");
  ASSERT_TRUE(app->engine().loadSceneNow("NoCamera"));
  eng::Log::clear();
  ASSERT_NE(UIFader::Instance(), nullptr);
  EXPECT_TRUE(app->logged("UIFader needs a UI camera in the scene and a correct UI layer"));
  ASSERT_NE(WaitingRoutine::Instance(), nullptr);
  EXPECT_TRUE(app->logged("WaitingRoutine needs a UI camera in the scene and a correct UI layer"));
  UIFader::FadeAndLoadLevel(0.2f, "Next");
  app->runSeconds(0.3);
  EXPECT_EQ(scene(), "Next");
}

// ---------------------------------------------------------------------------------------------
// Waiting overlay

TEST_F(OverlaysTest, WaitingRequestsNestAndEachStopClosesOne) {
  WaitingRoutine::Waiting();
  WaitingRoutine::Waiting("Connecting", false);
  EXPECT_TRUE(WaitingRoutine::isWaiting());
  // The text is taken when the count leaves 0, so the nested request does not replace it with
  // "Connecting".
  EXPECT_EQ(WaitingRoutine::Instance()->currentWaitText, "Waiting");  // the first request's text
  // The static functions answer at once, while the overlay's own counter field is compared after a
  // frame has run.
  app->runFrames(1);
  EXPECT_EQ(WaitingRoutine::Instance()->counter, 2);

  // From here the count goes 2, 1, 0 and stays at 0. If the extra stop took it to -1, the next
  // request would bring it back to 0 and show nothing.
  WaitingRoutine::StopWaiting();
  EXPECT_TRUE(WaitingRoutine::isWaiting());
  WaitingRoutine::StopWaiting();
  EXPECT_FALSE(WaitingRoutine::isWaiting());
  WaitingRoutine::StopWaiting();  // at 0: stays 0, not waiting
  EXPECT_EQ(WaitingRoutine::countWaiting(), 0);
  EXPECT_FALSE(WaitingRoutine::isWaiting());
  app->runFrames(1);
  EXPECT_EQ(WaitingRoutine::Instance()->counter, 0);

  // The template shows the waiting panel exactly while a request is open.
  EXPECT_FALSE(WaitingRoutine::Instance()->panelWaitingGO->activeSelf());
  WaitingRoutine::Waiting();
  app->runFrames(1);
  EXPECT_TRUE(WaitingRoutine::Instance()->panelWaitingGO->activeSelf());
}

TEST_F(OverlaysTest, ThePointsAdvanceAfterEachSixTenthsOfASecondAndWrapAfterFour) {
  WaitingRoutine::Waiting();
  WaitingRoutine* overlay = WaitingRoutine::Instance();
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) {
    // Each step is 0.65 s, a little over the 0.6 s interval, so every pass crosses exactly one
    // interval. Seven passes make 4.55 s, which holds seven whole intervals, and the value returns
    // to 0 after 4.
    app->runSeconds(0.65);
    seen.push_back(overlay->points);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));

  WaitingRoutine::StopWaiting();
  app->runFrames(2);
  overlay->points = 0;
  // The false argument turns the points off: 2 s would hold three intervals, yet the value stays
  // 0. The text is accepted this time because no request was open.
  WaitingRoutine::Waiting("Quiet", false);
  app->runSeconds(2);
  EXPECT_EQ(overlay->points, 0);
  EXPECT_EQ(overlay->currentWaitText, "Quiet");
}

TEST_F(OverlaysTest, DisablingTheOverlayClosesEveryRequest) {
  WaitingRoutine::Waiting();
  WaitingRoutine::Waiting();
  WaitingRoutine::Waiting();
  WaitingRoutine::Instance()->setEnabled(false);
  // No frame runs in between, so disabling must reset the count itself; otherwise requests whose
  // stops never come would keep the program waiting.
  EXPECT_FALSE(WaitingRoutine::isWaiting());
  EXPECT_EQ(WaitingRoutine::countWaiting(), 0);
}

TEST_F(OverlaysTest, TheWaitingLabelChangesOnlyForANewText) {
  WaitingRoutine* overlay = WaitingRoutine::Instance();
  ui::UILabel* label = overlay->labelWait.get();
  ASSERT_NE(label, nullptr);
  // The field is written directly so that any write by the overlay becomes visible. The overlay's
  // current text is already "Waiting" before any request is made.
  label->text = "untouched";
  WaitingRoutine::ChangeCurrentWaitingText("Waiting");  // equal to the current text
  EXPECT_EQ(label->text, "untouched");
  WaitingRoutine::ChangeCurrentWaitingText("Joining");
  EXPECT_EQ(label->text, "Joining");
  EXPECT_EQ(overlay->currentWaitText, "Joining");
}

TEST_F(OverlaysTest, TheConnectionProblemLabelGetsItsOwnPlacePivotAndTextBack) {
  WaitingRoutine* overlay = WaitingRoutine::Instance();
  ui::UILabel* label = overlay->labelError.get();
  ASSERT_NE(label, nullptr);
  // The position and text differ from what the message sets, so the checks at the end can tell a
  // real restoration from a leftover value.
  label->transform().setLocalPosition({-300, 12, 0});
  label->setText("earlier");
  const glm::vec3 before = label->transform().localPosition();

  WaitingRoutine::ConnectionProblem("No network", 1.5f);
  EXPECT_EQ(WaitingRoutine::text(), "No network");
  EXPECT_FLOAT_EQ(WaitingRoutine::t(), 1.5f);
  EXPECT_TRUE(overlay->panelConnectionGO->activeSelf());
  EXPECT_EQ(label->pivot, ui::Pivot::Center);
  EXPECT_EQ(label->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(label->text, "No network");

  app->runSeconds(1.0);
  // The first message would end at 1.5 s. This one starts at 1.0 s and ends at 2.0 s, so the panel
  // is still up at 1.9 s and gone at 2.1 s.
  WaitingRoutine::ConnectionProblem("Still no network", 1.0f);  // restarts the time
  app->runSeconds(0.9);
  EXPECT_TRUE(overlay->panelConnectionGO->activeSelf());
  EXPECT_EQ(label->text, "Still no network");
  app->runSeconds(0.2);
  EXPECT_FALSE(overlay->panelConnectionGO->activeSelf());
  // The second message arrived while the label was already centred and showing the first. The
  // layout saved at the first call must survive that, or the label would return to the centre with
  // "No network" in it.
  EXPECT_EQ(label->pivot, ui::Pivot::Left);
  EXPECT_EQ(label->text, "earlier");
  EXPECT_EQ(label->transform().localPosition(), before);
}

// ---------------------------------------------------------------------------------------------
// Pause

class PauseTest : public OverlaysTest {
 protected:
  // An effects sound of `seconds` on a manager in the scene, paused with its channel.
  int pausedEffect(double seconds) {
    eng::SceneObject& holder = app->object("Audio");
    holder.addComponent<AudioLogic>();
    // The length is given in samples at 44100 per second, so half a second becomes 22050.
    auto clip = std::make_shared<ClipAudio>(
        "Buzz", eng::AudioClip::silent("Buzz", static_cast<std::int64_t>(seconds * 44100)));
    // The channel must be set before Play, since the pause below picks its sounds by channel.
    clip->audioSet.channel = Channel::Fx;
    int id = AudioLogic::Play(clip);
    AudioLogic::PauseChannel(Channel::Fx);
    return id;
  }
};

TEST_F(PauseTest, UnPauseWithTwoOpenRequestsKeepsTheTimeScaleUntilTheLastOneCloses) {
  WaitingRoutine::Waiting();
  WaitingRoutine::Waiting();
  eng::Time::setTimeScale(0);
  Pause::isPaused = true;

  // Each call closes one waiting request. The first takes the count from 2 to 1 and clears
  // isPaused, but time stays stopped because a request is still open; the second reaches 0 and
  // sets the scale back to 1.
  Pause::UnPauseGame();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_TRUE(WaitingRoutine::isWaiting());
  EXPECT_FALSE(Pause::isPaused);

  Pause::UnPauseGame();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FALSE(WaitingRoutine::isWaiting());
}

TEST_F(PauseTest, ResetPauseRestoresTheTimeScaleAtOnceAndClosesEveryRequest) {
  for (int i = 0; i < 3; ++i) WaitingRoutine::Waiting();
  // A quarter is neither stopped nor normal speed, so the reset has to set 1 whatever it finds.
  eng::Time::setTimeScale(0.25f);
  Pause::ResetPause();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FALSE(WaitingRoutine::isWaiting());
  EXPECT_EQ(WaitingRoutine::countWaiting(), 0);
  // Straight after a reset this call changes neither the flag nor the time scale.
  Pause::PauseGame("ignored");
  EXPECT_FALSE(Pause::isPaused);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(PauseTest, UnPauseLetsThePausedEffectsPlayOn) {
  const int id = pausedEffect(0.5);
  ASSERT_NE(id, 0);
  // This is twice the length of the sound, so it would be over by now if the pause did not hold
  // its position.
  app->runSeconds(1.0);
  EXPECT_TRUE(AudioLogic::IsPlaying(id));  // held by the paused channel
  Pause::UnPauseGame();
  app->runSeconds(1.0);
  EXPECT_FALSE(AudioLogic::IsPlaying(id));  // played to its end
}

}  // namespace
}  // namespace arbook
