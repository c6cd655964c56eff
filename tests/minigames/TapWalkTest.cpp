// The small controls: tap reactions, the joystick walk with its footsteps, the life-size toggle
// and slider, the VR switch, the hand trigger and the camera-relative locomotion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/AudioLogic.h"
#include "battle/Character.h"
#include "minigames/LifeSize.h"
#include "minigames/LifeSizeSliderController.h"
#include "minigames/LocomotionPlayer.h"
#include "minigames/StereoCamera.h"
#include "minigames/TapAttack.h"
#include "minigames/TapController.h"
#include "minigames/TapControllerBox.h"
#include "minigames/TapPoint.h"
#include "minigames/VRController.h"
#include "minigames/handController.h"
#include "minigames/lifeSizeController.h"
#include "minigames/walkController.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UISlider.h"
#include "tests/minigames/MinigameRig.h"

namespace arbook {
namespace {

using testing::MinigameRig;

// Frames in which a source went from silent to playing, as seconds of game time.
class StartWatch {
 public:
  // Keeps a reference, so the source must outlive the watch.
  explicit StartWatch(const eng::AudioSource& source) : source_(source) {}
  // Counts the change from silent to playing, so it has to be called once a frame. A source
  // already playing at the first sample counts as a start, while one restarted without a silent
  // sample in between does not.
  void sample(double now) {
    if (source_.isPlaying() && !wasPlaying_) starts.push_back(now);
    wasPlaying_ = source_.isPlaying();
  }
  std::vector<double> starts;

 private:
  const eng::AudioSource& source_;
  bool wasPlaying_ = false;
};

void runWatching(MinigameRig& rig, double seconds, StartWatch& watch) {
  // Adding 0.5 rounds to the nearest whole frame, so 3.9 s gives 234 frames even if the product
  // falls slightly short.
  for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5); ++f) {
    rig.runFrames(1);
    watch.sample(eng::Time::timeAsDouble());
  }
}

TEST(TapReaction, TouchesTheCreatureAndIgnoresTapsUntilThePauseIsOver) {
  for (bool boxes : {false, true}) {
    // A new rig for each collider type, so the second pass starts with no creature, tap or running
    // pause from the first.
    MinigameRig rig;
    eng::SceneObject& creature = rig.object("Creature");
    eng::Animator& animator = creature.addComponent<eng::Animator>();
    animator.controller = MinigameRig::controller("Touch", {"Idle"});
    eng::SceneObject& area = rig.object("Area", &creature);
    area.setTag("touchCollider");
    eng::Collider* collider = nullptr;
    if (boxes)
      collider = &area.addComponent<eng::BoxCollider>();
    else
      collider = &area.addComponent<eng::SphereCollider>();
    if (boxes)
      creature.addComponent<TapControllerBox>();
    else
      creature.addComponent<TapController>();
    rig.tapCentre();
    EXPECT_TRUE(animator.getBool("isTouched")) << boxes;
    EXPECT_FALSE(collider->enabled()) << "a second tap finds no creature";
    // The tap has used 2/60 s, so this wait ends 1.15 s after it, inside the 1.2 s pause. The next
    // 0.1 s reaches 1.25 s, when the pause must be over.
    rig.runSeconds(1.2 - 2.0 / 60 - 0.05);
    EXPECT_TRUE(animator.getBool("isTouched"));
    rig.runSeconds(0.1);
    EXPECT_FALSE(animator.getBool("isTouched"));
    EXPECT_TRUE(collider->enabled());
    rig.tapCentre();
    EXPECT_TRUE(animator.getBool("isTouched")) << "a tap after the pause reacts again";
  }
}

TEST(TapReaction, AColliderTheCameraDoesNotDrawDoesNotHideTheCreature) {
  MinigameRig rig;
  constexpr int kHiddenLayer = 29;
  // Clears this layer's bit in the main camera's mask, so the camera leaves out objects on layer
  // 29.
  rig.mainCamera->cullingMask &= ~(1 << kHiddenLayer);
  eng::SceneObject& creature = rig.object("Creature");
  eng::Animator& animator = creature.addComponent<eng::Animator>();
  animator.controller = MinigameRig::controller("Touch", {"Idle"});
  rig.touchArea(creature);
  creature.addComponent<TapController>();
  // Another view's model stands between the camera and the creature, on a layer it does not draw.
  eng::SceneObject& display = rig.object("Display");
  display.setLayer(kHiddenLayer);
  // The camera is at z = -2 and the creature's sphere at the origin, so the centre ray meets this
  // box first. The tap can reach the creature only if the ray skips layers the camera does not
  // draw.
  display.transform().setPosition({0, 0, -1});
  display.addComponent<eng::BoxCollider>().size = {1, 1, 0.1f};
  rig.tapCentre();
  EXPECT_TRUE(animator.getBool("isTouched"));
}

