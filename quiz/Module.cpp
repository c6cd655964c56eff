/*
 * Wires the quiz into the engine: a single guarded function registers the modules the quiz builds
 * on, then the four component classes listed in the macro, then the scenario steps.
 */
#include "quiz/Module.h"

#include <mutex>

#include "app/shared/Module.h"
#include "explore/Module.h"
#include "platform/audio/Module.h"
#include "platform/docviewer/Module.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/physics/Module.h"
#include "platform/ui/Module.h"
#include "platform/web/Module.h"

ARBOOK_MODULE_COMPONENTS(registerComponents, LevelProgressor, QuestionButtonReplacer,
                         QuestionPositionRandomizer, QuizGameController)

namespace arbook {
void registerQuizScenarioSteps();  // QuizScenarioSteps.cpp
}  // namespace arbook

namespace arbook::modules {

void registerQuiz() {
  // Concurrent first callers wait here until the whole list has run; if a step throws, the flag
  // stays unset and the next call starts again from the top.
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformPhysics();
    registerPlatformAudio();
    registerPlatformWeb();
    registerPlatformUi();
    registerPlatformDocviewer();
    registerAppShared();
    registerExplore();
    registerComponents();
    arbook::registerQuizScenarioSteps();
  });
}

}  // namespace arbook::modules
