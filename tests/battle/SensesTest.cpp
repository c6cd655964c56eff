// Sight and touch: the view cone checked on entering and on the refresh frames, the closest
// target, forgetting; touch reports on the touch layers only; and the brain's attack button,
// which needs a seen target and a free body.
#include <gtest/gtest.h>

#include "battle/InputController.h"
#include "battle/SightSense.h"
#include "battle/TouchSense.h"
#include "tests/battle/BattleFixture.h"

namespace arbook {
namespace {

// A layer number, not a mask: the senses take a bit mask, so it is shifted where it is assigned,
// and 1 << 8 gives 256.
constexpr int kBattle = 8;

// Puts the sense on an object left at its starting pose and records what it reports by name. The
// tests call the trigger handlers themselves, so they decide on which frame an object enters,
// stays or exits.
class SightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SceneObject& eye = app.object("Eyes");
    sight = &eye.addComponent<SightSense>();
    sight->sightLayer = 1 << kBattle;
    sight->onSightObject.add([this](eng::ObjectRef o, float, float angle) {
      seen.push_back(o->name());
      lastAngle = angle;
    });
    sight->onLostObject.add([this](eng::ObjectRef o) { lost.push_back(o->name()); });
  }
  eng::BoxCollider& thing(const std::string& name, glm::vec3 at, int layer = kBattle) {
    eng::SceneObject& o = app.object(name);
    o.setLayer(layer);
    o.transform().setPosition(at);
    return o.addComponent<eng::BoxCollider>();
  }
  // Steps to a frame on which stays are checked again. It runs no frame at all if the flag is
  // already up, and gives up after 30 so that a sense that stops refreshing fails the test instead
  // of hanging it. A failed ASSERT here ends this helper only, not the calling test.
  void untilRefresh() {
    for (int i = 0; i < 30 && !sight->refreshNow; ++i) app.runFrames(1);
    ASSERT_TRUE(sight->refreshNow);
  }
  eng::testing::EngineFixture app;
  SightSense* sight = nullptr;
  std::vector<std::string> seen, lost;
  float lastAngle = 0;
};

TEST_F(SightTest, AnObjectOutsideTheConeIsSeenOnlyWhenARefreshFindsItInside) {
  eng::BoxCollider& other = thing("Other", {0, 0, -3});  // behind
  sight->OnTriggerEnter(other);
  EXPECT_TRUE(seen.empty());
  // With x and z both 2 the angle from straight ahead is atan2(2, 2), or 45 degrees, positive to
  // the right. The object is now inside the cone, but the sense has not been asked again yet.
  other.transform().setPosition({2, 0, 2});  // 45 degrees to the right
  while (sight->refreshNow) app.runFrames(1);
  sight->OnTriggerStay(other);  // not a refresh frame
  EXPECT_TRUE(seen.empty());
  untilRefresh();
  sight->OnTriggerStay(other);
  sight->OnTriggerStay(other);  // known: raised once
  EXPECT_EQ(seen, std::vector<std::string>{"Other"});
  EXPECT_NEAR(lastAngle, 45, 1e-3f);
  // The target is the scene object that carries the collider, not the collider itself.
  EXPECT_EQ(sight->closestTarget, other.object());

  // Out of the cone again: lost on the next refresh; leaving unseen raises nothing more.
  other.transform().setPosition({-3, 0, 0.1f});
  // The refresh flag is still up from the step before, and untilRefresh would return at once. One
  // frame moves past it, so the stay below falls on a new refresh.
  app.runFrames(1);
  untilRefresh();
  sight->OnTriggerStay(other);
  EXPECT_EQ(lost, std::vector<std::string>{"Other"});
  EXPECT_FALSE(sight->closestTarget);
  // The object was already dropped as lost, so its exit finds nothing to forget and the count
  // stays at 1.
  sight->OnTriggerExit(other);
  EXPECT_EQ(lost.size(), 1u);
}

