// The shipped robot templates as battle characters: a customised slot's parts, colours and wings
// reach the character in the building scene and in the robot control scene, where the joystick
// walks the merged robot.
#include <gtest/gtest.h>

#include "battle/CharacterBrain.h"
#include "battle/InputController.h"
#include "builder/CharacterCustomize.h"
#include "builder/SaveItem.h"
#include "platform/engine/StoredSettings.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIJoystick.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using eng::Input;
using eng::Settings;

// Loads the shipped scenes with a chosen save slot and checks that the slot's look and wings reach
// the battle character. The fixture writes the slot and the builder flag to the settings, loads
// the scene and returns its robot; both tests start from there. The first test compares parts,
// colours and flight for several scene and slot pairs. The second presses the on-screen joystick
// with scripted touches and follows the robot's position over simulated time.
constexpr const char* kCustomised =
    R"j([{"isPrefab":true,"prefab":"Robot02","name":"Robot02(Clone)","body":2,"mane":1,"tail":0,)j"
    R"j("eyes":1,"mark":2,"bodyColor":{"r":1,"a":1},"horn":1,"wings":1}])j";

struct CustomisedRobot : ::testing::Test {
  SaveItem& open(const char* scene, const char* slot) {
    // The first setting holds the name of the slot, and the second holds the slot's text under
    // that name. Both have to be stored before the scene is loaded, because loading reads them.
    Settings::setString("RobotToLoad", "RobotSave1");
    Settings::setString("RobotSave1", slot);
    Settings::setInt("isBuilderEnabled", std::string(scene) == "RobotBuilder" ? 1 : 0);
    EXPECT_TRUE(fx.engine().loadSceneNow(scene));
    fx.runFrames(2);
    SaveItem* robot = eng::findObjectOfType<SaveItem>(true);
    EXPECT_NE(robot, nullptr);
    return *robot;
  }
  glm::vec2 joystickOnScreen() {
    eng::SceneObject* pad = fx.engine().findPath("UI Root/Joystick").get();
    eng::SceneObject* uiCamera = fx.engine().findPath("UI Root/UI Camera").get();
    EXPECT_TRUE(pad && uiCamera);
    // The pad sits in the world of the UI camera while touches are given in screen pixels, so its
    // position is projected through that camera and the depth dropped.
    glm::vec3 p =
        uiCamera->getComponent<eng::Camera>()->worldToScreenPoint(pad->transform().position());
    return {p.x, p.y};
  }

  eng::testing::EngineFixture fx;
};

TEST_F(CustomisedRobot, TheSlotsLookAndWingsReachTheBattleCharacterInBothScenes) {
  struct Case {
    const char* scene;
    const char* slot;
    bool canFly;
  };
  // The middle case names only the template, which shows that flight comes from the slot's wings
  // and not from the template itself.
  for (const Case& c : {Case{"RobotBuilder", kCustomised, true},
                        Case{"RobotBuilder", R"([{"prefab":"Robot02","isPrefab":true}])", false},
                        Case{"RobotControl", kCustomised, true}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.slot);
    SaveItem& robot = open(c.scene, c.slot);
    auto* character = robot.getComponent<CharacterCustomize>();
    ASSERT_NE(character, nullptr);
    EXPECT_TRUE(character->IsAlive()) << "born with its body";
    EXPECT_EQ(character->parameters().characterName, "Robot02");
    EXPECT_EQ(character->parameters().canFly, c.canFly);
    EXPECT_EQ(robot.currentWings, c.canFly ? 1 : 0);
    // The bare slot chooses no body, colour or horn, so these checks run only for the customised
    // slot in the building scene.
    if (std::string(c.scene) == "RobotBuilder" && c.canFly) {
      EXPECT_EQ(robot.currentBody, 2);
      EXPECT_TRUE(robot.bodies[2]->activeSelf());
      EXPECT_FALSE(robot.bodies[0]->activeSelf());
      // The slot's colour gives only r and a; the absent g and b are expected to read as 0, which
      // makes plain red.
      EXPECT_EQ(robot.bodies[2]->getComponentInChildren<eng::Renderer>()->material()->color,
                eng::Color(1, 0, 0, 1));
      EXPECT_TRUE(robot.horn->activeSelf());
      EXPECT_TRUE(robot.wings->activeSelf());
    }
  }
}

TEST_F(CustomisedRobot, TheJoystickWalksTheMergedRobotAndLettingGoStopsIt) {
  SaveItem& robot = open("RobotControl", kCustomised);
  auto* brain = robot.getComponent<CharacterBrain>();
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->input.get(), eng::findObjectOfType<InputController>());
  eng::Transform& t = robot.transform();
  const glm::vec3 start = t.position();
  // A dot product below -0.99 allows about 8 degrees of deviation from facing straight along
  // negative z.
  EXPECT_LT(glm::dot(t.forward(), glm::vec3(0, 0, 1)), -0.99f) << "it stands facing the camera";
  fx.runSeconds(1);
  EXPECT_LT(glm::distance(t.position(), start), 0.01f) << "no input, no walk";

  const glm::vec2 pad = joystickOnScreen();
  Input::touchBegin(0, pad);
  // A frame between press and move lets the joystick register the touch at its centre before the
  // finger is dragged off it.
  fx.runFrames(1);
  Input::touchMove(0, pad + glm::vec2(0, 120));  // up the screen: away from the camera
  fx.runSeconds(3);  // it turns round from facing the camera, then walks
  glm::vec3 away = eng::Camera::main()->transform().forward();
  // The camera may look downwards, so the height is removed and the vector normalised again;
  // otherwise the distance measured along it would come out too small.
  away = glm::normalize(glm::vec3(away.x, 0, away.z));
  EXPECT_GT(glm::dot(t.position() - start, away), 0.5f) << "walked away from the camera";
  EXPECT_NEAR(t.position().y, start.y, 1e-3);
  EXPECT_GT(glm::dot(t.forward(), away), 0.95f) << "it walks face first";

  Input::touchEnd(0, pad + glm::vec2(0, 120));
  fx.runSeconds(1.5);  // the walk winds down
  // The reference position is taken after the winding down, so the last check measures only drift
  // in the following second.
  const glm::vec3 stopped = t.position();
  fx.runSeconds(1);
  EXPECT_LT(glm::distance(t.position(), stopped), 0.02f);
}

}  // namespace
}  // namespace arbook
