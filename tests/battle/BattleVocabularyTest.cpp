// The shared battle vocabulary: the character record and its JSON form, the animation ids, the
// name-to-id table, and the helpers (rounding, signed angle, closest surface points, particle
// scaling, the stored choice, template loading, the real-time wait).
#include <gtest/gtest.h>

#include "app/shared/WaitingRoutine.h"
#include "battle/AbstractHashIDs.h"
#include "battle/BodyState.h"
#include "battle/HashID.h"
#include "battle/OrbUtility.h"
#include "battle/Parameters.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/app/ContentTree.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using OrbUtilities::OrbUtility;

// Checks the shared battle helpers against worked values. The pure calculations run on their own,
// while tests that need the log, colliders, stored settings, content or frames first create an
// EngineFixture. The character record links several parts: its JSON text is also the form in which
// the chosen character is stored. A character template that cannot be loaded yields an empty
// result, a notice through WaitingRoutine and a change of scene on a later frame.
TEST(CharacterRecord, RoundTripsThroughJsonWithItsSevenKeysInOrder) {
  Parameters ant;
  ant.characterName = "Ant";
  ant.characterThumbPath = "AntThumb";
  ant.speed = 6, ant.strength = 7, ant.weight = 4, ant.health = 10;
  ant.playerNumber = 2;
  // All three differ from their defaults of 0.1, false and true, so the checks at the end can show
  // that they were not carried over.
  ant.scaleModelFactor = 0.4f, ant.canDie = true, ant.canFly = false;

  const std::string text = ant.ToJsonText();
  EXPECT_EQ(text,
            R"({"characterName":"Ant","characterThumbPath":"AntThumb","speed":6.0,"strength":7.0,)"
            R"("weight":4.0,"health":10.0,"playerNumber":2})");
  const Parameters back = Parameters::FromJsonDocument(text);
  EXPECT_EQ(back.characterName, "Ant");
  EXPECT_EQ(back.characterThumbPath, "AntThumb");
  EXPECT_FLOAT_EQ(back.speed, 6);
  EXPECT_FLOAT_EQ(back.strength, 7);
  EXPECT_FLOAT_EQ(back.weight, 4);
  EXPECT_FLOAT_EQ(back.health, 10);
  EXPECT_EQ(back.playerNumber, 2);
  // Scale and flags are not in the JSON form: they come back as their defaults.
  EXPECT_FLOAT_EQ(back.scaleModelFactor, 0.1f);
  EXPECT_FALSE(back.canDie);
  EXPECT_TRUE(back.canFly);
}

TEST(CharacterRecord, AnythingButAJsonObjectGivesTheDefaults) {
  eng::testing::EngineFixture app;
  // In turn: no text, an array, a bare string, an object without its closing brace, and text that
  // is no JSON. None of them may throw or leave a half-filled record.
  for (const char* text : {"", "[1, 2]", "\"Ant\"", "{\"characterName\": \"Ant\"", "not json"}) {
    const Parameters p = Parameters::FromJsonDocument(std::string(text));
    EXPECT_EQ(p.characterName, "") << text;
    EXPECT_FLOAT_EQ(p.health, 0) << text;
    EXPECT_EQ(p.playerNumber, 0) << text;
  }
  EXPECT_TRUE(app.logged("Character parameters are not valid JSON"));
  // Keys that are present overwrite; absent or ill-typed ones keep the default.
  const Parameters partial =
      Parameters::FromJsonDocument(std::string(R"({"speed": 3, "health": "ten", "x": 1})"));
  // The whole number 3 is accepted for a float, the text "ten" leaves health at 0, and the unknown
  // key "x" is ignored.
  EXPECT_FLOAT_EQ(partial.speed, 3);
  EXPECT_FLOAT_EQ(partial.health, 0);
  EXPECT_NE(Parameters().ToString().find("CharacterName:  CharacterThumbPath: \n Strength: 0"),
            std::string::npos);
}

TEST(AnimationIds, AreTheAnimationHashesOfTheirNames) {
  // State ids hash the full path with the layer in front, while transition and parameter ids hash
  // the bare name.
  EXPECT_EQ(HashID::StateGrounded, eng::Animator::stringToHash("Base Layer.Grounded"));
  EXPECT_EQ(HashID::StateAttackThreat, eng::Animator::stringToHash("Attack.AttackThreat"));
  EXPECT_EQ(HashID::TransStartBlock, eng::Animator::stringToHash("TStartBlock"));
  EXPECT_EQ(HashID::BoolAttack, eng::Animator::stringToHash("attack"));
  EXPECT_NE(HashID::StateDefendStart, HashID::StateDefendEnd);
  BodyState s;
  s.isDying = s.isLeftFoot = true;
  s.Reset();
  EXPECT_FALSE(s.isDying || s.isLeftFoot);
}

class TwoIds : public AbstractHashIDs {
 protected:
  void Init() override { hashes = {{"walk", 7}, {"run", 9}}; }
};