TEST_F(SightTest, KeepsTheClosestAndIgnoresTriggersAndOtherLayers) {
  // The distances are chosen so that a wrong acceptance shows: Far is at 6 and Near at about 2.06,
  // while the floor and the trigger are both at 1 and would become the closest target if they were
  // let in.
  eng::BoxCollider& far = thing("Far", {0, 0, 6});
  eng::BoxCollider& near = thing("Near", {0.5f, 0, 2});
  eng::BoxCollider& wrongLayer = thing("Floor", {0, 0, 1}, 0);
  eng::BoxCollider& trigger = thing("Trigger", {0, 0, 1});
  trigger.isTrigger = true;
  for (eng::Collider* c : {&far, &near, static_cast<eng::BoxCollider*>(&wrongLayer), &trigger})
    sight->OnTriggerEnter(*c);
  EXPECT_EQ(seen, (std::vector<std::string>{"Far", "Near"}));
  EXPECT_EQ(sight->closestTarget, near.object());
  // Losing the closest target makes the sense fall back to the next one it still holds, here Far
  // at 6.
  sight->OnTriggerExit(near);
  EXPECT_EQ(sight->closestTarget, far.object());
  // With triggers allowed, the same collider that was ignored above is accepted, and at distance 1
  // it takes over from Far.
  sight->alsoTrigger = true;
  sight->OnTriggerEnter(trigger);
  EXPECT_EQ(sight->closestTarget, trigger.object());
  // Disabling must clear both the target and the list, or a sense enabled later would start with
  // objects that may have gone.
  sight->setEnabled(false);
  EXPECT_FALSE(sight->closestTarget);
  EXPECT_TRUE(sight->sightingObjects.empty());
}

TEST(Touch, ReportsContactsOnTheTouchLayersOnly) {
  eng::testing::EngineFixture app;
  eng::SceneObject& me = app.object("Me");
  auto& touch = me.addComponent<TouchSense>();
  touch.touchSenseLayer = 1 << kBattle;
  int touches = 0, exits = 0;
  float angle = 0;
  touch.onTouchObject.add([&](const eng::Collision&, float a) { ++touches, angle = a; });
  touch.onTouchObjectExit.add([&](const eng::Collision&, float) { ++exits; });
  eng::SceneObject& other = app.object("Other");
  other.setLayer(kBattle);
  other.transform().setPosition({-1, 0, 0});
  eng::SceneObject& floor = app.object("Floor");
  // The collisions are filled in by hand with only the other object set, which is enough for the
  // layer test and for the angle worked out from its position.
  eng::Collision withOther, withFloor;
  withOther.sceneObject = other.ref();
  withFloor.sceneObject = floor.ref();
  touch.OnCollisionEnter(withFloor);
  touch.OnCollisionEnter(withOther);
  EXPECT_EQ(touches, 1);
  // The other object is at (-1, 0, 0), a quarter turn to the left of forward, so the sign is
  // negative, as opposed to the positive right side in the sight test.
  EXPECT_NEAR(angle, -90, 1e-3f);
  EXPECT_EQ(touch.isTouchingObject(), other.ref());
  touch.OnCollisionExit(withOther);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(touch.isTouchingObject());
}

TEST(AttackButton, NeedsASeenTargetAndAFreeBody) {
  eng::testing::EngineFixture app;
  auto& attack = app.add<UIButtonConfig>("Attack");
  attack.buttonName = "Attack";
  eng::SceneObject& controls = app.object("Controls");
  // Kept inactive until the button is in the list, so that the component first becomes active with
  // its configuration complete.
  controls.setActive(false);
  auto& input = controls.addComponent<InputController>();
  input.buttons.emplace_back(&attack);
  controls.setActive(true);

  testing::Fighter f = testing::makeFighter(app, "Me", 0, {5, 5, 5, 10});
  eng::SceneObject& eyes = app.object("Sight", f.object);
  auto& sight = eyes.addComponent<SightSense>();
  sight.sightLayer = 1 << kBattle;
  f.brain->sight = eng::Ref<SightSense>(&sight);
  f.brain->input = eng::Ref<AbstractInputController>(&input);
  // The button follows the brain's state as frames run, so each change below is followed by one
  // frame before the button is read.
  app.runFrames(1);
  EXPECT_FALSE(attack.isEnabled());  // nobody in sight

  eng::SceneObject& rival = app.object("Rival");
  rival.setLayer(kBattle);
  rival.transform().setPosition({0, 0, 3});
  sight.OnTriggerEnter(rival.addComponent<eng::BoxCollider>());
  app.runFrames(1);
  EXPECT_TRUE(attack.isEnabled());
  f.state().isDefending = true;
  app.runFrames(1);
  EXPECT_FALSE(attack.isEnabled());
  f.state().isDefending = false;
  // Drops the rival and ends the defence together, which leaves the roar flag as the only reason
  // for the button to be enabled.
  sight.Forget();
  f.brain->canOnlyRoar = true;
  app.runFrames(1);
  EXPECT_TRUE(attack.isEnabled());  // a roaring character needs no target
}

}  // namespace
}  // namespace arbook
