// The builder's gestures, driven by scripted touches through the gesture recogniser: a camera
// looks at a wall, with a floor in front of it, and placed objects on the wall.
#include <gtest/gtest.h>

#include <map>

#include <glm/gtc/quaternion.hpp>

#include "builder/DeleteItem.h"
#include "builder/DragItem.h"
#include "builder/GUIControllerCustomize.h"
#include "builder/PinchItem.h"
#include "builder/PinchItemFrame.h"
#include "builder/SelectItem.h"
#include "builder/SelectItemWallCollider.h"
#include "builder/TwistItem.h"
#include "explore/TouchLook.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/TweenScale.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using eng::Input;
// Plays scripted touches frame by frame and checks what the builder's gestures do to placed
// objects. The fixture sets up a camera, a wall and a floor; tests place objects, add the gesture
// components they need and turn world points into screen points to touch them. Selection is shared
// by the gestures: pinch and twist act on the selected item, taps change it, and the menu follows
// it. Touch changes take effect when a frame runs, so the order of touches and frames matters
// throughout. Only surfaces carry the layer below, which lets rays ignore placed objects.
constexpr int kSurfaceLayer = 8;

struct ItemGestures : ::testing::Test {
  // The engine in fx is declared further down but is already built when this body runs, so objects
  // can be created here.
  ItemGestures() {
    eng::SceneObject& cam = fx.object("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 4, -10});
    // From height 4 and 15 units before the wall, a 15 degree tilt drops the view by about 15 x
    // 0.268 = 4.02, so the middle of the screen meets the wall near its centre.
    cam.transform().setEulerAngles({15, 0, 0});  // looking down at the wall and the floor
    camera = &cam.addComponent<eng::Camera>();
    look = &cam.addComponent<TouchLook>();
    wall = &surface("Wall", {0, 0, 5}, {0, 0, 0});
    // Turning the same thin box by 90 degrees about x lays it flat, so one helper serves both wall
    // and floor.
    floor = &surface("Floor", {0, -3, 0}, {90, 0, 0});
  }

  eng::SceneObject& surface(const std::string& name, glm::vec3 at, glm::vec3 euler) {
    eng::SceneObject& s = fx.object(name);
    s.setLayer(kSurfaceLayer);
    s.transform().setPosition(at);
    s.transform().setEulerAngles(euler);
    s.addComponent<eng::BoxCollider>().size = {20, 20, 0.2f};
    return s;
  }

  // A placed object on the wall with the gesture components the case asks for.
  eng::SceneObject& placed(const std::string& name, glm::vec3 at) {
    eng::SceneObject& o = fx.object(name);
    o.transform().setPosition(at);
    // Tests mostly place objects at z = 4.8. With a depth of 0.1 they reach to 4.85, just in front
    // of the wall's face at 4.9.
    o.addComponent<eng::BoxCollider>().size = {1, 1, 0.1f};
    o.addComponent<SelectItem>();
    return o;
  }

  glm::vec2 screenOf(glm::vec3 world) const { return glm::vec2(camera->worldToScreenPoint(world)); }

  // Where the ray under a screen point meets the surfaces.
  glm::vec3 surfacePointUnder(glm::vec2 screen) const {
    // The mask 1 << 8 restricts the ray to wall and floor, so a picture under the finger does not
    // stop it.
    eng::RaycastHit hit;
    EXPECT_TRUE(
        eng::Physics::raycastFromScreen(*camera, screen, hit, eng::kInfinity, 1 << kSurfaceLayer));
    return hit.point;
  }

  void tap(glm::vec2 at) {
    Input::touchBegin(0, at);
    // Press and release need separate frames, otherwise the recogniser would not see the finger
    // held down in between.
    fx.runFrames(1);
    Input::touchEnd(0, at);
    fx.runFrames(1);
  }
  void twoFingers(glm::vec2 a, glm::vec2 b) {
    Input::touchBegin(0, a);
    // The second finger arrives one frame later, so finger 0 is clearly the first touch before the
    // two-finger gesture begins.
    fx.runFrames(1);
    Input::touchBegin(1, b);
    fx.runFrames(1);
  }
  void lift(std::initializer_list<int> fingers, glm::vec2 at) {
    // The fingers listed are lifted within the same frame, so none of them goes on alone as a
    // drag.
    for (int f : fingers) Input::touchEnd(f, at);
    fx.runFrames(1);
  }

  eng::testing::EngineFixture fx;
  eng::Camera* camera = nullptr;
  TouchLook* look = nullptr;
  eng::SceneObject* wall = nullptr;
  eng::SceneObject* floor = nullptr;
};

TEST_F(ItemGestures, DragFollowsTheWallKeepingTheTouchedPointUnderTheFinger) {
  eng::SceneObject& picture = placed("Picture", {0, 0, 4.8f});
  auto& drag = picture.addComponent<DragItem>();
  drag.movableSurfaceLayer = 1 << kSurfaceLayer;
  fx.runFrames(1);

  const glm::vec2 grab = screenOf({0.3f, 0.2f, 4.8f});  // off the picture's centre
  // This is the gap between the wall point under the finger and the object's position. Dragging
  // must keep it constant, or the object would jump to centre itself under the finger.
  const glm::vec3 offset = surfacePointUnder(grab) - picture.transform().position();
  Input::touchBegin(0, grab);
  fx.runFrames(1);
  EXPECT_EQ(drag.fingerId, 0);
  EXPECT_TRUE(picture.getComponent<SelectItem>()->isSelected);
  EXPECT_FALSE(look->enabled()) << "the camera does not look around while an object is held";

  glm::vec2 finger = grab;
  // Twenty steps of 6 and 2 pixels move the finger 120 right and 40 up in total, and each step
  // gets its own frame.
  for (int i = 0; i < 20; ++i) {
    finger += glm::vec2(6, 2);
    Input::touchMove(0, finger);
    fx.runFrames(1);
  }
  EXPECT_NEAR(glm::distance(picture.transform().position(), surfacePointUnder(finger) - offset), 0,
              1e-3);
  // Staying on one surface must not turn the object at all, hence the exact comparison.
  EXPECT_EQ(picture.transform().rotation(), glm::quat(1, 0, 0, 0));

  // A second finger neither takes the drag over nor lets the first one drag until both lift.
  Input::touchBegin(1, finger + glm::vec2(200, 0));
  fx.runFrames(1);
  EXPECT_EQ(drag.fingerId, 0);
  EXPECT_FALSE(drag.drag);
  // The position is compared exactly: with two fingers down, moving the first one must not shift
  // the object in the least.
  const glm::vec3 held = picture.transform().position();
  Input::touchMove(0, finger + glm::vec2(10, 0));
  fx.runFrames(2);
  EXPECT_EQ(picture.transform().position(), held);
  lift({1}, finger + glm::vec2(200, 0));
  // Lifting the second finger is enough to allow dragging again while finger 0 is still down;
  // lifting that one ends the drag and resets the id to -1.
  EXPECT_TRUE(drag.drag);
  lift({0}, finger);
  EXPECT_EQ(drag.fingerId, -1);
  EXPECT_TRUE(look->enabled());
}

TEST_F(ItemGestures, DraggedFromTheWallOntoTheFloorItFacesAlongTheFloorKeepingItsOwnTurn) {
  eng::SceneObject& picture = placed("Picture", {0, -1.5f, 4.8f});
  picture.transform().setEulerAngles({0, 0, 20});
  auto& drag = picture.addComponent<DragItem>();
  drag.movableSurfaceLayer = 1 << kSurfaceLayer;
  fx.runFrames(1);

  glm::vec2 finger = screenOf(picture.transform().position());
  Input::touchBegin(0, finger);
  fx.runFrames(1);
  // The finger goes down 3 pixels per frame and stops as soon as the object leaves the wall. The
  // limit of 60 steps keeps the loop finite if that never happens, and the assertion after it then
  // fails.
  for (int i = 0; i < 60 && drag.currentSurface == wall->ref(); ++i) {
    finger.y -= 3;
    Input::touchMove(0, finger);
    fx.runFrames(1);
  }
  ASSERT_EQ(drag.currentSurface, floor->ref());
  // Quaternion products apply the right-hand side first: the object's own turn of 20 degrees about
  // z, then the orientation of the floor.
  const glm::quat expected =
      floor->transform().rotation() * glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(picture.transform().rotation(), expected)), 1, 1e-4);
  EXPECT_NEAR(glm::distance(picture.transform().position(), surfacePointUnder(finger)), 0, 1e-3)
      << "on a new surface the object jumps to put the touched point under the finger";
}

