// The drone game: the chosen craft, its engine and joysticks, the way home, the helicopter's
// differences, the game clock and record, targets hit through the physics engine, the lasers and
// the cube game.
#include <gtest/gtest.h>

#include <string>

#include "minigames/DroneController.h"
#include "minigames/DroneMenu.h"
#include "minigames/HelicopterController.h"
#include "minigames/LandingZone.h"
#include "minigames/LaserActive.h"
#include "minigames/SharkTomatic.h"
#include "minigames/Spawner.h"
#include "minigames/Timer.h"
#include "minigames/destroyTarget.h"
#include "minigames/droneEnabler.h"
#include "minigames/droneSelectionController.h"
#include "minigames/targetSpawner.h"
#include "minigames/timeController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tests/minigames/MinigameRig.h"

namespace arbook {

// Stands in for the game controller where only its messages matter.
class MessageLog : public eng::Component {
 public:
  // Counters rather than flags, so a test can tell a message sent once from one that was repeated.
  int showRecord = 0;
  int backToBase = 0;
  int createTarget = 0;
  void ShowRecord() { ++showRecord; }
  void BackToBase() { ++backToBase; }
  void CreateTarget() { ++createTarget; }
};
// The quoted names are the message names the handlers answer to; renaming one here without its
// sender would leave that counter at zero.
REGISTER_PROGRAM_COMPONENT(MessageLog, handler("ShowRecord", &MessageLog::ShowRecord),
                           handler("BackToBase", &MessageLog::BackToBase),
                           handler("CreateTarget", &MessageLog::CreateTarget))

namespace {

using eng::Settings;
using testing::MinigameRig;

// A craft on its base at the origin: a rigid body with a box collider, three models each with a
// rotor tagged "helix", the two joysticks and the take-off and land buttons.
template <class Craft>
class CraftRig {
 public:
  // The setting is written before the craft component exists, so the component reads this choice
  // and not one left by an earlier test. The number is an index into the three models, and the
  // default 1 picks the middle one.
  explicit CraftRig(int chosen = 1) {
    Settings::setInt("drone", chosen);
    base.transform().setPosition({0, 0, 0});
    craft.transform().setPosition({0, 0, 0});
    auto& rb = craft.addComponent<eng::Rigidbody>();
    // Collisions cannot turn the body, so a change of heading seen by a test comes from the
    // controller.
    rb.constraints = eng::RigidbodyConstraints::FreezeRotation;
    // Just the center is given here; the size is left for the controller to set, which the first
    // drone test checks against kCraftColliderSize.
    craft.addComponent<eng::BoxCollider>().center = {0, 0.3f, 0};
    for (int i = 0; i < 3; ++i) {
      eng::SceneObject& model = rig.object("Model" + std::to_string(i), &craft);
      rig.object("Rotor", &model).setTag("helix");
    }
    left = &rig.joystick();
    // The pad is centred on (1080, 200) and is 200 wide, so full deflection is 100 from the
    // centre. holdRight and releaseRight repeat these numbers and must change with them.
    ui::UIWidget& pad = rig.widget("RightPad", {1080, 200}, {200, 200});
    right = &pad.sceneObject().addComponent<ui::UIJoystick>();
    takeOff.addComponent<eng::BoxCollider>();
    land.addComponent<eng::BoxCollider>();
    // With the engine off only take-off is offered; starting and stopping the engine swaps the two
    // buttons.
    land.setActive(false);
    auto& c = craft.addComponent<Craft>();
    // Children are taken in creation order, so drone[i] is "Model" plus i and matches the stored
    // choice.
    for (int i = 0; i < 3; ++i) c.drone.push_back(craft.transform().child(i).sceneObject());
    c.elevationSpeed = 20, c.movementSpeed = 10, c.rotationSpeed = 3;
    c.helixAngularSpeed = 5, c.rotorAngularSpeed = 8;
    c.leftJoystick = *left, c.rigthJoystick = *right;
    c.basement = base, c.takeOffButton = takeOff, c.landButton = land;
    c.controller = rig.object("Controls").addComponent<ui::TweenPosition>();
    c.playButton = rig.object("PlayButton").addComponent<ui::TweenAlpha>();
    controller = &c;
    // The first frame runs after all references are filled in, so start-up work that waits for a
    // frame finds the joysticks, buttons and models ready.
    rig.runFrames(1);
  }
  eng::Rigidbody& body() { return *craft.getComponent<eng::Rigidbody>(); }
  eng::Transform& at() { return craft.transform(); }
  // The stick value is scaled by the pad's half width: {1, 0} presses at (1180, 200). The closing
  // 2 matches the one in releaseRight, so that the release ends this same press.
  void holdRight(glm::vec2 stick) { rig.press(glm::vec2(1080, 200) + stick * 100.0f, 2); }
  void releaseRight() { rig.release({1080, 200}, 2); }
  // Flies up and away from the base, engine on.
  void flyAway(glm::vec3 to) {
    // Call this with the engine stopped, since toggling a running drone would switch it off. The
    // two frames let the take-off push act; the body is then placed at the target with zero
    // velocity, so the push does not carry over, and one more frame lets the controller work from
    // the new position.
    controller->ToggleEngine();
    rig.runFrames(2);
    body().setPosition(to);
    body().setVelocity(glm::vec3(0.0f));
    rig.runFrames(1);
  }

