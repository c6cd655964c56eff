/*
 * Checks that a camera turns world points into screen points and back without drift, and that the
 * screen's shape and the camera's tag and layer mask give the expected orientation and camera
 * lookup.
 */
#include <gtest/gtest.h>

#include "platform/engine/Device.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;

TEST(CameraTest, ScreenPointsAndRaysAgree) {
  EngineFixture f;
  Screen::setSize(1280, 720);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  Camera& cam = f.add<Camera>("Main Camera");
  cam.sceneObject().setTag("MainCamera");
  cam.transform().setPosition({0, 1, -10});
  EXPECT_EQ(Camera::main(), &cam);

  // (640, 360) is half of 1280 x 720, so the ray runs straight ahead. The z of a screen point is
  // the depth in front of the camera: from z -10 to 0 gives 10.
  Ray centre = cam.screenPointToRay({640, 360});
  EXPECT_NEAR(centre.direction.z, 1.0f, 1e-5f);
  glm::vec3 screen = cam.worldToScreenPoint({0, 1, 0});
  EXPECT_NEAR(screen.x, 640, 1e-3);
  EXPECT_NEAR(screen.y, 360, 1e-3);
  EXPECT_NEAR(screen.z, 10, 1e-4);

  // A point to the right and above lands right of and above the centre, and back again.
  glm::vec3 p{2, 3, 5};
  glm::vec3 s = cam.worldToScreenPoint(p);
  EXPECT_GT(s.x, 640);
  EXPECT_GT(s.y, 360);
  glm::vec3 back = cam.screenToWorldPoint(s);
  EXPECT_NEAR(glm::distance(back, p), 0, 1e-3);
  // The cross product of two unit vectors is as long as the sine of their angle, so a length near
  // 0 means the ray runs along the line to p.
  Ray r = cam.screenPointToRay({s.x, s.y});
  EXPECT_NEAR(glm::length(glm::cross(r.direction, glm::normalize(p - r.origin))), 0, 1e-4);

  Screen::setSize(720, 1280);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  cam.cullingMask = 1 << 5;
  EXPECT_EQ(Camera::forLayer(5), &cam);
  EXPECT_EQ(Camera::forLayer(0), nullptr);
}
