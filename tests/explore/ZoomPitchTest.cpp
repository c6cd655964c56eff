// Display camera presets: the tables, the easing, the pinch, the ant's model swap and the globe.
#include <gtest/gtest.h>

#include "explore/EarthController.h"
#include "explore/SetMode.h"
#include "explore/ZoomPitch.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Resources.h"
#include "platform/engine/StoredSettings.h"
#include "platform/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using eng::Settings;

// Tests the display camera's presets, which are picked by the stored creature name together with a
// mode. SetDefaultPosition only sets targets; the frames that follow ease the container's local
// position and the parent camera's field of view towards them, and only while the info view is on.
// That is why tests store InsectName first, then choose a mode, then run frames. The ant also
// swaps between two models by exchanging layers, and the Earth mode hands over to a globe
// controller.
class ZoomPitchTest : public ::testing::Test {
 protected:
  ZoomPitchTest() {
    eng::SceneObject& cam = fixture.object("Display Camera");
    camera = &cam.addComponent<eng::Camera>();
    eng::SceneObject& container = fixture.object("3DContainer", &cam);
    container.setTag("3DContainer");
    zoom = &container.addComponent<ZoomPitch>();
    // Without this the component eases nothing, and each test that waits for movement would fail.
    zoom->isInfoON = true;
    flying = &fixture.object("Flying", &container);
    landed = &fixture.object("Landed", &container);
    eng::SceneObject& ant = fixture.object("Ant", &container);
    animator = &ant.addComponent<eng::Animator>();
    animator->setController(
        eng::Resources::load<eng::RuntimeAnimatorController>("Explore/Animators/AntModel"));
    zoom->butterflyAnimator = animator;
    zoom->butterflyFlyingModel = *flying;
    zoom->butterflyLandModel = *landed;
  }

  eng::testing::EngineFixture fixture;
  eng::Camera* camera = nullptr;
  ZoomPitch* zoom = nullptr;
  eng::SceneObject* flying = nullptr;
  eng::SceneObject* landed = nullptr;
  eng::Animator* animator = nullptr;
};

TEST_F(ZoomPitchTest, PresetsSetTargetsPerCreatureAndTheFrameEasesTowardsThem) {
  struct Case {
    const char* creature;
    const char* mode;
    glm::vec3 position;
    float fov;
    glm::vec3 rotation;
  };
  const Case cases[] = {
      {"Cricket", "Normal", {0, 0.008f, 0.08f}, 70, ZoomPitch::kNormalRotation},
      {"Beetle", "Zoom", {0, -0.005f, 0.18f}, 22, ZoomPitch::kNormalRotation},
      {"Scorpion", "Points", {0.045f, 0, 0.16f}, 12, ZoomPitch::kPointsRotation},
      {"Cockroach", "Points", {-0.002f, 0.009f, 0.16f}, 40, ZoomPitch::kPointsRotation},
  };
  for (const Case& c : cases) {
    Settings::setString("InsectName", c.creature);
    zoom->SetDefaultPosition(c.mode);
    EXPECT_EQ(zoom->currentMode, c.mode);
    EXPECT_EQ(zoom->currentPosition, c.position) << c.creature;
    EXPECT_FLOAT_EQ(zoom->FOV, c.fov) << c.creature;
    EXPECT_EQ(zoom->defaultRotation, c.rotation) << c.creature;
  }
  // Easing by zoomOutSpeed x frame time: one 1/60 s frame closes 2.5 % of the gap.
  zoom->SetDefaultPosition("Normal");
  // Cockroach is still the stored creature from the last case. Its Normal preset has a field of
  // view of 55 and a height of 0.01.
  camera->fieldOfView = 60;
  fixture.runFrames(1);
  // The gap is -5, so one frame gives 60 - 0.125 = 59.875.
  EXPECT_NEAR(camera->fieldOfView, 60 + (55 - 60) * 0.025f, 1e-4);
  // Easing only ever closes a share of the gap, so it needs a long run and a tolerance.
  fixture.runSeconds(10);
  EXPECT_NEAR(camera->fieldOfView, 55, 0.01);
  EXPECT_NEAR(zoom->transform().localPosition().y, 0.01f, 1e-4);
}