  // Members are built in declaration order and the four objects below are created through rig, so
  // rig must stay first.
  MinigameRig rig;
  eng::SceneObject& base = rig.object("Base");
  eng::SceneObject& craft = rig.object("Drone");
  eng::SceneObject& takeOff = rig.object("TakeOff");
  eng::SceneObject& land = rig.object("Land");
  ui::UIJoystick* left = nullptr;
  ui::UIJoystick* right = nullptr;
  Craft* controller = nullptr;
};

TEST(Drone, ShowsTheChosenCraftAndTakesOffWithItsRotorsSpinningUp) {
  CraftRig<DroneController> drone(1);
  EXPECT_FALSE(drone.craft.transform().child(0).sceneObject().activeSelf());
  EXPECT_TRUE(drone.craft.transform().child(1).sceneObject().activeSelf());
  EXPECT_FALSE(drone.craft.transform().child(2).sceneObject().activeSelf());
  EXPECT_EQ(drone.craft.getComponent<eng::BoxCollider>()->size, kCraftColliderSize);
  ASSERT_EQ(drone.controller->helix.size(), 1u) << "only the shown craft's rotors";
  eng::SceneObject& rotor = *drone.controller->helix.front();
  // One rotor in the list is not enough, since it could belong to a hidden model; its parent has
  // to be model 1, the chosen one.
  EXPECT_EQ(rotor.parentObject(), &drone.craft.transform().child(1).sceneObject());
  EXPECT_TRUE(drone.body().useGravity);

  drone.controller->ToggleEngine();
  EXPECT_FALSE(drone.body().useGravity);
  EXPECT_FLOAT_EQ(drone.body().drag, 1);
  EXPECT_FALSE(drone.takeOff.activeSelf());
  EXPECT_TRUE(drone.land.activeSelf());
  // The speeds are set in turns and turned into degrees: 5 gives 1800 and 8 gives 2880.
  EXPECT_FLOAT_EQ(drone.controller->targetHelixSpeed, 5 * 360);
  EXPECT_FLOAT_EQ(drone.controller->targetRotorSpeed, 8 * 360);
  drone.rig.runSeconds(1);
  EXPECT_GT(drone.at().position().y, 0.05f) << "the take-off pushes it up once";
  // The height after the first second is the reference for both later checks: floating must stay
  // within 0.1 of it, and falling must end more than 0.1 below it.
  float floating = drone.at().position().y;
  drone.rig.runSeconds(1);
  EXPECT_NEAR(drone.at().position().y, floating, 0.1f) << "gravity is off: it floats";
  // After two seconds the speed must lie between 900 and 1800, which rules out both a rotor that
  // stands still and one that jumps straight to its target.
  EXPECT_GT(drone.controller->currentHelixSpeed, 0.5f * 5 * 360) << "the rotors spin up";
  EXPECT_LT(drone.controller->currentHelixSpeed, 5 * 360);
  EXPECT_NE(rotor.transform().localRotation(), glm::quat(1, 0, 0, 0));

  drone.controller->ToggleEngine();  // the engine stops in the air
  EXPECT_TRUE(drone.body().useGravity);
  // The drag drops back from 1 in flight to 0.1, so the fall is hardly braked.
  EXPECT_FLOAT_EQ(drone.body().drag, 0.1f);
  EXPECT_TRUE(drone.takeOff.activeSelf());
  EXPECT_FALSE(drone.land.activeSelf());
  drone.rig.runSeconds(1);
  EXPECT_LT(drone.at().position().y, floating - 0.1f) << "gravity is back on";
}

TEST(Drone, TheLeftStickClimbsAndSinksInProportion) {
  // Both sticks act for the same time from rest, so the ratio of the two speeds shows proportion
  // without fixing the speed itself: half the stick downwards must give -0.5 times the climb.
  const struct { float stick; } cases[] = {{1}, {-0.5f}};
  float climb[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    CraftRig<DroneController> drone;
    drone.flyAway({0, 5, 0});
    drone.rig.holdStick({0, cases[i].stick});
    // Speed gained while the stick was being put in place is removed, so both runs start their
    // half second from rest.
    drone.body().setVelocity(glm::vec3(0.0f));
    drone.rig.runSeconds(0.5);
    climb[i] = drone.body().velocity().y;
  }
  EXPECT_GT(climb[0], 0.5f);
  EXPECT_NEAR(climb[1] / climb[0], -0.5f, 0.02f) << "down with half of elevationSpeed";
}

TEST(Drone, TheRightStickPushesAlongTheCameraAndTheCraftTurnsAndRollsIntoIt) {
  CraftRig<DroneController> drone(0);
  drone.flyAway({0, 5, 0});
  // The roll is applied to the visible model, while the heading belongs to the craft above it.
  // Craft 0 was chosen, so the model is child 0.
  eng::Transform& body = drone.craft.transform().child(0);
  drone.holdRight({1, 0});  // to the camera's right: +x
  drone.rig.runSeconds(0.3);
  EXPECT_GT(drone.body().velocity().x, 0.5f);
  // A negative angle about z is a roll to the right. It is read early, at 0.3 seconds, while the
  // craft is still turning; three seconds later the heading has reached +x and the roll is gone.
  float roll = glm::degrees(glm::eulerAngles(body.localRotation()).z);
  EXPECT_LT(roll, -5) << "it rolls into the right turn";
  drone.rig.runSeconds(3);
  EXPECT_GT(glm::dot(drone.at().forward(), glm::vec3(1, 0, 0)), 0.99f);
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(body.localRotation()).z), 0, 2) << "and levels out";
  // The first press is let go before the stick is pushed to the other side, so the second push
  // begins as a press of its own.
  drone.releaseRight();
  drone.holdRight({-1, 0});
  drone.rig.runSeconds(0.3);
  EXPECT_GT(glm::degrees(glm::eulerAngles(body.localRotation()).z), 5) << "rolls the other way";
  drone.releaseRight();
  drone.rig.runSeconds(3);
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(body.localRotation()).z), 0, 1) << "level again";
}

