// The creature's flight: the fly button's way up and home, the tap hop, and a battle character's
// take-off and landing.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/FlightController.h"
#include "minigames/SetFly.h"
#include "minigames/TapControllerFly.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "tests/minigames/MinigameRig.h"

namespace arbook {
namespace {

// The ant of the fly button: six children, number 4 the flying model and number 5 the walking
// one, on the page at (0.2, 0, 0); the fly button on its own object with its touch area.
class FlyingAnt : public ::testing::Test {
 protected:
  // The members below are built before this body runs, so ant, animator and fly exist here and
  // only the wiring is left to do.
  FlyingAnt() {
    button.transform().setPosition({0, 5, 0});  // the UI, out of the creature's way
    button.addComponent<eng::BoxCollider>();
    fly.Height = 0.1f;
    fly.speed = 2;
    fly.walkingController = walk;
    fly.flyingController = flight;
  }
  eng::SceneObject& flyingModel() { return ant.transform().child(4).sceneObject(); }
  eng::SceneObject& walkingModel() { return ant.transform().child(5).sceneObject(); }
  eng::Transform& body() { return ant.transform(); }
  // Runs until the ant is home (at most `seconds`); false when it never got there.
  bool runUntilLanded(double seconds = 10) {
    // One frame per pass, so the wait ends on the very frame of the landing. If the ant is not
    // heading back on entry, the loop runs no frame and the answer is true at once.
    for (double t = 0; t < seconds && fly.isHeadingBack; t += 1.0 / 60) rig.runFrames(1);
    return !fly.isHeadingBack;
  }

