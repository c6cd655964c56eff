// The character body on a real battle controller: commands it refuses, the attack switch let go
// one frame after the attack shows, no sliding while defending, the fading push-back, the walk
// speed from the speed attribute and the injury, footprints per foot change, the bodies kept
// apart, and the tail laid out again after lying on the floor.
#include <gtest/gtest.h>

#include "battle/CheckTail.h"
#include "battle/CollisionAvoidance.h"
#include "battle/FBBIKController.h"
#include "battle/HashID.h"
#include "battle/ParticleScale.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "tests/battle/BattleFixture.h"

namespace arbook {
namespace {

using testing::Fighter;

// A character on the mantis's controller, facing +z, with its record set before it is born.
Fighter animatedFighter(eng::testing::EngineFixture& app, float speed = 5, float health = 10,
                        bool quadruped = false) {
  Fighter f;
  f.object = &app.object("Body");
  f.object->setActive(false);
  f.object->addComponent<eng::Rigidbody>().useGravity = false;
  f.object->addComponent<eng::BoxCollider>();
  auto& animator = f.object->addComponent<eng::Animator>();
  eng::GlobalRefContext refs;
  eng::Registry::setField(animator, "controller", "Animators/Battle/Mantis", refs);
  animator.applyRootMotion = true;
  f.body = &f.object->addComponent<CharacterBehaviour>();
  f.body->isQuadruped = quadruped;
  f.brain = &f.object->addComponent<CharacterBrain>();
  f.character = &f.object->addComponent<Character>();
  f.param().speed = speed, f.param().strength = 5, f.param().weight = 5, f.param().health = health;
  f.object->setActive(true);
  app.runFrames(2);
  return f;
}

TEST(CharacterBody, RefusesAnAttackWhileBlockingOrHurtAndLetsTheSwitchGoAfterOneFrame) {
  eng::testing::EngineFixture app;
  Fighter f = animatedFighter(app);
  eng::Animator& animator = *f.body->animator;
  for (auto busy : {&BodyState::isBlocking, &BodyState::isDamaging, &BodyState::isAttacking}) {
    f.state().*busy = true;
    f.body->Attack(true, {0, 0, 1});
    EXPECT_FALSE(animator.getBool(HashID::BoolAttack));
    f.state().*busy = false;
  }
  f.body->Attack(true, {1, 0, 0});
  EXPECT_TRUE(animator.getBool(HashID::BoolAttack));
  int frames = 0;
  while (!f.state().isAttacking && frames < 30) app.runFrames(1), ++frames;
  ASSERT_TRUE(f.state().isAttacking);
  EXPECT_TRUE(animator.getBool(HashID::BoolAttack));  // the frame it first shows
  app.runFrames(1);
  EXPECT_FALSE(animator.getBool(HashID::BoolAttack));
  // The attack goes through the threat phase, turning the body towards its direction.
  bool threat = false;
  for (int i = 0; i < 60 && !threat; ++i) app.runFrames(1), threat = f.state().isAttackingThreat;
  EXPECT_TRUE(threat);
  app.runSeconds(1.5);
  EXPECT_FALSE(f.state().isAttacking);
  EXPECT_GT(f.object->transform().forward().x, 0.5f);
}

TEST(CharacterBody, ADefendingBodyNeitherTurnsNorSlidesAndGripsTheGround) {
  eng::testing::EngineFixture app;
  Fighter f = animatedFighter(app);
  f.body->Defend(true);
  app.runSeconds(0.6);
  ASSERT_TRUE(f.state().isDefending);
  const glm::quat before = f.object->transform().rotation();
  const glm::vec3 at = f.object->transform().position();
  f.brain->move = {1, 0, 1};  // the brain sends it every frame
  app.runSeconds(0.5);
  EXPECT_LT(glm::distance(f.object->transform().position(), at), 1e-3f);
  EXPECT_LT(std::abs(glm::dot(f.object->transform().rotation(), before)) - 1, 1e-5f);
  EXPECT_EQ(f.object->getComponent<eng::BoxCollider>()->material.name, "HighFriction");
  EXPECT_EQ(f.body->moveInput, glm::vec3(0.0f));
  f.body->Defend(false);
  app.runSeconds(0.8);
  EXPECT_EQ(f.object->getComponent<eng::BoxCollider>()->material.name, "ZeroFriction");
}

TEST(CharacterBody, APushBackStartsAtHalfItsForceAndFadesOverASecond) {
  eng::testing::EngineFixture app;
  Fighter f = animatedFighter(app);
  f.body->Block({1, 0, 0});
  app.runFrames(1);
  auto* rb = f.object->getComponent<eng::Rigidbody>();
  EXPECT_NEAR(rb->velocity().x, 0.5f * (1 - 1.0f / 60), 0.02f);
  app.runSeconds(0.5);
  EXPECT_NEAR(rb->velocity().x, 0.25f, 0.03f);
  app.runSeconds(0.55);
  EXPECT_NEAR(rb->velocity().x, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(f.body->tForce, 0);
  // A push that points up or down moves the body on the ground only.
  f.body->Damage({0, 4, 0});
  app.runFrames(3);
  EXPECT_NEAR(f.object->transform().position().y, 0, 1e-4f);
}

TEST(CharacterBody, WalksFasterWithSpeedAndSlowerWhenBadlyHurt) {
  struct Case {
    float speed, multiplier;
  };
  {
    eng::testing::EngineFixture app;
    Fighter f = animatedFighter(app);
    for (const Case& c : {Case{10, 1.5f}, Case{4, 0.9487f}, Case{0, 0}}) {
      f.body->SetSpeedParameter(c.speed);
      EXPECT_NEAR(f.body->animSpeedMultiplier, c.multiplier, 1e-3f) << c.speed;
    }
  }
  // Health 2.5 with speed 10: clamp(10 * sqrt(0.25), 5, 10) = 5, a multiplier of about 1.06.
  eng::testing::EngineFixture other;
  Fighter hurt = animatedFighter(other, 10, 2.5f);
  auto& ik = hurt.object->addComponent<FBBIKController>();
  ik.isLookAtActive = false;
  other.runFrames(2);
  EXPECT_NEAR(hurt.body->animSpeedMultiplier, std::sqrt(0.5f) * 1.5f, 1e-3f);
  // Death gives the walk its full speed back.
  hurt.character->Death();
  EXPECT_NEAR(hurt.body->animSpeedMultiplier, 1.5f, 1e-3f);
}

TEST(CharacterBody, LaysOneFootprintPerFootChangeOrTwoOnSixLegs) {
  for (bool quadruped : {false, true}) {
    eng::testing::EngineFixture app;
    eng::SceneObject& ground = app.object("Page");
    Fighter f = animatedFighter(app, 5, 10, quadruped);
    f.object->transform().setParent(&ground.transform());
    eng::SceneObject& pool = app.object("Footprints", f.object);
    pool.setActive(false);
    auto& prints = pool.addComponent<PoolManager>();
    prints.prefab.push_back({"Prefab/Effects/Footprint",
                             eng::Resources::load<eng::Template>("Prefab/Effects/Footprint")});
    prints.initializeOnStart = true;
    prints.startingObjects = 2;
    pool.setActive(true);
    f.body->footStepParticle = eng::Ref<PoolManager>(&prints);
    f.brain->move = {0, 0, 1};
    int changes = 0;
    for (int i = 0; i < 120; ++i) {
      app.runFrames(1);
      if (f.state().isLeftFoot != f.body->lastLeftFoot ||
          f.state().isRightFoot != f.body->lastRightFoot)
        ++changes;
    }
    ASSERT_GT(changes, 2);
    // Every print lies where it fell, under the topmost object, not under the walking body.
    std::size_t laid = prints.objectsInUse().size();
    EXPECT_EQ(laid, static_cast<std::size_t>(changes) * (quadruped ? 2 : 1)) << quadruped;
    for (PoolObject* p : prints.objectsInUse())
      EXPECT_EQ(p->transform().parent(), &ground.transform());
  }
}

TEST(CharacterBody, BodiesInContactStepApartAndOnlyBoxesAndSpheresCount) {
  eng::testing::EngineFixture app;
  eng::SceneObject& me = app.object("Me");
  auto& own = me.addComponent<eng::BoxCollider>();
  auto& avoid = me.addComponent<CollisionAvoidance>();
  avoid.bodyColliders.emplace_back(&own);
  avoid.collisionLayer = 1 << 8;
  eng::SceneObject& them = app.object("Them");
  them.setLayer(8);
  them.transform().setPosition({0.8f, 0, 0});
  auto& theirs = them.addComponent<eng::BoxCollider>();
  app.runFrames(1);
  eng::Collision c;
  c.sceneObject = them.ref();
  eng::ContactPoint p;
  p.thisCollider = eng::Ref<eng::Collider>(&own);
  p.otherCollider = eng::Ref<eng::Collider>(&theirs);
  c.contacts.push_back(p);
  avoid.OnCollisionStay(c);
  // a = their face towards me (0.3), b = my face towards them (0.5): a quarter of -0.2.
  EXPECT_NEAR(me.transform().position().x, -0.05f, 1e-4f);

  auto& capsule = them.addComponent<eng::CapsuleCollider>();
  c.contacts[0].otherCollider = eng::Ref<eng::Collider>(&capsule);
  const glm::vec3 at = me.transform().position();
  avoid.OnCollisionStay(c);
  EXPECT_TRUE(app.logged("CapsuleCollider Collider not supported!"));
  EXPECT_EQ(me.transform().position().y, at.y);
}

TEST(CharacterBody, ATailLyingOnTheFloorIsLaidOutAgainEveryTwoSeconds) {
  // The floor's layer is named in the configuration; lying on anything else resets nothing.
  const struct {
    int layer;
    std::size_t resets;
  } cases[] = {{9, 2}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    eng::testing::EngineFixture app(eng::testing::repositoryContent(),
                                    {{"layers", {{"Floor", 9}}}});
    eng::SceneObject& floor = app.object("Page");
    floor.setLayer(c.layer);
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<eng::BoxCollider>().size = {10, 1, 10};
    eng::SceneObject& tail = app.object("Tail");
    tail.setActive(false);
    tail.transform().setPosition({0, 0.2f, 0});
    tail.addComponent<eng::Rope>().restDirection = {0, 0, -1};
    auto& check = tail.addComponent<CheckTail>();
    tail.setActive(true);
    app.runSeconds(0.5);  // it falls onto the floor and stays there
    const float firstTouch = check.lastStayTimestamp;
    app.runSeconds(4.2);
    EXPECT_EQ(app.loggedCount("Reset Tail!"), c.resets);
    if (c.resets) {
      EXPECT_GT(firstTouch, 0);
      EXPECT_GT(check.lastStayTimestamp, firstTouch + 3.9f);
    }
  }
}

}  // namespace
}  // namespace arbook