TEST(Drone, BackToBaseFliesHomeInAHundredFramesAndLandsOnce) {
  CraftRig<DroneController> drone;
  drone.flyAway({6, 3, 8});
  drone.controller->BackToBase();
  EXPECT_TRUE(drone.controller->isReturning);
  // Going by its use, isLanded is raised when the drone's return begins and dropped again at
  // touchdown, so it does not tell whether the craft is on the ground.
  EXPECT_TRUE(drone.controller->isLanded);
  // The land button cannot be pressed during the automatic return; its collider comes back on
  // landing.
  EXPECT_FALSE(drone.land.getComponent<eng::BoxCollider>()->enabled());
  glm::quat end = drone.controller->endRotation;
  // From (6, 3, 8) the way home points along (-6, 0, -8) once the height is left out, so the craft
  // does not tip its nose down towards the base.
  EXPECT_GT(glm::dot(end * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(-6, 0, -8))), 0.999f)
      << "the end orientation looks at the base, level";
  eng::Log::clear();
  // One frame passes before the first visible step, so 51 frames make fifty steps of a hundred:
  // half of (6, 3, 8) is (3, 1.5, 4). The next 50 frames finish the way.
  drone.rig.runFrames(51);
  EXPECT_NEAR(glm::distance(drone.at().position(), glm::vec3(3, 1.5f, 4)), 0, 0.05f)
      << "half way after fifty steps";
  EXPECT_TRUE(drone.controller->engineRunning);
  drone.rig.runFrames(50);
  EXPECT_EQ(eng::Log::count("LANDED"), 1u);
  EXPECT_NEAR(glm::distance(drone.at().position(), glm::vec3(0.0f)), 0, 0.02f);
  EXPECT_GT(glm::dot(drone.at().forward(), end * glm::vec3(0, 0, 1)), 0.999f);
  EXPECT_FALSE(drone.controller->engineRunning);
  EXPECT_TRUE(drone.body().useGravity);
  EXPECT_FALSE(drone.controller->isLanded);
  EXPECT_TRUE(drone.takeOff.activeSelf());
  EXPECT_TRUE(drone.land.getComponent<eng::BoxCollider>()->enabled());
  // Landing runs both tweens backwards, the flight controls and the play button alike.
  EXPECT_EQ(drone.controller->controller->direction(), ui::Direction::Reverse);
  EXPECT_EQ(drone.controller->playButton->direction(), ui::Direction::Reverse);
  // The craft now rests on its base, well inside landing distance, and still must not report a
  // second landing.
  drone.rig.runSeconds(2);
  EXPECT_EQ(eng::Log::count("LANDED"), 1u);
}

