// Drag spinners through real touches: a drag turns the object, the free spin decays per frame.
#include <gtest/gtest.h>

#include "explore/DraggableObjectSpinner.h"
#include "explore/DraggableObjectSpinnerEarth.h"
#include "explore/DraggableObjectSpinnerYlocked.h"
#include "explore/ResetEarth.h"
#include "platform/engine/StoredSettings.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using eng::Input;

// Drives the drag spinners with simulated touches and measures how far the model turns. The
// fixture puts a camera and a boxed model in line, so a touch at this point hits the model. Each
// test attaches one kind of spinner, drags, and then either measures the turn under the finger or
// ends the touch and counts free-spin frames. The order matters: the spinner has to hit the
// collider before a movement counts as a drag.
constexpr glm::vec2 kCentre{640, 360};

// A camera tagged "GUICamera" at the origin looking along +z and a boxed model 5 units ahead.
class SpinnerTest : public ::testing::Test {
 protected:
  SpinnerTest() {
    eng::SceneObject& cam = fixture.object("GUI Camera");
    cam.setTag("GUICamera");
    cam.addComponent<eng::Camera>();
    model = &fixture.object("Model");
    model->transform().setPosition({0, 0, 5});
    // Kept inactive until `spinner` has attached its component, so the spinner is created with the
    // camera and collider already there.
    model->setActive(false);
    model->addComponent<eng::BoxCollider>();
  }

  template <class S>
  S& spinner() {
    S& s = model->addComponent<S>();
    model->setActive(true);
    return s;
  }

  // A one-finger drag whose last movement is `lastMove` pixels; the finger lifts on the last frame.
  void drag(glm::vec2 lastMove) {
    // The finger is still down when this returns. A test that wants the free spin, or a second
    // drag, ends the touch itself.
    Input::touchBegin(0, kCentre);
    fixture.runFrames(2);  // the hit, then the drag starts
    Input::touchMove(0, kCentre + lastMove);
    fixture.runFrames(1);
  }

  eng::testing::EngineFixture fixture;
  eng::SceneObject* model = nullptr;
};

// Gives only the size of the turn and not its direction, so tests check the sign or axis
// separately.
float angleBetween(glm::quat a, glm::quat b) {
  return glm::degrees(glm::angle(glm::inverse(a) * b));
}

TEST_F(SpinnerTest, FreeSpinTurnsByVelocityTimesFrictionAndStopsAfter86Frames) {
  auto& s = spinner<DraggableObjectSpinner>();
  drag({0, -20});  // velocity x = 0.5 * 20 = 10
  EXPECT_TRUE(s.isDragging());
  EXPECT_FLOAT_EQ(s.velocity.x, 10);
  EXPECT_FLOAT_EQ(s.velocity.y, 0);
  glm::quat before = model->transform().rotation();
  Input::touchEnd(0, kCentre + glm::vec2(0, -20));
  fixture.runFrames(1);  // the touch ends: first free-spin frame
  EXPECT_FALSE(s.isDragging());
  // The first free frame already applies friction: 10 x 0.85 = 8.5 degrees.
  EXPECT_NEAR(angleBetween(before, model->transform().rotation()), 8.5f, 1e-3);
  EXPECT_NEAR(glm::eulerAngles(glm::inverse(before) * model->transform().rotation()).x,
              glm::radians(-8.5f), 1e-4);
  // With the frame above this makes 85. The velocity is then 10 x 0.85^85, about 0.00001; one more
  // frame brings it to about 0.0000085 and the spin ends.
  fixture.runFrames(84);
  EXPECT_TRUE(s.isFreeSpinning());  // 85 frames so far
  fixture.runFrames(1);
  EXPECT_FALSE(s.isFreeSpinning());      // ended on its 86th frame
  EXPECT_TRUE(fixture.logged("Model"));  // the display spinner logs what it hit
}