TEST_F(ItemGestures, PinchScalesOnlyTheSelectedItemWithinItsLimits) {
  eng::SceneObject& picture = placed("Picture", {0, 0, 4.8f});
  // Unequal sides make it visible whether scaling keeps the proportions.
  picture.transform().setLocalScale({2, 1, 1});
  auto& pinch = picture.addComponent<PinchItem>();
  eng::SceneObject& other = placed("Other", {4, 0, 4.8f});
  other.addComponent<PinchItem>();
  fx.runFrames(1);
  const glm::vec2 at = screenOf({0, 0, 4.8f});
  auto spread = [&](float pixels) {  // two fingers open (or close) by `pixels` in 10 frames
    twoFingers(at - glm::vec2(100, 0), at + glm::vec2(100, 0));
    for (int i = 1; i <= 10; ++i) {
      // Only finger 1 moves, so the distance between the fingers changes by exactly the given
      // pixels: spread(30) goes from 200 to 230 in steps of 3.
      Input::touchMove(1, at + glm::vec2(100 + pixels * i / 10, 0));
      fx.runFrames(1);
    }
    lift({0, 1}, at);
  };

  spread(30);
  EXPECT_EQ(picture.transform().localScale(), glm::vec3(2, 1, 1)) << "not selected yet";

  tap(at);
  ASSERT_EQ(SelectItem::selectedItem(), picture.getComponent<SelectItem>());
  spread(30);  // d = 30 px x 1/60 s = 0.5
  // The 0.5 is added to x, and the other axes follow by the same factor: 2.5 / 2 = 1.25.
  EXPECT_NEAR(glm::distance(picture.transform().localScale(), glm::vec3(2.5f, 1.25f, 1.25f)), 0,
              1e-4);
  EXPECT_EQ(other.transform().localScale(), glm::vec3(1));
  // 300 pixels would add 5 to x, but it stops at 3, and y and z stop with it at 1.5 so that the
  // proportions survive the limit.
  spread(300);
  EXPECT_EQ(picture.transform().localScale(), glm::vec3(3, 1.5f, 1.5f));
  // Closing by 150 pixels leaves the fingers 50 apart, so they do not cross. It would take 2.5 off
  // x = 3, but x stops at 1.
  spread(-150);
  EXPECT_EQ(picture.transform().localScale(), glm::vec3(1, 0.5f, 0.5f));

  pinch.setEnabled(false);
  spread(60);
  EXPECT_EQ(picture.transform().localScale(), glm::vec3(1, 0.5f, 0.5f)) << "only while enabled";
}

