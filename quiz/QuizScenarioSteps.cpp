// Scenario step of the quiz:
//   quiz-answer right|wrong PATH   clicks, as a finger would, an answer slot of the quiz whose
//                                  LevelProgressor is at PATH: the slot named like the answer key
//                                  of the question on screen, or the first slot that is not
#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/ScenarioRunner.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "quiz/LevelProgressor.h"

namespace arbook {

namespace {

// The name a slot answers with: its tap target's (the slot's child at index 2).
std::string answerNameOf(const eng::SceneObject& slot) {
  const eng::Transform& t = slot.transform();
  return t.childCount() > 2 ? t.child(2).sceneObject().name() : "";
}

void answerStep(eng::ScenarioContext& ctx, const eng::ScenarioArgs& args) {
  if (args.size() != 2 || (args.word(0) != "right" && args.word(0) != "wrong"))
    return ctx.fail("quiz-answer takes right|wrong PATH");
  auto* progressor =
      dynamic_cast<LevelProgressor*>(ctx.component(args.word(1), "LevelProgressor"));
  if (!progressor) return;
  const std::string keyPath =
      LevelProgressor::answerKeyPath(progressor->resourceLevel(), progressor->randomNumber);
  auto key = eng::Resources::load<eng::TextAsset>(keyPath);
  if (!key) return ctx.fail("quiz-answer: no answer key at " + keyPath);
  const bool right = args.word(0) == "right";
  for (const eng::ObjectRef& slot : progressor->AnswerButtons) {
    if (!slot || (answerNameOf(*slot) == key->text) != right) continue;
    const eng::ScenarioStep* click = eng::findScenarioStep("click");
    if (!click) return ctx.fail("quiz-answer: no click step");
    return (*click)(ctx, eng::ScenarioArgs(slot->path()));
  }
  ctx.fail("quiz-answer: no " + args.word(0) + " answer slot for " + key->text);
}

}  // namespace

REGISTER_SCENARIO_STEP("quiz-answer", answerStep)

}  // namespace arbook