  // Members are built in the order they are declared, and the initialisers lean on it: ant uses
  // rig, animator uses ant and walk, and fly uses button. Moving one above what it uses would read
  // an object that does not exist yet.
  testing::MinigameRig rig;
  eng::AnimatorControllerRef walk = testing::MinigameRig::controller("Walk", {"Idle"});
  eng::AnimatorControllerRef flight = testing::MinigameRig::controller("Flight", {"Fly"});
  eng::SceneObject& ant = [this]() -> eng::SceneObject& {
    eng::SceneObject& made = rig.object("Ant");
    made.setTag("Player");
    made.transform().setPosition({0.2f, 0, 0});
    // The parts are made in order because the tests reach the two models by child index, 4 and 5.
    for (int i = 0; i < 6; ++i) rig.object("Part" + std::to_string(i), &made);
    made.transform().child(4).sceneObject().setLayer(SetFly::kHiddenLayer);
    made.transform().child(5).sceneObject().setLayer(SetFly::kShownLayer);
    // A child of the flying model, there to show that a change of layer reaches the model's
    // descendants too.
    rig.object("Wing", &made.transform().child(4).sceneObject());
    return made;
  }();
  eng::Animator& animator = [this]() -> eng::Animator& {
    auto& made = ant.addComponent<eng::Animator>();
    made.controller = walk;
    return made;
  }();
  eng::SceneObject& button = rig.object("FlyButton");
  SetFly& fly = button.addComponent<SetFly>();
};

// The expected heights come from e^scale x Height: 2.7183 x 0.1 = 0.2718 at scale 1 and 1.6487 x
// 0.1 = 0.1649 at scale 0.5.
TEST_F(FlyingAnt, RisesToItsScaledHeightWithTheFlyingModelShown) {
  const struct {
    float scale;
    float height;  // e^scale * 0.1
  } cases[] = {{1, 0.2718f}, {0.5f, 0.1649f}};
  for (const auto& c : cases) {
    body().setLocalScale(glm::vec3(c.scale));
    fly.FlyLand();
    rig.runFrames(1);
    EXPECT_TRUE(fly.flying);
    EXPECT_EQ(animator.controller, flight);
    EXPECT_TRUE(animator.getBool("isFlying"));
    EXPECT_FLOAT_EQ(animator.getFloat("Distance"), 1);
    EXPECT_EQ(flyingModel().layer(), SetFly::kShownLayer);
    EXPECT_EQ(rig.engine().findPath("Ant/Part4/Wing")->layer(), SetFly::kShownLayer);
    EXPECT_EQ(walkingModel().layer(), SetFly::kHiddenLayer);
    rig.runSeconds(6);
    EXPECT_NEAR(body().localPosition().y, c.height, 1e-3) << c.scale;
    EXPECT_NEAR(body().localPosition().x, 0.2f, 1e-5) << "it rises straight up";
    // FlyLand is a toggle, so this second press sends the ant home. It has to land before the next
    // case, or the next press would take off from mid-air instead of from the walking state.
    fly.FlyLand();
    ASSERT_TRUE(runUntilLanded());
  }
}

TEST_F(FlyingAnt, ComesHomeFacingItsStartAndLandsOnTheWalkingModel) {
  fly.FlyLand();
  rig.runSeconds(3);
  // Moves x from 0.2 to 0.7, so the way home points along -x. That gives the facing check below a
  // direction other than the one the ant started with.
  body().setLocalPosition(body().localPosition() + glm::vec3(0.5f, 0, 0));  // blown aside
  fly.FlyLand();
  EXPECT_TRUE(fly.isHeadingBack);
  EXPECT_FALSE(fly.flying);
  EXPECT_FALSE(animator.getBool("isFlying"));
  rig.runFrames(1);
  // At scale 1 the ant rises to about 0.2718, so one frame into the descent Distance must lie just
  // under that, between 0.2 and 0.28, and no longer at the 1 it has during the rise.
  EXPECT_LT(animator.getFloat("Distance"), 0.28f) << "the height is the landing's distance";
  EXPECT_GT(animator.getFloat("Distance"), 0.2f);
  ASSERT_TRUE(runUntilLanded());
  EXPECT_LT(body().localPosition().y, SetFly::kLandedHeight);
  EXPECT_NEAR(body().localPosition().x, 0.2f, 0.03f);
  EXPECT_GT(glm::dot(body().forward(), glm::vec3(-1, 0, 0)), 0.98f) << "it faces the way home";
  EXPECT_NEAR(body().forward().y, 0, 1e-5) << "it turns about the vertical only";
  EXPECT_EQ(animator.controller, walk);
  EXPECT_EQ(flyingModel().layer(), SetFly::kHiddenLayer);
  EXPECT_EQ(walkingModel().layer(), SetFly::kShownLayer);
}

TEST_F(FlyingAnt, APressOnTheWayHomeTakesOffAgain) {
  fly.FlyLand();
  rig.runSeconds(3);
  fly.FlyLand();
  // Twelve frames into the descent, so the next press catches the ant between its flying height
  // and the ground.
  rig.runSeconds(0.2);
  float partWay = body().localPosition().y;
  fly.FlyLand();
  EXPECT_TRUE(fly.flying);
  EXPECT_FALSE(fly.isHeadingBack);
  rig.runSeconds(3);
  EXPECT_GT(body().localPosition().y, partWay);
}

TEST_F(FlyingAnt, ATapHopsForOneAndEightTenthsSecondsAndEachLaterTapHopsAgain) {
  eng::SphereCollider& touch = rig.touchArea(ant);
  TapControllerFly& tap = ant.addComponent<TapControllerFly>();
  tap.flyToggle = fly;
  auto& flyButtonArea = *button.getComponent<eng::BoxCollider>();
  // Neither reference is set by the test, and no frame has run yet: the component has found both
  // while it was being added.
  EXPECT_EQ(tap.mainCollider.get(), &touch);
  EXPECT_EQ(tap.animatorController.get(), &animator);
  for (int hop = 0; hop < 2; ++hop) {
    rig.tapCentre();  // two frames: down and up
    EXPECT_TRUE(fly.flying) << hop;
    EXPECT_TRUE(animator.getBool("isFlying"));
    EXPECT_FALSE(touch.enabled()) << "the creature takes no taps while up";
    EXPECT_FALSE(flyButtonArea.enabled());
    rig.runSeconds(1.8 - 2.0 / 60 - 0.05);
    EXPECT_TRUE(fly.flying);
    rig.runSeconds(0.1);
    EXPECT_FALSE(fly.flying);
    EXPECT_TRUE(fly.isHeadingBack);
    EXPECT_FALSE(animator.getBool("isFlying"));
    EXPECT_TRUE(touch.enabled());
    EXPECT_TRUE(flyButtonArea.enabled());
    // The second hop must start from the ground, with the touch area on again, as the first one
    // did.
    ASSERT_TRUE(runUntilLanded());
  }
}

// A battle character that flies: its state machine has the take-off and landing states.
class BattleFlight : public ::testing::Test {
 protected:
  // Runs after flight was created, so the tests start with the plain ground controller on the
  // animator, whatever the component's creation left there.
  BattleFlight() {
    animator.controller = ground;
    flight.flightAnimatorController = air;
  }
  testing::MinigameRig rig;
  eng::AnimatorControllerRef ground =
      testing::MinigameRig::controller("Ground", {"Idle", "BeginFly", "EndFly"});
  eng::AnimatorControllerRef air = testing::MinigameRig::controller("Air", {"Hover", "EndFly"});
  eng::SceneObject& hero = rig.object("Hero");
  eng::Animator& animator = hero.addComponent<eng::Animator>();
  FlightController& flight = [this]() -> FlightController& {
    // The controller and position are set before the component is added because it takes its start
    // from them at creation: defaultHeight becomes the y of 0.5, and the walking override is based
    // on ground.
    animator.controller = ground;
    hero.transform().setPosition({1, 0.5f, 0});
    return hero.addComponent<FlightController>();
  }();
};

TEST_F(BattleFlight, TakesOffSwitchesControllerAndRisesAfterItsDelay) {
  EXPECT_FLOAT_EQ(flight.defaultHeight, 0.5f);
  EXPECT_FLOAT_EQ(flight.diffHeight, 1.5f);
  flight.BeginFly();
  rig.runFrames(1);
  // The take-off state may still be blending in or already be current after one frame, so either
  // place counts.
  EXPECT_TRUE(animator.nextStateInfo(0).isName("Base Layer.BeginFly") ||
              animator.currentStateInfo(0).isName("Base Layer.BeginFly"));
  rig.runSeconds(0.06);
  EXPECT_TRUE(flight.flying);
  EXPECT_EQ(animator.controller, air);
  // About 0.93 s after BeginFly the hero is still down. The 0.1 s that follows takes it past 1.02
  // s, by when it must be rising, so the delay ends between the two.
  rig.runSeconds(0.85);
  EXPECT_FALSE(flight.moving) << "it stays down for its rising delay";
  EXPECT_FLOAT_EQ(hero.transform().position().y, 0.5f);
  rig.runSeconds(0.1);
  EXPECT_TRUE(flight.rising);
  rig.runSeconds(2);
  EXPECT_NEAR(hero.transform().position().y, flight.flyingHeight, 1e-3);
  EXPECT_FLOAT_EQ(hero.transform().position().x, 1);
}

TEST_F(BattleFlight, LandsFromTheNextFrameOnAndGoesBackToItsWalkingController) {
  flight.BeginFly();
  rig.runSeconds(3);
  flight.EndFly();
  rig.runFrames(1);
  EXPECT_TRUE(flight.moving);
  EXPECT_FALSE(flight.rising);
  // Read after the first frame, which sets the landing in motion without lowering the hero. The
  // frame after it must come out lower.
  float top = hero.transform().position().y;
  rig.runFrames(1);
  EXPECT_LT(hero.transform().position().y, top) << "descending starts on the next frame";
  rig.runSeconds(0.1);
  EXPECT_FALSE(flight.flying);
  // The animator does not go back to ground itself but to an override wrapped round it, so the
  // check looks at the type and then at the base.
  auto* walking = dynamic_cast<const eng::AnimatorOverrideController*>(animator.controller.get());
  ASSERT_NE(walking, nullptr) << "the walking controller is the override made at creation";
  EXPECT_EQ(walking->base(), ground);
  rig.runSeconds(3);
  EXPECT_NEAR(hero.transform().position().y, 0.5f, 1e-2);
  // SwitchController goes to and fro between the two controllers. Comparing pointers shows that
  // the same override object comes back, not a new one.
  flight.SwitchController();
  EXPECT_EQ(animator.controller, air);
  flight.SwitchController();
  EXPECT_EQ(animator.controller.get(), walking);
}

TEST_F(BattleFlight, AnimationLengthsComeFromTheCurrentControllerAndEachClipIsLogged) {
  // The log is shared by the whole program, so older lines are cleared before looking for a clip
  // name.
  eng::Log::clear();
  EXPECT_FLOAT_EQ(flight.GetAnimationLenght("EndFly"), 1);
  // BeginFly is not the clip that was asked for, so finding it shows that the search logs the
  // clips it passes and not just its match.
  EXPECT_TRUE(eng::Log::contains("BeginFly"));
  EXPECT_FLOAT_EQ(flight.GetAnimationLenght("Hover"), 0) << "the air controller is not current";
  flight.SwitchToFlightController();
  EXPECT_FLOAT_EQ(flight.GetAnimationLenght("Hover"), 1);
}

}  // namespace
}  // namespace arbook
