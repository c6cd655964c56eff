// Camera rigs: orbit start distances, the gyroscope camera with and without a gyroscope, the
// inspection flight, the touch relay.
#include <gtest/gtest.h>

#include "explore/CameraInspection.h"
#include "explore/GyroCam.h"
#include "explore/GyroControl.h"
#include "explore/OrbitCamTouches.h"
#include "explore/OrbitCamTouchesNew.h"
#include "explore/TouchInput.h"
#include "explore/TouchLook.h"
#include "platform/engine/Registry.h"
#include "platform/input/Gyroscope.h"
#include "platform/input/Input.h"
#include "platform/input/LocationService.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/EngineFixture.h"

namespace arbook {

// Counts the relay's messages.
class MessageCounter : public eng::Component {
 public:
  // One letter per message in order of arrival, so a test can check the sequence as well as the
  // presence of a message.
  std::string heard;
  void OnPress() { heard += "P"; }
  void OnClick() { heard += "C"; }
  void OnRelease() { heard += "R"; }
};
REGISTER_PROGRAM_COMPONENT(MessageCounter, handler("OnPress", &MessageCounter::OnPress),
                           handler("OnClick", &MessageCounter::OnClick),
                           handler("OnRelease", &MessageCounter::OnRelease))

namespace {

TEST(OrbitCamTouches, StartDistancesAndOffsetsFromTheTarget) {
  eng::testing::EngineFixture fixture;
  eng::SceneObject& target = fixture.object("Target");
  target.transform().setPosition({1, 2, 3});
  auto& far = fixture.add<OrbitCamTouches>("Far");
  auto& near = fixture.add<OrbitCamTouchesNew>("Near");
  far.target = target;
  near.target = target;
  // The fields are read before a frame has run. Two frames later the first rig stands 40 away,
  // twice its initial 20, while the second keeps its 10.5.
  EXPECT_FLOAT_EQ(far.distance, 20);
  EXPECT_FLOAT_EQ(near.distance, 10.5f);
  fixture.runFrames(2);
  EXPECT_NEAR(glm::distance(far.transform().position(), target.transform().position()), 40, 1e-3);
  EXPECT_NEAR(glm::distance(near.transform().position(), target.transform().position()), 10.5,
              1e-3);
}

TEST(OrbitCamTouches, DragTurnsOnlyWithOneFingerAndPinchStaysWithinTheZoomLimits) {
  eng::testing::EngineFixture fixture;
  auto& orbit = fixture.add<OrbitCamTouches>("Orbit");
  orbit.OnDrag(2, {10, 10});
  EXPECT_FLOAT_EQ(orbit.x, 0);
  // One finger turns by movement x speed x 0.02: 10 x 250 x 0.02 = 50 across and -5 x 120 x 0.02 =
  // -12 for the vertical part, whose sign is reversed. The two-finger drag before it must leave x
  // at 0.
  orbit.OnDrag(1, {10, 5});
  EXPECT_FLOAT_EQ(orbit.x, 10 * 250 * 0.02f);
  EXPECT_FLOAT_EQ(orbit.y, -5 * 120 * 0.02f);
  fixture.runFrames(1);
  orbit.OnPinchOut(100);  // 1/60 x 100 x 100 = 166 units nearer: held at zoomMin
  EXPECT_FLOAT_EQ(orbit.distance, 1);
  // Starting from the limit 1 reached above, a pinch of 1 adds 1/60 x 1 x 100, about 1.67, so the
  // distance becomes about 2.67.
  orbit.OnPinchIn(1);
  EXPECT_NEAR(orbit.distance, 1 + 100.0f / 60, 1e-4);
  // Angles beyond a full turn are wrapped before the limits apply: -370 + 360 = -10 and 400 - 360
  // = 40, both inside -20 to 80. Clamping first would give -20 and 80.
  EXPECT_FLOAT_EQ(OrbitCamTouches::ClampAngle(-370, -20, 80), -10);
  EXPECT_FLOAT_EQ(OrbitCamTouches::ClampAngle(400, -20, 80), 40);
}

TEST(OrbitCamTouches, FollowsRealDragsOnlyWhileEnabled) {
  eng::testing::EngineFixture fixture;
  auto& orbit = fixture.add<OrbitCamTouches>("Orbit");
  // Plays a touch of 80 pixels to the right in four steps, with a frame after each so that the
  // input is seen as movement. The height stays at 300, which is why y must remain 0.
  auto drag = [&](float fromX) {
    eng::Input::touchBegin(0, {fromX, 300});
    fixture.runFrames(1);
    for (int step = 1; step <= 4; ++step) {
      eng::Input::touchMove(0, {fromX + 20.0f * static_cast<float>(step), 300});
      fixture.runFrames(1);
    }
    eng::Input::touchEnd(0, {fromX + 80, 300});
    fixture.runFrames(2);
  };
  drag(400);
  EXPECT_GT(orbit.x, 0);
  EXPECT_FLOAT_EQ(orbit.y, 0);
  float turned = orbit.x;
  orbit.setEnabled(false);
  // The same drag that turned the rig before is repeated, so an unchanged x can be put down to the
  // disabled component.
  drag(400);
  EXPECT_FLOAT_EQ(orbit.x, turned);
}

TEST(GyroCam, WithoutAGyroscopeItDisablesItselfAndTheTouchLookStaysInCharge) {
  eng::testing::EngineFixture fixture;
  eng::SceneObject& cam = fixture.object("Camera");
  // The camera stays inactive while its components are added, so that GyroCam starts up with
  // TouchLook already in place.
  cam.setActive(false);
  auto& look = cam.addComponent<TouchLook>();
  // Switched off beforehand, so finding it enabled after activation shows that GyroCam turned it
  // on.
  look.setEnabled(false);
  auto& gyro = cam.addComponent<GyroCam>();
  cam.setActive(true);
  EXPECT_FALSE(gyro.enabled());
  EXPECT_TRUE(look.enabled());
  EXPECT_EQ(cam.transform().parent()->sceneObject().name(), "GyroCamParent");
  EXPECT_EQ(cam.transform().parent()->parent()->sceneObject().name(), "GyroCamGrandParent");
  // Without a gyroscope, asking for gyro control is refused and the touch look keeps running.
  // Enable(false) still reaches the touch look and switches it off.
  gyro.Enable(true);
  EXPECT_FALSE(gyro.isGyroCamEnabled);
  EXPECT_TRUE(look.enabled());
  gyro.Enable(false);
  EXPECT_FALSE(look.enabled());
}

TEST(GyroCam, WithAGyroscopeTheCameraFollowsTheAttitudeAndStartsTheLocationService) {
  eng::testing::EngineFixture fixture;
  // Both services are provided before the camera is activated, because GyroCam looks for them as
  // it starts: the checks right after activation run before a frame has passed.
  eng::Gyroscope::provide(fixture.engine());
  eng::LocationService::provide(fixture.engine());
  eng::SceneObject& cam = fixture.object("Camera");
  cam.setActive(false);
  cam.addComponent<eng::Camera>();
  auto& look = cam.addComponent<TouchLook>();
  auto& gyro = cam.addComponent<GyroCam>();
  cam.setActive(true);
  EXPECT_TRUE(gyro.gyroBool);
  EXPECT_TRUE(eng::Gyroscope::enabled());
  EXPECT_FALSE(look.enabled());
  EXPECT_EQ(eng::LocationService::status(), eng::LocationServiceStatus::Initializing);
  glm::quat attitude = glm::normalize(glm::quat(0.9f, 0.1f, 0.3f, 0.2f));
  eng::Gyroscope::setAttitude(attitude);
  fixture.runFrames(1);
  // The glm constructor takes w first, so this factor is a half turn about Z, applied on the right
  // of the attitude.
  glm::quat expected = attitude * glm::quat(0, 0, 0, 1);
  // A quaternion and its negative are the same rotation, hence the absolute value: a dot product
  // of 1 or -1 means the poses match.
  EXPECT_NEAR(std::abs(glm::dot(cam.transform().localRotation(), expected)), 1, 1e-5);
  EXPECT_EQ(eng::LocationService::status(), eng::LocationServiceStatus::Running);
  gyro.setEnabled(false);
  EXPECT_EQ(eng::LocationService::status(), eng::LocationServiceStatus::Stopped);

  // A service that failed while the camera was off is started again when it comes back.
  eng::LocationService::start();
  eng::LocationService::reportFailure();
  ASSERT_EQ(eng::LocationService::status(), eng::LocationServiceStatus::Failed);
  gyro.setEnabled(true);
  EXPECT_EQ(eng::LocationService::status(), eng::LocationServiceStatus::Initializing);
}

TEST(GyroControl, FallsBackToTheLookAroundUntilTheSensorDeliversData) {
  eng::testing::EngineFixture fixture;
  EXPECT_FALSE(fixture.logged("GYRO FOUND"));
  eng::Gyroscope::provide(fixture.engine());
  eng::SceneObject& container = fixture.object("Container");
  eng::SceneObject& cam = fixture.object("Camera");
  cam.setActive(false);
  auto& look = cam.addComponent<DiveMouseLook>();
  look.setEnabled(false);
  auto& control = cam.addComponent<GyroControl>();
  control.cameraContainer = container;
  cam.setActive(true);
  fixture.runFrames(2);
  EXPECT_TRUE(fixture.logged("GYRO FOUND"));
  EXPECT_EQ(cam.transform().parent(), &container.transform());
  EXPECT_TRUE(look.enabled());  // the sensor reads all zeros so far
  // The identity has w = 1, so the reading is no longer all zeros and counts as sensor data; one
  // frame later the look-around is off.
  eng::Gyroscope::setAttitude(glm::quat(1, 0, 0, 0));
  fixture.runFrames(1);
  EXPECT_FALSE(look.enabled());
  // Multiplying by the inverse of the expected pose leaves the rotation between the two, whose
  // angle must be close to 0 degrees.
  EXPECT_NEAR(glm::degrees(glm::angle(container.transform().rotation() *
                                      glm::inverse(eng::eulerDegreesToQuat({90, 90, 0})))),
              0, 1e-2);
}

TEST(CameraInspection, FliesToAMovableItemAndBackAndIgnoresOtherTaps) {
  eng::testing::EngineFixture fixture;
  eng::SceneObject& centre = fixture.object("Centre");
  eng::SceneObject& item = fixture.object("Item");
  item.setTag("MovableItem");
  item.transform().setPosition({0, 0, 10});
  eng::SceneObject& plain = fixture.object("Plain");
  auto& inspect = fixture.add<CameraInspection>("Camera");
  inspect.centerCamera = centre;
  inspect.DoubleTapGesture(plain);
  EXPECT_FALSE(inspect.isInInspectMode);
  inspect.DoubleTapGesture(item);
  EXPECT_TRUE(inspect.isInInspectMode);
  EXPECT_TRUE(inspect.isMoving);
  inspect.BackToCenter(false);  // ignored during the flight
  // The checks at 0.5 s and 1.05 s bracket the end of the flight. For the unit-scale item at z =
  // 10 the goal lies 2 x sqrt(3), about 3.46, beyond it, at z = 13.46.
  fixture.runSeconds(0.5);
  EXPECT_TRUE(inspect.isMoving);
  fixture.runSeconds(0.55);
  EXPECT_FALSE(inspect.isMoving);
  // In front of the item by 2 x its scale length, looking at it.
  EXPECT_NEAR(
      glm::distance(inspect.transform().position(), glm::vec3(0, 0, 10 + 2 * std::sqrt(3.f))), 0,
      1e-3);
  inspect.DoubleTapGesture(item);  // a second double tap while inspecting does nothing
  EXPECT_FALSE(inspect.isMoving);
  inspect.BackToCenter(true);  // over the UI
  EXPECT_TRUE(inspect.isInInspectMode);
  inspect.BackToCenter(false);
  // The mode ends as soon as the way back is accepted, before the camera has arrived; the flight
  // itself needs the following 1.05 s.
  EXPECT_FALSE(inspect.isInInspectMode);
  fixture.runSeconds(1.05);
  EXPECT_NEAR(glm::length(inspect.transform().position()), 0, 1e-3);
}

TEST(TouchInput, PressClickAndReleaseGoToTheObjectUnderTheFinger) {
  eng::testing::EngineFixture fixture;
  fixture.setFrameSeconds(0.02);  // one physics step a frame: the relay runs in physics steps
  eng::SceneObject& camObject = fixture.object("Camera");
  auto& cam = camObject.addComponent<eng::Camera>();
  auto& relay = camObject.addComponent<TouchInput>();
  relay.cam = &cam;
  eng::SceneObject& box = fixture.object("Box");
  box.transform().setPosition({0, 0, 5});
  box.addComponent<eng::BoxCollider>();
  auto& heard = box.addComponent<MessageCounter>();
  // The box lies straight ahead of the camera, so the ray through this screen point must hit its
  // collider.
  const glm::vec2 centre{640, 360};
  eng::Input::touchBegin(0, centre);
  fixture.runFrames(1);
  // Just the first letter is compared, leaving room for further messages in the same step; below,
  // a click may come anywhere and the release must be last.
  EXPECT_EQ(heard.heard.substr(0, 1), "P");
  eng::Input::touchMove(0, centre + glm::vec2(1, 0));
  fixture.runFrames(1);
  eng::Input::touchEnd(0, centre);
  fixture.runFrames(1);
  EXPECT_NE(heard.heard.find('C'), std::string::npos);
  EXPECT_EQ(heard.heard.back(), 'R');
  // After the release the selection rests on the camera's own object, not on the box that received
  // the messages.
  EXPECT_EQ(relay.lastSelected, eng::ObjectRef(camObject));
}

}  // namespace
}  // namespace arbook
