/*
 * Runs small physics scenes through the engine's frames and checks bodies, contacts, triggers, ray
 * casts, materials and repeatability. Helpers build a floor, boxes and balls in a scene that takes
 * one physics step per frame, so a frame count is a step count. Tests place objects, set
 * velocities or forces, run frames, and then read the bodies directly or look into a recorder that
 * keeps the notifications its object received. The expected numbers mostly follow from unit-sized
 * shapes and constant speeds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;

namespace {

// Records every contact and trigger notification its object receives.
class ContactRecorder : public Component {
 public:
  std::vector<Collision> enters, stays, exits;
  std::vector<std::string> triggerLog;
  // The collision is copied, so a test can examine it after the frames have run and not just
  // inside the callback.
  void OnCollisionEnter(const Collision& c) override { enters.push_back(c); }
  void OnCollisionStay(const Collision& c) override { stays.push_back(c); }
  void OnCollisionExit(const Collision& c) override { exits.push_back(c); }
  void OnTriggerEnter(Collider& other) override {
    triggerLog.push_back("enter " + other.sceneObject().name());
  }
  void OnTriggerStay(Collider& other) override {
    triggerLog.push_back("stay " + other.sceneObject().name());
  }
  void OnTriggerExit(Collider& other) override {
    triggerLog.push_back("exit " + other.sceneObject().name());
  }
  // Counts the entries that start with the prefix: rfind with position 0 can match at the very
  // beginning and nowhere else. "enter Wall" would also count an object named "Wall2", so names in
  // a test should not be prefixes of each other.
  int count(const std::string& prefix) const {
    return static_cast<int>(
        std::count_if(triggerLog.begin(), triggerLog.end(),
                      [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
  }
};

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A scene with one physics step per frame (the fixed step is 0.02 s).
struct Scene {
  // With this, runFrames(n) makes n steps and runSeconds(1) makes 50. Tests that compute a result
  // per step depend on it.
  Scene() { f.setFrameSeconds(0.02); }

  // The box is 1 thick, so its centre lies half a unit below the wanted top. It gets no Rigidbody,
  // which makes it static scenery.
  SceneObject& floor(float top = 0) {
    SceneObject& o = f.object("Floor");
    o.transform().setPosition({0, top - 0.5f, 0});
    o.addComponent<BoxCollider>().size = {40, 1, 40};
    return o;
  }
  SceneObject& box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1)) {
    SceneObject& o = f.object(name);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().size = size;
    o.addComponent<Rigidbody>();
    return o;
  }
  SceneObject& ball(const std::string& name, glm::vec3 position, float radius = 0.5f) {
    SceneObject& o = f.object(name);
    o.transform().setPosition(position);
    o.addComponent<SphereCollider>().radius = radius;
    o.addComponent<Rigidbody>();
    return o;
  }

  EngineFixture f;
};

// Inheriting from Scene lets a test call floor() or box() directly. Tests that compare several
// runs use plain TEST and build a Scene for each run.
class PhysicsScene : public ::testing::Test, protected Scene {};

}  // namespace

TEST_F(PhysicsScene, ABodyRestingOnTheFloorFallsAsleepAndWakesWhenPushed) {
  floor();
  Rigidbody& rb = *box("Crate", {0, 2, 0}).getComponent<Rigidbody>();
  // One second is enough to land but not to fall asleep; the body has to lie still for a while
  // first.
  f.runSeconds(1.0);
  EXPECT_FALSE(rb.isSleeping());
  f.runSeconds(4.0);
  EXPECT_TRUE(rb.isSleeping());
  EXPECT_NEAR(rb.position().y, 0.5f, 0.02f);
  // An exact comparison is possible because a sleeping body has its velocity set to zero, with no
  // remainder from the solver.
  EXPECT_EQ(rb.velocity(), glm::vec3(0));

  // The body is asleep at this moment, so the force has to wake it as well as push it; otherwise
  // the change would have no effect in the next step.
  rb.addForce({0, 0, 5}, ForceMode::VelocityChange);
  f.runFrames(1);
  EXPECT_FALSE(rb.isSleeping());
  EXPECT_GT(rb.velocity().z, 1.0f);
}

TEST(Physics, FrozenRotationKeepsAPushedPostUpright) {
  struct Case {
    RigidbodyConstraints constraints;
    bool tips;
  };
  // The second case is the control: the same push does tip the post when nothing is frozen, so the
  // first case does not pass merely because the push is too weak.
  for (Case c : {Case{RigidbodyConstraints::FreezeRotation, false},
                 Case{RigidbodyConstraints::None, true}}) {
    SCOPED_TRACE(static_cast<int>(c.constraints));
    Scene scene;
    scene.floor();
    Rigidbody& rb = *scene.box("Post", {0, 1, 0}, {0.2f, 2, 0.2f}).getComponent<Rigidbody>();
    rb.constraints = c.constraints;
    scene.f.runFrames(5);
    // The post reaches from y 0 to 2. Pushing at 1.9, well above its centre at 1, turns it as well
    // as moving it.
    rb.addForceAtPosition({3, 0, 0}, {0, 1.9f, 0}, ForceMode::Impulse);
    scene.f.runSeconds(2.0);
    float tilt = glm::degrees(glm::angle(rb.rotation()));
    if (c.tips)
      EXPECT_GT(tilt, 45.0f);
    else
      EXPECT_NEAR(tilt, 0.0f, 1e-3f);
  }
}

TEST_F(PhysicsScene, FrozenPositionAxisIgnoresGravityAndForces) {
  Rigidbody& rb = *ball("Ball", {0, 3, 0}).getComponent<Rigidbody>();
  rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  // VelocityChange adds to the velocity whatever the mass. The 2 along x carries the ball two
  // units in a second, while the 10 along y must vanish on the frozen axis.
  rb.addForce({2, 10, 0}, ForceMode::VelocityChange);
  f.runSeconds(1.0);
  EXPECT_FLOAT_EQ(rb.position().y, 3.0f);
  EXPECT_NEAR(rb.position().x, 2.0f, 0.05f);
}

TEST_F(PhysicsScene, HeadOnHitReportsPointsNormalsRelativeVelocityAndTheOtherBody) {
  Physics::setGravity({0, 0, 0});
  SceneObject& left = ball("Left", {-2, 0, 0});
  SceneObject& right = ball("Right", {2, 0, 0});
  auto& leftLog = left.addComponent<ContactRecorder>();
  auto& rightLog = right.addComponent<ContactRecorder>();
  // The centres are 4 apart and the radii add up to 1, so a gap of 3 closes at 4 units per second.
  // The balls meet after 0.75 s at x 0, which leaves time within the second for them to part
  // again.
  left.getComponent<Rigidbody>()->setVelocity({2, 0, 0});
  right.getComponent<Rigidbody>()->setVelocity({-2, 0, 0});
  f.runSeconds(1.0);

  ASSERT_EQ(leftLog.enters.size(), 1u);
  ASSERT_EQ(rightLog.enters.size(), 1u);
  const Collision& l = leftLog.enters.front();
  const Collision& r = rightLog.enters.front();
  EXPECT_EQ(l.sceneObject, right.ref());
  EXPECT_EQ(l.rigidbody.get(), right.getComponent<Rigidbody>());
  EXPECT_EQ(l.collider.get(), right.getComponent<SphereCollider>());
  // Relative velocity is the other body's minus one's own, as it was before the hit: for the left
  // ball -2 - 2 = -4. The right ball sees the same with the opposite sign.
  expectNear(l.relativeVelocity, {-4, 0, 0}, 1e-5f);
  expectNear(r.relativeVelocity, {4, 0, 0}, 1e-5f);
  ASSERT_GE(l.contactCount(), 1u);
  expectNear(l.contact(0).point, {0, 0, 0}, 0.05f);
  // Normals point from the other collider towards the receiver, so the two sides get opposite
  // directions for the same contact.
  expectNear(l.contact(0).normal, {-1, 0, 0});
  expectNear(r.contact(0).normal, {1, 0, 0});
  EXPECT_EQ(l.contact(0).thisCollider.get(), left.getComponent<SphereCollider>());
  EXPECT_EQ(l.contact(0).otherCollider.get(), right.getComponent<SphereCollider>());
  EXPECT_LT(l.impulse.x, 0) << "the left ball is pushed back to the left";
  // Equal balls swap their velocities and fly apart: the contact ends once.
  EXPECT_EQ(leftLog.exits.size(), 1u);
  EXPECT_EQ(rightLog.exits.size(), 1u);
  EXPECT_LT(left.getComponent<Rigidbody>()->velocity().x, 0);
}

TEST_F(PhysicsScene, ContactWithTheFloorEntersOnceThenStays) {
  SceneObject& ground = floor();
  // The floor has no Rigidbody, yet its object receives the notifications too.
  auto& floorLog = ground.addComponent<ContactRecorder>();
  SceneObject& crate = box("Crate", {0, 1, 0});
  auto& crateLog = crate.addComponent<ContactRecorder>();
  f.runSeconds(2.0);
  ASSERT_EQ(crateLog.enters.size(), 1u);
  EXPECT_EQ(floorLog.enters.size(), 1u);
  EXPECT_GT(crateLog.stays.size(), 10u);
  EXPECT_TRUE(crateLog.exits.empty());
  const Collision& hit = crateLog.enters.front();
  // A hit on something without a body leaves the rigidbody reference empty, so handlers must test
  // it before use.
  EXPECT_FALSE(hit.rigidbody) << "the floor is static scenery";
  EXPECT_GT(hit.relativeVelocity.y, 2.0f) << "the floor comes up at the falling crate";
  for (const ContactPoint& p : hit.contacts) expectNear(p.normal, {0, 1, 0});
}

TEST_F(PhysicsScene, TriggerReportsEnterAndExitOnceEachAndNeedsNoResponse) {
  Physics::setGravity({0, 0, 0});
  SceneObject& gate = f.object("Gate");
  auto& volume = gate.addComponent<BoxCollider>();
  volume.size = {2, 2, 2};
  volume.isTrigger = true;
  auto& gateLog = gate.addComponent<ContactRecorder>();
  SceneObject& runner = ball("Runner", {-4, 0, 0}, 0.25f);
  auto& runnerLog = runner.addComponent<ContactRecorder>();
  Rigidbody& rb = *runner.getComponent<Rigidbody>();
  // The gate covers x from -1 to 1. With radius 0.25 the runner touches it at -1.25 after about
  // 0.7 s and leaves it at 1.25 after about 1.3 s, so both events fall within the run.
  rb.setVelocity({4, 0, 0});
  f.runSeconds(2.5);

  EXPECT_EQ(gateLog.count("enter Runner"), 1);
  EXPECT_EQ(gateLog.count("exit Runner"), 1);
  EXPECT_GT(gateLog.count("stay Runner"), 5);
  EXPECT_EQ(runnerLog.count("enter Gate"), 1);
  EXPECT_EQ(runnerLog.count("exit Gate"), 1);
  EXPECT_TRUE(runnerLog.enters.empty()) << "a trigger makes no contact";
  EXPECT_NEAR(rb.velocity().x, 4.0f, 1e-5f) << "nor does it slow the body";
}

TEST_F(PhysicsScene, ATriggerScaledEveryFrameKeepsItsOverlapAndIsHitAtItsNewSize) {
  Physics::setGravity({0, 0, 0});
  SceneObject& gate = f.object("Gate");
  auto& volume = gate.addComponent<BoxCollider>();
  volume.isTrigger = true;
  auto& gateLog = gate.addComponent<ContactRecorder>();
  ball("Resting", {0, 0, 0}, 0.25f);
  f.runFrames(2);
  ASSERT_EQ(gateLog.count("enter Resting"), 1);
  RaycastHit hit;
  // The ray comes straight down at x 1.5. The unit-sized gate ends at 0.5 and is missed; at scale
  // 5 it reaches 2.5 to the side and 2.5 up, which is where the ray must hit it.
  const Ray sideways{{1.5f, 5, 0}, {0, -1, 0}};
  EXPECT_FALSE(Physics::raycast(sideways, hit, kInfinity, kAllLayers));
  for (int frame = 1; frame <= 20; ++frame) {  // grows from 1 to 5 units wide, a step a frame
    // The scale changes before each step, up to 1 + 0.2 * 20 = 5. If resizing dropped and remade
    // the overlap, the counts below would show further enters or an exit.
    gate.transform().setLocalScale(glm::vec3(1 + 0.2f * frame));
    f.runFrames(1);
  }
  EXPECT_EQ(gateLog.count("enter Resting"), 1);
  EXPECT_EQ(gateLog.count("exit Resting"), 0);
  ASSERT_TRUE(Physics::raycast(sideways, hit, kInfinity, kAllLayers));
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
  gate.transform().setLocalScale(glm::vec3(0.1f));  // now too small to reach the ball's edge
  f.runFrames(2);
  EXPECT_EQ(gateLog.count("exit Resting"), 0);  // the ball's centre is still inside
  EXPECT_FALSE(Physics::raycast(sideways, hit, kInfinity, kAllLayers));
}

TEST_F(PhysicsScene, DisablingATriggerEndsItsOverlapsSilentlyAndReEnablingEntersAgain) {
  SceneObject& zone = f.object("Zone");
  auto& volume = zone.addComponent<SphereCollider>();
  volume.radius = 2;
  volume.isTrigger = true;
  auto& zoneLog = zone.addComponent<ContactRecorder>();
  Rigidbody& rb = *ball("Visitor", {0, 0, 0}).getComponent<Rigidbody>();
  // A kinematic body is not moved by gravity, so the visitor stays inside the zone for the whole
  // test.
  rb.isKinematic = true;
  f.runFrames(3);
  EXPECT_EQ(zoneLog.count("enter Visitor"), 1);
  // No step runs between switching off and on. The overlap is forgotten without an exit, and the
  // next step finds it as a new one, hence two enters. Handlers that pair enters with exits must
  // allow for this.
  volume.setEnabled(false);
  volume.setEnabled(true);
  f.runFrames(3);
  EXPECT_EQ(zoneLog.count("exit Visitor"), 0);
  EXPECT_EQ(zoneLog.count("enter Visitor"), 2);
}

TEST_F(PhysicsScene, StaticTriggersIgnoreStaticScenery) {
  floor();
  SceneObject& zone = f.object("Zone");
  // The unit box around the origin reaches half a unit down into the floor, so the two do overlap.
  // Neither has a Rigidbody, and that is why nothing is reported.
  auto& volume = zone.addComponent<BoxCollider>();
  volume.isTrigger = true;
  auto& zoneLog = zone.addComponent<ContactRecorder>();
  f.runFrames(5);
  EXPECT_TRUE(zoneLog.triggerLog.empty());
}

TEST_F(PhysicsScene, RayCastsHonourLayerMasksLengthAndTriggers) {
  SceneObject& near = f.object("Near");
  near.transform().setPosition({0, 0, 5});
  near.addComponent<BoxCollider>();
  SceneObject& far = f.object("Far");
  far.transform().setPosition({0, 0, 10});
  far.addComponent<BoxCollider>();
  far.setLayer(8);
  SceneObject& hidden = f.object("Hidden");
  hidden.transform().setPosition({0, 0, 3});
  hidden.addComponent<BoxCollider>();
  hidden.setLayer(kIgnoreRaycastLayer);
  SceneObject& ghost = f.object("Ghost");
  ghost.transform().setPosition({0, 0, 2});
  ghost.addComponent<SphereCollider>().isTrigger = true;
  // The ray meets the objects in the order Ghost at 2, Hidden at 3, Near at 5 and Far at 10. Their
  // surfaces start 0.5 before their centres, which gives the distances in the table.
  const Ray ray{{0, 0, 0}, {0, 0, 1}};

  struct Case {
    const char* name;
    int mask;
    QueryTriggers triggers;
    float maxDistance;
    const char* expected;
    float distance;
  };
  // The mask, the trigger setting and the length are varied so that a different object, or none,
  // comes first. In the "too short" case the ray ends at 4, just before Near's face at 4.5.
  const Case cases[] = {
      {"default", kDefaultRaycastLayers, QueryTriggers::Collide, kInfinity, "Ghost", 1.5f},
      {"no triggers", kDefaultRaycastLayers, QueryTriggers::Ignore, kInfinity, "Near", 4.5f},
      {"layer 8 only", layerBit(8), QueryTriggers::Collide, kInfinity, "Far", 9.5f},
      {"every layer", kAllLayers, QueryTriggers::Ignore, kInfinity, "Hidden", 2.5f},
      {"too short", kDefaultRaycastLayers, QueryTriggers::Ignore, 4.0f, nullptr, 0},
      {"empty mask", 0, QueryTriggers::Collide, kInfinity, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool found = Physics::raycast(ray, hit, c.maxDistance, c.mask, c.triggers);
    // A null name stands for an expected miss; comparing first keeps the checks below from reading
    // an unfilled hit.
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.sceneObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    expectNear(hit.point, {0, 0, c.distance});
    expectNear(hit.normal, {0, 0, -1});
  }

  RaycastHit fromInside;
  // The ray starts at the centre of Near, and even with the whole set of layers in the mask the
  // first hit is Far.
  ASSERT_TRUE(Physics::raycast(Ray{{0, 0, 5}, {0, 0, 1}}, fromInside, kInfinity, kAllLayers));
  EXPECT_EQ(fromInside.sceneObject()->name(), "Far") << "a ray does not see what it starts in";

  // raycastAll() returns the hits sorted from near to far, with triggers included by default.
  std::vector<RaycastHit> all = Physics::raycastAll(ray, kInfinity, kAllLayers);
  std::vector<std::string> names;
  for (const RaycastHit& h : all) names.push_back(h.sceneObject()->name());
  EXPECT_THAT(names, ::testing::ElementsAre("Ghost", "Hidden", "Near", "Far"));
}

TEST_F(PhysicsScene, RayCastsSeeObjectsWhereTheyAreNowAndFromAScreenPoint) {
  SceneObject& target = f.object("Target");
  target.addComponent<BoxCollider>();
  f.runFrames(1);
  // No step follows the move, so the ray cast itself has to take the current transform into
  // account. Otherwise it would test the target at the origin.
  target.transform().setPosition({0, 0, 6});  // moved after the last step
  SceneObject& eye = f.object("Eye");
  Camera& camera = eye.addComponent<Camera>();
  glm::vec2 middle{f.engine().screen().width / 2.0f, f.engine().screen().height / 2.0f};
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycastFromScreen(camera, middle, hit));
  EXPECT_EQ(hit.sceneObject(), &target);
  // The target's face is 5.5 from the eye, but a screen ray starts on the near clip plane, so that
  // distance is missing from the result.
  EXPECT_NEAR(hit.distance, 5.5f - camera.nearClipPlane, 1e-3f);
  EXPECT_FALSE(Physics::raycastFromScreen(camera, {0, 0}, hit)) << "the corner looks past it";

  // Disabling the collider counts for the next ray cast at once, without a frame in between.
  target.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(Physics::raycastFromScreen(camera, middle, hit));
}

TEST_F(PhysicsScene, RayCastsHitEachColliderOfACompoundBody) {
  SceneObject& body = box("Body", {0, 5, 0});
  // Without gravity the body stays at y 5, so the arm's distance stays exact after the step.
  body.getComponent<Rigidbody>()->useGravity = false;
  SceneObject& arm = f.object("Arm", &body);
  arm.transform().setLocalPosition({3, 0, 0});
  arm.addComponent<SphereCollider>();
  arm.setLayer(9);
  f.runFrames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(Ray{{3, 0, 0}, {0, 1, 0}}, hit));
  // A hit names the object that holds the collider, here the child, while its rigidbody is that of
  // the parent.
  EXPECT_EQ(hit.sceneObject(), &arm);
  EXPECT_EQ(hit.rigidbody.get(), body.getComponent<Rigidbody>());
  // The arm's centre is at (3, 5, 0) and its radius is 0.5, so a ray going up from y 0 meets it at
  // 4.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // The layer of the collider's own object decides, not the body's: taking layer 9 out of the mask
  // hides the arm although its body is on another layer.
  EXPECT_FALSE(Physics::raycast(Ray{{3, 0, 0}, {0, 1, 0}}, hit, kInfinity, ~layerBit(9)));
}

TEST(Physics, FrictionMaterialsDecideHowFarASlidingCrateGoes) {
  auto slide = [](float friction) {
    Scene scene;
    // Friction comes from both materials in a contact, so floor and crate get the same value and
    // the result does not depend on how they are combined.
    scene.floor().getComponent<BoxCollider>()->material.friction = friction;
    SceneObject& crate = scene.box("Crate", {0, 0.5f, 0});
    crate.getComponent<BoxCollider>()->material.friction = friction;
    Rigidbody& rb = *crate.getComponent<Rigidbody>();
    // With its rotation frozen the crate can slide but not tip over, so the distance depends on
    // friction alone.
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    // Two steps let the crate settle into contact with the floor before it is set in motion.
    scene.f.runFrames(2);
    rb.setVelocity({0, 0, 4});
    scene.f.runSeconds(2.0);
    return rb.position().z;
  };
  float ice = slide(0.0f), rubber = slide(1.0f);
  EXPECT_GT(ice, 7.5f);  // 4 m/s for 2 s, nothing holds it back
  EXPECT_LT(rubber, 1.5f);
}

TEST_F(PhysicsScene, AKinematicBodyMovedByItsTransformPushesADynamicOne) {
  Physics::setGravity({0, 0, 0});
  Rigidbody& pusher = *box("Pusher", {-2, 0, 0}).getComponent<Rigidbody>();
  pusher.isKinematic = true;
  Rigidbody& puck = *ball("Puck", {0, 0, 0}).getComponent<Rigidbody>();
  for (int i = 0; i < 50; ++i) {
    // Fifty moves of 0.04 add up to 2 and bring the pusher from -2 to 0. At 0.02 s a step this is
    // a speed of 2, which the puck must be given on contact.
    pusher.movePosition(pusher.position() + glm::vec3(0.04f, 0, 0));
    f.runFrames(1);
  }
  EXPECT_NEAR(pusher.position().x, 0.0f, 1e-4f);
  // The pusher's face ends at x 0.5 and the puck's radius is 0.5, so the puck's centre must be at
  // about 1 or beyond.
  EXPECT_GT(puck.position().x, 0.9f);
  EXPECT_GT(puck.velocity().x, 1.0f);
}

TEST_F(PhysicsScene, DragSlowsABodyEveryStep) {
  Physics::setGravity({0, 0, 0});
  Rigidbody& rb = *ball("Ball", {0, 0, 0}).getComponent<Rigidbody>();
  rb.drag = 1;
  rb.setVelocity({10, 0, 0});
  f.runFrames(10);
  // A step divides the velocity by 1 + drag * 0.02 = 1.02. Ten steps leave 10 / 1.02^10, about
  // 8.2.
  EXPECT_NEAR(rb.velocity().x, 10 * std::pow(1 / 1.02f, 10.0f), 1e-3f);
}

TEST_F(PhysicsScene, SettingsComeFromSceneFields) {
  SceneObject& o = f.object("FromData");
  auto& rb = o.addComponent<Rigidbody>();
  auto& box = o.addComponent<BoxCollider>();
  // setField() takes this context for resolving references; the plain values used here do not need
  // any objects in it.
  GlobalRefContext refs;
  // Scene data writes an enum by its name and a vector as an array, and setField() turns them into
  // the field's type.
  Registry::setField(rb, "constraints", "FreezeRotation", refs);
  Registry::setField(rb, "mass", 3, refs);
  Registry::setField(box, "size", Json::array({1, 2, 3}), refs);
  Registry::setField(box, "material",
                     Json{{"name", "Ice"}, {"friction", 0}, {"frictionCombine", "Minimum"}}, refs);
  EXPECT_EQ(rb.constraints, RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(rb.mass, 3);
  EXPECT_EQ(box.size, glm::vec3(1, 2, 3));
  EXPECT_EQ(box.material.frictionCombine, PhysicMaterialCombine::Minimum);
  // A friction below zero is refused with an exception instead of being stored.
  EXPECT_THROW(Registry::setField(box, "material", Json{{"friction", -1}}, refs), FieldError);
  // A string in place of an object names a material to load, and one that does not exist is an
  // error and not a silent default.
  EXPECT_THROW(Registry::setField(box, "material", "Physics/NoSuchMaterial", refs), FieldError);
  PhysicMaterial ice{"Ice", 0, 0, PhysicMaterialCombine::Minimum};
  PhysicMaterial rubber{"Rubber", 1, 0.5f, PhysicMaterialCombine::Average,
                        PhysicMaterialCombine::Maximum};
  // The two materials ask for different ways of combining. Minimum wins over Average, giving
  // min(0, 1) = 0 where an average would be 0.5. For bounciness Rubber's Maximum wins and gives
  // max(0, 0.5) = 0.5.
  EXPECT_EQ(PhysicMaterial::combinedFriction(ice, rubber), 0);
  EXPECT_EQ(PhysicMaterial::combinedBounciness(ice, rubber), 0.5f);
}

TEST_F(PhysicsScene, DestroyedBodiesLeaveTheWorld) {
  floor();
  SceneObject& crate = box("Crate", {0, 1, 0});
  f.runFrames(2);
  PhysicsWorld* world = PhysicsWorld::current();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->objectCount(), 2);
  f.engine().destroy(crate.ref());
  // The count is read after a frame, once the destruction has been carried out.
  f.runFrames(1);
  EXPECT_EQ(world->objectCount(), 1);
  RaycastHit hit;
  // The ray goes down through the place where the crate was, so hitting the floor shows that the
  // collider is gone along with the body.
  ASSERT_TRUE(Physics::raycast(Ray{{0, 5, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.sceneObject()->name(), "Floor");
}

namespace {
// Poses of every body, frame by frame, for one run of a small pile-up.
std::vector<glm::vec3> runPileUp() {
  // A run has its own engine, so no state is carried over from the run before.
  EngineFixture scene;
  std::vector<Rigidbody*> bodies;
  SceneObject& ground = scene.object("Floor");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().size = {20, 1, 20};
  for (int i = 0; i < 6; ++i) {
    SceneObject& o = scene.object("Crate" + std::to_string(i));
    // Crates are shifted and turned a little against their neighbours and start with gaps of 0.05,
    // so they drop, collide and topple instead of resting in a neat stack. This gives the solver
    // many contacts whose order could matter.
    o.transform().setPosition({0.3f * (i % 2), 0.6f + 1.05f * i, 0.1f * i});
    o.transform().setRotation(glm::angleAxis(0.2f * i, glm::vec3(0, 1, 0)));
    o.addComponent<BoxCollider>();
    bodies.push_back(&o.addComponent<Rigidbody>());
  }
  SceneObject& ball = scene.object("Ball");
  ball.transform().setPosition({-5, 1, 0});
  ball.addComponent<SphereCollider>();
  Rigidbody& ballBody = ball.addComponent<Rigidbody>();
  ballBody.mass = 5;
  ballBody.setVelocity({8, 0, 0});
  // The ball goes in last; the test below relies on this to find its final position.
  bodies.push_back(&ballBody);
  std::vector<glm::vec3> poses;
  for (int frame = 0; frame < 180; ++frame) {
    scene.runFrames(1);
    for (Rigidbody* rb : bodies) {
      poses.push_back(rb->position());
      glm::quat q = rb->rotation();
      // x, y and z are enough for comparing runs, since the length of a rotation quaternion is 1
      // and w follows from them up to its sign. A body thus adds two entries a frame, position and
      // rotation.
      poses.push_back({q.x, q.y, q.z});
    }
  }
  return poses;
}
}  // namespace

TEST(PhysicsDeterminism, TwoRunsOfTheSameSceneGiveTheSamePosesFrameByFrame) {
  std::vector<glm::vec3> first = runPileUp();
  std::vector<glm::vec3> second = runPileUp();
  ASSERT_EQ(first.size(), second.size());
  // The comparison is exact on purpose: a tiny difference early on would grow with later
  // collisions. Stopping at the first mismatch gives the sample where the runs part.
  for (std::size_t i = 0; i < first.size(); ++i)
    ASSERT_EQ(first[i], second[i]) << "at sample " << i;
  // The last entry is the ball's rotation and the one before it its position. The check makes sure
  // that the runs did not agree merely because nothing moved.
  EXPECT_NE(first[first.size() - 2], glm::vec3(-5, 1, 0)) << "the ball moved";
}

TEST_F(PhysicsScene, ABodysChildCollidersReportTheirContactsToTheBodysObjectToo) {
  Physics::setGravity({0, 0, 0});
  SceneObject& body = f.object("Character");
  Rigidbody& rb = body.addComponent<Rigidbody>();
  auto& bodyLog = body.addComponent<ContactRecorder>();
  SceneObject& claw = f.object("Claw", &body);
  claw.transform().setLocalPosition({1, 0, 0});
  claw.addComponent<SphereCollider>().radius = 0.25f;
  auto& clawLog = claw.addComponent<ContactRecorder>();
  SceneObject& sense = f.object("Sight", &body);
  // The trigger is on a child as well, and with radius 3 it reaches the wall, whose face is at x
  // 2, from the start.
  auto& view = sense.addComponent<SphereCollider>();
  view.radius = 3;
  view.isTrigger = true;
  SceneObject& wall = f.object("Wall");
  wall.transform().setPosition({2.5f, 0, 0});
  wall.addComponent<BoxCollider>();
  // The claw's front is at 1 + 0.25 = 1.25 and the wall's face at 2, so the body can travel 0.75
  // before it is stopped, which takes 0.75 s.
  rb.setVelocity({1, 0, 0});
  f.runSeconds(1.0);
  ASSERT_EQ(bodyLog.enters.size(), 1u);
  ASSERT_EQ(clawLog.enters.size(), 1u);
  const ContactPoint& p = bodyLog.enters.front().contact(0);
  // The body's object gets the contact, but the contact still names the child's collider, so a
  // handler can tell which part was hit.
  EXPECT_EQ(p.thisCollider.get(), claw.getComponent<SphereCollider>());
  EXPECT_EQ(p.otherCollider.get(), wall.getComponent<BoxCollider>());
  expectNear(p.normal, {-1, 0, 0});
  EXPECT_EQ(bodyLog.count("enter Wall"), 1) << "the body's own sight trigger sees the wall";
  EXPECT_EQ(bodyLog.count("enter Claw"), 0) << "but not the body's own colliders";
  EXPECT_NEAR(body.transform().position().x, 0.75f, 0.02f) << "the claw stopped at the wall";
}

TEST_F(PhysicsScene, CentreOfMassFollowsTheCollidersUnlessSet) {
  Physics::setGravity({0, 0, 0});
  SceneObject& body = f.object("Dumbbell");
  Rigidbody& rb = body.addComponent<Rigidbody>();
  SceneObject& big = f.object("Big", &body);
  big.transform().setLocalPosition({-1, 0, 0});
  big.addComponent<SphereCollider>().radius = 1;
  SceneObject& small = f.object("Small", &body);
  small.transform().setLocalPosition({1, 0, 0});
  small.addComponent<SphereCollider>().radius = 0.5f;
  f.runFrames(1);
  // Volumes 8 : 1, so the centre sits 7/9 of the way towards the big ball.
  expectNear(rb.centerOfMass(), {-7.0f / 9, 0, 0}, 1e-4f);
  expectNear(rb.worldCenterOfMass(), {-7.0f / 9, 0, 0}, 1e-4f);

  // A push through the centre of mass moves it without turning it; one beside it turns it.
  rb.addForce({0, 0, 1}, ForceMode::VelocityChange);
  f.runFrames(5);
  EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.0f, 1e-4f);
  // The push acts at x 1 while the centre of mass is near -0.78, so it turns the body about the y
  // axis.
  rb.addForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
  f.runFrames(1);
  EXPECT_GT(std::abs(rb.angularVelocity().y), 0.01f);

  rb.setCenterOfMass({1, 0, 0});
  body.getComponent<Rigidbody>()->setAngularVelocity({0, 0, 0});
  // After the change of shape the centre computed from the colliders would be different. The one
  // set by hand has to survive the rebuild.
  small.getComponent<SphereCollider>()->radius = 0.6f;  // reshaping rebuilds the body
  f.runFrames(1);
  expectNear(rb.centerOfMass(), {1, 0, 0}, 1e-6f);
}

TEST_F(PhysicsScene, AngularVelocityAndTorqueSpinABody) {
  Physics::setGravity({0, 0, 0});
  Rigidbody& rb = *ball("Top", {0, 0, 0}).getComponent<Rigidbody>();
  // Angular drag would slow the spin from step to step, and the quarter turn below would not be
  // reached.
  rb.angularDrag = 0;
  rb.setAngularVelocity({0, glm::pi<float>(), 0});  // half a turn a second
  f.runSeconds(0.5);
  EXPECT_NEAR(glm::degrees(glm::angle(rb.rotation())), 90.0f, 1.0f);
  // VelocityChange ignores the moment of inertia, so a torque of -pi cancels the spin of pi
  // exactly.
  rb.addTorque({0, -glm::pi<float>(), 0}, ForceMode::VelocityChange);
  f.runFrames(2);
  EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.0f, 1e-4f);
}

TEST_F(PhysicsScene, CollidersLeavingABodyAndABodyLeavingItsCollidersKeepTheWorldSound) {
  floor();
  SceneObject& body = f.object("Table");
  body.transform().setPosition({0, 0.5f, 0});
  Rigidbody& rb = body.addComponent<Rigidbody>();
  // Keeps the table level when it loses a leg, so its height alone shows whether the remaining leg
  // carries it.
  rb.constraints = RigidbodyConstraints::FreezeRotation;
  SceneObject& leftLeg = f.object("LeftLeg", &body);
  leftLeg.transform().setLocalPosition({-1, 0, 0});
  leftLeg.addComponent<BoxCollider>();
  SceneObject& rightLeg = f.object("RightLeg", &body);
  rightLeg.transform().setLocalPosition({1, 0, 0});
  auto& rightBox = rightLeg.addComponent<BoxCollider>();
  f.runSeconds(0.5);
  rightBox.setEnabled(false);
  RaycastHit hit;
  // No step has run since the leg was disabled, so the world must have dropped its shape at once.
  ASSERT_TRUE(Physics::raycast(Ray{{1, 5, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.sceneObject()->name(), "Floor") << "the disabled leg is gone from the world";
  // The right leg is still disabled at this point, so the body is left without an enabled collider
  // for one frame and has to cope with that until the leg returns.
  f.engine().destroy(leftLeg.ref());
  f.runFrames(1);
  rightBox.setEnabled(true);
  f.runSeconds(0.5);
  EXPECT_NEAR(rb.position().y, 0.5f, 0.02f) << "standing on the remaining leg";

  // This destroys the Rigidbody component and not its object. The child's collider stays, and must
  // be taken over as a static one.
  f.engine().destroy(&rb);
  f.runSeconds(0.5);
  ASSERT_TRUE(Physics::raycast(Ray{{1, 5, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.sceneObject()->name(), "RightLeg");
  EXPECT_FALSE(hit.rigidbody) << "now static scenery";
  // What remains is the floor and the right leg; a leftover of the former body would make it
  // three.
  EXPECT_EQ(PhysicsWorld::current()->objectCount(), 2);
}