TEST_F(ZoomPitchTest, NothingMovesWhileTheViewIsClosed) {
  Settings::setString("InsectName", "Spider");
  zoom->SetDefaultPosition("Normal");
  // Closed after the preset was chosen: the targets are set, but no frame may act on them.
  zoom->isInfoON = false;
  camera->fieldOfView = 60;
  fixture.runFrames(30);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
  EXPECT_EQ(zoom->transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(ZoomPitchTest, UnknownModesAndCreaturesChangeNoTarget) {
  Settings::setString("InsectName", "Hornet");
  zoom->SetDefaultPosition("Normal");
  // The Normal targets from the line before are still stored, yet the camera must not drift
  // towards them in a mode that is not known.
  zoom->SetDefaultPosition("Sideways");
  EXPECT_TRUE(fixture.logged("Incorrect Mode"));
  camera->fieldOfView = 60;
  fixture.runFrames(10);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);  // an unknown mode moves nothing
  EXPECT_EQ(zoom->transform().localPosition(), glm::vec3(0.0f));
  zoom->SetDefaultPosition("Quiz");
  EXPECT_TRUE(fixture.logged("Quiz!"));
  EXPECT_EQ(zoom->currentMode, "Quiz");
  EXPECT_FLOAT_EQ(zoom->FOV, 30);
  Settings::setString("InsectName", "Ladybird");
  zoom->SetDefaultPosition("Points");
  // There is no preset for this creature, so the target set for the Hornet stays in place.
  EXPECT_EQ(zoom->currentPosition, glm::vec3(0, 0.005f, 0.16f));
}

TEST_F(ZoomPitchTest, AntFromPointsToNormalKeepsTheLandedModelForThreeTenthsOfASecond) {
  Settings::setString("InsectName", "Ant");
  zoom->SetDefaultPosition("Points");
  EXPECT_TRUE(animator->getBool("isHotSpot"));
  EXPECT_EQ(landed->layer(), 31);
  EXPECT_EQ(flying->layer(), 29);
  // The animator flag drops at once, while the two models trade layers 31 and 29 only after 0.3 s.
  // The checks at 0.28 s and 0.32 s bracket that moment.
  zoom->SetDefaultPosition("Normal");
  EXPECT_FALSE(animator->getBool("isHotSpot"));
  fixture.runSeconds(0.28);
  EXPECT_EQ(landed->layer(), 31);
  EXPECT_EQ(flying->layer(), 29);
  fixture.runSeconds(0.04);
  EXPECT_EQ(landed->layer(), 29);
  EXPECT_EQ(flying->layer(), 31);
  // Without the hot spots the swap is immediate.
  zoom->SetDefaultPosition("Zoom");
  EXPECT_EQ(flying->layer(), 31);
}

TEST_F(ZoomPitchTest, PointsWithinTheSwapDelayIsNotUndoneByTheLateSwap) {
  Settings::setString("InsectName", "Ant");
  zoom->SetDefaultPosition("Points");
  zoom->SetDefaultPosition("Normal");
  fixture.runSeconds(0.1);
  // The swap begun by Normal is due at 0.3 s, but Points returns at 0.1 s. Were the swap still
  // carried out, the landed model would end on layer 29 in the very mode that needs it on 31.
  zoom->SetDefaultPosition("Points");
  fixture.runSeconds(0.5);
  EXPECT_EQ(landed->layer(), 31);
  EXPECT_EQ(flying->layer(), 29);
}

TEST_F(ZoomPitchTest, PinchNarrowsTheViewByFactorPerPixelWithinMinScaleAndThePreset) {
  Settings::setString("InsectName", "Ant");  // preset field of view 45
  zoom->SetDefaultPosition("Zoom");
  zoom->EnableZoom();
  zoom->factor = 0.1f;
  zoom->minScale = 30;
  // Starts on the preset, so easing has no gap to close and cannot blur the pinch figures.
  camera->fieldOfView = 45;
  // Leaving Zoom within the 1.5 s cancels the pending activation.
  zoom->startRoutine(zoom->SetZoomActive());
  fixture.runSeconds(1);
  zoom->SetZoomInactive();
  // Two seconds have now passed since the routine began, longer than its 1.5 s wait, so only the
  // cancellation explains the inactive state.
  fixture.runSeconds(1);
  EXPECT_FALSE(zoom->isActive);
  zoom->startRoutine(zoom->SetZoomActive());
  fixture.runSeconds(1.4);
  EXPECT_FALSE(zoom->isActive);
  fixture.runSeconds(0.2);
  ASSERT_TRUE(zoom->isActive);

  eng::Input::touchBegin(0, {500, 300});
  eng::Input::touchBegin(1, {600, 300});
  // This frame records the starting distance of 100 pixels; the pinch works on the change since
  // the frame before.
  fixture.runFrames(1);
  eng::Input::touchMove(0, {450, 300});  // 100 pixels wider
  eng::Input::touchMove(1, {650, 300});
  fixture.runFrames(1);
  // The distance grew from 100 to 200 pixels: 45 - 100 x 0.1 = 35.
  EXPECT_NEAR(camera->fieldOfView, 35, 1e-3);
  EXPECT_TRUE(zoom->isTouched);
  eng::Input::touchMove(0, {350, 300});
  eng::Input::touchMove(1, {750, 300});
  fixture.runFrames(1);
  // Now 400 pixels apart, which would give 35 - 200 x 0.1 = 15 without the limit.
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30);  // not below minScale
  eng::Input::touchMove(0, {600, 300});
  eng::Input::touchMove(1, {610, 300});
  fixture.runFrames(1);
  // Closing to 10 pixels would widen the view to 30 + 390 x 0.1 = 69, so the preset's 45 caps it.
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45);  // not above the preset
}