TEST(Drone, ParkedOrLandedByHandItKeepsItsEngineState) {
  CraftRig<DroneController> drone;
  drone.controller->BackToBase();  // engine off: nothing to do
  EXPECT_FALSE(drone.controller->isReturning);
  drone.controller->ToggleEngine();
  drone.rig.runSeconds(1);
  // Being less than 1 from the base is not enough to stop the engine; a return must have been
  // started as well.
  EXPECT_LT(drone.controller->distance, 1);
  EXPECT_TRUE(drone.controller->engineRunning) << "near its base without a return it flies on";
}

TEST(Helicopter, OnlyStartsSpinsAlwaysAndOnReachingItsBaseStopsAndShowsTheRecord) {
  CraftRig<HelicopterController> heli;
  // ShowRecord is counted on the object named gameController, which here carries no real game
  // clock.
  auto& game = heli.rig.object("gameController").addComponent<MessageLog>();
  heli.controller->landSound = heli.rig.source(heli.craft, 1);
  heli.controller->ToggleEngine();
  // The second call is the point of the test: on the drone it would stop the engine.
  heli.controller->ToggleEngine();
  EXPECT_TRUE(heli.controller->engineRunning) << "its take-off button never stops it";
  heli.rig.runSeconds(0.5);
  EXPECT_GT(heli.at().position().y, 0.05f);
  heli.body().setPosition({4, 2, 3});
  heli.rig.runFrames(1);
  heli.controller->BackToBase();
  // Unlike the drone, the helicopter neither raises isLanded nor blocks its land button when it is
  // sent home.
  EXPECT_FALSE(heli.controller->isLanded);
  EXPECT_TRUE(heli.land.getComponent<eng::BoxCollider>()->enabled());
  heli.rig.runSeconds(2);
  EXPECT_FALSE(heli.controller->engineRunning);
  EXPECT_FALSE(heli.controller->isReturning);
  EXPECT_EQ(game.showRecord, 1);
  EXPECT_TRUE(heli.controller->landSound->isPlaying());
  // Only the ground distance is measured. It may stop up to 1.2 from the base, whereas the drone
  // has to end on it.
  glm::vec3 at = heli.at().position();
  EXPECT_LT(glm::length(glm::vec2(at.x, at.z)), 1.2f) << "it stopped by its base";
  eng::SceneObject& rotor = *heli.controller->helix.front();
  glm::quat before = rotor.transform().localRotation();
  // One frame after the engine has stopped is enough to show a change in the rotor's rotation.
  heli.rig.runFrames(1);
  EXPECT_NE(rotor.transform().localRotation(), before) << "its rotors run down, still turning";
}

// The game controller as the game scene has it: the clock, the spawner, the panels and cameras.
class GameClock : public ::testing::Test {
 protected:
  // The references are wired here, after all members exist. The game, clock, spawner and craft are
  // created through rig, so rig must stay declared before them.
  GameClock() {
    clock.timeLabel = rig.object("Time").addComponent<ui::UILabel>();
    clock.recordLabel = rig.object("Record").addComponent<ui::UILabel>();
    clock.record = rig.object("RecordPanel").addComponent<ui::TweenAlpha>();
    clock.controls = rig.object("Controls").addComponent<ui::TweenPosition>();
    clock.playButton = rig.object("Play").addComponent<ui::TweenAlpha>();
    clock.onBoardCamera = rig.object("OnBoard");
    clock.mapCamera = rig.object("Map");
    clock.shotButton = rig.object("Shot");
    clock.cameraButton = rig.object("CameraButton");
    clock.drone = craft;
    for (ui::Tween* t : {clock.record.get(), clock.controls.get(), clock.playButton.get()})
      t->setEnabled(false);  // still, until the clock plays them
    // Targets are made from this description, and its "target" tag is what findWithTag looks for
    // in the countdown test.
    spawner.target = eng::TemplateRef{
        "Target", std::make_shared<eng::Template>("Target", target.description(), "test")};
  }
  MinigameRig rig;
  eng::SceneObject& game = rig.object("gameController");
  timeController& clock = game.addComponent<timeController>();
  targetSpawner& spawner = game.addComponent<targetSpawner>();
  // The craft carries a MessageLog in place of a flight controller, so a test can count how often
  // the clock sends it home.
  eng::SceneObject& craft = [this]() -> eng::SceneObject& {
    eng::SceneObject& o = rig.object("Drone");
    o.addComponent<MessageLog>();
    return o;
  }();
  eng::Template target{"Target", {{"name", "Target"}, {"tag", "target"}}, "test"};
};