TEST(TapPointAndAttack, TheDiagnosticLogsWhatAnEndedTouchHitsAndTheAttackSounds) {
  MinigameRig rig;
  eng::SceneObject& insectEye = rig.object("InsectCamera");
  insectEye.setTag("InsectCamera");
  // The same place as the main camera, so the middle of the screen points at the bug at the origin
  // through this camera as well.
  insectEye.transform().setPosition({0, 0, -2});
  insectEye.addComponent<eng::Camera>();
  rig.add<TapPoint>("TapPoint");
  eng::SceneObject& bug = rig.object("Bug");
  bug.addComponent<eng::SphereCollider>().radius = 0.15f;  // well inside the near plane's corners
  rig.runFrames(1);
  const struct {
    glm::vec2 at;
    bool touched;
  } cases[] = {{MinigameRig::kCentre, true}, {{40, 40}, false}};
  for (const auto& c : cases) {
    // Cleared for each tap, so the count of one and the hit belong to this case alone. The corner
    // tap must still log the touch, but no bug.
    eng::Log::clear();
    rig.tap(c.at);
    EXPECT_EQ(eng::Log::count("Touch Works! "), 1u) << c.touched;
    EXPECT_EQ(eng::Log::contains("Touched Bug"), c.touched);
  }
  auto& attack = rig.add<TapAttack>("Attack");
  attack.OnAttack();
  EXPECT_GT(AudioLogic::IsPlaying("TapAttack"), 0);
}

// A walking model on a floor: a character controller with the model as its first child, whose
// clips are "walk" and "idle", and a footstep sound of half a second.
class Walk : public ::testing::Test {
 protected:
  Walk() {
    eng::SceneObject& floor = rig.object("Floor");
    // The box is 1 high and centred at y = -0.5, so its top is at y = 0. The walker's capsule, 1
    // high around 0.5, starts with its foot just above it at 0.05.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<eng::BoxCollider>().size = {50, 1, 50};
    walker.transform().setPosition({0, 0.05f, 0});
    auto& capsule = walker.addComponent<eng::CharacterController>();
    capsule.radius = 0.2f, capsule.height = 1, capsule.center = {0, 0.5f, 0};
    // Must stay the walker's first child: clips() fetches the animation from child 0.
    eng::SceneObject& model = rig.object("Robot", &walker);
    auto& clips = model.addComponent<eng::LegacyAnimation>();
    clips.addClip(eng::AnimationClip{.name = "walk", .length = 1});
    clips.addClip(eng::AnimationClip{.name = "idle", .length = 2});
    clips.addClip(eng::AnimationClip{.name = "hero", .length = 3});
    stick = &rig.joystick();
    walk = &walker.addComponent<walkController>();
    // A footstep of 0.5 s and a synch of 0.25 s make the gap of 0.75 s that the footstep test
    // measures.
    walk->walkSound = rig.source(walker, 0.5);
    walk->walkAudioSynch = 0.25f;
  }
  eng::LegacyAnimation& clips() {
    return *walker.transform().child(0).sceneObject().getComponent<eng::LegacyAnimation>();
  }

  MinigameRig rig;
  eng::SceneObject& walker = rig.object("Walker");
  ui::UIJoystick* stick = nullptr;
  walkController* walk = nullptr;
};