TEST_F(ItemGestures, PinchWithABlockedAxisKeepsThatAxis) {
  eng::SceneObject& picture = placed("Picture", {0, 0, 4.8f});
  picture.transform().setLocalScale({2, 1, 0.2f});
  // Z is the depth of the picture here: x and y grow by 1.25 while the thickness of 0.2 must stay.
  picture.addComponent<PinchItem>().blockedAxis = E_BlockedAxis::Z;
  fx.runFrames(1);
  picture.getComponent<SelectItem>()->Select();
  const glm::vec2 at = screenOf({0, 0, 4.8f});
  twoFingers(at - glm::vec2(100, 0), at + glm::vec2(100, 0));
  // The 30 pixels come in a single frame this time and give the same 0.5 as the ten small steps in
  // the test above.
  Input::touchMove(1, at + glm::vec2(130, 0));
  fx.runFrames(1);
  EXPECT_NEAR(glm::distance(picture.transform().localScale(), glm::vec3(2.5f, 1.25f, 0.2f)), 0,
              1e-4);
}

TEST_F(ItemGestures, TwistTurnsTheSelectedItemAboutItsOwnAxis) {
  struct Case {
    E_BlockedAxis axis;
    glm::vec3 euler;
  };
  // Turning the fingers by 10 degrees anticlockwise on the screen gives -10 degrees about
  // whichever axis is chosen.
  for (const Case& c : {Case{E_BlockedAxis::X, {-10, 0, 0}}, Case{E_BlockedAxis::Y, {0, -10, 0}},
                        Case{E_BlockedAxis::Z, {0, 0, -10}}}) {
    SCOPED_TRACE(static_cast<int>(c.axis));
    eng::SceneObject& picture = placed("Picture", {0, 0, 4.8f});
    picture.addComponent<TwistItem>().rotationAxis = c.axis;
    fx.runFrames(1);
    picture.getComponent<SelectItem>()->Select();
    const glm::vec2 at = screenOf({0, 0, 4.8f});
    twoFingers(at, at + glm::vec2(100, 0));
    // The angles are absolute positions on a circle of 100 pixels around finger 0, so the two
    // steps add up to 10 degrees, not 15.
    for (float degrees : {5.0f, 10.0f}) {
      const float r = glm::radians(degrees);
      Input::touchMove(1, at + 100.0f * glm::vec2(std::cos(r), std::sin(r)));
      fx.runFrames(1);
    }
    lift({0, 1}, at);
    const glm::quat expected = glm::quat(glm::radians(c.euler));
    EXPECT_NEAR(std::abs(glm::dot(picture.transform().localRotation(), expected)), 1, 1e-5);
    // The object is removed before the next case, so that the next one does not share the spot,
    // and the touches, with it.
    eng::destroy(picture.ref());
    fx.runFrames(1);
  }
}