TEST_F(GameClock, CountsDownSixtySecondsThenSendsTheCraftHomeAndClearsTheTarget) {
  clock.setGame();
  clock.StartGame();
  // The first target is no hit: it takes the count from -1 to 0.
  spawner.CreateTarget();
  EXPECT_EQ(spawner.targetCount, 0);
  // The label rounds the remaining time up: at 0.5 seconds 59.5 are left and it shows "60", at
  // 1.02 there are 58.98 and it shows "59", at 59.5 the last half second still shows "1".
  const struct {
    double at;
    const char* shown;
  } cases[] = {{0.5, "60"}, {1.02, "59"}, {30.01, "30"}, {59.5, "1"}};
  double now = 0;
  for (const auto& c : cases) {
    // The times in the table count from the start, so only the difference to the previous row is
    // run.
    rig.runSeconds(c.at - now);
    now = c.at;
    EXPECT_EQ(clock.timeLabel->text, c.shown) << c.at;
    EXPECT_TRUE(clock.isStarted);
  }
  EXPECT_TRUE(rig.engine().findWithTag("target"));
  // This brings the total to 60.02 seconds, just past the end.
  rig.runSeconds(0.52);
  EXPECT_EQ(clock.timeLabel->text, "0");
  EXPECT_FALSE(clock.isStarted);
  EXPECT_EQ(craft.getComponent<MessageLog>()->backToBase, 1);
  EXPECT_FALSE(rig.engine().findWithTag("target")) << "the target goes with the clock";
  EXPECT_EQ(clock.controls->direction(), ui::Direction::Reverse);
  rig.runSeconds(2);
  EXPECT_EQ(craft.getComponent<MessageLog>()->backToBase, 1) << "sent home once";
}

TEST_F(GameClock, SevenHitsMakeARecordOfSevenShownAfterLandingAndThenDeleted) {
  clock.setGame();
  clock.StartGame();
  // Eight calls give a count of 7, because counting starts at -1.
  for (int t = 0; t < 8; ++t) spawner.CreateTarget();  // the first target and seven hits
  EXPECT_EQ(Settings::getInt("record"), 7);
  clock.ShowRecord();
  EXPECT_EQ(clock.recordLabel->text, "7");
  EXPECT_EQ(clock.record->direction(), ui::Direction::Forward);
  // The stored record is removed once shown and the count returns to -1, so the next first target
  // stores 0 and not 8.
  EXPECT_FALSE(Settings::hasKey("record"));
  EXPECT_EQ(spawner.targetCount, -1);
  EXPECT_FALSE(clock.onBoardCamera->activeSelf());
  EXPECT_FALSE(clock.mapCamera->activeSelf());
  EXPECT_EQ(clock.playButton->direction(), ui::Direction::Reverse);
  spawner.CreateTarget();
  EXPECT_EQ(Settings::getInt("record"), 0) << "a new game counts from nothing";
}

TEST_F(GameClock, GameAndFreeFlightShowTheirOwnControls) {
  // Game mode comes twice, so the last pass proves that it restores what free flight had hidden.
  for (bool game : {true, false, true}) {
    if (game)
      clock.setGame();
    else
      clock.setFreeFlight();
    EXPECT_EQ(clock.isGame, game);
    EXPECT_EQ(clock.onBoardCamera->activeSelf(), game);
    EXPECT_EQ(clock.mapCamera->activeSelf(), game);
    EXPECT_EQ(clock.shotButton->activeSelf(), game);
    EXPECT_EQ(clock.cameraButton->activeSelf(), !game);
    // The time label is switched as a component, while the cameras and buttons are switched as
    // whole objects.
    EXPECT_EQ(clock.timeLabel->enabled(), game);
  }
  clock.setFreeFlight();
  clock.ShowRecord();
  EXPECT_FALSE(clock.record->isPlaying()) << "no record in free flight";
}

TEST(GameIcon, ShowsTheChosenDrone) {
  MinigameRig rig;
  Settings::setInt("drone", 2);
  eng::SceneObject& game = rig.object("gameController");
  auto& icon = rig.object("Icon").addComponent<ui::UISprite>();
  // The component is added to an inactive object so that its start-up waits until droneIcon is
  // set; activating the object then picks the icon without running a frame.
  game.setActive(false);
  auto& clock = game.addComponent<timeController>();
  clock.droneIcon = icon;
  game.setActive(true);
  EXPECT_EQ(icon.spriteName, "droneIcon_2");
}