TEST_F(Walk, StandsIdleThenWalksWhereTheStickPointsWithAFootstepEveryClipPlusSynch) {
  rig.runFrames(1);  // the scene's joystick is found at the start
  EXPECT_EQ(walk->leftJoystick.get(), stick);
  EXPECT_EQ(walk->robotAnimation.get(), &clips());
  // The same watch runs through standing and walking, so the list being empty after the first
  // second proves that the later starts belong to the walk.
  StartWatch steps(*walk->walkSound);
  runWatching(rig, 1, steps);
  EXPECT_TRUE(clips().isPlaying("idle"));
  EXPECT_TRUE(steps.starts.empty()) << "no footsteps standing";
  rig.holdStick({0, 0.9f});  // straight up the screen: away from the camera, along +z
  runWatching(rig, 4, steps);
  EXPECT_TRUE(clips().isPlaying("walk"));
  // The stick's 0.9 times 3 gives 2.7, and the footstep volume below is that over 40, about
  // 0.0675.
  EXPECT_NEAR(walk->moveSpeed, 0.9f * 3, 0.01f);
  EXPECT_NEAR(walk->GetDirection().z, 1, 1e-3);
  EXPECT_GT(walker.transform().position().z, 6);
  EXPECT_GT(glm::dot(walker.transform().forward(), glm::vec3(0, 0, 1)), 0.999f);
  EXPECT_NEAR(walk->walkSound->volume, 0.9f * 3 / 40, 0.01f);
  EXPECT_NEAR(clips().state("walk")->speed, walk->horizontalSpeed / 1.5f, 1e-4);
  // Makes sure the loop has gaps to compare. With fewer than two starts it would pass without
  // checking anything.
  ASSERT_GE(steps.starts.size(), 4u);
  for (std::size_t i = 1; i < steps.starts.size(); ++i) {
    double gap = steps.starts[i] - steps.starts[i - 1];
    EXPECT_GE(gap, 0.75 - 1e-6) << i;
    // Sounds begin and are sampled on whole frames, so a step may come up to two frames late,
    // 0.783 s, but not early.
    EXPECT_LE(gap, 0.75 + 2.0 / 60) << i;
  }
  rig.releaseStick();
  // The walk slows down over time instead of stopping with the stick, hence the wait before the
  // speed is checked and the small remainder allowed.
  rig.runSeconds(2);
  EXPECT_LT(walk->moveSpeed, 0.2f);
  EXPECT_TRUE(clips().isPlaying("idle"));
}

// At 60 frames a second a smoothDirection of 30 blends by 30/60 = 0.5, and half of (0, 0, 1) plus
// half of (0, 0, -1) is the zero vector. That cannot be normalised, so the walk must take the
// stick's direction instead.
TEST_F(Walk, TurningStraightRoundInOneStepKeepsAWayToGo) {
  rig.runFrames(1);
  walk->smoothDirection = 30;  // half way in one frame: forward and back cancel out
  rig.holdStick({0, -1});
  rig.runFrames(1);
  EXPECT_EQ(walk->GetDirection(), glm::vec3(0, 0, -1));
  // A zero vector normalised would turn the position into NaN, which would then stay there for
  // good.
  EXPECT_TRUE(std::isfinite(walker.transform().position().z));
}

// The name "idle" has four letters, so the walk is held for 4 s: still held after 3.9 s, and free
// again after 4.1 s.
TEST_F(Walk, AClipOtherThanHeroHoldsTheWalkForAsManySecondsAsItsNameHasLetters) {
  auto& robotic = rig.source(walker, 0.1);
  walk->genericRoboticSound = robotic;
  StartWatch beeps(robotic);
  walk->OnPlayAnimation("idle");
  // Sampled before any frame runs, to catch the sound that OnPlayAnimation starts at once. It
  // lasts 0.1 s, so it is silent long before the second one and the two count as separate starts.
  beeps.sample(0);
  EXPECT_FALSE(walk->isWalking);
  runWatching(rig, 3.9, beeps);
  EXPECT_FALSE(walk->isWalking);
  runWatching(rig, 0.2, beeps);
  EXPECT_TRUE(walk->isWalking);
  EXPECT_EQ(beeps.starts.size(), 2u) << "the robotic sound before and after";
  // "hero" is the exception: it does not hold the walk, although its name has four letters too.
  walk->OnPlayAnimation("hero");
  rig.runSeconds(1.6);
  EXPECT_FLOAT_EQ(clips().state("hero")->speed, -0.5f) << "the hero clip runs back";
  EXPECT_TRUE(walk->isWalking);
}

