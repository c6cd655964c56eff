/*
 * Shuffles the names of the answer slots by drawing numbers from a pool without putting them back,
 * and copies each name to the slot's tap target. The pool is a member that is refilled after each
 * shuffle.
 */
#include "quiz/QuestionPositionRandomizer.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "quiz/QuizRandom.h"

namespace arbook {

void QuestionPositionRandomizer::MixNames() {
  for (const eng::ObjectRef& answer : Answers) {
    if (maxValue.empty()) {
      // More slots than names: the remaining slots keep the names they have.
      eng::Log::warning("QuestionPositionRandomizer: more than 4 answer slots");
      break;
    }
    // Erasing the drawn entry keeps names unique: index 1 of {1, 2, 3, 4} gives "A2" and leaves
    // {1, 3, 4}.
    const int index = QuizRandom::Range(static_cast<int>(maxValue.size()));
    randomNumber = oldValue = maxValue[index];
    maxValue.erase(maxValue.begin() + index);
    // An empty slot has already used up its number, so the other slots share what remains.
    if (!answer) continue;
    const std::string name = "A" + std::to_string(randomNumber);
    answer->setName(name);
    if (eng::SceneObject* slot = answer->parentObject()) {
      eng::Transform& slotTransform = slot->transform();
      if (slotTransform.childCount() > 2) slotTransform.child(2).sceneObject().setName(name);
    }
  }
  // Without the refill the next shuffle would start with the leftovers, and after four slots with
  // nothing.
  maxValue = freshPool();
}

REGISTER_COMPONENT(QuestionPositionRandomizer,
                   field("Answers", &QuestionPositionRandomizer::Answers),
                   field("maxValue", &QuestionPositionRandomizer::maxValue),
                   field("randomNumber", &QuestionPositionRandomizer::randomNumber),
                   field("oldValue", &QuestionPositionRandomizer::oldValue),
                   handler("MixNames", &QuestionPositionRandomizer::MixNames))

}  // namespace arbook