// Lasers are triggers on the craft: beams through a target count it once.
TEST(Lasers, ABeamThroughATargetHitsItOnceAndItsEffectStaysWithTheDrone) {
  MinigameRig rig;
  auto& game = rig.object("gameController").addComponent<MessageLog>();
  eng::SceneObject& drone = rig.object("Drone");
  // A kinematic body is not moved by forces or collisions, so the beams stay where they are placed
  // while their triggers still report contacts.
  drone.addComponent<eng::Rigidbody>().isKinematic = true;
  std::vector<eng::ObjectRef> beams;
  // Two beams lie 0.1 to either side of the middle. Each is 10 long and centred at z = 5, so it
  // spans z from 0 to 10 and passes through the 1 wide target at z = 6.
  for (float x : {-0.1f, 0.1f}) {
    eng::SceneObject& beam = rig.object("Laser", &drone);
    beam.transform().setLocalPosition({x, 0, 5});
    auto& box = beam.addComponent<eng::BoxCollider>();
    box.isTrigger = true, box.size = {0.05f, 0.05f, 10};
    beam.addComponent<destroyTarget>();
    beams.push_back(beam);
  }
  auto& lasers = drone.addComponent<LaserActive>();
  lasers.lasers = beams;
  // Awake is called by hand because the list of lasers was filled in after the component was
  // added; it hides the beams.
  lasers.Awake();
  eng::SceneObject& target = rig.object("Target");
  target.setTag("target");
  target.transform().setPosition({0, 0, 6});
  target.addComponent<eng::BoxCollider>().size = {1, 1, 0.2f};
  // The effect begins as a hidden child of the target. It must be moved to the drone before the
  // target is destroyed, or it would go with it.
  eng::SceneObject& effect = rig.object("Sparks", &target);
  effect.setActive(false);
  rig.runFrames(3);
  EXPECT_EQ(game.createTarget, 0) << "hidden lasers hit nothing";
  // Both beams are switched on and both touch the target, so counting per beam would give 2 where
  // 1 is expected.
  lasers.PressedOne();
  lasers.PressedTwo();
  rig.runFrames(3);
  EXPECT_EQ(game.createTarget, 1);
  EXPECT_FALSE(rig.engine().findWithTag("target"));
  EXPECT_TRUE(effect.activeSelf());
  EXPECT_EQ(effect.parentObject(), &drone);
}

TEST(Lasers, EachShowsForHalfASecondFromItsLastShot) {
  MinigameRig rig;
  auto& lasers = rig.add<LaserActive>("Drone");
  for (int i = 0; i < 3; ++i) lasers.lasers.push_back(rig.object("Laser" + std::to_string(i)));
  lasers.Awake();
  for (const auto& l : lasers.lasers) EXPECT_FALSE(l->activeSelf());
  lasers.PressedThree();
  EXPECT_TRUE(lasers.lasers[2]->activeSelf());
  EXPECT_FALSE(lasers.lasers[0]->activeSelf());
  // Shots fall at 0 and 0.3 seconds. At 0.6 a time kept from the first shot would already have run
  // out, but only 0.3 has passed since the second; at 0.85 it is 0.55 and the laser is off.
  rig.runSeconds(0.3);
  lasers.PressedThree();
  rig.runSeconds(0.3);
  EXPECT_TRUE(lasers.lasers[2]->activeSelf()) << "the second shot keeps it on";
  rig.runSeconds(0.25);
  EXPECT_FALSE(lasers.lasers[2]->activeSelf());
}

// The cube game of the three-drone scene.
class CubeGame : public ::testing::Test {
 protected:
  CubeGame() {
    // These two flags are static and outlive a test, so they are reset before each one; a finished
    // game would otherwise carry over.
    Spawner::startTimer = false;
    Timer::timeFinished = false;
    spawner.target =
        eng::TemplateRef{"Cube", std::make_shared<eng::Template>("Cube", cube, "test")};
    spawner.tagName = "Player";
    spawner.minRangeX = -2, spawner.maxRangeX = 2;
    spawner.minRangeY = 1, spawner.maxRangeY = 3;
    spawner.minRangeZ = -12, spawner.maxRangeZ = -8;
    spawner.destroy = rig.source(spawner.sceneObject(), 0.5);
    for (int i = 0; i < 3; ++i)
      timer.timeLabels.push_back(rig.object("Label").addComponent<ui::UILabel>());
    timer.gameOver = rig.object("GameOver");
    // The labels and the game-over panel must be set before Awake, which hides the panel.
    timer.Awake();
  }
  // Gives null when there is no cube, which the tests use to show that one was removed or not
  // replaced.
  eng::SceneObject* cubeNow() { return rig.engine().find(kCubeName).get(); }
  // The trigger handler is called directly, without physics, so the position of the objects plays
  // no part. The other object is destroyed at once and cannot touch anything later.
  void hitWith(const char* tag) {
    eng::SceneObject& other = rig.object("Other");
    other.setTag(tag);
    spawner.OnTriggerEnter(other.addComponent<eng::BoxCollider>());
    rig.engine().destroyImmediate(other);
  }
  MinigameRig rig;
  eng::SceneObject& marker = rig.object("DronesMarker");
  Spawner& spawner = rig.add<Spawner>("Drone");
  Timer& timer = rig.add<Timer>("Clock");
  nlohmann::json cube = {{"name", "Cube"}};
};

