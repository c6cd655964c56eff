/*
 * Counts nested waiting requests and runs two independent routines, one for the wait and one for a
 * connection problem. Count, waiting flag, problem text and duration live in class data, so they
 * can be read and changed without an overlay instance. The first request starts waitingRoutine,
 * which raises the flag and then checks it every frame; StopWaiting lowers it when the last
 * request closes, and the routine ends on its next check. Disabling the overlay ends a running
 * wait and puts the error label back.
 */
#include "app/shared/WaitingRoutine.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"

namespace arbook {

namespace {

// Real seconds that must pass before the point counter steps.
constexpr double kPointSeconds = 0.6;

}  // namespace

WaitingRoutine::WaitingState& WaitingRoutine::overlayState() {
  return ClassData<WaitingState>();
}

bool WaitingRoutine::isWaiting() {
  return overlayState().isWaiting;
}
int WaitingRoutine::countWaiting() {
  return overlayState().countWaiting;
}
const std::string& WaitingRoutine::text() {
  return overlayState().text;
}
float WaitingRoutine::t() {
  return overlayState().t;
}

void WaitingRoutine::Waiting() {
  WaitingRoutine* overlay = Instance();
  // Without an overlay the request is still counted, so its StopWaiting stays balanced, but
  // isWaiting is not set.
  if (!overlay) {
    ++overlayState().countWaiting;
    return;
  }
  Waiting(overlay->waitText, overlay->waitingPoints);
}

void WaitingRoutine::Waiting(const std::string& waitingText, bool enableWaitingPoints) {
  WaitingState& s = overlayState();
  ++s.countWaiting;
  // A request made during a wait only adds to the count; its text and points setting are ignored.
  if (s.isWaiting) return;
  WaitingRoutine* overlay = Instance();
  if (!overlay) return;
  // A run that saw the previous wait end may not have resumed yet; one run at a time.
  eng::engine().stopRoutine(overlay->waitingRun_);
  overlay->waitingRun_ =
      overlay->startRoutine(overlay->waitingRoutine(waitingText, enableWaitingPoints));
}

// The text is taken by value because a coroutine frame would keep only the reference, which could
// outlive the caller's string.
eng::Routine WaitingRoutine::waitingRoutine(std::string waitingText, bool withPoints) {
  overlayState().isWaiting = true;
  currentWaitText = std::move(waitingText);
  double accumulated = 0;
  while (true) {
    co_await eng::nextFrame();
    if (!overlayState().isWaiting) co_return;
    // Without points the loop still runs, to notice the end of the wait.
    if (!withPoints) continue;
    // Real time: the overlay is shown while the game may be paused.
    accumulated += eng::Time::unscaledDeltaTime();
    // With frames of 0.25 s the step comes on the third, at 0.75 s, and the excess is dropped, not
    // carried over.
    if (accumulated > kPointSeconds) {
      accumulated = 0;
      points = (points + 1) % 5;
    }
  }
}

// With two requests open, the first call only lowers the count to 1 and the second clears the
// flag. At zero the count stays put and the flag is cleared anyway, so loops that call this until
// isWaiting is false come to an end.
void WaitingRoutine::StopWaiting() {
  WaitingState& s = overlayState();
  if (s.countWaiting > 0) {
    --s.countWaiting;
    if (s.countWaiting > 0) return;
  }
  s.isWaiting = false;
}

void WaitingRoutine::ChangeCurrentWaitingText(const std::string& newText) {
  WaitingRoutine* overlay = Instance();
  if (!overlay || newText == overlay->currentWaitText) return;
  overlay->currentWaitText = newText;
  if (ui::UILabel* label = overlay->labelWait.get()) label->setText(newText);
}

void WaitingRoutine::ConnectionProblem(const std::string& textLabel, float timeToShow) {
  // Stored before the instance check, so text() and t() report the last problem even when no
  // overlay can show it.
  WaitingState& s = overlayState();
  s.text = textLabel;
  s.t = timeToShow;
  WaitingRoutine* overlay = Instance();
  if (!overlay) return;
  // A second message while one shows restarts the time; the label keeps its first saved state.
  eng::engine().stopRoutine(overlay->problemRun_);
  overlay->problemRun_ = overlay->startRoutine(overlay->connectionProblemRoutine());
}

eng::Routine WaitingRoutine::connectionProblemRoutine() {
  if (eng::SceneObject* panel = panelConnectionGO.get()) panel->setActive(true);
  if (ui::UILabel* label = labelError.get()) {
    // Saved only when no message is showing; otherwise a second message would save the first one
    // as the label's original text.
    if (!showingProblem_) {
      savedErrorPosition_ = label->transform().localPosition();
      savedErrorText_ = label->text;
    }
    showingProblem_ = true;
    label->pivot = ui::Pivot::Center;
    label->transform().setLocalPosition(glm::vec3(0.0f));
    label->setText(overlayState().text);
  }
  // The duration is read from the shared state as the wait begins, and a restarted run reads the
  // new value.
  co_await eng::waitRealSeconds(overlayState().t);
  restoreErrorLabel();
  if (eng::SceneObject* panel = panelConnectionGO.get()) panel->setActive(false);
}

// Called at the end of the problem routine and from OnDisable. The flag makes a repeated call do
// nothing and lets the next problem save the label afresh.
void WaitingRoutine::restoreErrorLabel() {
  ui::UILabel* label = labelError.get();
  if (!label || !showingProblem_) return;
  showingProblem_ = false;
  // The pivot is not saved with text and position; Left is taken as the label's normal one.
  label->pivot = ui::Pivot::Left;
  label->setText(savedErrorText_);
  label->transform().setLocalPosition(savedErrorPosition_);
  label->makePixelPerfect();
}

void WaitingRoutine::CenterOnUICamera() {
  WaitingRoutine* overlay = Instance();
  if (!overlay) return;
  const int layer = ui::UICamera::layerNamed(overlay->UILayer);
  CenterOnUICamera(layer < 0 ? nullptr : ui::UICamera::findCameraForLayer(layer));
}

void WaitingRoutine::CenterOnUICamera(eng::Camera* camera) {
  WaitingRoutine* overlay = Instance();
  if (!overlay) return;
  if (!camera) {
    eng::Log::error("WaitingRoutine needs a UI camera in the scene and a correct UI layer (\"" +
                    overlay->UILayer + "\")");
    return;
  }
  overlay->attachTo(*camera);
}

void WaitingRoutine::attachTo(eng::Camera& camera) {
  eng::Transform& t = transform();
  // The camera is a temporary parent, so that a local scale of 1 is relative to it.
  t.setParent(&camera.transform(), true);
  t.setLocalScale(glm::vec3(1.0f));
  t.setPosition(camera.transform().position());
  for (eng::ObjectRef panelObject : {panelWaitingGO, panelConnectionGO})
    if (eng::SceneObject* o = panelObject.get())
      if (auto* panel = o->getComponent<ui::UIPanel>()) panel->setAnchor(camera.object());
  t.setParent(nullptr, true);
  t.setPosition(camera.transform().position());
}

void WaitingRoutine::Init() {
  // Goes through Instance(), so centring here needs the singleton to be registered before Init
  // runs.
  CenterOnUICamera();
  currentWaitText = waitText;
  sceneLoadedSubscription_ =
      eng::engine().sceneLoaded.add([](const std::string&) { CenterOnUICamera(); });
}

void WaitingRoutine::Update() {
  // A copy of the shared count; writing to counter opens or closes nothing.
  counter = overlayState().countWaiting;
}

// Three open requests in a running wait take three StopWaiting calls here.
void WaitingRoutine::OnDisable() {
  while (overlayState().isWaiting) StopWaiting();
  // The routines stop with the object: put the error label and its panel back as they were.
  if (showingProblem_)
    if (eng::SceneObject* panel = panelConnectionGO.get()) panel->setActive(false);
  restoreErrorLabel();
}

void WaitingRoutine::OnSingletonDestroy() {
  // A zero id means nothing is subscribed, so a repeated call does nothing.
  if (sceneLoadedSubscription_) eng::engine().sceneLoaded.remove(sceneLoadedSubscription_);
  sceneLoadedSubscription_ = 0;
}

// The handlers bind the On... members because the functions they forward to are static and have no
// member pointer.
REGISTER_COMPONENT(WaitingRoutine, field("IsPersistent", &WaitingRoutine::IsPersistent),
                   field("UILayer", &WaitingRoutine::UILayer),
                   field("counter", &WaitingRoutine::counter),
                   field("waitText", &WaitingRoutine::waitText),
                   field("waitingPoints", &WaitingRoutine::waitingPoints),
                   field("panelWaitingGO", &WaitingRoutine::panelWaitingGO),
                   field("panelConnectionGO", &WaitingRoutine::panelConnectionGO),
                   field("labelWait", &WaitingRoutine::labelWait),
                   field("labelError", &WaitingRoutine::labelError),
                   field("currentWaitText", &WaitingRoutine::currentWaitText),
                   field("points", &WaitingRoutine::points),
                   handler("Waiting", &WaitingRoutine::OnWaiting),
                   handler("StopWaiting", &WaitingRoutine::OnStopWaiting),
                   handler("ChangeCurrentWaitingText", &WaitingRoutine::OnChangeCurrentWaitingText),
                   handler("ConnectionProblem", &WaitingRoutine::OnConnectionProblem));

}  // namespace arbook
