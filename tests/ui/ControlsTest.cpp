// Toggles, sliders, the joystick, drag and drop, scroll views with momentum, centring and the
// wrap-around carousel, all driven by fingers.
#include <gtest/gtest.h>

#include "platform/engine/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UICenterOnClick.h"
#include "platform/ui/UIDragDropItem.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIJoystick.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIWrapContent.h"
#include "tests/ui/UIFixture.h"

namespace arbook::ui {

// Records the values change lists hand to one-argument handlers.
class ValueTarget : public eng::Component {
 public:
  std::vector<bool> switches;
  std::vector<float> sizes;
  void OnChangeMode(bool value) { switches.push_back(value); }
  void OnSizeSlider(float value) { sizes.push_back(value); }
};

// The handler's parameter type decides what a binding without arguments receives: the toggle's
// bool here, the slider's float there.
REGISTER_PROGRAM_COMPONENT(ValueTarget, handler("OnChangeMode", &ValueTarget::OnChangeMode),
                           handler("OnSizeSlider", &ValueTarget::OnSizeSlider))

// Remembers where it was released.
class DropProbe : public UIDragDropItem {
 public:
  std::vector<eng::ObjectRef> releases;
  // Records the surface first and then hands on to the base class, so the entry is still placed or
  // sent back as usual. An empty reference is recorded too: it means that nothing lay under the
  // finger.
  void OnDragDropRelease(eng::ObjectRef surface) override {
    releases.push_back(surface);
    UIDragDropItem::OnDragDropRelease(surface);
  }
};

REGISTER_PROGRAM_COMPONENT_DERIVED(DropProbe, UIDragDropItem)

namespace {

using testing::kCentre;

class ControlsTest : public ::testing::Test {
 protected:
  testing::UIFixture ui;