TEST_F(Walk, TheLifeSizeToggleGrowsTheModelAndRetunesTheWalk) {
  eng::SceneObject& toggle = rig.object("LifeSize");
  auto& size = toggle.addComponent<lifeSizeController>();
  size.plus = glm::vec3(2), size.minus = glm::vec3(1), size.speed = 2;
  size.currentObject = walker;
  size.robotController = walker;
  size.verticalSpeed = -3;
  size.plusButton = rig.object("Plus");
  size.minusButton = rig.object("Minus");
  size.mainSound = rig.source(toggle, 0.2);
  // The order matters, as the toggle picks by position: the first clip sounds on shrinking and the
  // second on growing.
  size.growSound = {eng::AudioClip::silent("shrink", 100), eng::AudioClip::silent("grow", 100),
                    eng::AudioClip::silent("isBig", 100)};
  // Called by hand once the fields above are filled in, so that it works on these values.
  size.Awake();
  // Differs from the toggle's -3, so the check below can tell a copied value from one left alone.
  walk->verticalSpeed = 5;
  size.OnSize();
  EXPECT_TRUE(size.isZoom);
  EXPECT_EQ(size.mainSound->clip->name(), "grow");
  // Speed and speedDivision are double at scale 2 what they are at scale 1, checked further down:
  // 40 x 2 = 80 and 36.4 x 2 = 72.8. The vertical speed is not scaled.
  EXPECT_FLOAT_EQ(walk->speed, 80);
  EXPECT_FLOAT_EQ(walk->speedDivision, 72.8f);
  EXPECT_FLOAT_EQ(walk->gravity, 80);
  EXPECT_FLOAT_EQ(walk->smoothSpeed, 31.8f);
  EXPECT_FLOAT_EQ(walk->smoothDirection, 4.4f);
  EXPECT_FLOAT_EQ(walk->speedTrigger, 60);
  EXPECT_FLOAT_EQ(walk->verticalSpeed, -3) << "copied as it is";
  rig.runSeconds(0.5);
  // The model grows over several frames, so after half a second it is merely on its way. The
  // buttons have changed places by then, without waiting for the full size.
  EXPECT_GT(walker.transform().localScale().x, 1.3f);
  EXPECT_FALSE(size.plusButton->activeSelf());
  EXPECT_TRUE(size.minusButton->activeSelf());
  rig.runSeconds(3);
  EXPECT_NEAR(walker.transform().localScale().x, 2, 1e-2);
  size.OnSize();
  EXPECT_EQ(size.mainSound->clip->name(), "shrink");
  EXPECT_FLOAT_EQ(walk->speed, 40);
  EXPECT_FLOAT_EQ(walk->speedDivision, 36.4f);
  rig.runSeconds(4);
  EXPECT_NEAR(walker.transform().localScale().x, 1, 1e-2);
  EXPECT_TRUE(size.plusButton->activeSelf());
  EXPECT_FALSE(size.minusButton->activeSelf());
}

TEST(LifeSizeToggle, ThePastBigSoundPlaysOnceEachTimeTheModelGrowsPastIt) {
  MinigameRig rig;
  eng::SceneObject& model = rig.object("Panda");
  auto& size = rig.add<lifeSizeController>("LifeSize");
  // The full size of 40 lies well above the 33 the test measures against, so each growth passes it
  // and each shrinking drops below it.
  size.plus = glm::vec3(40), size.minus = glm::vec3(1), size.speed = 1;
  size.currentObject = model;
  // At 30 s the sound outlasts the three runs of 8 s, so it would not fall silent by itself during
  // the test.
  size.pandaIsBig = rig.source(size.sceneObject(), 30);
  size.growSound = {eng::AudioClip::silent("shrink", 100), eng::AudioClip::silent("grow", 100),
                    eng::AudioClip::silent("isBig", 100)};
  StartWatch big(*size.pandaIsBig);
  size.OnSize();
  runWatching(rig, 8, big);
  EXPECT_GT(model.transform().localScale().y, 33);
  EXPECT_EQ(big.starts.size(), 1u);
  // Without this the sound would still be playing at the second growth, and the watch, which needs
  // silence before a start, could not count it.
  size.pandaIsBig->stop();
  size.OnSize();
  runWatching(rig, 8, big);
  EXPECT_LT(model.transform().localScale().y, 33);
  size.OnSize();
  runWatching(rig, 8, big);
  EXPECT_EQ(big.starts.size(), 2u) << "again after it had shrunk below the size";
}