TEST_F(CubeGame, ACubeBelowTheMarkerRespawnsWhenHitUntilTheSixtySecondsAreUp) {
  EXPECT_FALSE(timer.gameOver->activeSelf());
  spawner.LoadGame();
  rig.runFrames(1);
  ASSERT_NE(cubeNow(), nullptr);
  EXPECT_EQ(cubeNow()->parentObject(), &marker);
  EXPECT_EQ(cubeNow()->transform().position(), Spawner::kFirstCube);
  rig.runSeconds(0.5);
  EXPECT_NEAR(Timer::time, 59.5f, 0.02f);
  EXPECT_EQ(timer.timeLabels[2]->text.size(), 5u) << timer.timeLabels[2]->text;  // "59.50"
  hitWith("Untagged");
  rig.runFrames(1);
  EXPECT_FALSE(spawner.destroy->isPlaying()) << "only the tagged object hits";
  hitWith("Player");
  // The hit is given two frames to remove the old cube and place its successor.
  rig.runFrames(2);
  EXPECT_TRUE(spawner.destroy->isPlaying());
  ASSERT_NE(cubeNow(), nullptr);
  glm::vec3 at = cubeNow()->transform().position();
  // A new cube may appear anywhere in the ranges set by the fixture, so its place is checked
  // against those limits; the first cube has a fixed place.
  EXPECT_TRUE(at.x >= -2 && at.x <= 2 && at.y >= 1 && at.y <= 3 && at.z >= -12 && at.z <= -8);
  EXPECT_EQ(cubeNow()->parentObject(), &marker);
  // Sixty more seconds on top of those already played overrun the limit, yet the time must stop at
  // exactly 0 and not go below.
  rig.runSeconds(60);
  EXPECT_TRUE(Timer::timeFinished);
  EXPECT_EQ(Timer::time, 0);
  EXPECT_EQ(timer.timeLabels[0]->text, "0.00");
  EXPECT_EQ(cubeNow(), nullptr);
  EXPECT_TRUE(timer.gameOver->activeSelf());
  hitWith("Player");
  rig.runFrames(1);
  EXPECT_EQ(cubeNow(), nullptr) << "no new cube once the time is up";
  // Going back prepares the next round: the clock is full again and the panel is hidden.
  timer.BackPressed();
  EXPECT_EQ(Timer::time, 60);
  EXPECT_FALSE(timer.gameOver->activeSelf());
}

TEST_F(CubeGame, TheMenuShowsOneDroneSetAndGoesBackToHowItStarted) {
  DroneMenu& menu = rig.add<DroneMenu>("Menu");
  menu.menuButtons = {rig.object("Menu1")};
  for (auto* group :
       {&menu.gameButtons, &menu.drones, &menu.bases, &menu.landingZones, &menu.droneCameras})
    for (int i = 0; i < 3; ++i) group->push_back(rig.object("Item" + std::to_string(i)));
  // The position is set before Awake so that it counts as the starting pose; going back to the
  // menu must restore exactly this value.
  menu.drones[1]->transform().setLocalPosition({1, 0, 2});
  menu.Awake();
  EXPECT_TRUE(menu.menuButtons[0]->activeSelf());
  EXPECT_FALSE(menu.drones[1]->activeSelf());
  menu.Drone2Selected();
  EXPECT_FALSE(menu.menuButtons[0]->activeSelf());
  // The second drone is index 1 in these four groups, and its neighbours on both sides must stay
  // hidden.
  for (auto* group : {&menu.gameButtons, &menu.drones, &menu.bases, &menu.landingZones}) {
    EXPECT_FALSE((*group)[0]->activeSelf());
    EXPECT_TRUE((*group)[1]->activeSelf());
    EXPECT_FALSE((*group)[2]->activeSelf());
  }
  // A running cube game gives SelectionMenu something to clear: without it the last two checks
  // would pass even if nothing were cleaned up.
  spawner.LoadGame();
  menu.drones[1]->transform().setLocalPosition({5, 5, 5});
  menu.droneCameras[1]->transform().setLocalEulerAngles({0, 40, 0});
  menu.SelectionMenu();
  // The removed cube is looked up after a frame has passed, not straight after the call.
  rig.runFrames(1);
  EXPECT_EQ(menu.drones[1]->transform().localPosition(), glm::vec3(1, 0, 2));
  EXPECT_EQ(menu.droneCameras[1]->transform().localRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(menu.drones[1]->activeSelf());
  EXPECT_TRUE(menu.menuButtons[0]->activeSelf());
  EXPECT_EQ(cubeNow(), nullptr);
  EXPECT_FALSE(Spawner::startTimer);
}

TEST(DroneHelpers, TheLandingZoneStaysBelowTheCraftAndTheSharkCirclesOnlyInVR) {
  MinigameRig rig;
  eng::SceneObject& craft = rig.object("Craft");
  eng::SceneObject& zone = rig.object("Zone");
  // The zone takes x and z from the craft but keeps its own height: for a craft at (3, 4, -2) it
  // lies at (3, 0.01, -2).
  zone.transform().setPosition({0, 0.01f, 0});
  zone.addComponent<LandingZone>().drone = craft;
  rig.runFrames(1);
  craft.transform().setPosition({3, 4, -2});
  rig.runFrames(1);
  EXPECT_EQ(zone.transform().position(), glm::vec3(3, 0.01f, -2));

  eng::SceneObject& vr = rig.object("VRCamera");
  auto& eye = rig.object("Eye", &vr).addComponent<eng::Camera>();
  // The eye camera's depth decides whether VR counts as on: -2 keeps the shark still, 0 sets it
  // circling.
  eye.depth = -2;
  eng::SceneObject& rock = rig.object("Rock");
  eng::SceneObject& shark = rig.object("Shark");
  shark.transform().setPosition({2, 0, 0});
  auto& circling = shark.addComponent<SharkTomatic>();
  circling.target = rock;
  circling.speed = 1.5f;
  rig.runSeconds(1);
  EXPECT_EQ(shark.transform().position(), glm::vec3(2, 0, 0)) << "not while VR is off";
  eye.depth = 0;
  rig.runSeconds(1);
  glm::vec3 at = shark.transform().position();
  EXPECT_NEAR(glm::length(at), 2, 1e-4);
  // The shark starts on +x and turns towards -z, hence the minus sign. A speed of 1.5 gives 30
  // degrees in one second, while the radius stays 2.
  EXPECT_NEAR(glm::degrees(std::atan2(-at.z, at.x)), 30, 1) << "20 x 1.5 degrees a second";
}

}  // namespace
}  // namespace arbook

