// The customisation panel of the building scene: the model on its pivot, the option panels, the
// variant, colour, horn and wings buttons, the 2D/3D camera toggle, and the look-only mode.
#include <gtest/gtest.h>

#include "builder/DragItem.h"
#include "builder/GUIControllerCustomize.h"
#include "builder/SelectItem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "tests/builder/BuilderFixture.h"

namespace arbook {
namespace {

using eng::Settings;
using testing::BuilderFixture;

// Exercises the customisation panel over a robot loaded from a save slot. The fixture stores the
// slot, lets the manager build the robot, gives it the components the panel works on, and then
// switches on a panel wired to plain objects. Tests click temporary buttons or call the panel
// directly, then read the result from the robot's fields, its drawn parts and the panel's images
// and tweens. The panel and its holder are shared state that exists only after openScene has run.
struct CustomizationPanel : ::testing::Test {
  BuilderFixture b;
  // The reference is bound to the engine held by b, so b has to stay declared before it: members
  // are initialised in order of declaration.
  eng::testing::EngineFixture& fx = *b.fx;
  GUIControllerCustomize* panel = nullptr;
  eng::SceneObject* holder = nullptr;

  // A slot with one robot from the template, and the panel over it.
  SaveItem& openScene(bool building, const std::string& slotText) {
    // The settings have to be filled before the manager is asked for, since the robot taken from
    // its list below is built from this slot.
    Settings::setString("RobotToLoad", "RobotSave3");
    Settings::setString("RobotSave3", slotText);
    Settings::setInt("isBuilderEnabled", building ? 1 : 0);
    SaveItem& robot = *b.manager().itemList.front();
    // The collider and the gesture components have to be on the robot before the panel is switched
    // on, because the panel turns them off on start depending on the mode.
    robot.sceneObject().addComponent<eng::BoxCollider>();
    robot.sceneObject().addComponent<DragItem>();
    auto& select = robot.sceneObject().addComponent<SelectItem>();
    // This decides which part the variant and colour buttons act on: with BODY they change the
    // body and leave the mane alone.
    select.objectType = E_ObjectType::BODY;

    holder = &fx.object("Customize");
    // The holder is inactive until each field is set, so the panel does not start with half its
    // references missing.
    holder->setActive(false);
    panel = &holder->addComponent<GUIControllerCustomize>();
    panel->ppSaveToLoad = "RobotToLoad";
    panel->ppIsBuilderEnabled = "isBuilderEnabled";
    panel->savingName = &fx.object("SlotName", holder).addComponent<ui::UILabel>();
    panel->pivot = fx.object("Pivot", holder);
    panel->eyesContainer = &optionPanel("Eyes");
    panel->paintContainer = &optionPanel("Paint");
    panel->wingsImage = fx.object("Wings", holder);
    panel->noWingsImage = fx.object("NoWings", holder);
    panel->cam2D = fx.object("Camera2D", holder);
    panel->cam3D = fx.object("Camera3D", holder);
    panel->cam3D->setActive(false);
    holder->setActive(true);
    robot.guiControllerCustomize = panel;
    fx.runFrames(1);
    return robot;
  }

  ui::TweenScale& optionPanel(const std::string& name) {
    // The panel is created under the holder, so holder must be set first. Its children carry
    // template names, and the panel is expected to show only the one that matches the current
    // robot.
    eng::SceneObject& p = fx.object(name, holder);
    for (const char* model : {"Robot", "Dragon"}) fx.object(model, &p);
    auto& tween = p.addComponent<ui::TweenScale>();
    // The tween starts disabled at factor 0 and takes 0.2 seconds, so the tests' wait of 0.5
    // seconds covers a full opening or closing.
    tween.setEnabled(false);
    tween.duration = 0.2f;
    return tween;
  }

