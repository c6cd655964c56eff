// Scenario steps of the quiz:
//   quiz-answer right|wrong PATH   clicks, as a finger would, an answer slot of the quiz whose
//                                  LevelProgressor is at PATH: the slot named like the answer key
//                                  of the question on screen, or the first slot that is not
//   quiz-expect-question PATH FOLDER...
//                                  the question picture on screen is the question's picture in
//                                  the first of the folders ("French/CA", "French/Default") that
//                                  has one
//   expect-picture PATH RESOURCE   the picture widget at PATH shows the picture RESOURCE ("none":
//                                  no picture)
#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/ScenarioRunner.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UITexture.h"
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
  auto* progressor = dynamic_cast<LevelProgressor*>(ctx.component(args.word(1), "LevelProgressor"));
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

std::string describe(const std::shared_ptr<const eng::Texture>& picture) {
  return picture ? "the picture \"" + picture->name + "\"" : "no picture";
}

void expectPictureStep(eng::ScenarioContext& ctx, const eng::ScenarioArgs& args) {
  if (args.size() != 2) return ctx.fail("expect-picture takes PATH RESOURCE");
  auto* widget = dynamic_cast<ui::UITexture*>(ctx.component(args.word(0), "UITexture"));
  if (!widget) return;
  const std::string wanted = args.text(1);
  auto expected = wanted == "none" ? nullptr : eng::Resources::load<eng::Texture>(wanted);
  if (wanted != "none" && !expected) return ctx.fail("expect-picture: no picture " + wanted);
  if (widget->mainTexture() != expected)
    return ctx.fail(args.word(0) + " shows " + describe(widget->mainTexture()) + ", not " + wanted);
  ctx.pass();
}

void expectQuestionStep(eng::ScenarioContext& ctx, const eng::ScenarioArgs& args) {
  if (args.size() < 2) return ctx.fail("quiz-expect-question takes PATH FOLDER...");
  auto* progressor = dynamic_cast<LevelProgressor*>(ctx.component(args.word(0), "LevelProgressor"));
  if (!progressor) return;
  ui::UITexture* shown = progressor->currentText.get();
  if (!shown) return ctx.fail("quiz-expect-question: the progressor has no question picture");
  const std::string question = "/Quiz/Level_0" + std::to_string(progressor->resourceLevel()) +
                               "/Q" + std::to_string(progressor->randomNumber) + "/Question";
  for (std::size_t i = 1; i < args.size(); ++i)
    if (auto picture = eng::Resources::load<eng::Texture>("Text/" + args.word(i) + question)) {
      if (shown->mainTexture() != picture)
        return ctx.fail("the question on screen is not Text/" + args.word(i) + question);
      return ctx.pass();
    }
  ctx.fail("quiz-expect-question: no folder has" + question);
}

}  // namespace

void registerQuizScenarioSteps() {
  eng::registerScenarioStep("quiz-answer", answerStep);
  eng::registerScenarioStep("quiz-expect-question", expectQuestionStep);
  eng::registerScenarioStep("expect-picture", expectPictureStep);
}

}  // namespace arbook
