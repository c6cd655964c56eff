#pragma once
// The switch between the AR view and the explore view. Opening fades the explore view in, makes
// the scene's own creature current, silences the app's audio and stops the AR view's touch areas;
// closing reverses all of it. The ambient "Environment" loop starts with the scene.
#include <string>
#include <vector>

#include "explore/HotSpotSelector.h"
#include "explore/InsectModelSelector.h"
#include "explore/ZoomPitch.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIButton.h"

namespace arbook {

class ModeController : public eng::Component {
 public:
  static constexpr glm::vec3 kOpenSwitchCentre{80, 0, 0};
  static constexpr glm::vec3 kClosedSwitchCentre{-80, 0, 0};

  eng::Color buttonColor{1, 1, 1, 1};
  std::string defaultInsect;

  void Awake() override;
  void Start() override;
  void OnChangeMode(bool Value);
  void SetDefaultInsect();

 private:
  using TweenList = std::vector<eng::Ref<ui::Tween>>;
  template <class T = ui::Tween>
  static TweenList tweensBelow(const eng::ObjectRef& root);
  template <class T = ui::Tween>
  static TweenList tweensOnTagged(const char* tag);
  static void play(const TweenList& tweens, bool forward);

  void collect();
  void open();
  void close();
  void setTouchAreasEnabled(bool enabled);
  void setSwitch(glm::vec3 centre, bool infoOn);
  void playRoundButtons(bool forward);
  static void restartButtonAnimation(ui::UIButton& button);
  static void stopButtonAnimation(ui::UIButton& button);
  void sendFlyButtonLanding();

  std::vector<eng::Ref<eng::Collider>> touchAreas_;
  std::vector<eng::Ref<ui::UIButton>> roundButtons_;
  std::vector<eng::Ref<ui::UIButton>> hexButtons_;
  TweenList background_, topBar_, worldMap_, bottomBar_, panels_, alphaMasters_, dragPanels_, quiz_;
  TweenList scaleMasters_;
  eng::Ref<ui::Tween> titleAlpha_, titlePosition_;
  eng::Ref<ZoomPitch> zoomPitch_;
  eng::Ref<HotSpotSelector> hotSpots_;
  eng::Ref<InsectModelSelector> models_;
  eng::Ref<eng::Animator> hornetAnimator_;
  eng::Ref<eng::BoxCollider> switchArea_;
  eng::ObjectRef flyButton_;
  bool collected_ = false;
};

}  // namespace arbook