TEST(AnimationIds, ANameToIdTableAnswersZeroAndLogsForAMissingName) {
  eng::testing::EngineFixture app;
  auto& table = app.add<TwoIds>("Table");
  EXPECT_EQ(table.GetHashID("run"), 9);
  // Zero stands for "not found", so a caller can tell a missing name only if no real id is 0.
  EXPECT_EQ(table.GetHashID("fly"), 0);
  EXPECT_TRUE(app.logged("\"fly\""));
}

TEST(OrbUtility, RoundsHalvesToEven) {
  struct Case {
    float value;
    int digits;
    float rounded;
  };
  // The values 0.125, 0.375, 2.5, 3.5 and 13.5 are exact in binary, so they are true ties: 0.125
  // is 12.5 hundredths and goes to the even 12, 0.375 is 37.5 and goes to 38. The sign does not
  // matter, -2.5 gives -2.
  for (const Case& c : {Case{0.125f, 2, 0.12f}, Case{0.375f, 2, 0.38f}, Case{2.5f, 0, 2},
                        Case{3.5f, 0, 4}, Case{2.6f, 0, 3}, Case{-2.5f, 0, -2}, Case{13.5f, 0, 14},
                        Case{1.7f, 2, 1.7f}, Case{0.8437f, 2, 0.84f}})
    EXPECT_FLOAT_EQ(OrbUtility::Round(c.value, c.digits), c.rounded) << c.value << " " << c.digits;
}

TEST(OrbUtility, SignedAngleIsPositiveToTheRight) {
  struct Case {
    glm::vec3 reference, target;
    float degrees;
  };
  // Seen from above, +x lies to the right of +z, and -z to the right of +x. The exact opposite
  // gives 180, not -180, and the target (1, 0, 1) shows that vectors need not have unit length.
  for (const Case& c : {Case{{0, 0, 1}, {1, 0, 0}, 90}, Case{{0, 0, 1}, {-1, 0, 0}, -90},
                        Case{{0, 0, 1}, {0, 0, 1}, 0}, Case{{0, 0, 1}, {0, 0, -1}, 180},
                        Case{{1, 0, 0}, {0, 0, -1}, 90}, Case{{0, 0, 1}, {1, 0, 1}, 45}})
    EXPECT_NEAR(OrbUtility::Angle(c.reference, c.target), c.degrees, 1e-3f);
}

TEST(OrbUtility, ClosestPointsOnBoxAndSphereSurfaces) {
  eng::testing::EngineFixture app;
  // The box is at the origin with sides of 1, so its faces lie at 0.5 on each axis. A point is
  // clamped to the box, then moved to a face along its largest coordinate if that one is not tied.
  auto& box = app.add<eng::BoxCollider>("Box");
  struct Case {
    glm::vec3 to, expected;
  };
  for (const Case& c : {Case{{0.2f, 0.3f, 0.1f}, {0.2f, 0.5f, 0.1f}},  // moved to the top face
                        Case{{0.3f, 0.3f, 0.1f}, {0.3f, 0.3f, 0.1f}},  // a tie: only clamped
                        Case{{2, 0.1f, 0}, {0.5f, 0.1f, 0}},           // clamped then on +x
                        Case{{0, 0, -0.2f}, {0, 0, -0.5f}},            // onto -z
                        Case{{0, -3, 9}, {0, -0.5f, 0.5f}}})           // a corner stays a tie
    EXPECT_LT(glm::distance(OrbUtility::ClosestPointOnSurface(box, c.to), c.expected), 1e-5f)
        << c.to.x << " " << c.to.y << " " << c.to.z;
  // A moved, scaled box with a centre offset works in its own space.
  box.transform().setPosition({10, 0, 0});
  box.transform().setLocalScale({2, 2, 2});
  box.center = {0, 1, 0};
  // In the box's space the point is (0.1, 1.3, 0.05), or (0.1, 0.3, 0.05) from the centre. Its y
  // is largest and goes to 0.5; adding the centre's 1 and scaling by 2 gives the height 3.
  EXPECT_LT(glm::distance(OrbUtility::ClosestPointOnSurface(box, {10.2f, 2.6f, 0.1f}),
                          glm::vec3(10.2f, 3.0f, 0.1f)),
            1e-5f);

  auto& sphere = app.add<eng::SphereCollider>("Sphere");
  sphere.radius = 0.5f;
  sphere.center = {5, 5, 5};  // not applied
  eng::SceneObject& parent = app.object("Parent");
  parent.transform().setLocalScale({4, 4, 4});
  sphere.transform().setParent(&parent.transform(), false);
  sphere.transform().setLocalScale({0.5f, 0.5f, 0.5f});
  const glm::vec3 to{10, 0, 0};
  // The distance of 2 is the given radius 0.5 times the parent's scale 4. The call below gives
  // 0.25, the sphere's radius 0.5 times its own scale 0.5, with the parent left out.
  EXPECT_LT(glm::distance(OrbUtility::ClosestPointOnSurface(sphere, to, 0.5f, true), {2, 0, 0}),
            1e-5f);
  EXPECT_LT(glm::distance(OrbUtility::ClosestPointOnSurface(sphere, to, false), {0.25f, 0, 0}),
            1e-5f);
}

