#pragma once
// The battle panel of the stick-insect scenes: the reader picks one of three creatures and one big
// button either starts a game on this device or joins the one another device offers. Every 0.8 s
// the panel looks at the server table: a row reading "JOIN GAME" turns the big button into join
// mode (the first listed game), otherwise it starts this device's server.
#include <string>
#include <vector>

#include "battle/Parameters.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UITable.h"

namespace arbook {

class LANARServerMenu;

class BattleController : public eng::Component {
 public:
  static constexpr float kButtonInterval = 0.3f;
  static constexpr float kCheckDelay = 0.3f;
  static constexpr float kCheckPause = 0.5f;
  static constexpr float kCloseDelay = 0.5f;
  static constexpr const char* kOpenGameName = "JOIN GAME";
  static constexpr const char* kPreviousSceneKey = "PreviousScene";

  eng::Ref<ui::TweenAlpha> blackTween;
  std::vector<eng::Ref<ui::TweenScale>> battleButton;  // "Green", "Black", "Yellow"
  std::vector<eng::Ref<ui::TweenColor>> colorButton;
  eng::ObjectRef battleTween;  // the big button; its first child shows the mode's sprite
  eng::Color enabledColor{1.0f, 1.0f, 1.0f, 1.0f};
  eng::Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
  std::vector<eng::Color> defaultColors;
  std::vector<Parameters> characters;  // Green, Black, Yellow
  std::string loading, activity;
  eng::Ref<ui::TweenAlpha> fader;       // tagged "Fader"
  eng::Ref<ui::UITable> serverContent;  // tagged "ServerList"
  int myList = 0;                       // rows seen by the last check
  std::string currentText;              // label of the last row seen
  eng::Ref<LANARServerMenu> LServer;
  eng::Ref<eng::AudioSource> tapSound;

  void Awake() override;

  void OnStartBattlePanel();
  void OnBattle(std::string character);
  void OnCloseBattlePanel();
  void GrabServerButtonClick();
  void GrabLocalServerButtonClick();

  // Whether the big button joins a listed game (else it starts one here).
  bool joinMode() const { return joinMode_; }

 private:
  bool inBattleScene() const;
  LANARServerMenu* serverMenu();
  eng::Routine opening();
  eng::Routine closing();
  eng::Routine openGameCheck();
  void setJoinMode(bool join);
  void enableCreatureButton(ui::TweenScale& tween, bool enable);

  eng::RoutineHandle checking_, opening_;
  bool joinMode_ = false;
};

}  // namespace arbook
