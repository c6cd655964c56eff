/*
 * Writes a material file and copies an animator controller into a temporary content folder, starts
 * an engine on that folder, and brings a scene to life from JSON text. Both files are in place
 * before the engine fixture is given the folder, since the scene refers to them by path. Building
 * only yields the objects; they are activated in a second step, and then two simulated seconds
 * show that the field values reached the running physics and animation.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/animation/Animator.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;

// Scene files name the physics and animation components and their fields as other components.
TEST(PhysicsSceneData, AScenesBodiesCollidersMaterialsAndAnimatorsComeAlive) {
  eng::testing::TempDir content;
  std::filesystem::create_directories(content.path() / "Physics");
  std::filesystem::create_directories(content.path() / "Animators");
  // The temporary folder is the engine's whole content root here, so the controller the scene
  // names has to be copied into it.
  std::filesystem::copy_file(eng::testing::repositoryContent() / "Animators/BattleCharacter.json",
                             content.path() / "Animators/BattleCharacter.json");
  std::ofstream(content.path() / "Physics/Ice.json")
      << R"({"friction": 0, "frictionCombine": "Minimum"})";
  EngineFixture f(content.path());
  f.setFrameSeconds(0.02);
  nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
      {"class": "BoxCollider", "fields": {"size": [20, 1, 20], "material": "Physics/Ice"}}]},
    {"name": "Creature", "position": [0, 2, 0], "layer": 8, "components": [
      {"class": "Rigidbody", "fields": {"mass": 4, "constraints": "FreezeRotation"}},
      {"class": "SphereCollider", "fields": {"radius": 0.5, "center": [0, 0.5, 0]}},
      {"class": "Animator", "fields": {"controller": "Animators/BattleCharacter",
                                       "cullingMode": "AlwaysAnimate"}}]}]})");
  SceneBuilder builder(f.engine());
  auto built = builder.buildFromJson(scene, "test scene");
  ASSERT_TRUE(built.has_value());
  builder.activate(*built);
  SceneObject& creature = *f.engine().findPath("Creature");
  Rigidbody& rb = *creature.getComponent<Rigidbody>();
  // The scene gives the material as a path without extension, "Physics/Ice", while the loaded
  // material's name is the last part alone.
  EXPECT_EQ(f.engine().findPath("Floor")->getComponent<BoxCollider>()->material.name, "Ice");
  f.runSeconds(2.0);
  // The floor's top is at -0.5 + 1/2 = 0, and the sphere's lowest point, 0.5 - 0.5, is the
  // creature's own origin, so a body at rest has y near 0 after starting at 2.
  EXPECT_NEAR(rb.position().y, 0.0f, 0.02f) << "the ball under the creature rests on the floor";
  EXPECT_EQ(rb.mass, 4);
  EXPECT_TRUE(creature.getComponent<Animator>()->currentStateInfo(0).isName("Base Layer.Grounded"));
}