// The menu's paint panel: a tween from closed (factor 0) to open.
struct Menu {
  explicit Menu(eng::testing::EngineFixture& fx) {
    eng::SceneObject& holder = fx.object("Customize");
    // The holder is inactive until the panel and flag are set, so the controller does not start
    // without its paint container.
    holder.setActive(false);
    panel = &fx.object("Paint", &holder).addComponent<ui::TweenScale>();
    panel->setEnabled(false);
    panel->duration = 0.2f;
    controller = &holder.addComponent<GUIControllerCustomize>();
    controller->paintContainer = panel;
    controller->isBuilderEnabled = true;
    holder.setActive(true);
  }
  // The factor must be exactly 1, so a tween still on its way does not count as open.
  bool open() const { return panel->tweenFactor() == 1.0f; }
  ui::TweenScale* panel;
  GUIControllerCustomize* controller;
};

TEST_F(ItemGestures, TapsSelectDoubleTapsOpenTheMenuAndTappingSceneryLetsGo) {
  eng::SceneObject& a = placed("A", {-2, 0, 4.8f});
  eng::SceneObject& b = placed("B", {2, 0, 4.8f});
  Menu menu(fx);
  fx.runFrames(1);
  // The flag is set again after the first frame, so it holds whatever the controller did with it
  // while starting.
  menu.controller->isBuilderEnabled = true;  // as a building scene has it
  auto* selectA = a.getComponent<SelectItem>();
  auto* selectB = b.getComponent<SelectItem>();

  tap(screenOf({-2, 0, 4.8f}));
  fx.runFrames(30);  // past the double-tap time
  EXPECT_EQ(SelectItem::selectedItem(), selectA);
  EXPECT_TRUE(fx.logged("SelectItem A"));

  // Each tap takes two frames, so both fit into four frames, about 0.07 seconds at 60 frames a
  // second, and count as a double tap.
  tap(screenOf({2, 0, 4.8f}));
  tap(screenOf({2, 0, 4.8f}));
  fx.runSeconds(0.5);
  EXPECT_EQ(SelectItem::selectedItem(), selectB);
  EXPECT_FALSE(selectA->isSelected);
  EXPECT_TRUE(menu.open());
  EXPECT_EQ(menu.controller->selectedObject.get(), selectB);

  // The objects reach only half a unit up from y = 0, so a touch at height 3 passes them and meets
  // the wall alone.
  tap(screenOf({0, 3, 5}));  // the bare wall
  fx.runSeconds(0.5);
  EXPECT_EQ(SelectItem::selectedItem(), nullptr);
  EXPECT_FALSE(selectB->isSelected);
  EXPECT_FALSE(menu.open());
  EXPECT_EQ(menu.controller->selectedObject.get(), nullptr);
}

