#pragma once
// A creature scene with its quiz panel, as the app loads it, and the reader's moves: open the
// quiz, start it, answer the question on screen right or wrong (the right answer is the question's
// answer key in the content).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "quiz/LevelProgressor.h"
#include "quiz/QuizGameController.h"
#include "tests/support/EngineFixture.h"

namespace arbook::testing {

class QuizScene : public ::testing::Test {
 protected:
  static constexpr const char* kPanel = "ExploreView/Quiz/QuizPanel";
  static constexpr const char* kProgressor = "ExploreView/Quiz/QuizPanel/Progressor";
  // A whole answer: the slots hide one by one, 1.2 s of feedback, the next question, the slots
  // come back one by one.
  static constexpr double kAnswerSeconds = 2.2;

  void load(const std::string& scene = "Ant") {
    ASSERT_TRUE(fixture.engine().loadSceneNow(scene));
    fixture.runFrames(2);
    progressor = &component<LevelProgressor>(kProgressor);
    panel = &component<QuizGameController>(kPanel);
  }

  template <class T>
  T& component(const std::string& path) {
    eng::ObjectRef o = fixture.engine().findPath(path);
    T* found = o ? o->getComponent<T>() : nullptr;
    if (!found) throw std::runtime_error("no such component at " + path);
    return *found;
  }
  eng::SceneObject& object(const std::string& path) {
    eng::ObjectRef o = fixture.engine().findPath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }

  // Opens the panel and presses its start button, which shows the first question.
  void openAndStart() {
    panel->OnQuiz();
    fixture.runFrames(1);
    panel->OnStartQuiz();
    fixture.runFrames(2);
  }

  std::string answerKey() const {
    auto key = eng::Resources::load<eng::TextAsset>(
        LevelProgressor::answerKeyPath(progressor->resourceLevel(), progressor->randomNumber));
    return key ? key->text : "";
  }

  // The tap target of the slot that answers right, or of one that answers wrong.
  eng::ObjectRef tapTarget(bool right) const {
    const std::string key = answerKey();
    for (const eng::ObjectRef& slot : progressor->AnswerButtons) {
      eng::ObjectRef tap = slot->transform().child(2).sceneObject().ref();
      if ((tap->name() == key) == right) return tap;
    }
    throw std::runtime_error("no answer slot for the key " + key);
  }

  void answer(bool right) {
    progressor->OnTapAnswer(tapTarget(right));
    fixture.runSeconds(kAnswerSeconds);
  }

  eng::testing::EngineFixture fixture;
  LevelProgressor* progressor = nullptr;
  QuizGameController* panel = nullptr;
};

}  // namespace arbook::testing
