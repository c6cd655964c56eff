/*
 * Switches the scene between the AR view and the explore view. OnChangeMode() is the way in: it
 * makes sure collect() has gathered the scene's tweens, buttons, colliders and helpers, then runs
 * open() or close(). Both work on those cached references and test each one before use, so a scene
 * without a quiz or a hornet skips that step. The two methods share the same tweens, so a delay
 * set by one stays in force until the other sets its own.
 */
#include "explore/ModeController.h"

#include "audio/AudioLogic.h"
#include "explore/AnimationStarter.h"
#include "explore/CircleFiller.h"
#include "explore/ExploreButtons.h"
#include "explore/InsectProperties.h"
#include "explore/InsectSelectionController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UISpriteAnimation.h"

namespace arbook {
namespace {

const std::string kCreatureSuffix = "_IAM";

// Removes the suffix wherever it stands, searching from the start again after each cut: "Ant_IAM"
// gives "Ant", and a name without it comes back unchanged. SetDefaultInsect() compares the result
// with button names, so it has to equal one of them.
std::string withoutSuffix(std::string name) {
  for (auto at = name.find(kCreatureSuffix); at != std::string::npos;
       at = name.find(kCreatureSuffix))
    name.erase(at, kCreatureSuffix.size());
  return name;
}

// A case-sensitive substring test: "Ant_IAM" matches, while "Mantis" does not because its "ant" is
// in lower case. A new scene with "Ant" anywhere in its name would get the fly button steps too.
bool antScene() {
  return eng::engine().activeSceneName().find("Ant") != std::string::npos;
}

// The lists are kept between mode changes, so the raw pointers become Refs that can be tested
// before each use.
std::vector<eng::Ref<ui::UIButton>> refs(const std::vector<ui::UIButton*>& buttons) {
  return {buttons.begin(), buttons.end()};
}

// The first tween on the object's descendants (not on the object itself).
ui::Tween* firstTweenBelow(eng::SceneObject& object) {
  // Children are tried in order, so the first one with a tween in its subtree wins and tweens
  // under later children are not returned.
  for (eng::Transform* child : object.transform().children())
    if (ui::Tween* t = child->sceneObject().getComponentInChildren<ui::Tween>(true)) return t;
  return nullptr;
}

}  // namespace

template <class T>
ModeController::TweenList ModeController::tweensBelow(const eng::ObjectRef& root) {
  // An empty root, such as a tag lookup that found nothing, gives an empty list, which play()
  // passes over.
  TweenList out;
  if (eng::SceneObject* o = root.get())
    for (T* t : ui::Tween::below<T>(*o)) out.emplace_back(t);
  return out;
}

template <class T>
ModeController::TweenList ModeController::tweensOnTagged(const char* tag) {
  TweenList out;
  // One object can carry several tweens of the type, and all of them join the list.
  for (const eng::ObjectRef& o : eng::findAllWithTag(tag))
    for (T* t : o->getComponents<T>()) out.emplace_back(t);
  return out;
}

void ModeController::play(const TweenList& tweens, bool forward) {
  for (const eng::Ref<ui::Tween>& t : tweens)
    if (t) t->play(forward);
}

// The scene is searched once it is fully awake: during creation the objects after this one are
// not active yet, and tag lookups see active objects only.
void ModeController::Awake() {
  AudioLogic::Play("Environment", 1.5f, true);
  // Replaces whatever the field held, so the creature made current on opening follows from the
  // scene name.
  defaultInsect = withoutSuffix(eng::engine().activeSceneName());
}

void ModeController::Start() {
  collect();
}

// Runs once, from Start() or from the first OnChangeMode(), whichever comes first. The flag is set
// before the search, so objects that appear or become active later are not added.
void ModeController::collect() {
  if (collected_) return;
  collected_ = true;
  for (const char* name : {"ARPanel", "SettingsPanel"})
    if (eng::ObjectRef panel = eng::find(name))
      for (eng::Collider* c : panel->getComponentsInChildren<eng::Collider>(true))
        touchAreas_.emplace_back(c);
  roundButtons_ = refs(ExploreButtons::round());
  hexButtons_ = refs(ExploreButtons::hexagonal());
  if (eng::ObjectRef map = eng::find("worldMap"))
    if (auto* t = map->getComponent<ui::TweenScale>()) worldMap_.emplace_back(t);
  // Naming a tween type leaves other kinds on the same tagged object alone; the calls without a
  // type accept any ui::Tween.
  background_ = tweensOnTagged<ui::TweenAlpha>("background");
  topBar_ = tweensOnTagged<ui::TweenPosition>("TopBiscuit");
  bottomBar_ = tweensOnTagged("BottomBiscuit");
  panels_ = tweensBelow(eng::findWithTag("Panels"));
  alphaMasters_ = tweensOnTagged<ui::TweenAlpha>("alphaMaster");
  scaleMasters_ = tweensOnTagged<ui::TweenScale>("scaleMaster");
  dragPanels_ = tweensOnTagged<ui::TweenAlpha>("DragPanel");
  quiz_ = tweensBelow(eng::findWithTag("Quiz"));
  if (eng::ObjectRef title = eng::findWithTag("Title")) {
    titleAlpha_ = title->getComponent<ui::TweenAlpha>();
    titlePosition_ = title->getComponent<ui::TweenPosition>();
  }
  zoomPitch_ = eng::findObjectOfType<ZoomPitch>(true);
  if (eng::ObjectRef display = eng::findWithTag("3DInsectDisplay"))
    hotSpots_ = display->getComponent<HotSpotSelector>();
  if (eng::ObjectRef container = eng::findWithTag("3DContainer")) {
    models_ = container->getComponent<InsectModelSelector>();
    // Without a "Hornet" child the animator stays empty and close() skips it.
    if (eng::SceneObject* hornet = container->findChild("Hornet"))
      hornetAnimator_ = hornet->getComponentInChildren<eng::Animator>(true);
  }
  switchArea_ = getComponent<eng::BoxCollider>();
  if (antScene()) flyButton_ = eng::findWithTag("flyButton");
}

void ModeController::OnChangeMode(bool Value) {
  collect();
  if (Value)
    open();
  else
    close();
}

void ModeController::setTouchAreasEnabled(bool enabled) {
  for (const eng::Ref<eng::Collider>& c : touchAreas_)
    if (c) c->setEnabled(enabled);
}

// Moves the switch's collider to the side that belongs to the new mode (x = 80 open, x = -80
// closed) and keeps isInfoON in step with it.
void ModeController::setSwitch(glm::vec3 centre, bool infoOn) {
  if (switchArea_) switchArea_->center = centre;
  if (zoomPitch_) zoomPitch_->isInfoON = infoOn;
}

// The fly button's component belongs to the flight mode; it is reached through its registered
// field and message so that scenes without flight skip the step.
void ModeController::sendFlyButtonLanding() {
  eng::SceneObject* fly = flyButton_.get();
  if (!fly) return;
  eng::Component* setFly = fly->getComponent("SetFly");
  if (!setFly) return;
  eng::Json flying = eng::Registry::getField(*setFly, "flying");
  // The click goes out only while the field reads true. A value that is not a boolean counts as
  // not flying.
  if (flying.is_boolean() && flying.get<bool>()) fly->sendMessage("OnClick");
}

// A button may have one tween on itself and another further down, and both are played. When
// closing, the sprite animation is stopped before the tweens run back; when opening, it restarts
// after they have been started.
void ModeController::playRoundButtons(bool forward) {
  for (const eng::Ref<ui::UIButton>& ref : roundButtons_) {
    ui::UIButton* button = ref.get();
    if (!button) continue;
    if (!forward) stopButtonAnimation(*button);
    if (auto* own = button->sceneObject().getComponent<ui::Tween>()) own->play(forward);
    if (ui::Tween* below = firstTweenBelow(button->sceneObject())) below->play(forward);
    if (forward) restartButtonAnimation(*button);
  }
}

// Closing switches a button's sprite animation off, so opening switches it on again along with
// the restart; otherwise every later opening would show a still first frame.
void ModeController::restartButtonAnimation(ui::UIButton& button) {
  auto* starter = button.getComponentInChildren<AnimationStarter>(true);
  if (!starter) return;
  if (auto* animation = starter->getComponent<ui::UISpriteAnimation>()) {
    animation->setEnabled(true);
    animation->resetToBeginning();
  }
  // Runs even when the starter has no sprite animation beside it.
  starter->OnPlay();
}

void ModeController::stopButtonAnimation(ui::UIButton& button) {
  auto* starter = button.getComponentInChildren<AnimationStarter>(true);
  if (!starter) return;
  if (auto* animation = starter->getComponent<ui::UISpriteAnimation>())
    animation->setEnabled(false);
}

void ModeController::open() {
  if (antScene()) sendFlyButtonLanding();
  setSwitch(kOpenSwitchCentre, true);

  // close() leaves a delay of 1.5 on these tweens, so it is cleared here; otherwise the background
  // would come in late on every later opening.
  for (const eng::Ref<ui::Tween>& t : background_)
    if (t) t->setDelay(0), t->playForward();
  play(topBar_, true);
  play(worldMap_, true);
  play(dragPanels_, true);
  play(bottomBar_, true);
  play(alphaMasters_, true);
  for (const eng::Ref<ui::Tween>& t : scaleMasters_) {
    if (!t) continue;
    t->playForward();
    if (auto* ring = t->sceneObject().getComponent<CircleFiller>()) ring->OnStartCircle();
  }

  playRoundButtons(true);
  // A round button may still be disabled from an earlier selection, so all of them are enabled
  // again in the plain colour.
  for (const eng::Ref<ui::UIButton>& b : roundButtons_)
    if (b) ExploreButtons::set(*b, true, buttonColor);
  for (const eng::Ref<ui::UIButton>& b : hexButtons_)
    if (b) ExploreButtons::set(*b, true, buttonColor);

  // The title fades in after a delay of 1 while its movement starts at once. close() sets both
  // delays to 0.
  if (titleAlpha_) titleAlpha_->setDelay(1), titleAlpha_->playForward();
  if (titlePosition_) titlePosition_->setDelay(0), titlePosition_->playForward();

  // The creature's data is selected first, then the model of the same name.
  SetDefaultInsect();
  if (models_) models_->OnSelected(defaultInsect);

  if (AudioLogic* audio = AudioLogic::Instance()) audio->SetVolume(0);
  setTouchAreasEnabled(false);
}

void ModeController::close() {
  setTouchAreasEnabled(true);
  if (AudioLogic* audio = AudioLogic::Instance()) audio->SetVolume(1);
  setSwitch(kClosedSwitchCentre, false);
  if (hornetAnimator_) hornetAnimator_->setBool("isHotSpot", false);

  // The delay holds the background back while the title and the other parts already start to
  // leave.
  for (const eng::Ref<ui::Tween>& t : background_)
    if (t) t->setDelay(1.5f), t->playReverse();
  play(topBar_, false);
  play(worldMap_, false);
  if (titleAlpha_) titleAlpha_->setDelay(0), titleAlpha_->playReverse();
  if (titlePosition_) titlePosition_->setDelay(0), titlePosition_->playReverse();

  play(dragPanels_, false);
  // open() does not play the quiz or the panels; playing them back here returns any that were
  // brought in while the explore view was open.
  play(quiz_, false);
  play(bottomBar_, false);
  play(alphaMasters_, false);
  for (const eng::Ref<ui::Tween>& t : scaleMasters_) {
    if (!t) continue;
    t->playReverse();
    if (auto* ring = t->sceneObject().getComponent<CircleFiller>()) ring->OnResetCircle();
  }

  playRoundButtons(false);
  // Only the button's own tween runs back. open() resets the state and colour of these buttons but
  // does not play that tween.
  for (const eng::Ref<ui::UIButton>& b : hexButtons_)
    if (b)
      if (auto* tween = b->sceneObject().getComponent<ui::Tween>()) tween->playReverse();

  play(panels_, false);
  if (hotSpots_) hotSpots_->OnHideHotSpots();
}

// Selects the creature through the button whose object name equals defaultInsect, passing on the
// values stored in its record. A button without a record or a selection controller above it is
// skipped, and with no match the current selection stays. The loop does not stop at a match, so
// with two buttons of the same name the later one is applied last.
void ModeController::SetDefaultInsect() {
  for (const eng::ObjectRef& button : eng::findAllWithTag("InsectButton")) {
    if (button->name() != defaultInsect) continue;
    auto* record = button->getComponent<InsectProperties>();
    auto* selection = button->getComponentInParent<InsectSelectionController>(true);
    if (!record || !selection) continue;
    selection->OnSelection(record->insectName, record->propName, record->weight, record->propWeight,
                           record->comparisonWeight, record->locationPosition,
                           record->locationScale, record->habitatPosition, record->habitatRotation);
    record->OnSelectHabitat();
    record->OnSelectDiet();
    record->OnSelectLifespan();
    if (zoomPitch_) zoomPitch_->SetDefaultPosition("Normal");
  }
}

REGISTER_COMPONENT(ModeController, field("buttonColor", &ModeController::buttonColor),
                   field("defaultInsect", &ModeController::defaultInsect),
                   handler("OnChangeMode", &ModeController::OnChangeMode),
                   handler("SetDefaultInsect", &ModeController::SetDefaultInsect))

}  // namespace arbook
