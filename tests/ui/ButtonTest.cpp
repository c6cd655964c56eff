// Buttons through real touches: picking, click lists, the current-button slot, looks and the
// enabled state.
#include <gtest/gtest.h>

#include "platform/engine/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UIPanel.h"
#include "tests/ui/UIFixture.h"

namespace arbook::ui {

// A handler target for click bindings.
class ClickTarget : public eng::Component {
 public:
  int clicks = 0;
  std::string lastArgument;
  eng::ObjectRef lastSender;
  void OnTap() { ++clicks; }
  void OnOpen(std::string panel) { lastArgument = std::move(panel); }
  void OnTapAnswer(eng::ObjectRef sender) { lastSender = sender; }
};

// Registers the handlers under the names by which scene data such as "@Quiz:ClickTarget.OnTap"
// refers to them.
REGISTER_PROGRAM_COMPONENT(ClickTarget, handler("OnTap", &ClickTarget::OnTap),
                           handler("OnOpen", &ClickTarget::OnOpen),
                           handler("OnTapAnswer", &ClickTarget::OnTapAnswer))

namespace {

using testing::kCentre;

class ButtonTest : public ::testing::Test {
 protected:
  testing::UIFixture ui;
  // The colour the widget shows at the moment, which during a fade differs from the button's
  // target colour.
  eng::Color colorOf(UIButton& b) { return b.getComponent<UIWidget>()->color; }
};

TEST_F(ButtonTest, ATapRunsTheClickListWithTheButtonInTheCurrentSlot) {
  UIButton& button = ui.button("Play", kCentre);
  UIButton* seen = nullptr;
  int clicks = 0;
  // The slot has to be read inside the callback: it holds the button only while the click list
  // runs and is null again once the tap is over.
  button.onClick.add([&] {
    seen = UIButton::current();
    ++clicks;
  });
  // The box reaches 50 pixels to either side and 20 up and down, so an offset of (45, 15) hits and
  // (55, 0) misses.
  ui.tap(kCentre + glm::vec2(45, 15));  // inside the 100 x 40 box
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(seen, &button);
  EXPECT_EQ(UIButton::current(), nullptr);
  ui.tap(kCentre + glm::vec2(55, 0));  // outside
  EXPECT_EQ(clicks, 1);
  // Shrunk away by a tween, it takes no touch, not even at its very centre.
  button.transform().setLocalScale({0, 0, 1});
  ui.runFrames(1);
  ui.tap(kCentre);
  EXPECT_EQ(clicks, 1);
  button.transform().setLocalScale({1, 1, 1});
  ui.runFrames(1);
  ui.tap(kCentre);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, BindingsFromSceneDataCallHandlersWithArgumentsOrTheButtonItself) {
  UIButton& button = ui.button("A1", kCentre);
  ClickTarget& target = ui.object("Quiz").addComponent<ClickTarget>();
  eng::GlobalRefContext refs;
  // Three forms of binding: a plain handler, one with its arguments spelled out, and one whose
  // ObjectRef parameter is left open and receives the clicked button.
  eng::Registry::setField(
      button, "onClick",
      eng::Json::array({"@Quiz:ClickTarget.OnTap",
                        {{"target", "@Quiz:ClickTarget"}, {"method", "OnOpen"}, {"args", {"Diet"}}},
                        "@Quiz:ClickTarget.OnTapAnswer"}),
      refs);
  // A second object with the same path must not be taken for the sender.
  ui.object("A1", &ui.root());
  ui.tap(kCentre);
  EXPECT_EQ(target.clicks, 1);
  EXPECT_EQ(target.lastArgument, "Diet");
  EXPECT_EQ(target.lastSender, button.object());
  // An unknown method is reported when the field is set, not at the first click.
  EXPECT_THROW(eng::Registry::setField(button, "onClick",
                                       eng::Json::array({"@Quiz:ClickTarget.Nope"}), refs),
               eng::FieldError);
}

TEST_F(ButtonTest, TheTopmostWidgetTakesTheTouchAndAClippingPanelHidesWhatLiesOutside) {
  UIButton& below = ui.button("Below", kCentre);
  UIWidget& cover = ui.widget("Cover", kCentre, {400, 400});
  cover.depth = 10;
  int belowClicks = 0;
  below.onClick.add([&] { ++belowClicks; });
  ui.tap(kCentre);
  EXPECT_EQ(belowClicks, 0);  // the cover blocks it (a full-screen fader does this)
  // Only the collider is switched off and the widget stays, which shows that touches are picked by
  // collider.
  cover.getComponent<eng::BoxCollider>()->setEnabled(false);
  ui.tap(kCentre);
  EXPECT_EQ(belowClicks, 1);

  eng::SceneObject& list = ui.object("List", &ui.root());
  list.setLayer(testing::UIFixture::kUILayer);
  UIPanel& panel = list.addComponent<UIPanel>();
  panel.clipping = Clipping::SoftClip;
  // Centre and size: the window spans -50 to 50 vertically, so a button 200 pixels up lies
  // outside. The clip offset set further down moves the window to 150 to 250, and the same tap
  // lands.
  panel.baseClipRegion = {0, 0, 200, 100};
  UIButton& inside = ui.button("Inside", kCentre + glm::vec2(0, 200), &list);
  int insideClicks = 0;
  inside.onClick.add([&] { ++insideClicks; });
  ui.tap(kCentre + glm::vec2(0, 200));
  EXPECT_EQ(insideClicks, 0);  // clipped away
  panel.clipOffset = {0, 200};
  ui.tap(kCentre + glm::vec2(0, 200));
  EXPECT_EQ(insideClicks, 1);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresTouchesAndShowsItsDisabledColour) {
  UIButton& button = ui.button("Exit", kCentre);
  button.defaultColor = {1, 1, 1, 1};
  button.disabledColor = {0.2f, 0.2f, 0.2f, 1};
  int clicks = 0;
  button.onClick.add([&] { ++clicks; });
  button.setIsEnabled(false);
  ui.runSeconds(0.2);  // the look fades over `duration`
  EXPECT_EQ(colorOf(button), button.disabledColor);
  ui.tap(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.isEnabled());

  button.setIsEnabled(true);
  // Six frames are 0.1 s at 1/60 s each, part of the way through the fade, so the red channel must
  // lie strictly between 0.2 and 1.
  ui.runFrames(6);
  glm::vec4 halfway = colorOf(button);
  EXPECT_GT(halfway.r, 0.2f);
  EXPECT_LT(halfway.r, 1.0f);
  ui.runSeconds(0.2);
  EXPECT_EQ(colorOf(button), button.defaultColor);
  ui.tap(kCentre);
  EXPECT_EQ(clicks, 1);

  // This is the component's own switch, not setIsEnabled as above; taps have to stop for either.
  button.setEnabled(false);  // a disabled component is a disabled button too
  ui.tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DefaultColourChangesApplyAtOnceOnRequest) {
  UIButton& button = ui.button("Round", kCentre);
  ui.runFrames(1);
  button.defaultColor = {0, 0, 1, 1};
  // With true the colour is there without a frame being run, whereas the setter below only starts
  // a fade: the old colour still shows right after it.
  button.updateColor(true);
  EXPECT_EQ(colorOf(button), glm::vec4(0, 0, 1, 1));
  button.setDefaultColor({1, 0, 0, 1});
  EXPECT_EQ(colorOf(button), glm::vec4(0, 0, 1, 1));  // fades
  ui.runSeconds(0.25);
  EXPECT_EQ(colorOf(button), glm::vec4(1, 0, 0, 1));
}

TEST_F(ButtonTest, ADefaultColourLeftWhiteTakesTheWidgetsColour) {
  UIButton& button = ui.button("Tinted", kCentre);
  (void)button;
  eng::SceneObject& o = ui.object("Green", &ui.root());
  o.setLayer(testing::UIFixture::kUILayer);
  // The colour is set before the button is added, because the button picks up its default colour
  // as it joins the object; no frame runs before the check.
  o.addComponent<UISprite>().color = {0, 1, 0, 1};
  UIButton& green = o.addComponent<UIButton>();
  EXPECT_EQ(green.defaultColor, glm::vec4(0, 1, 0, 1));
}

TEST_F(ButtonTest, PressDragOutAndBackShowTheLooksAndADragIsNoClick) {
  UIButton& button = ui.button("Attack", kCentre);
  // Without a fade the colour can be compared right after the press.
  button.duration = 0;
  button.pressedSprite = "attack_down";
  button.getComponent<UISprite>()->spriteName = "attack";
  // The sprite the button returns to when it leaves the pressed state; the checks after dragging
  // out depend on it.
  button.normalSprite = "attack";
  int clicks = 0;
  button.onClick.add([&] { ++clicks; });
  ui.press(kCentre);
  EXPECT_EQ(button.state(), ButtonState::Pressed);
  EXPECT_EQ(colorOf(button), button.pressed);
  EXPECT_EQ(button.getComponent<UISprite>()->spriteName, "attack_down");
  ui.moveTo(kCentre + glm::vec2(200, 0));  // beyond the drag threshold and off the button
  EXPECT_EQ(button.state(), ButtonState::Normal);
  EXPECT_EQ(button.getComponent<UISprite>()->spriteName, "attack");
  // Coming back restores the pressed look but not the click: the touch has already turned into a
  // drag, so the release runs no click list.
  ui.moveTo(kCentre);
  EXPECT_EQ(button.state(), ButtonState::Pressed);
  ui.release(kCentre);
  EXPECT_EQ(button.state(), ButtonState::Normal);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TheMouseClicksAndHovers) {
  UIButton& button = ui.button("Mouse", kCentre);
  button.duration = 0;
  int clicks = 0;
  button.onClick.add([&] { ++clicks; });
  // The mouse is fed straight into Input, so each change needs a frame before the button's state
  // can show it. After the click the pointer still rests on the button, which therefore goes back
  // to Hover and not to Normal.
  eng::Input::mouseMove(kCentre);
  ui.runFrames(1);
  EXPECT_EQ(button.state(), ButtonState::Hover);
  eng::Input::mouseDown(0);
  ui.runFrames(1);
  EXPECT_EQ(button.state(), ButtonState::Pressed);
  eng::Input::mouseUp(0);
  ui.runFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.state(), ButtonState::Hover);
  eng::Input::mouseMove({10, 10});
  ui.runFrames(1);
  EXPECT_EQ(button.state(), ButtonState::Normal);
}

TEST_F(ButtonTest, ClickMessagesReachOtherComponentsOnTheButtonsObject) {
  UIButton& button = ui.button("Fly", kCentre);
  ClickTarget& relay = button.sceneObject().addComponent<ClickTarget>();
  ui.tap(kCentre);
  // The UI camera sends "OnClick" to the object; ClickTarget has no such handler, so only the
  // button reacts, and a direct message does the same as a finger.
  EXPECT_EQ(relay.clicks, 0);
  int clicks = 0;
  button.onClick.add([&] { ++clicks; });
  // Sent to the object without a touch, so the button's click list runs with no picking involved.
  button.sceneObject().sendMessage("OnClick");
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ATouchOverAWidgetIsOverTheUI) {
  ui.button("Gear", kCentre);
  ui.runFrames(1);
  EXPECT_TRUE(eng::Input::isPointerOverUI(kCentre));
  EXPECT_FALSE(eng::Input::isPointerOverUI({10, 10}));
  // Finger 3 is asked about while it is still down, and the id handed to isTouchOverUI is the one
  // it was pressed with.
  ui.press(kCentre, 3);
  EXPECT_TRUE(eng::Input::isTouchOverUI(3));
  ui.release(kCentre, 3);
}

}  // namespace
}  // namespace arbook::ui