namespace arbook {
namespace {

TEST(DroneSelection, StoresTheChosenDroneAndOpensTheGameWithItsIcon) {
  // Text that is not a number, such as "two", falls back to drone 0, though the log still shows
  // the text as given.
  const struct {
    const char* chosen;
    int stored;
    const char* icon;
  } cases[] = {{"2", 2, "droneIcon_2"}, {"0", 0, "droneIcon_0"}, {"two", 0, "droneIcon_0"}};
  for (const auto& c : cases) {
    testing::MinigameRig rig;
    ASSERT_TRUE(rig.engine().loadSceneNow("DroneSelection"));
    rig.runFrames(1);
    auto* choice = rig.engine().find("SceneFlow")->getComponent<droneSelectionController>();
    eng::Log::clear();
    choice->OnDroneSelection(c.chosen);
    EXPECT_EQ(eng::Settings::getInt("drone"), c.stored) << c.chosen;
    EXPECT_TRUE(eng::Log::contains(std::string("Drone Number: ") + c.chosen + " Selected"));
    // The scene change is not immediate, so a few frames pass before the new scene and its objects
    // are looked up.
    rig.runFrames(5);
    ASSERT_EQ(rig.engine().activeSceneName(), "dronesGame");
    auto* icon = rig.engine().findPath("UI Root/DroneIcon")->getComponent<ui::UISprite>();
    EXPECT_EQ(icon->spriteName, c.icon) << c.chosen;
    EXPECT_TRUE(rig.engine()
                    .findPath("DronesMarker/Drone")
                    ->transform()
                    .child(c.stored)
                    .sceneObject()
                    .activeSelf());
  }
}

TEST(DroneSelection, LeavingFadesOutFirstAndStopsTheFlareOnlyWhenAsked) {
  for (bool withFlare : {true, false}) {
    testing::MinigameRig rig;
    ASSERT_TRUE(rig.engine().loadSceneNow("DroneSelection"));
    rig.runSeconds(1);
    auto* choice = rig.engine().find("SceneFlow")->getComponent<droneSelectionController>();
    ASSERT_TRUE(choice->fader);
    EXPECT_EQ(choice->activityText.empty(), false) << "the localized activity text is loaded";
    // OnLoad stops the flare and OnLoadBack lets it play on; the fade and the change of scene are
    // the same for both.
    if (withFlare)
      choice->OnLoad("dronesGame");
    else
      choice->OnLoadBack("dronesGame");
    EXPECT_EQ(choice->flare->isPlaying(), !withFlare);
    // Two frames are too few for the fade, so the old scene must still be active; one more second
    // is enough to reach the new one.
    rig.runFrames(2);
    EXPECT_EQ(rig.engine().activeSceneName(), "DroneSelection") << "the fade comes first";
    rig.runSeconds(1);
    EXPECT_EQ(rig.engine().activeSceneName(), "dronesGame");
  }
}

}  // namespace
}  // namespace arbook
