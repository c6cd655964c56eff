#pragma once
// The waiting overlay: one instance for the run (a singleton made from its object template).
// Waiting requests nest: each Waiting() is closed by one StopWaiting(), and the overlay waits
// while any is open. ConnectionProblem() shows the connection-problem panel for a while.
//
// The overlay's own label text changes only through ChangeCurrentWaitingText; showing the panel
// while waiting and the animated points belong to the overlay's template (WaitingPanel).
#include <string>

#include "app/shared/OrbSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"

namespace arbook {

class WaitingRoutine : public OrbSingleton<WaitingRoutine> {
 public:
  static constexpr PrefabAttribute prefabAttribute{};  // template "WaitingRoutine"

  std::string UILayer = "UI";
  int counter = 0;
  std::string waitText = "Waiting";
  bool waitingPoints = true;
  eng::ObjectRef panelWaitingGO;
  eng::ObjectRef panelConnectionGO;
  eng::Ref<ui::UILabel> labelWait;
  eng::Ref<ui::UILabel> labelError;
  std::string currentWaitText;
  int points = 0;  // the animated point counter: 0, 1, 2, 3, 4, 0, ...

  // Class-level state, kept per engine run.
  static bool isWaiting();
  static int countWaiting();
  static const std::string& text();  // the last connection-problem text
  static float t();                  // and how long it shows

  static void Waiting();
  static void Waiting(const std::string& waitingText, bool enableWaitingPoints);
  static void StopWaiting();
  static void ChangeCurrentWaitingText(const std::string& newText);
  static void ConnectionProblem(const std::string& textLabel, float timeToShow);
  static void CenterOnUICamera();
  static void CenterOnUICamera(eng::Camera* camera);

  void Init() override;
  void Update() override;
  void OnDisable() override;

  // Scene data binds these (a button that opens or closes one request).
  void OnWaiting() { Waiting(); }
  void OnStopWaiting() { StopWaiting(); }
  void OnChangeCurrentWaitingText(std::string newText) { ChangeCurrentWaitingText(newText); }
  void OnConnectionProblem(std::string textLabel, float timeToShow) {
    ConnectionProblem(textLabel, timeToShow);
  }

 protected:
  void OnSingletonDestroy() override;

 private:
  // The class-level state of the overlay, kept for the engine run.
  struct WaitingState {
    bool isWaiting = false;
    int countWaiting = 0;
    std::string text = "Connection problem! Try later.";
    float t = 2;
  };
  static WaitingState& overlayState();

  eng::Routine waitingRoutine(std::string waitingText, bool withPoints);
  eng::Routine connectionProblemRoutine();
  void attachTo(eng::Camera& camera);
  void restoreErrorLabel();

  eng::RoutineHandle waitingRun_;
  eng::RoutineHandle problemRun_;
  eng::SubscriptionId sceneLoadedSubscription_ = 0;
  bool showingProblem_ = false;
  glm::vec3 savedErrorPosition_{0.0f};
  std::string savedErrorText_;
};

}  // namespace arbook