TEST(LifeSizeSlider, ScalesTheCharacterWithinItsRangeAndSlidesTheButton) {
  MinigameRig rig;
  eng::SceneObject& hero = rig.object("Hero");
  auto& character = hero.addComponent<Character>();
  // Becomes the lower limit of the slider's scaling: minSize reads 0.2 after the first frame.
  character.parameters().scaleModelFactor = 0.2f;
  auto& size = hero.addComponent<LifeSize>();
  size.maxSize = 1.5f, size.multiplier = 2;
  eng::SceneObject& bar = rig.object("Slider");
  auto& slider = bar.addComponent<ui::UISlider>();
  auto& keeper = bar.addComponent<LifeSizeSliderController>();
  keeper.minValue = 0, keeper.maxValue = 1;
  keeper.button = rig.object("Button");
  keeper.button->transform().setLocalPosition({0, 7, 3});
  rig.runFrames(1);
  EXPECT_FLOAT_EQ(size.minSize, 0.2f);
  // With a multiplier of 2, 0.5 gives 1, 0.05 gives 0.1 and is raised to 0.2, and 1 gives 2 and is
  // cut to 1.5. The button stands at 34 - 6 = 28, 34 - 0.6 = 33.4 and 34 - 12 = 22.
  const struct {
    float value;
    float scale;    // multiplier x value within [0.2, 1.5]
    float buttonX;  // 34 - value x 12
  } cases[] = {{0.5f, 1, 28}, {0.05f, 0.2f, 33.4f}, {1, 1.5f, 22}};
  for (const auto& c : cases) {
    slider.setValue(c.value);
    // The slider is not wired to LifeSize here, so the test passes its value on itself. The keeper
    // beside the slider moves the button without such a call.
    size.OnSizeSlider(slider.value());
    rig.runFrames(2);
    EXPECT_NEAR(hero.transform().localScale().x, c.scale, 1e-5) << c.value;
    EXPECT_EQ(hero.transform().localScale(), glm::vec3(hero.transform().localScale().x));
    EXPECT_NEAR(keeper.button->transform().localPosition().x, c.buttonX, 1e-4) << c.value;
    EXPECT_EQ(keeper.button->transform().localPosition().y, 7);
  }
  size.maxSize = 0.1f;  // below the model's own scale: the model's scale wins
  size.OnSizeSlider(1);
  rig.runFrames(2);
  EXPECT_NEAR(hero.transform().localScale().x, 0.2f, 1e-5);
  keeper.maxValue = 0.5f;
  slider.setValue(0.9f);
  rig.runFrames(1);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f) << "the slider is held within its range";
}

TEST(VRSwitch, BringsTheStereoCameraInFrontAndFadesTheControlsInAndOut) {
  MinigameRig rig;
  eng::SceneObject& vr = rig.object("VRCamera");
  auto& left = rig.object("LeftEye", &vr).addComponent<eng::Camera>();
  auto& right = rig.object("RightEye", &vr).addComponent<eng::Camera>();
  // Both eyes start at the hidden depth, so the 0 expected after the switch is a real change.
  // Switching back returns them to -2.
  left.depth = right.depth = VRController::kHiddenDepth;
  std::vector<ui::TweenAlpha*> fades;
  for (const char* name : {"JoystickContainer", "PlayContainer", "LifeSizeContainer"}) {
    eng::SceneObject& holder = rig.object(name);
    fades.push_back(&rig.object("Panel", &holder).addComponent<ui::TweenAlpha>());
    fades.back()->duration = 0.3f;
  }
  auto& vrSwitch = rig.add<VRController>("VRSwitch");
  rig.runFrames(1);  // the camera and the controls are found at the start
  vrSwitch.OnSwitchCamera();
  EXPECT_TRUE(vrSwitch.isVR);
  EXPECT_EQ(left.depth, 0);
  EXPECT_EQ(right.depth, 0);
  // Longer than the 0.3 s fade, so the tween has reached its end: factor 1 with the controls
  // switched one way, 0 after they are switched back.
  rig.runSeconds(0.5);
  for (ui::TweenAlpha* fade : fades) EXPECT_FLOAT_EQ(fade->tweenFactor(), 1);
  vrSwitch.OnSwitchCamera();
  EXPECT_EQ(left.depth, -2);
  rig.runSeconds(0.5);
  for (ui::TweenAlpha* fade : fades) EXPECT_FLOAT_EQ(fade->tweenFactor(), 0);
}