TEST(OrbUtility, ParticleScalingReachesInactiveChildrenAndLayersEveryObject) {
  eng::testing::EngineFixture app;
  eng::SceneObject& root = app.object("Effect");
  auto& top = root.addComponent<eng::ParticleSystem>();
  eng::SceneObject& child = app.object("Sparks", &root);
  auto& below = child.addComponent<eng::ParticleSystem>();
  below.startSize = 2;
  child.setActive(false);
  OrbUtility::ParticlesScale(root, 0.5f);
  EXPECT_FLOAT_EQ(top.startSize, 0.5f);
  EXPECT_FLOAT_EQ(below.startSize, 1.0f);
  root.transform().setLocalScale({2, 3, 4});
  // The axis (0, 1, 0) picks the y scale, 3, which multiplies the size 1 left by the scaling
  // above.
  OrbUtility::ParticlesScale(root, root.transform(), {0, 1, 0});
  EXPECT_FLOAT_EQ(below.startSize, 3.0f);

  OrbUtility::SetLayerForAll(root, 9);
  EXPECT_EQ(root.layer(), 9);
  EXPECT_EQ(child.layer(), 9);
}

TEST(OrbUtility, GivesTheTimestampInItsFixedForm) {
  std::tm t{};
  t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 25, t.tm_hour = 7, t.tm_min = 5, t.tm_sec = 9;
  // With -1 the C library works out for itself whether daylight saving applies, so the local hour
  // stays 7.
  t.tm_isdst = -1;
  auto at =
      std::chrono::system_clock::from_time_t(std::mktime(&t)) + std::chrono::microseconds(123456);
  // After the seconds come four digits of the fraction, cut and not rounded: 123456 microseconds
  // give 1234, where rounding would give 1235.
  EXPECT_EQ(OrbUtility::GetTimestamp(at), "202612250705091234");
}

TEST(OrbUtility, TheChosenCharacterGoesThroughTheStoredSettings) {
  eng::testing::EngineFixture app;
  // With nothing stored the result is empty, which differs from a record full of defaults.
  EXPECT_FALSE(OrbUtility::GetCharacterParameterFromPP().has_value());
  Parameters mantis;
  mantis.characterName = "Mantis";
  mantis.strength = 6;
  OrbUtility::SetCharacterParameterIntoPP(mantis);
  const auto back = OrbUtility::GetCharacterParameterFromPP();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->characterName, "Mantis");
  EXPECT_FLOAT_EQ(back->strength, 6);
  // The key holds the whole record as JSON text and not just the name, hence the quotes in the
  // search.
  EXPECT_NE(eng::Settings::getString("CharacterName").find("\"Mantis\""), std::string::npos);
}

TEST(OrbUtility, TemplatesComeFromTheCharacterFolderAndAMissingOneGoesBackToTheMenu) {
  testing::ContentTree content;
  content.write("Characters/TRex.json", R"({"name": "TRex"})");
  content.write("Characters/Beetle.json", R"({"name": "Beetle"})");
  content.write("WaitingRoutine.json", R"({"name": "WaitingRoutine", "components":
      [{"class": "WaitingRoutine"}]})");
  content.scene("StickInsect");
  eng::testing::EngineFixture app(content.path());
  // An empty name falls back to TRex.
  auto trex = OrbUtility::LoadTemplateFromResources("");
  ASSERT_TRUE(trex);
  EXPECT_EQ(trex->name(), "TRex");
  EXPECT_TRUE(OrbUtility::LoadTemplateFromResources("Beetle"));

  // The second name points at a file that does exist, but above the character folder, so it must
  // be refused like an absent one.
  for (const char* missing : {"Wasp", "../WaitingRoutine", "Thumbs/TRex"}) {
    EXPECT_FALSE(OrbUtility::LoadTemplateFromResources(missing)) << missing;
    EXPECT_EQ(WaitingRoutine::text(),
              "Error! Opponent character are not present, try to update or re-install the app!");
    EXPECT_FLOAT_EQ(WaitingRoutine::t(), 2);
  }
  app.runFrames(1);
  EXPECT_EQ(app.engine().activeSceneName(), "StickInsect");
}

TEST(OrbUtility, TheRealTimeWaitIgnoresTheTimeScale) {
  eng::testing::EngineFixture app;
  auto& holder = app.add<TwoIds>("Holder");
  bool done = false;
  // The flag is a parameter and not a capture: the lambda object is gone after this statement,
  // while a coroutine keeps its parameters in its own frame. The reference stays valid because
  // done outlives the frames run below.
  holder.startRoutine([](bool& flag) -> eng::Routine {
    co_await OrbUtility::WaitForRealSeconds(1.0f);
    flag = true;
  }(done));
  eng::Time::setTimeScale(0);
  // At 60 frames a second the wait ends around frame 60, so 58 frames are too few and 61 are
  // enough, although scaled time stands still.
  app.runFrames(58);
  EXPECT_FALSE(done);
  app.runFrames(3);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace arbook