  // Presses a button with that name and colour whose click runs `handler`.
  void press(const std::string& name, void (GUIControllerCustomize::*handler)(),
             eng::Color color = eng::Color(1)) {
    // The handler takes no argument, so the button's name and colour are what carry the choice,
    // such as "3" for a variant.
    eng::SceneObject& o = fx.object(name, holder);
    fx.object("Label", &o).addComponent<ui::UILabel>();
    auto& button = o.addComponent<ui::UIButton>();
    button.defaultColor = color;
    button.onClick.add([target = panel, handler] { (target->*handler)(); });
    button.OnClick();
    // The button is removed and a frame run, so that a later press with the same name does not
    // meet the old object.
    eng::destroy(o.ref());
    fx.runFrames(1);
  }
};

TEST_F(CustomizationPanel, BuildingPutsTheModelOnThePivotAndShowsItsOwnChoices) {
  SaveItem& robot = openScene(true, R"([{"prefab":"Robot","isPrefab":true}])");
  // The shown name is the slot's number padded to two digits: RobotSave3 becomes 03.
  EXPECT_EQ(panel->savingName->text, "03");
  EXPECT_TRUE(panel->isBuilderEnabled);
  EXPECT_EQ(panel->currentRobot, "Robot");
  EXPECT_EQ(robot.transform().parent(), &panel->pivot->transform());
  // The robot takes a fixed offset from the pivot and no rotation, whatever pose it had when it
  // was loaded.
  EXPECT_EQ(robot.transform().localPosition(), glm::vec3(0, -0.27f, 0));
  EXPECT_EQ(robot.transform().localRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(robot.getComponent<eng::BoxCollider>()->enabled());
  eng::SceneObject& eyes = panel->eyesContainer->sceneObject();
  EXPECT_TRUE(eyes.findChild("Robot")->activeSelf());
  EXPECT_FALSE(eyes.findChild("Dragon")->activeSelf());
  EXPECT_TRUE(robot.enabled());
}

TEST_F(CustomizationPanel, OutsideBuildingTheObjectsCanOnlyBeLookedAt) {
  SaveItem& robot = openScene(false, R"([{"prefab":"Robot","isPrefab":true}])");
  // Only the components are switched off; the robot itself stays in the scene and can still be
  // seen.
  EXPECT_FALSE(robot.enabled());
  EXPECT_FALSE(robot.getComponent<DragItem>()->enabled());
  EXPECT_FALSE(robot.getComponent<SelectItem>()->enabled());
  // Selecting the part and asking for the panel by hand bypasses the disabled gestures, so this
  // shows that the panel itself refuses to open.
  robot.getComponent<SelectItem>()->Select();
  panel->TweenForward(robot.getComponent<SelectItem>());
  fx.runSeconds(0.5);
  EXPECT_EQ(panel->paintContainer->tweenFactor(), 0) << "no panel opens";
}

TEST_F(CustomizationPanel, VariantAndColourButtonsChangeTheSelectedPart) {
  SaveItem& robot = openScene(true, R"([{"prefab":"Robot","isPrefab":true}])");
  auto* select = robot.getComponent<SelectItem>();
  select->Select();
  panel->TweenForward(select);
  fx.runSeconds(0.5);
  EXPECT_EQ(panel->paintContainer->tweenFactor(), 1);
  struct Case {
    const char* button;
    int variant;
  };
  // Only a name that is a whole number picks a variant. "Blue" and "1x" both give 0, so a leading
  // digit is not enough. Each of these follows a non-zero variant, which proves that the value was
  // reset and not just left alone.
  for (const Case& c : {Case{"1", 1}, Case{"Blue", 0}, Case{"3", 3}, Case{"1x", 0}}) {
    SCOPED_TRACE(c.button);
    press(c.button, &GUIControllerCustomize::ChangeComponent);
    EXPECT_EQ(robot.currentBody, c.variant);
  }
  // Variant 1 is chosen again because the loop ended on 0, and the colour is checked on Body1.
  press("1", &GUIControllerCustomize::ChangeComponent);
  press("Purple", &GUIControllerCustomize::SelectedColor, {0.5f, 0, 0.5f, 1});
  EXPECT_EQ(robot.currentBodyColor, eng::Color(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(b.drawnColor(b.part(robot, "Body1")), eng::Color(0.5f, 0, 0.5f, 1));
  // Painting the body must leave other parts as they were.
  EXPECT_NE(b.drawnColor(b.part(robot, "Mane0")), eng::Color(0.5f, 0, 0.5f, 1));
}

TEST_F(CustomizationPanel, TheWingsButtonTwiceRestoresTheWingsAndItsImage) {
  SaveItem& robot = openScene(
      true,
      R"slot([{"name":"Robot(Clone)","prefab":"Robot","isPrefab":true,"mane":0,"wings":1}])slot");
  EXPECT_TRUE(panel->wingsPresent) << "the loaded slot sets the button";
  // The images show what a click would lead to, not the present state: with wings on, the "no
  // wings" image is visible.
  EXPECT_FALSE(panel->wingsImage->activeSelf());
  EXPECT_TRUE(panel->noWingsImage->activeSelf());
  robot.getComponent<SelectItem>()->Select();
  panel->TweenForward(robot.getComponent<SelectItem>());
  fx.runSeconds(0.5);

  // Taking the wings off also drops the selection and closes the paint panel, which had been
  // opened just above.
  press("WingsButton", &GUIControllerCustomize::WingsButtonClick);
  fx.runSeconds(0.5);
  EXPECT_FALSE(b.part(robot, "Wings").activeSelf());
  EXPECT_TRUE(panel->wingsImage->activeSelf());
  EXPECT_FALSE(panel->noWingsImage->activeSelf());
  EXPECT_EQ(panel->paintContainer->tweenFactor(), 0) << "nothing left to paint";
  EXPECT_EQ(panel->selectedObject.get(), nullptr);

  // The second press has to bring back both the visible part and the stored value, so that a later
  // save would contain the wings.
  press("WingsButton", &GUIControllerCustomize::WingsButtonClick);
  EXPECT_TRUE(b.part(robot, "Wings").activeSelf());
  EXPECT_EQ(robot.currentWings, 1);
  EXPECT_FALSE(panel->wingsImage->activeSelf());
  EXPECT_TRUE(panel->noWingsImage->activeSelf());

  // The horn is switched by its own button and must leave the wings as they are.
  press("HornButton", &GUIControllerCustomize::HornButtonClick);
  EXPECT_TRUE(b.part(robot, "Horn").activeSelf());
  EXPECT_TRUE(b.part(robot, "Wings").activeSelf());
}

TEST_F(CustomizationPanel, TheCameraButtonTogglesTwoAndThreeDimensions) {
  openScene(true, R"([{"prefab":"Robot","isPrefab":true}])");
  // This button is kept for the whole test, unlike those made by press, because its label is read
  // after each click.
  eng::SceneObject& o = fx.object("CameraButton", holder);
  auto& label = fx.object("Label", &o).addComponent<ui::UILabel>();
  auto& button = o.addComponent<ui::UIButton>();
  button.onClick.add([this] { panel->SwitchCamera(); });
  button.OnClick();
  EXPECT_FALSE(panel->cam2D->activeSelf());
  EXPECT_TRUE(panel->cam3D->activeSelf());
  // The label names the mode that the next click leads to, so it reads 2D while the 3D camera is
  // on.
  EXPECT_EQ(label.text, "2D");
  button.OnClick();
  EXPECT_TRUE(panel->cam2D->activeSelf());
  EXPECT_FALSE(panel->cam3D->activeSelf());
  EXPECT_EQ(label.text, "3D");
}

}  // namespace
}  // namespace arbook