TEST(StereoCamera, TwoEyesSideBySideAnEyeSeparationApart) {
  MinigameRig rig;
  eng::SceneObject& vr = rig.object("VRCamera");
  vr.transform().setPosition({1, 2, 3});
  // A yaw of 90 degrees turns the rig's right from +x to -z. The left eye therefore sits at z =
  // 3.05 and the right one at 2.95, which makes left minus right positive.
  vr.transform().setEulerAngles({0, 90, 0});  // looking along +x: the eyes sit along z
  auto& stereo = vr.addComponent<StereoCamera>();
  stereo.eyeSeparation = 0.1f;
  stereo.fieldOfView = 70;
  rig.runFrames(1);
  // The test adds no eyes itself: the component has to supply them within the first frame. The
  // checks below follow these references, so the test stops here if one is empty.
  ASSERT_TRUE(stereo.leftEye && stereo.rightEye);
  EXPECT_EQ(stereo.leftEye->rect, glm::vec4(0, 0, 0.5f, 1));
  EXPECT_EQ(stereo.rightEye->rect, glm::vec4(0.5f, 0, 0.5f, 1));
  EXPECT_FLOAT_EQ(stereo.rightEye->fieldOfView, 70);
  glm::vec3 left = stereo.leftEye->transform().position(),
            right = stereo.rightEye->transform().position();
  EXPECT_NEAR(glm::distance(left, right), 0.1f, 1e-5);
  EXPECT_NEAR(left.z - right.z, 0.1f, 1e-5) << "the right eye is to the rig's right";
  EXPECT_GT(glm::dot(stereo.leftEye->transform().forward(), glm::vec3(1, 0, 0)), 0.9999f);
}

// Staying 3 s leaves time for the three plays and then no fourth. Leaving after 0.7 s allows one,
// and the 3 s that run on afterwards show that the remaining plays are called off.
TEST(HandTrigger, PlaysThreeTimesWhileTouchedAndStopsWhenLeft) {
  const struct {
    double leaveAfter;
    std::size_t plays;
  } cases[] = {{3, 3}, {0.7, 1}};
  for (const auto& c : cases) {
    MinigameRig rig;
    eng::SceneObject& hand = rig.object("Hand");
    hand.transform().setPosition({10, 0, 0});
    hand.addComponent<eng::BoxCollider>().isTrigger = true;
    auto& source = rig.source(hand, 0.1);
    auto& trigger = hand.addComponent<handController>();
    trigger.pauseOne = 0.5f, trigger.pauseTwo = 0.5f, trigger.pauseThree = 0.5f;
    eng::SceneObject& finger = rig.object("Finger");
    auto& body = finger.addComponent<eng::Rigidbody>();
    // Kinematic, so the finger stays where the test puts it instead of falling out of the hand.
    body.isKinematic = true;
    finger.addComponent<eng::SphereCollider>().radius = 0.1f;
    StartWatch plays(source);
    finger.transform().setPosition({10, 0, 0});
    runWatching(rig, c.leaveAfter, plays);
    finger.transform().setPosition({20, 0, 0});
    runWatching(rig, 3, plays);
    EXPECT_EQ(plays.starts.size(), c.plays) << c.leaveAfter;
  }
}

TEST(Locomotion, SpeedAndTurnAreTakenRelativeToTheCamera) {
  MinigameRig rig;
  eng::SceneObject& root = rig.object("Root");
  eng::SceneObject& eye = rig.object("Eye");
  auto& player = rig.add<LocomotionPlayer>("Player");
  // The direction is the turn from where the root faces over 180 degrees: right is 90/180 = 0.5,
  // back is 1, and the diagonal is 45/180 = 0.25 with its speed held at 1. A stick of 0.005 keeps
  // its speed but is too slight to turn.
  const struct {
    float cameraYaw;
    float h, v;
    float speed, direction;
  } cases[] = {
      {0, 1, 0, 1, 0.5f},  {0, -1, 0, 1, -0.5f}, {0, 0, 1, 1, 0},           {0, 0, -1, 1, 1},
      {90, 0, 1, 1, 0.5f}, {0, 1, 1, 1, 0.25f},  {0, 0.005f, 0, 0.005f, 0},
  };
  for (const auto& c : cases) {
    // The tilt of 20 degrees must not shorten the speed or bend the direction, so just the
    // camera's yaw may count.
    eye.transform().setEulerAngles({20, c.cameraYaw, 0});  // looking down a little
    // No case expects -1, so a result that Handle failed to write would show.
    float speed = -1, direction = -1;
    player.Handle(root.transform(), eye.transform(), speed, direction, c.h, c.v);
    EXPECT_NEAR(speed, c.speed, 1e-4) << c.cameraYaw << " " << c.h << " " << c.v;
    EXPECT_NEAR(direction, c.direction, 1e-4) << c.cameraYaw << " " << c.h << " " << c.v;
  }
}

}  // namespace
}  // namespace arbook