TEST_F(ItemGestures, ALongTapOnASelectedItemClosesItsMenuAndRemovesIt) {
  eng::SceneObject& a = placed("A", {0, 0, 4.8f});
  // Both objects can be deleted, so the test can show that a long tap removes only the one under
  // the finger.
  a.addComponent<DeleteItem>();
  eng::SceneObject& b = placed("B", {2, 0, 4.8f});
  b.addComponent<DeleteItem>();
  Menu menu(fx);
  fx.runFrames(1);
  menu.controller->isBuilderEnabled = true;
  a.getComponent<SelectItem>()->Select();
  menu.controller->TweenForward(a.getComponent<SelectItem>());
  fx.runSeconds(0.5);
  ASSERT_TRUE(menu.open());

  // References are taken beforehand because a plain C++ reference may not be used once its object
  // is gone, while these can be tested for that.
  const eng::ObjectRef removed = a.ref(), kept = b.ref();
  const glm::vec2 at = screenOf({0, 0, 4.8f});
  Input::touchBegin(0, at);
  // The finger rests on one spot for 1.2 seconds, which makes this a long tap and neither a tap
  // nor a drag.
  fx.runSeconds(1.2);
  Input::touchEnd(0, at);
  fx.runSeconds(0.5);
  EXPECT_FALSE(removed) << "removed";
  EXPECT_TRUE(kept) << "the other one stays";
  EXPECT_EQ(SelectItem::selectedItem(), nullptr);
  EXPECT_FALSE(menu.open());
}

TEST_F(ItemGestures, PinchingAFramedPictureKeepsItsFrameAndStretchesTheCorners) {
  eng::SceneObject& picture = placed("Picture", {0, 0, 4.8f});
  eng::SceneObject& frame = fx.object("Frame", &picture);
  std::map<std::string, eng::SceneObject*> corners;
  for (const char* name : {"TopLeft", "TopRight", "BottomLeft", "BottomRight"}) {
    corners[name] = &fx.object(name, &frame);
    // The three scales differ, so the checks at the end can tell which one was stretched.
    corners[name]->transform().setLocalScale({0.1f, 0.2f, 1});
  }
  // The frame and its corners are assigned while the picture is inactive, so the component has
  // them all when it starts.
  picture.setActive(false);
  auto& pinch = picture.addComponent<PinchItemFrame>();
  pinch.blockedAxis = E_BlockedAxis::Z;
  pinch.frame = frame;
  pinch.frameTopLeft = *corners["TopLeft"];
  pinch.frameTopRight = *corners["TopRight"];
  pinch.frameBottomLeft = *corners["BottomLeft"];
  pinch.frameBottomRight = *corners["BottomRight"];
  picture.transform().setLocalScale({2, 1, 0.2f});
  picture.setActive(true);
  fx.runFrames(1);
  picture.getComponent<SelectItem>()->Select();

  const glm::vec2 at = screenOf({0, 0, 4.8f});
  twoFingers(at - glm::vec2(60, 0), at + glm::vec2(60, 0));
  Input::touchMove(1, at + glm::vec2(90, 0));  // d = 30 px x 1/60 s
  fx.runFrames(1);
  lift({0, 1}, at);
  const glm::vec3 s = picture.transform().localScale();
  EXPECT_NEAR(glm::distance(s, glm::vec3(2.5f, 1.25f, 0.2f)), 0, 1e-4);
  EXPECT_EQ(frame.parentObject(), &picture) << "the frame is back on the picture";
  for (const auto& [name, corner] : corners) {
    SCOPED_TRACE(name);
    const bool alongWidth = name == "TopLeft" || name == "BottomRight";
    // Two opposite corners follow the width and the other two the height, at ten times the scale:
    // 10 x 2.5 = 25 and 10 x 1.25 = 12.5. Their x and y must stay, or the frame would grow thicker
    // with the picture.
    EXPECT_NEAR(corner->transform().localScale().z, 10 * (alongWidth ? s.x : s.y), 1e-4);
    EXPECT_NEAR(corner->transform().localScale().x, 0.1f, 1e-6);
    EXPECT_NEAR(corner->transform().localScale().y, 0.2f, 1e-6);
  }
}

TEST_F(ItemGestures, GalleryWallsAreNotDrawnWhenTheGalleryIsVisited) {
  for (bool visiting : {false, true}) {
    SCOPED_TRACE(visiting);
    eng::SceneObject& w = fx.object("Wall");
    w.setActive(false);
    auto& renderer = w.addComponent<eng::MeshRenderer>();
    // The scene name has to be set before the wall is switched on, since the renderer is already
    // checked right after that, without a frame in between.
    w.addComponent<SelectItemWallCollider>().galleryVisitScene =
        visiting ? fx.engine().activeSceneName() : "GalleryVisit";
    w.setActive(true);
    EXPECT_EQ(renderer.enabled(), !visiting);
  }
}

}  // namespace
}  // namespace arbook