  // Creates an object without a widget on the UI layer, below the root unless a parent is given.
  eng::SceneObject& uiObject(const std::string& name, eng::SceneObject* parent = nullptr) {
    eng::SceneObject& o = ui.object(name, parent ? parent : &ui.root());
    o.setLayer(testing::UIFixture::kUILayer);
    return o;
  }
  // Presses, moves in equal steps and lifts at the end point. From x 200 to 900 in 4 steps the
  // finger passes 375, 550, 725 and 900. The division is done in float, since i / steps in
  // integers would stay 0 until the last step.
  void drag(glm::vec2 from, glm::vec2 to, int steps, int finger = 0) {
    ui.press(from, finger);
    for (int i = 1; i <= steps; ++i)
      ui.moveTo(from + (to - from) * (static_cast<float>(i) / steps), finger);
    ui.release(to, finger);
  }
  // A clipping panel 400 x 100 at the screen centre with a horizontal scroll view and a grid of
  // `count` 100-pixel entries that forward drags to it.
  // Lays the entries out in a row, 100 pixels apart.
  static void rowOf100(eng::SceneObject& content) {
    UIGrid& grid = content.addComponent<UIGrid>();
    grid.cellWidth = 100;
    // Lays the row out now, so that positions can be used before a frame has run.
    grid.reposition();
  }
  // Returns the view and hands the entries' parent back through `content`. The entries start on
  // top of one another at the screen centre; a test spreads them with rowOf100 or leaves that to
  // UIWrapContent.
  UIScrollView& carouselList(int count, eng::SceneObject** content) {
    eng::SceneObject& list = uiObject("List");
    UIPanel& panel = list.addComponent<UIPanel>();
    panel.clipping = Clipping::SoftClip;
    panel.baseClipRegion = {0, 0, 400, 100};
    UIScrollView& view = list.addComponent<UIScrollView>();
    *content = &uiObject("Grid", &list);
    for (int i = 0; i < count; ++i) {
      UIWidget& entry = ui.widget(std::to_string(i), kCentre, {90, 90}, *content);
      // The entries cover the list and take the touch themselves, so each needs this component to
      // pass drags on to the view.
      entry.sceneObject().addComponent<UIDragScrollView>();
    }
    return view;
  }
};

TEST_F(ControlsTest, ATogglesClickFlipsItsValueAndPassesItToTheChangeList) {
  UIToggle& toggle = ui.widget("Switch", kCentre).sceneObject().addComponent<UIToggle>();
  ValueTarget& target = ui.object("Mode").addComponent<ValueTarget>();
  eng::GlobalRefContext refs;
  eng::Registry::setField(toggle, "onChange", eng::Json::array({"@Mode:ValueTarget.OnChangeMode"}),
                          refs);
  UIToggle* seen = nullptr;
  toggle.onChange.add([&] { seen = UIToggle::current(); });
  ui.tap(kCentre);
  ui.tap(kCentre);
  // The toggle starts off, so two taps report true and then false.
  EXPECT_EQ(target.switches, (std::vector<bool>{true, false}));
  EXPECT_EQ(seen, &toggle);
  // Changes the value without running the change list, which is why the count stays at 2.
  toggle.setValueSilently(true);
  EXPECT_EQ(target.switches.size(), 2u);
  EXPECT_TRUE(toggle.value());
}

TEST_F(ControlsTest, TogglesOfAGroupAreExclusiveAndTheActiveOneStaysOn) {
  UIToggle& a = ui.widget("A", {300, 360}).sceneObject().addComponent<UIToggle>();
  UIToggle& b = ui.widget("B", {900, 360}).sceneObject().addComponent<UIToggle>();
  a.group = b.group = 3;
  UIWidget& mark = ui.widget("Mark", {0, 0});
  a.activeSprite = mark;
  // The mark's alpha is compared right after a tap, with no time for a fade.
  a.instantTween = true;
  ui.tap({300, 360});
  EXPECT_TRUE(a.value());
  EXPECT_FLOAT_EQ(mark.color.a, 1.0f);
  ui.tap({300, 360});  // the active one of a group cannot be clicked off
  EXPECT_TRUE(a.value());
  ui.tap({900, 360});
  EXPECT_FALSE(a.value());
  EXPECT_TRUE(b.value());
  EXPECT_FLOAT_EQ(mark.color.a, 0.0f);
  EXPECT_EQ(UIToggle::activeOfGroup(3), &b);
}

TEST_F(ControlsTest, ASliderTakesItsValueFromTheFingerAndShowsItOnItsForeground) {
  UIWidget& track = ui.widget("Slider", kCentre, {200, 20});
  track.pivot = Pivot::Left;  // the track runs from screen x 640 to 840
  // The collider has to follow the changed pivot, otherwise a finger on the track's right half
  // would miss it.
  track.resizeCollider();
  UISprite& fill = ui.widget<UISprite>("Fill", kCentre, {200, 20}, &track.sceneObject());
  fill.type = SpriteType::Filled;
  UISlider& slider = track.sceneObject().addComponent<UISlider>();
  slider.foregroundWidget = fill;
  ValueTarget& target = ui.object("Size").addComponent<ValueTarget>();
  eng::GlobalRefContext refs;
  eng::Registry::setField(slider, "onChange", eng::Json::array({"@Size:ValueTarget.OnSizeSlider"}),
                          refs);
  // 50 pixels along a track of 200 gives (690 - 640) / 200 = 0.25.
  ui.tap({690, 360});
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4);
  EXPECT_NEAR(fill.fillAmount, 0.25f, 1e-4);
  ASSERT_EQ(target.sizes.size(), 1u);
  EXPECT_NEAR(target.sizes[0], 0.25f, 1e-4);

  slider.numberOfSteps = 3;  // 0, 0.5, 1
  // Three steps lie 0.5 apart, so 0.7 snaps to 0.5, the nearest. The 3.0 further down is held to
  // the range and gives 1.
  slider.setValue(0.7f);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  slider.setValue(3.0f);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);

