// Scenario steps of the UI kit:
//   click PATH                         press and lift a finger on the widget at PATH, as a finger
//                                      would (two frames); fails when something else is in the way
//   touch begin|move|end|cancel X Y [FINGER]
//                                      a raw touch at pixel (X, Y) from the bottom-left corner,
//                                      finger 0 unless given; each step runs one frame
//   key back|escape|return|space       presses and lets go of a key (down in the next frame)
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/ScenarioRunner.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIWidget.h"

namespace arbook::ui {

namespace {

// A finger id that scripted touches do not use.
constexpr int kClickFinger = 10;

bool isAtOrBelow(eng::SceneObject* hit, eng::SceneObject& target) {
  for (eng::SceneObject* at = hit; at; at = at->parentObject())
    if (at == &target) return true;
  return false;
}

void clickStep(eng::ScenarioContext& ctx, const eng::ScenarioArgs& args) {
  // A path with spaces comes in quotes, as in every other step.
  eng::ObjectRef target = ctx.object(args.text(0));
  if (!target) return;
  if (!target->activeInHierarchy())
    return ctx.fail("click: \"" + args.word(0) + "\" is not active");
  UIWidget* widget = target->getComponent<UIWidget>();
  if (!widget) widget = target->getComponentInChildren<UIWidget>();
  if (!widget) return ctx.fail("click: \"" + args.word(0) + "\" has no widget");
  std::optional<glm::vec2> screen = UICamera::screenPointOf(*widget);
  if (!screen) return ctx.fail("click: no UI camera draws the layer of \"" + args.word(0) + "\"");
  std::optional<UIHit> hit = UICamera::pick(*screen);
  if (!hit || !isAtOrBelow(hit->object.get(), *target)) {
    std::string other = hit && hit->object ? "\"" + hit->object->path() + "\"" : "nothing";
    return ctx.fail("click: a finger on \"" + args.word(0) + "\" touches " + other);
  }
  eng::Input::touchBegin(kClickFinger, *screen);
  ctx.engine().runFrames(1);
  eng::Input::touchEnd(kClickFinger, *screen);
  ctx.engine().runFrames(1);
}

void touchStep(eng::ScenarioContext& ctx, const eng::ScenarioArgs& args) {
  const std::string phase = args.word(0);
  if (args.size() < 3) return ctx.fail("touch takes begin|move|end|cancel X Y [FINGER]");
  glm::vec2 p(static_cast<float>(args.number(1)), static_cast<float>(args.number(2)));
  int finger = args.size() > 3 ? static_cast<int>(args.number(3)) : 0;
  if (phase == "begin")
    eng::Input::touchBegin(finger, p);
  else if (phase == "move")
    eng::Input::touchMove(finger, p);
  else if (phase == "end")
    eng::Input::touchEnd(finger, p);
  else if (phase == "cancel")
    eng::Input::touchCancel(finger);
  else
    return ctx.fail("touch takes begin, move, end or cancel, not \"" + phase + "\"");
  ctx.engine().runFrames(1);
}

void keyStep(eng::ScenarioContext& ctx, const eng::ScenarioArgs& args) {
  const std::string name = args.word(0);
  eng::KeyCode key;
  if (name == "back" || name == "escape")
    key = eng::KeyCode::Escape;
  else if (name == "return")
    key = eng::KeyCode::Return;
  else if (name == "space")
    key = eng::KeyCode::Space;
  else
    return ctx.fail("key takes back, escape, return or space, not \"" + name + "\"");
  eng::Input::pressKey(key);
  ctx.engine().runFrames(1);
}

}  // namespace

void registerUiScenarioSteps() {
  ::eng::registerScenarioStep("click", clickStep);
  ::eng::registerScenarioStep("touch", touchStep);
  ::eng::registerScenarioStep("key", keyStep);
}

}  // namespace arbook::ui