TEST_F(SpinnerTest, DragTurnsByMovementTimesMultiplier) {
  spinner<DraggableObjectSpinner>();
  Input::touchBegin(0, kCentre);
  fixture.runFrames(2);
  // Taken after the drag has started, so only the movement below is measured, at 0.45 degrees a
  // pixel.
  glm::quat before = model->transform().rotation();
  Input::touchMove(0, kCentre + glm::vec2(40, 0));  // 40 px right: -18 degrees about y
  fixture.runFrames(1);
  EXPECT_NEAR(angleBetween(before, model->transform().rotation()), 18.0f, 1e-3);
}

TEST_F(SpinnerTest, WithoutAColliderItLogsAndNeverTurns) {
  eng::SceneObject& bare = fixture.object("Bare");
  bare.addComponent<DraggableObjectSpinner>();
  // No frame or touch is needed: the check runs when the component is created on the active
  // object.
  EXPECT_TRUE(
      fixture.logged("Touch Spinner ERROR: Touch Spinner requires a collider on the object!"));
}

TEST_F(SpinnerTest, GlobeSpinnerIgnoresDragsForTheAntAndFollowsThemForTheHornet) {
  auto& s = spinner<DraggableObjectSpinnerEarth>();
  eng::Settings::setString("InsectName", "Ant");
  drag({0, -20});
  EXPECT_EQ(s.velocity, glm::vec2(0.0f));
  Input::touchEnd(0, kCentre);
  // Lets the spinner see the first touch end before the same finger goes down again.
  fixture.runFrames(3);
  // The same spinner now responds, so the creature name is read while dragging and not just at
  // creation.
  eng::Settings::setString("InsectName", "Hornet");
  drag({0, -20});
  EXPECT_FLOAT_EQ(s.velocity.x, 10);
  EXPECT_FALSE(fixture.logged("Model"));
}

TEST_F(SpinnerTest, YLockedFreeSpinTurnsAboutYOnly) {
  eng::SceneObject& main = fixture.object("Main Camera");
  main.setTag("MainCamera");
  main.addComponent<eng::Camera>();
  auto& s = spinner<DraggableObjectSpinnerYlocked>();
  // A diagonal drag gives both velocity parts, so a turn about any other axis would show up below.
  drag({20, -20});
  EXPECT_FLOAT_EQ(s.velocity.x, 10);
  EXPECT_FLOAT_EQ(s.velocity.y, -10);
  glm::quat before = model->transform().rotation();
  Input::touchEnd(0, kCentre + glm::vec2(20, -20));
  fixture.runFrames(1);
  // Multiplying by the inverse on the right gives the turn in world axes. The drag has already
  // tilted the model, so its own y axis may no longer be the world's.
  glm::quat turn = model->transform().rotation() * glm::inverse(before);  // world-space turn
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), 8.5f, 1e-3);
  EXPECT_NEAR(std::abs(glm::axis(turn).y), 1, 1e-4);
}

TEST_F(SpinnerTest, ResetEarthStopsTheGlobeAndLetsItTurnAgainASecondAfterTheReset) {
  auto& s = spinner<DraggableObjectSpinner>();
  auto& reset = model->addComponent<ResetEarth>();
  model->transform().setLocalRotation(eng::eulerDegreesToQuat({10, 20, 0}));
  reset.DisableCollider();
  EXPECT_FALSE(s.enabled());
  EXPECT_FLOAT_EQ(s.friction, 0);
  reset.OnResetEarth();
  EXPECT_EQ(model->transform().localRotation(), glm::quat(1, 0, 0, 0));
  // The two waits bracket the one-second delay, at 0.98 s and 1.02 s.
  fixture.runSeconds(0.98);
  EXPECT_FALSE(s.enabled());
  fixture.runSeconds(0.04);
  EXPECT_TRUE(s.enabled());
  EXPECT_FLOAT_EQ(s.friction, 0.85f);
}

}  // namespace
}  // namespace arbook