  // A plain foreground widget shows the value as a share of its width; its colour is its own.
  UISlider& health = uiObject("Health").addComponent<UISlider>();
  UIWidget& bar = ui.widget("Bar", kCentre, {300, 10});
  health.foregroundWidget = bar;
  // The bar's width at the time counts as full: half of 300 is 150.
  health.setValue(0.5f);
  EXPECT_EQ(bar.width, 150);
  // Written through the slider's reference, the colour arrives in the bar itself, and the slider
  // leaves it alone.
  health.foregroundWidget->color = {0, 1, 1, 0.5f};
  EXPECT_EQ(bar.color, glm::vec4(0, 1, 1, 0.5f));
}

TEST_F(ControlsTest, TheJoystickReportsEachAxisInMinusOneToOne) {
  UIWidget& pad = ui.widget("Joystick", {200, 200}, {200, 200});
  eng::SceneObject& thumb = uiObject("Thumb", &pad.sceneObject());
  UIJoystick& stick = pad.sceneObject().addComponent<UIJoystick>();
  stick.thumb = thumb;
  // The pad is 200 wide, so its radius is 100 and 50 pixels to the right read as 0.5.
  ui.press({250, 200});  // half the radius to the right
  EXPECT_NEAR(stick.x(), 0.5f, 1e-4);
  EXPECT_NEAR(stick.y(), 0.0f, 1e-4);
  ui.moveTo({200, 100});  // the rim, straight down
  EXPECT_NEAR(stick.y(), -1.0f, 1e-4);
  ui.moveTo({200, 0});  // beyond the rim: held at it
  EXPECT_NEAR(stick.y(), -1.0f, 1e-4);
  EXPECT_NEAR(thumb.transform().localPosition().y, -100, 1e-3);
  // The offset is (200, 200), about 283 long. Held to the radius of 100 it becomes about 70.7 on
  // each axis, which reads as the square root of 0.5.
  ui.moveTo({400, 400});  // diagonally beyond: the vector's length stays 1
  EXPECT_NEAR(stick.x(), std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(stick.y(), std::sqrt(0.5f), 1e-4);
  ui.release({400, 400});
  EXPECT_EQ(stick.position(), glm::vec2(0));
  EXPECT_EQ(thumb.transform().localPosition(), glm::vec3(0));
  stick.deadZone = 0.2f;
  // 10 pixels of 100 are 0.1, inside the dead zone of 0.2, so the stick reports no movement at
  // all.
  ui.press({210, 200});
  EXPECT_EQ(stick.position(), glm::vec2(0));
  ui.release({210, 200});
}

TEST_F(ControlsTest, ADraggedEntryIsReleasedOverTheSurfaceUnderTheFingerOrGoesBack) {
  eng::SceneObject& list = uiObject("Pictures");
  UIWidget& entry = ui.widget("Picture", {200, 360}, {80, 80}, &list);
  DropProbe& item = entry.sceneObject().addComponent<DropProbe>();
  UIWidget& wall = ui.widget("Wall", {900, 360}, {300, 300});
  wall.sceneObject().addComponent<UIDragDropSurface>();

  drag({200, 360}, {900, 360}, 4);
  ASSERT_EQ(item.releases.size(), 1u);
  EXPECT_EQ(item.releases[0], wall.object());  // seen through the entry, whose collider was off
  EXPECT_EQ(entry.transform().localPosition(), ui.worldAt({200, 360}));  // not a container: back
  // The entry's collider is off during the drag so that picking can see past it; it must be on
  // again afterwards or the entry could not be picked up a second time.
  EXPECT_TRUE(entry.getComponent<eng::BoxCollider>()->enabled());
  EXPECT_NEAR(UICamera::lastHit().point.x, ui.worldAt({900, 360}).x, 1e-3);

  // The release is reported here as well, with an empty reference.
  drag({200, 360}, {200, 700}, 4);  // over nothing
  ASSERT_EQ(item.releases.size(), 2u);
  EXPECT_FALSE(item.releases[1]);

  // The same drop now changes the parent: with a container on the wall, the entry stays where it
  // was let go and becomes the wall's child.
  wall.sceneObject().addComponent<UIDragDropContainer>();
  drag({200, 360}, {900, 360}, 4);
  EXPECT_EQ(entry.sceneObject().parentObject(), &wall.sceneObject());
  EXPECT_NEAR(entry.transform().position().x, ui.worldAt({900, 360}).x, 1e-3);
}

TEST_F(ControlsTest, AnEntryDroppedOutsideTheUIFindsTheWorldSurfaceUnderTheFinger) {
  // The main camera takes world events; its colliders lie behind the UI.
  eng::SceneObject& main = ui.object("Main Camera");
  main.setTag("MainCamera");
  main.transform().setPosition({0, 0, -10});
  auto& camera = main.addComponent<eng::Camera>();
  // Every layer but the UI's: this camera sees the floor and leaves the widgets to the UI camera.
  camera.cullingMask = ~(1 << testing::UIFixture::kUILayer);
  camera.depth = -1;
  main.addComponent<UICamera>().eventType = UIEventType::World;
  eng::SceneObject& floor = ui.object("Floor");
  // The box is 1 deep around z = 0, and the camera looks at it from z = -10. The hit point
  // therefore lies at z = -0.5, with a normal of -1 in z that points back at the camera.
  floor.addComponent<eng::BoxCollider>().size = {4, 4, 1};  // front face at z = -0.5
  floor.addComponent<UIDragDropSurface>().rotatePlacedObject = true;

  UIWidget& entry = ui.widget("Picture", {100, 100}, {80, 80});
  DropProbe& item = entry.sceneObject().addComponent<DropProbe>();
  // Ends at the screen centre, where no other widget lies, so the search goes on to the world
  // camera and finds the floor.
  drag({100, 100}, kCentre, 3);
  ASSERT_EQ(item.releases.size(), 1u);
  EXPECT_EQ(item.releases[0], floor.ref());
  EXPECT_NEAR(UICamera::lastHit().point.z, -0.5f, 1e-3);
  EXPECT_NEAR(UICamera::lastHit().normal.z, -1.0f, 1e-3);
  EXPECT_FALSE(eng::Input::isPointerOverUI(kCentre));  // a world hit is not the UI
}

TEST_F(ControlsTest, ACloneIsDraggedWhenAskedAndTheEntryStays) {
  UIWidget& entry = ui.widget("Sticker", {200, 360}, {80, 80});
  auto& item = entry.sceneObject().addComponent<UIDragDropItem>();
  // The finger now moves a copy. The entry itself has to keep its place throughout the drag.
  item.cloneOnDrag = true;
  ui.press({200, 360});
  ui.moveTo({400, 360});
  ASSERT_NE(item.dragClone(), nullptr);
  EXPECT_NEAR(item.dragClone()->transform().position().x, ui.worldAt({400, 360}).x, 1e-3);
  EXPECT_EQ(entry.transform().position(), ui.worldAt({200, 360}));
  ui.release({400, 360});
  // The clone is looked up one frame after the release, to leave time for its removal.
  ui.runFrames(1);
  EXPECT_EQ(ui.engine().findPath("UI Root/Sticker(Clone)").get(), nullptr);  // dropped nowhere
}

TEST_F(ControlsTest, DraggingScrollsTheListAndMomentumCoastsByExactlyItsAmount) {
  eng::SceneObject* content = nullptr;
  UIScrollView& view = carouselList(8, &content);
  // Without this the list would be pulled back at its ends, and that movement would mix with the
  // coasting measured here.
  view.restrictWithinPanel = false;
  rowOf100(*content);
  UIPanel& panel = *view.panel();
  ui.press({640, 360});
  ui.moveTo({540, 360});  // beyond the drag threshold
  // 640 to 500 makes 140 pixels: the stretch used up by the drag threshold counts too. The list
  // moves by -140 and the clip offset by +140, so the two cancel out.
  ui.moveTo({500, 360});
  EXPECT_NEAR(view.transform().localPosition().x, -140, 1e-3);
  EXPECT_NEAR(panel.clipOffset.x, 140, 1e-3);  // the window stays where it is
  ui.release({500, 360});
  ui.runSeconds(3);
  EXPECT_LT(view.transform().localPosition().x, -140);  // it coasted on
  EXPECT_EQ(view.currentMomentum, glm::vec3(0));

  // A spin button sets the momentum: the list moves by exactly that much, smoothly.
  float before = view.transform().localPosition().x;
  view.currentMomentum = {-150, 0, 0};
  // One frame has to cover part of the way only: a jump by the whole 150 would reach the same end
  // but would not be smooth.
  ui.runFrames(1);
  float firstStep = view.transform().localPosition().x - before;
  EXPECT_LT(firstStep, 0);
  EXPECT_GT(firstStep, -150);
  ui.runSeconds(5);
  EXPECT_NEAR(view.transform().localPosition().x - before, -150, 0.01);
}

TEST_F(ControlsTest, ListsDraggedPastTheirEndSpringBackInside) {
  eng::SceneObject* content = nullptr;
  UIScrollView& view = carouselList(8, &content);
  rowOf100(*content);
  // Start with the first entry at the window's left edge.
  view.resetPosition();
  float start = view.transform().localPosition().x;
  int finished = 0;
  view.onDragFinished.add([&] { ++finished; });
  // Pulls 260 pixels to the right and leaves a gap before the first entry. The finished event has
  // run once by the release, while the list is still outside; the way back needs the time that
  // follows.
  drag({640, 360}, {900, 360}, 5);  // pulls the start away from the left edge
  EXPECT_EQ(finished, 1);
  EXPECT_GT(view.transform().localPosition().x, start);
  ui.runSeconds(2);
  EXPECT_NEAR(view.transform().localPosition().x, start, 0.02);
}

TEST_F(ControlsTest, ASpinDuringTheSpringBackTakesOverAndASpinPastTheEdgeSpringsBack) {
  eng::SceneObject* content = nullptr;
  UIScrollView& view = carouselList(8, &content);
  rowOf100(*content);
  view.resetPosition();
  const float start = view.transform().localPosition().x;
  drag({640, 360}, {900, 360}, 5);  // past the left edge: it springs back
  // Two frames leave the spring-back under way. The check below wants more than 1 pixel still to
  // go, otherwise taking over could not be told from having arrived.
  ui.runFrames(2);
  const float during = view.transform().localPosition().x;
  ASSERT_GT(during, start + 1);
  view.currentMomentum = {-150, 0, 0};  // towards the window
  ui.runSeconds(5);
  // Measured from where the spin began, not from the resting place: the spring-back has to be
  // dropped entirely, or its remaining distance would be added.
  EXPECT_NEAR(view.transform().localPosition().x, during - 150, 0.05);

  view.resetPosition();
  // From the resting place this opens a gap of up to 150 pixels at the left edge, so the list has
  // to end where it started.
  view.currentMomentum = {150, 0, 0};  // out of the window at once
  ui.runSeconds(3);
  EXPECT_NEAR(view.transform().localPosition().x, start, 0.05);
}

TEST_F(ControlsTest, CentreOnChildCentresTheNearestEntryAndReportsIt) {
  eng::SceneObject* content = nullptr;
  UIScrollView& view = carouselList(5, &content);
  // Centring the first entry leaves the left half of the window empty, which the restriction would
  // undo.
  view.restrictWithinPanel = false;
  rowOf100(*content);
  std::vector<std::string> centred;
  UICenterOnChild& centre = content->addComponent<UICenterOnChild>();
  centre.onCenter.add([&](eng::ObjectRef o) { centred.push_back(o->name()); });
  int arrived = 0;
  centre.onFinished.add([&] { ++arrived; });
  // No finger is needed for the first centring: entry 0 already lies at the centre and is reported
  // once, together with one arrival.
  ui.runSeconds(2);
  ASSERT_EQ(centred, (std::vector<std::string>{"0"}));
  EXPECT_EQ(arrived, 1);
  // The entries then lie at -180, -80, 20, 120 and 220, so entry 2 is only 20 pixels off.
  drag({640, 360}, {460, 360}, 6);  // 180 pixels left: entry 2 is nearest the centre
  ui.runSeconds(2);
  EXPECT_EQ(centred.back(), "2");
  EXPECT_EQ(centre.centeredObject()->name(), "2");
  EXPECT_NEAR(centre.centeredObject()->transform().position().x, 0, 0.05);
  // Chosen by code instead of by a drag, the target goes through the same report.
  centre.centerOn(content->findChild("4")->transform());
  ui.runSeconds(2);
  EXPECT_EQ(centred.back(), "4");
  EXPECT_NEAR(content->findChild("4")->transform().position().x, 0, 0.05);
}

TEST_F(ControlsTest, ClickingAnEntryCentresTheListOnItBeforeTheEntrysButtonActs) {
  eng::SceneObject* content = nullptr;
  UIScrollView& view = carouselList(5, &content);
  view.restrictWithinPanel = false;
  rowOf100(*content);
  UICenterOnChild& centre = content->addComponent<UICenterOnChild>();
  eng::SceneObject& entry = *content->findChild("3");
  entry.addComponent<UICenterOnClick>();
  UIButton& button = entry.addComponent<UIButton>();
  std::string centredWhenClicked;
  // Reads the centred entry in the middle of the click, so the test notices if the button acts
  // before the centring does.
  button.onClick.add([&] { centredWhenClicked = centre.centeredObject()->name(); });
  ui.runSeconds(2);
  ASSERT_EQ(centre.centeredObject()->name(), "0");
  // Sent directly, because entry 3 lies 300 pixels from the centre while the window reaches only
  // 200. The choice of entry changes within this call; the scrolling takes the seconds after it.
  entry.sendMessage("OnClick");
  EXPECT_EQ(centredWhenClicked, "3");
  ui.runSeconds(2);
  EXPECT_NEAR(entry.transform().position().x, 0, 0.05);
}

TEST_F(ControlsTest, TheCarouselWrapsEntriesAroundAndInitialisesThemWithTheirIndices) {
  eng::SceneObject* content = nullptr;
  UIScrollView& view = carouselList(5, &content);
  view.restrictWithinPanel = false;
  // No grid is used here: the wrapping component sets the 100-pixel row out itself.
  UIWrapContent& wrap = content->addComponent<UIWrapContent>();
  wrap.cullContent = false;
  std::vector<std::tuple<std::string, int, int>> inits;
  // The first index is the entry's place among its siblings and stays the same; the second is its
  // place in the endless row, its local x divided by 100, and may be negative.
  wrap.onInitializeItem.add([&](eng::ObjectRef item, int wrapIndex, int realIndex) {
    inits.emplace_back(item->name(), wrapIndex, realIndex);
  });
  ui.runFrames(1);
  // Five 100-pixel entries from 0 to 400; the window's centre is 0, so the last two sit more than
  // half the row (250) away and move to the left end at once.
  ASSERT_EQ(inits.size(), 7u);
  // Seven calls: five for the first layout and two for the entries that wrap. Entry 3 goes from
  // 300 to 300 - 500 = -200, index -2, and entry 4 from 400 to -100, index -1.
  EXPECT_EQ(inits[0], std::make_tuple(std::string("0"), 0, 0));
  EXPECT_EQ(inits[4], std::make_tuple(std::string("4"), 4, 4));
  EXPECT_EQ(inits[5], std::make_tuple(std::string("3"), 3, -2));
  EXPECT_EQ(inits[6], std::make_tuple(std::string("4"), 4, -1));
  inits.clear();
  // Entry 3 is now at -200 - 140 = -340, past -250, and moves on by 500. Entry 4 is at -240 and
  // stays, so there is one call only. The local x of entry 3 becomes 300, index 3.
  view.moveRelative({-140, 0, 0});  // scrolling left brings entry 3 round to the right end
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(inits[0], std::make_tuple(std::string("3"), 3, 3));
  EXPECT_NEAR(content->findChild("3")->transform().localPosition().x, 300, 1e-3);
}

}  // namespace
}  // namespace arbook::ui
