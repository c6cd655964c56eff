// The combat rules between two characters: damage from the attacker's attributes (with the
// penalty for a victim caught in its own attack), push-back from both records, block against
// damage by attack phase and defence, the 0.4 s double-hit guard, and defeat with and without
// dying.
#include <gtest/gtest.h>

#include "tests/battle/BattleFixture.h"

namespace arbook {
namespace {

using testing::Attributes;
using testing::contactWith;
using testing::Fighter;
using testing::makeFighter;

TEST(CombatRules, DamageFollowsTheAttackerAttributesAndThePenalty) {
  eng::testing::EngineFixture app;
  Fighter f = makeFighter(app, "A", 0, {5, 5, 5, 10});
  struct Case {
    Parameters attacker;
    bool penalty;
    float damage;
  };
  auto attacker = [](float strength, float weight, float speed) {
    Parameters p;
    p.strength = strength, p.weight = weight, p.speed = speed;
    return p;
  };
  const Case cases[] = {
      {attacker(10, 10, 10), false, 1.7f}, {attacker(10, 10, 10), true, 1.87f},
      {attacker(5, 5, 5), false, 0.85f},   {attacker(0, 0, 0), false, 0.0f},
      {attacker(10, 0, 0), false, 0.8f},   {attacker(0, 10, 0), false, 0.6f},
      {attacker(0, 0, 10), false, 0.3f},   {attacker(3, 7, 1), false, 0.69f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(f.brain->CalculateDamage(c.attacker, c.penalty), c.damage, 1e-5f)
        << c.attacker.strength << "/" << c.attacker.weight << "/" << c.attacker.speed;
  EXPECT_TRUE(app.logged("Hit by opponent during a pre or post Attack!"));
}

TEST(CombatRules, PushBackGrowsWithTheOpponentAndShrinksWithOwnWeightAndStrength) {
  eng::testing::EngineFixture app;
  Fighter light = makeFighter(app, "Light", 0, {5, 4, 2, 10});
  Fighter heavy = makeFighter(app, "Heavy", 2, {5, 8, 6, 10});
  eng::ContactPoint p;
  p.point = {1, 0, 0};
  // The light one is thrown away from the heavy one: 8 / 2 + 6 / 4.
  const glm::vec3 onLight = light.brain->CalculatePushBackForce(p, light.param(), *heavy.brain);
  EXPECT_NEAR(onLight.x, -5.5f, 1e-5f);
  EXPECT_NEAR(glm::length(onLight), 5.5f, 1e-5f);
  const glm::vec3 onHeavy = heavy.brain->CalculatePushBackForce(p, heavy.param(), *light.brain);
  EXPECT_NEAR(onHeavy.x, 4.0f / 6 + 2.0f / 8, 1e-5f);

  // Attributes at the ends of the scale: 10 against 10 is 2; a zero weight or strength does not
  // divide by zero.
  Parameters top;
  top.strength = top.weight = 10;
  heavy.param().strength = heavy.param().weight = 10;
  EXPECT_NEAR(glm::length(light.brain->CalculatePushBackForce(p, top, *heavy.brain)), 2.0f, 1e-5f);
  Parameters empty;
  const glm::vec3 onEmpty = light.brain->CalculatePushBackForce(p, empty, *heavy.brain);
  EXPECT_TRUE(std::isfinite(onEmpty.x));
  EXPECT_NEAR(glm::length(onEmpty), 200.0f, 1e-3f);
}

// Who blocks and who is hurt on contact, by the two bodies' attack phases and defence.
TEST(CombatRules, ThreatPhaseAndDefenceDecideBetweenBlockAndDamage) {
  struct Case {
    const char* what;
    bool meThreat, meAttacking, meDefending;
    bool themThreat, themAttacking, themDefending;
    float myHealth, theirHealth;  // after the contact, both start at 10
    bool myBlock, theirBlock;
  };
  // Both sides 10/10/10: a hit takes 1.7, or 1.87 when the victim is in its own wind-up.
  const Case cases[] = {
      {"both in the threat phase block", true, true, false, true, true, false, 10, 10, true, true},
      {"I hit an idle opponent", true, true, false, false, false, false, 10, 8.3f, false, false},
      {"I hit an opponent winding up", true, true, false, false, true, false, 10, 8.13f, false,
       false},
      {"my hit on a defender is blocked", true, true, false, false, false, true, 10, 10, false,
       true},
      {"the opponent hits me", false, false, false, true, true, false, 8.3f, 10, false, false},
      {"the opponent hits my defence", false, false, true, true, true, false, 10, 10, true, false},
      {"nobody in the threat phase", false, true, false, false, true, false, 10, 10, false, false},
  };
  for (const Case& c : cases) {
    eng::testing::EngineFixture app;
    Fighter me = makeFighter(app, "Me", 0, {10, 10, 10, 10});
    Fighter them = makeFighter(app, "Them", 1, {10, 10, 10, 10});
    app.runFrames(1);
    me.state().isAttackingThreat = c.meThreat, me.state().isAttacking = c.meAttacking;
    me.state().isDefending = c.meDefending;
    them.state().isAttackingThreat = c.themThreat, them.state().isAttacking = c.themAttacking;
    them.state().isDefending = c.themDefending;
    me.brain->OnTouchObject(contactWith(them, {0.5f, 0, 0}), 90);
    EXPECT_NEAR(me.param().health, c.myHealth, 1e-4f) << c.what;
    EXPECT_NEAR(them.param().health, c.theirHealth, 1e-4f) << c.what;
    // A block or damage starts a push-back on that body only.
    const bool meHurt = c.myHealth < 10, themHurt = c.theirHealth < 10;
    EXPECT_EQ(me.body->tForce > 0, c.myBlock || meHurt) << c.what;
    EXPECT_EQ(them.body->tForce > 0, c.theirBlock || themHurt) << c.what;
  }
}

TEST(CombatRules, NoRulesWithoutHostingOrWhileEitherSideIsBusyOrDying) {
  struct Case {
    const char* what;
    void (*prepare)(Fighter& me, Fighter& them);
  };
  const Case cases[] = {
      {"not hosting", [](Fighter& me, Fighter&) { me.brain->hosting = false; }},
      {"opponent dying", [](Fighter&, Fighter& them) { them.state().isDying = true; }},
      {"me dying", [](Fighter& me, Fighter&) { me.state().isDying = true; }},
      {"opponent damaging", [](Fighter&, Fighter& them) { them.state().isDamaging = true; }},
      {"me blocking", [](Fighter& me, Fighter&) { me.state().isBlocking = true; }},
  };
  for (const Case& c : cases) {
    eng::testing::EngineFixture app;
    Fighter me = makeFighter(app, "Me", 0, {10, 10, 10, 10});
    Fighter them = makeFighter(app, "Them", 1, {10, 10, 10, 10});
    me.state().isAttackingThreat = me.state().isAttacking = true;
    c.prepare(me, them);
    me.brain->OnTouchObject(contactWith(them, {0.5f, 0, 0}), 90);
    EXPECT_FLOAT_EQ(them.param().health, 10) << c.what;
    EXPECT_FLOAT_EQ(them.body->tForce, 0) << c.what;
  }
}

TEST(CombatRules, TouchingSomethingThatIsNoCharacterIsLoggedAndIgnored) {
  eng::testing::EngineFixture app;
  Fighter me = makeFighter(app, "Me", 0, {10, 10, 10, 10});
  eng::SceneObject& rock = app.object("Rock");
  eng::Collision c;
  c.sceneObject = rock.ref();
  c.contacts.emplace_back();
  me.state().isAttackingThreat = true;
  me.brain->OnTouchObject(c, 0);
  EXPECT_TRUE(app.logged("We hit something that is not suppose to be a opponent...Rock"));
}

TEST(CombatRules, ASecondHitWithinFourTenthsOfASecondIsRefused) {
  eng::testing::EngineFixture app;
  Fighter f = makeFighter(app, "Victim", 0, {5, 5, 5, 10});
  app.runSeconds(0.1);  // the very first hit counts even this early in the run
  EXPECT_TRUE(f.brain->TakeDamage({}, {1, 0, 0}, 1));
  app.runSeconds(0.3);
  EXPECT_FALSE(f.brain->TakeDamage({}, {1, 0, 0}, 1));
  EXPECT_TRUE(app.logged("TakeDamage Double damage in less then 0.4s!Avoid!"));
  EXPECT_FLOAT_EQ(f.param().health, 9);
  app.runSeconds(0.12);
  EXPECT_TRUE(f.brain->TakeDamage({}, {1, 0, 0}, 1));
  EXPECT_FLOAT_EQ(f.param().health, 8);
}

TEST(CombatRules, DefeatAtTheThresholdWithoutDyingAndAtZeroWithIt) {
  struct Case {
    bool canDie;
    float health, damage;
    bool defeated;
  };
  const Case cases[] = {
      {false, 4.5f, 1.7f, true},   // 2.8 is at or below 3
      {false, 4.7f, 1.7f, true},   // exactly 3
      {false, 4.8f, 1.7f, false},  // 3.1
      {true, 2.8f, 1.7f, false},   // 1.1 left
      {true, 1.7f, 1.7f, true},    // exactly 0
      {true, 1.0f, 1.7f, true},    // below 0
  };
  for (const Case& c : cases) {
    eng::testing::EngineFixture app;
    Fighter f = makeFighter(app, "Victim", 0, {5, 5, 5, c.health}, c.canDie);
    int deaths = 0;
    f.character->onDeath.add([&](AbstractCharacter&) { ++deaths; });
    app.runSeconds(0.5);
    f.brain->TakeDamage({}, {1, 0, 0}, c.damage);
    EXPECT_NEAR(f.param().health, c.health - c.damage, 1e-5f);
    EXPECT_EQ(deaths, c.defeated ? 1 : 0) << c.canDie << " " << c.health;
    EXPECT_EQ(f.state().isDying, c.defeated);
  }
}

TEST(CombatRules, ADefeatedCharacterThatCannotDieRunsAwayFromTheOther) {
  eng::testing::EngineFixture app;
  Fighter loser = makeFighter(app, "Loser", 0, {5, 5, 5, 4.5f}, false);
  makeFighter(app, "Other", 3, {10, 10, 10, 10});
  app.runSeconds(0.5);
  loser.brain->TakeDamage({}, {1, 0, 0}, 1.7f);
  ASSERT_TRUE(loser.state().isDying);
  app.runFrames(1);
  // The other stands at +x of a character facing +z: away is a full left turn at full speed.
  EXPECT_NEAR(loser.brain->move.x, -0.5f, 1e-4f);
  EXPECT_NEAR(loser.brain->move.z, 1.0f, 1e-4f);
  EXPECT_NEAR(loser.body->moveInput.x, -0.5f, 1e-4f);
  // A character that can die gets no commands once dying.
  Fighter dead = makeFighter(app, "Dead", -3, {5, 5, 5, 1}, true);
  app.runSeconds(0.5);
  dead.brain->TakeDamage({}, {1, 0, 0}, 1.7f);
  dead.brain->move = glm::vec3(0.3f);
  app.runFrames(2);
  EXPECT_EQ(dead.brain->move, glm::vec3(0.3f));
  EXPECT_EQ(dead.body->moveInput, glm::vec3(0.0f));
}

}  // namespace
}  // namespace arbook
