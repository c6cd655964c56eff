/*
 * Fills hearts according to a stored lifespan in years and months. OnSetLifeSpan reads both
 * values, resets every heart and starts a routine that hands each heart its months and sets it
 * going. The number in a heart's object name decides whether it takes part and how full it gets.
 */
#include "explore/HeartController.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {
namespace {

// The heart's number from its name; hearts not named by a number are never started.
bool heartNumber(const std::string& name, int& number) {
  // The whole name must be a number: "7" passes, while "7b" and an empty name fail.
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  return error == std::errc() && end == name.data() + name.size();
}

}  // namespace

std::vector<HearthFiller*> HeartController::hearts() const {
  std::vector<HearthFiller*> all = sceneObject().getComponentsInChildren<HearthFiller>(true);
  // Names compare as text, so "10" starts before "2".
  std::stable_sort(all.begin(), all.end(), [](HearthFiller* a, HearthFiller* b) {
    return a->sceneObject().name() < b->sceneObject().name();
  });
  return all;
}

void HeartController::OnSetLifeSpan() {
  lifeSpan = eng::Settings::getInt("LifespanYears");
  months = eng::Settings::getInt("LifespanMonths");
  OnResetLifspan();
  stopRoutine(running_);  // a second tap starts the row over instead of running two at once
  running_ = startRoutine(startHearts());
}

void HeartController::OnResetLifspan() {
  for (HearthFiller* heart : hearts()) heart->OnResetHearth();
}

eng::Routine HeartController::startHearts() {
  co_await eng::waitSeconds(1.0);
  // References, because a heart may disappear during the waits between starts.
  std::vector<eng::Ref<HearthFiller>> row;
  for (HearthFiller* heart : hearts()) row.emplace_back(heart);
  for (const eng::Ref<HearthFiller>& heart : row) {
    int number = 0;
    // Skipped hearts cost no waiting time, as the pause comes only after a start.
    if (!heart || !heartNumber(heart->sceneObject().name(), number) || number > lifeSpan) continue;
    // With 3 years and 6 months, hearts 1 and 2 get 12 months, heart 3 gets 6, and heart 4 is not
    // started.
    heart->months = number == lifeSpan ? static_cast<float>(months) : 12.0f;
    heart->isStarted = true;
    co_await eng::waitSeconds(0.4);
  }
}

REGISTER_COMPONENT(HeartController, field("lifeSpan", &HeartController::lifeSpan),
                   field("months", &HeartController::months),
                   handler("OnSetLifeSpan", &HeartController::OnSetLifeSpan),
                   handler("OnResetLifspan", &HeartController::OnResetLifspan))

}  // namespace arbook
