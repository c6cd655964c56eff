// The small AR helpers: screen rotation, manager toggles, session reload, camera helpers.
#include <gtest/gtest.h>

#include <fstream>

#include "ar/AssignTrackerLibrary.h"
#include "ar/CameraController.h"
#include "ar/LookAtCam.h"
#include "ar/ResetCamera.h"
#include "ar/SessionReloader.h"
#include "ar/ShadowFollower.h"
#include "ar/SyncCamera.h"
#include "ar/ToggleManagers.h"
#include "ar/cameraResize.h"
#include "ar/forceRotation.h"
#include "ar/lightSwitch.h"
#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Device.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UIJoystick.h"
#include "tests/ar/ArTestFixture.h"
#include "tests/ui/UIFixture.h"

namespace arbook {
namespace {

using testing::expectNear;
using testing::expectSameRotation;

// Drives the small AR components one at a time: a test adds the component to a bare engine, sets
// its fields, runs frames or seconds, then compares transforms, cameras, materials or log lines.
// Starting values differ from the expected results where a change is to be seen, so an untouched
// object cannot pass. Timed behaviour is sampled on both sides of its deadline. The joystick test
// uses the UI fixture instead, since it needs real finger presses.
glm::quat aboutZ(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

TEST(forceRotation, InLandscapeTurnsToTheScreenAngleEveryHalfSecondAndLeavesPortraitAlone) {
  // False leaves the scripted AR backend uninstalled; this component needs only the engine and the
  // screen orientation.
  testing::ArFixture ar(false);
  eng::SceneObject& view = ar.engine.object("View");
  auto& rotator = view.addComponent<forceRotation>();
  // A tilt about Y, which no turn about Z can equal, so the checks can tell an untouched view from
  // a turned one.
  const glm::quat own = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
  view.transform().setLocalRotation(own);

  eng::Screen::setOrientation(eng::ScreenOrientation::Portrait);
  ar.engine.runSeconds(1.0);
  expectSameRotation(view.transform().localRotation(), own);
  EXPECT_FALSE(rotator.isRotated);

  eng::Screen::setOrientation(eng::ScreenOrientation::LandscapeRight);
  ar.engine.runFrames(1);
  expectSameRotation(view.transform().localRotation(), aboutZ(180));
  EXPECT_TRUE(rotator.isRotated);
  // Put back by hand so that the next turn can be seen: still tilted after 0.4 seconds, turned
  // again by 0.55.
  view.transform().setLocalRotation(own);
  ar.engine.runSeconds(0.4);
  expectSameRotation(view.transform().localRotation(), own);  // not before half a second
  ar.engine.runSeconds(0.15);
  expectSameRotation(view.transform().localRotation(), aboutZ(180));

  eng::Screen::setOrientation(eng::ScreenOrientation::LandscapeLeft);
  // Longer than one half-second interval, so a turn falls inside it wherever the last one came.
  ar.engine.runSeconds(0.6);
  expectSameRotation(view.transform().localRotation(), aboutZ(0));
}

TEST(ToggleManagers, ATouchTogglesTheChosenManagersAndLogsTheirState) {
  testing::ArFixture ar(false);
  eng::SceneObject& origin = ar.engine.object("Origin");
  auto& planes = origin.addComponent<eng::PlaneManager>();
  auto& faces = origin.addComponent<eng::FaceManager>();
  auto& toggles = origin.addComponent<ToggleManagers>();
  toggles.planeManager = true;
  // Frames without a touch show that choosing a manager does not toggle it by itself.
  ar.engine.runFrames(3);
  EXPECT_TRUE(planes.enabled());
  eng::Input::touchBegin(0, {100, 100});
  ar.engine.runFrames(1);
  EXPECT_FALSE(planes.enabled());
  EXPECT_TRUE(faces.enabled());
  EXPECT_TRUE(ar.engine.logged("PlaneManager disabled"));
  ar.engine.runFrames(3);  // a held finger toggles nothing more
  EXPECT_FALSE(planes.enabled());
  // The finger has to lift first, or the next touch would not count as a new one.
  eng::Input::touchEnd(0, {100, 100});
  ar.engine.runFrames(1);
  // planeManager is still chosen, so the second touch flips both: planes go from off to on, faces
  // from on to off.
  toggles.faceManager = true;
  eng::Input::touchBegin(0, {50, 50});
  ar.engine.runFrames(1);
  EXPECT_TRUE(planes.enabled());
  EXPECT_FALSE(faces.enabled());
  EXPECT_TRUE(ar.engine.logged("PlaneManager enabled"));
  EXPECT_TRUE(ar.engine.logged("FaceManager disabled"));
}

TEST(SessionReloader, DestroysTheSessionAndMakesANewOneFromTheTemplateAFrameLater) {
  eng::testing::TempDir content;
  std::filesystem::create_directories(content.path() / "Prefab");
  std::ofstream(content.path() / "Prefab" / "Session.json")
      << R"({"name": "AR Session", "components": [{"class": "ArSession"}]})";
  // Opened after the template file is written, on a folder that holds nothing else.
  testing::ArFixture ar(true, content.path());
  ar.rig();
  auto& reloader = ar.engine.add<SessionReloader>("Reloader");
  reloader.session = ar.engine.engine().findObjectOfType<eng::ArSession>();
  reloader.sessionPrefab.path = "Prefab/Session";
  reloader.sessionPrefab.value = eng::Resources::load<eng::Template>("Prefab/Session");
  ASSERT_TRUE(reloader.sessionPrefab);
  // Gives the old session an image to lose; without it the empty poll at the end would prove
  // nothing.
  ar.session->report("Hornet", eng::TrackingState::Tracking);
  ar.engine.runFrames(2);
  ASSERT_TRUE(ar.session->running());
  // A copy, because the reloader overwrites its own reference. The copy reads false once the old
  // session is destroyed.
  const eng::Ref<eng::ArSession> old = reloader.session;

  reloader.ReloadSession();
  ar.engine.runFrames(1);
  EXPECT_FALSE(old);  // destroyed
  ASSERT_TRUE(reloader.session);
  // The rig's session is also named "AR Session"; the suffix shows that this one was instantiated
  // from the template.
  EXPECT_EQ(reloader.session->sceneObject().name(), "AR Session(Clone)");
  ar.engine.runFrames(1);
  EXPECT_TRUE(ar.session->running());
  EXPECT_TRUE(ar.session->poll().empty());  // started over: the old session's images are gone
}

TEST(SessionReloader, WithoutASessionDoesNothing) {
  testing::ArFixture ar;
  auto& reloader = ar.engine.add<SessionReloader>("Reloader");
  reloader.ReloadSession();
  ar.engine.runFrames(2);
  EXPECT_FALSE(reloader.session);
}

TEST(ResetCamera, HidesTheActivityIndicatorAndPutsTheMainCameraAtTheOrigin) {
  testing::ArFixture ar(false);
  eng::SceneObject& camera = ar.engine.object("Camera");
  camera.setTag("MainCamera");
  // Moved and turned first, so that the reset to the origin has something to undo.
  camera.transform().setPositionAndRotation({1, 2, 3}, aboutZ(30));
  eng::NativeDialogs::showActivity("", "Loading...");
  ar.engine.add<ResetCamera>("Reset");
  ar.engine.runFrames(1);
  EXPECT_FALSE(eng::NativeDialogs::system().activityShown());
  expectNear(camera.transform().position(), {0, 0, 0});
  expectSameRotation(camera.transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST(SyncCamera, CopiesTheArCamerasProjectionOnceAfterOneAndAHalfSeconds) {
  testing::ArFixture ar(false);
  auto& arCamera = ar.engine.add<eng::Camera>("AR Camera");
  arCamera.fieldOfView = 52, arCamera.nearClipPlane = 0.05f, arCamera.farClipPlane = 30;
  eng::SceneObject& view = ar.engine.object("View");
  auto& own = view.addComponent<eng::Camera>();
  auto& sync = view.addComponent<SyncCamera>();
  sync.ARCamera = &arCamera;
  ar.engine.runSeconds(1.4);
  // Still the camera's own 60 at 1.4 seconds; the next check, at 1.6, is past the 1.5 second
  // delay.
  EXPECT_FLOAT_EQ(own.fieldOfView, 60);
  ar.engine.runSeconds(0.2);
  EXPECT_TRUE(sync.sync_);
  EXPECT_FLOAT_EQ(own.fieldOfView, 52);
  EXPECT_FLOAT_EQ(own.nearClipPlane, 0.05f);
  EXPECT_FLOAT_EQ(own.farClipPlane, 30);
  // With sync_ already set, calling Sync again must change nothing: the view keeps 52 although the
  // source now has 70.
  arCamera.fieldOfView = 70;
  sync.Sync();
  EXPECT_FLOAT_EQ(own.fieldOfView, 52);
}

// The shipped signal-light materials, on a renderer that shares them, as scene data sets them up.
TEST(lightSwitch, BlinksTheSharedLightMaterialsInTurnEveryHalfSecond) {
  testing::ArFixture ar(false);
  eng::SceneObject& lamp = ar.engine.object("Lamp");
  auto& renderer = lamp.addComponent<eng::MeshRenderer>();
  auto green = eng::Resources::load<eng::Material>("Materials/GreenLight");
  auto red = eng::Resources::load<eng::Material>("Materials/RedLight");
  ASSERT_TRUE(green && red);
  // Slot 0 is green and slot 1 red, the order in which shown() reads them. The switch must hold
  // these same material objects, or its texture changes would not reach the renderer.
  renderer.setMaterials({green, red});
  auto& lights = ar.engine.add<lightSwitch>("Lights");
  eng::GlobalRefContext refs;
  eng::Registry::setField(lights, "GreenLight", "Materials/GreenLight", refs);
  eng::Registry::setField(lights, "RedLight", "Materials/RedLight", refs);
  lights.Green = "Textures/Green", lights.DarkGreen = "Textures/DarkGreen";
  lights.Red = "Textures/Red", lights.DarkRed = "Textures/DarkRed";
  ar.engine.runFrames(1);
  auto shown = [&](std::size_t light) {
    return renderer.renderedMaterials()[light]->mainTexture();
  };
  // Each time is added to the one before, so the rows are seen at 0, 0.5, 1.0 and 1.5 seconds,
  // with one light bright while the other is dark.
  const struct {
    double after;
    const char* green;
    const char* red;
  } expected[] = {{0.0, "Textures/Green", "Textures/DarkRed"},
                  {0.5, "Textures/DarkGreen", "Textures/Red"},
                  {0.5, "Textures/Green", "Textures/DarkRed"},
                  {0.5, "Textures/DarkGreen", "Textures/Red"}};
  for (const auto& step : expected) {
    ar.engine.runSeconds(step.after);
    // Without this, a texture missing on both sides would compare equal as null and pass.
    ASSERT_TRUE(shown(0) && shown(1));
    EXPECT_EQ(shown(0), eng::Resources::loadTexture(step.green)) << step.after;
    EXPECT_EQ(shown(1), eng::Resources::loadTexture(step.red)) << step.after;
  }
}

TEST(CameraHelpers, ShadowFollowsOnTheGroundAndTheBillboardFacesTheCamera) {
  testing::ArFixture ar(false);
  eng::SceneObject& drone = ar.engine.object("Drone");
  drone.transform().setPosition({1, 2, 3});
  auto& shadow = ar.engine.add<ShadowFollower>("Shadow");
  shadow.droneController = drone;
  eng::SceneObject& camera = ar.engine.object("Camera");
  camera.setTag("MainCamera");
  camera.addComponent<eng::Camera>();
  camera.transform().setPosition({0, 0, -5});
  eng::SceneObject& sign = ar.engine.object("Sign");
  sign.addComponent<LookAtCam>();
  // Level with the camera and 5 to its right, so the direction to the camera is exactly (-1, 0,
  // 0).
  sign.transform().setPosition({5, 0, -5});
  ar.engine.runFrames(1);
  // The shadow takes x and z from the drone but not its height of 2; y stays just above the
  // ground.
  expectNear(shadow.transform().position(), {1, 0.004f, 3});
  expectNear(sign.transform().forward(), {-1, 0, 0});
}

TEST(CameraHelpers, InsetCameraTakesItsPixelRectangleFromTheScreenCorner) {
  testing::ArFixture ar(false);
  eng::Screen::setSize(1000, 500);
  eng::SceneObject& inset = ar.engine.object("Inset");
  auto& camera = inset.addComponent<eng::Camera>();
  auto& resize = inset.addComponent<cameraResize>();
  resize.xPos = 200, resize.yPos = 100, resize.width = 150, resize.height = 80;
  ar.engine.runFrames(1);
  const eng::PixelRect rect = camera.pixelRect();
  // Offsets count back from the far corner: 1000 - 200 = 800 and 500 - 100 = 400. Width and height
  // are taken as given.
  EXPECT_FLOAT_EQ(rect.x, 800);
  EXPECT_FLOAT_EQ(rect.y, 400);
  EXPECT_FLOAT_EQ(rect.width, 150);
  EXPECT_FLOAT_EQ(rect.height, 80);
}

// The joystick is the UI kit's, pushed by a finger: full left, full right, or left alone.
TEST(CameraController, JoystickTurnsTheRigWithinItsLimits) {
  ui::testing::UIFixture ui;
  ui::UIWidget& pad = ui.widget("Joystick", {200, 200}, {200, 200});
  pad.sceneObject().addComponent<ui::UIJoystick>();
  ui.runFrames(1);
  eng::SceneObject& rig = ui.object("Rig");
  auto& controller = ui.add<CameraController>("Controller");
  controller.controller = pad.sceneObject();
  controller.CameraRotator = rig;
  controller.rotationSpeed = 2;
  controller.limitRight = 0.1f;
  controller.limitLeft = -0.1f;
  // At speed 2 one frame turns the rig by -2 times the stick, in degrees. The limits are compared
  // with the quaternion's z, not an angle: 30 degrees about Z gives sin(15) = 0.26, beyond 0.1.
  // Past a limit only the stick direction leading further is blocked, so at -30 a push right does
  // nothing while a push left still turns.
  const struct {
    glm::quat start;
    float stick;
    float turned;  // degrees about local Y
  } cases[] = {
      {glm::quat(1, 0, 0, 0), -1, 2},
      {glm::quat(1, 0, 0, 0), 1, -2},
      {glm::quat(1, 0, 0, 0), 0, 0},
      {aboutZ(30), -1, 0},  // z 0.26 is past the right limit
      {aboutZ(-30), 1, 0},
      {aboutZ(-30), -1, 2},
  };
  for (const auto& c : cases) {
    // The finger lands at x 110 for full left and 290 for full right.
    const glm::vec2 finger(200 + 90 * c.stick, 200);
    if (c.stick != 0) ui.press(finger);
    // Set after the press, so only the single frame that follows adds to the turn being measured.
    rig.transform().setLocalRotation(c.start);
    ui.runFrames(1);
    // Multiplying on the right applies the turn about the rig's own Y axis, which matters for the
    // starts tilted about Z.
    expectSameRotation(rig.transform().localRotation(),
                       c.start * glm::angleAxis(glm::radians(c.turned), glm::vec3(0, 1, 0)));
    if (c.stick != 0) ui.release(finger);
  }
}

TEST(AssignTrackerLibrary, GivesItsManagerTheFirstLibrary) {
  testing::ArFixture ar;
  eng::SceneObject& origin = ar.engine.object("Origin");
  auto& manager = origin.addComponent<eng::TrackedImageManager>();
  auto& assign = origin.addComponent<AssignTrackerLibrary>();
  // No libraries are listed yet, so the manager keeps the value it had.
  EXPECT_EQ(manager.referenceLibrary, "markers/library");
  assign.referenceLibrary = {"markers/other", "markers/library"};
  // Called by hand because the list was filled after the component was added. The manager's
  // current library is second in the list, so the change shows that the first one wins.
  assign.Awake();
  EXPECT_EQ(manager.referenceLibrary, "markers/other");
}

}  // namespace
}  // namespace arbook