TEST_F(ZoomPitchTest, SetModeSendsItsModeName) {
  Settings::setString("InsectName", "Mantis");
  auto& button = fixture.add<SetMode>("Points");
  button.selectMode = SetMode::SelectMode::Points;
  // The button was given no reference to the ZoomPitch; it finds the one in the scene itself.
  button.SwitchtMode();
  EXPECT_EQ(zoom->currentMode, "Points");
  EXPECT_EQ(zoom->currentPosition, glm::vec3(0.04f, 0, 0.18f));
}

TEST_F(ZoomPitchTest, EarthPresetLeavesTheContainerAndShowsTheGlobeAtTheCreatureAngles) {
  eng::SceneObject& globe = fixture.object("Globe");
  globe.setTag("EarthController");
  // The globe gets its Earth child before the controller is attached.
  fixture.object("Earth", &globe);
  auto& earth = globe.addComponent<EarthController>();
  zoom->earthController = &earth;
  Settings::setString("InsectName", "Spider");
  zoom->SetDefaultPosition("Normal");
  // Moves the container away from its start, so the comparison below is made with a real preset
  // position and not with zero.
  fixture.runSeconds(10);
  glm::vec3 before = zoom->transform().localPosition();
  zoom->SetDefaultPosition("Earth");
  EXPECT_TRUE(earth.isRunning);
  EXPECT_EQ(earth.locationDetails, glm::vec3(0, 1.98f, 0));
  fixture.runSeconds(10);
  // Compared exactly and not within a tolerance: in Earth mode the container must not move at all,
  // while the field of view still eases to 32.
  EXPECT_EQ(zoom->transform().localPosition(), before);
  EXPECT_NEAR(camera->fieldOfView, 32, 0.01);
  zoom->SetDefaultPosition("Normal");
  // Leaving the mode stops the globe within the call, before any frame runs.
  EXPECT_FALSE(earth.isRunning);
}

}  // namespace
}  // namespace arbook
