/*
 * Runs the customisation screen around one shared piece of state, the selected part. The stored
 * settings decide at the start whether the object is set up for building or the scene is frozen.
 * While building, TweenForward records the selected part and opens the panels that suit its type,
 * and the variant and colour buttons then act on that part through its SelectItem. TweenReverse,
 * or taking the horn or wings off, closes panels and clears the selection, after which those
 * buttons do nothing. The horn and wings buttons bypass the selection and switch the part directly
 * on the SaveItem.
 */
#include "builder/GUIControllerCustomize.h"

#include <charconv>

#include "app/shared/UIFader.h"
#include "builder/MovementItem.h"
#include "builder/SaveItem.h"
#include "builder/SelectItem.h"
#include "builder/SlotName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UIButton.h"

namespace arbook {

namespace {

void setActive(const eng::ObjectRef& object, bool active) {
  if (eng::SceneObject* o = object.get()) o->setActive(active);
}

// A variant button is named by its variant's number; any other name chooses variant 0.
int variantOfName(const std::string& name) {
  // The whole name has to be a number: "12" gives 12, while "12b" stops early and gives 0, as does
  // a number too large for an int.
  int index = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  return error == std::errc() && end == name.data() + name.size() ? index : 0;
}

}  // namespace

GUIControllerCustomize* GUIControllerCustomize::inScene() {
  // Asks for the engine first, so a call while none is running gives null instead of searching.
  return eng::Engine::hasCurrent() ? eng::findObjectOfType<GUIControllerCustomize>(true) : nullptr;
}

void GUIControllerCustomize::Start() {
  if (ui::UILabel* label = savingName.get())
    label->setText(slotLabel(eng::Settings::getString(ppSaveToLoad)));
  // Only a stored 1 means building. This is set before prepareBuilding, whose button setup may
  // close the paint panel, because close does nothing while the flag is false.
  isBuilderEnabled = eng::Settings::getInt(ppIsBuilderEnabled) == 1;
  if (isBuilderEnabled) {
    if (SaveItem* item = eng::findObjectOfType<SaveItem>()) prepareBuilding(*item);
  } else {
    freezeScene();
  }
}

// The object to customise stands on the pivot; each option panel shows only its own choices.
void GUIControllerCustomize::prepareBuilding(SaveItem& item) {
  currentRobot = item.rootName;
  if (auto* collider = item.getComponent<eng::Collider>()) collider->setEnabled(false);
  if (eng::SceneObject* p = pivot.get()) {
    item.transform().setParent(&p->transform(), false);
    item.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    item.transform().setLocalPosition(kModelOnPivot);
  }
  // The horn and wings buttons start as the object is (its slot may have loaded before the panel).
  SetWingsButton(SaveItem::IntToBool(item.currentWings));
  SetHornButton(SaveItem::IntToBool(item.currentHorn));
  for (const eng::Ref<ui::Tween>* panel :
       {&eyesContainer, &maneContainer, &tailContainer, &markContainer}) {
    ui::Tween* tween = panel->get();
    if (!tween) continue;
    // Only direct children are compared; a panel with none of that name ends up with all of them
    // hidden.
    for (eng::Transform* child : tween->transform().children())
      child->sceneObject().setActive(child->sceneObject().name() == currentRobot);
  }
}

void GUIControllerCustomize::freezeScene() {
  for (SaveItem* item : eng::findObjectsOfType<SaveItem>()) {
    // Long-tap deletion and dragging both derive from MovementItem, so switching off that base
    // type reaches them without naming them.
    for (MovementItem* gesture : item->sceneObject().getComponentsInChildren<MovementItem>(true))
      gesture->setEnabled(false);
    item->setEnabled(false);
  }
}

void GUIControllerCustomize::open(const eng::Ref<ui::Tween>& panel) {
  if (isBuilderEnabled)
    if (ui::Tween* tween = panel.get()) tween->playForward();
}

// Passing Forward means the panel is reversed only if it last ran forward, so a panel already
// closing is left as it is.
void GUIControllerCustomize::close(const eng::Ref<ui::Tween>& panel) {
  if (isBuilderEnabled) Play(panel.get(), ui::Direction::Forward);
}

void GUIControllerCustomize::TweenForward(SelectItem* selectedObj) {
  if (!selectedObj) return;
  selectedObject = eng::Ref<SelectItem>(selectedObj);
  const char* folder = nullptr;
  switch (selectedObj->objectType) {
    case E_ObjectType::BODY:
      open(paintContainer), folder = "body/";
      break;
    case E_ObjectType::HORN:
      open(paintContainer), folder = "horn/";
      break;
    case E_ObjectType::WINGS:
      open(paintContainer), folder = "wings/";
      break;
    case E_ObjectType::EYES:
      open(eyesContainer), folder = "eyes/";
      break;
    case E_ObjectType::MANE:
      open(maneContainer), open(paintContainer), folder = "mane/";
      break;
    case E_ObjectType::TAIL:
      open(tailContainer), open(paintContainer), folder = "tail/";
      break;
    case E_ObjectType::MARK:
      open(markContainer), folder = "mark/";
      break;
    case E_ObjectType::PAINT:
      // Leaves before the path is built: folder is still null here, and adding a null pointer to a
      // string is undefined behaviour. The selection is already stored by then.
      return;
  }
  // With a basePath of parts/ and the tail selected this gives parts/tail/, so basePath has to
  // bring its own slash.
  currentPath = basePath + folder;
}

// Must close what TweenForward opens for each type, or a panel would stay out. The selection is
// dropped for every type, PAINT included.
void GUIControllerCustomize::TweenReverse(E_ObjectType objType) {
  switch (objType) {
    case E_ObjectType::BODY:
    case E_ObjectType::HORN:
    case E_ObjectType::WINGS:
      close(paintContainer);
      break;
    case E_ObjectType::EYES:
      close(eyesContainer);
      break;
    case E_ObjectType::MANE:
      close(maneContainer), close(paintContainer);
      break;
    case E_ObjectType::TAIL:
      close(tailContainer), close(paintContainer);
      break;
    case E_ObjectType::MARK:
      close(markContainer);
      break;
    case E_ObjectType::PAINT:
      break;
  }
  selectedObject.reset();
}

// Runs the tween opposite to lastDirection, and only if that is the direction it has now: when
// both are Forward, play receives false; for another matching direction it receives true.
void GUIControllerCustomize::Play(ui::Tween* tween, ui::Direction lastDirection) {
  if (!tween || tween->direction() != lastDirection) return;
  tween->play(lastDirection != ui::Direction::Forward);
}

void GUIControllerCustomize::WingsButtonClick() {
  // Flips the stored state first, because the item below is given the new value. Without an item
  // the button still changes.
  SetWingsButton(!wingsPresent);
  if (SaveItem* item = eng::findObjectOfType<SaveItem>())
    item->EnableSwitchObject(E_ObjectType::WINGS, wingsPresent);
}

void GUIControllerCustomize::HornButtonClick() {
  SetHornButton(!hornPresent);
  if (SaveItem* item = eng::findObjectOfType<SaveItem>())
    item->EnableSwitchObject(E_ObjectType::HORN, hornPresent);
}

void GUIControllerCustomize::SetWingsButton(bool areThereWings) {
  // Stored here rather than in setPartButton, which returns early if an image is missing.
  wingsPresent = areThereWings;
  setPartButton(areThereWings, wingsImage, noWingsImage);
}

void GUIControllerCustomize::SetHornButton(bool isThereHorn) {
  hornPresent = isThereHorn;
  setPartButton(isThereHorn, hornImage, noHornImage);
}

// With the part on, the button offers to take it off (and the other way round); taking it off
// closes the paint panel that may be colouring it.
void GUIControllerCustomize::setPartButton(bool present, const eng::ObjectRef& image,
                                           const eng::ObjectRef& noImage) {
  // With either image missing nothing below runs, so the paint panel and the selection stay too.
  if (!image || !noImage) return;
  setActive(image, !present);
  setActive(noImage, present);
  if (present) return;
  close(paintContainer);
  // Without this a colour press could still reach the part just taken off.
  selectedObject.reset();
}

void GUIControllerCustomize::ChangeComponent() {
  SelectItem* selected = selectedObject.get();
  if (!selected) return;
  ui::UIButton* pressed = ui::UIButton::current();
  const int index = pressed ? variantOfName(pressed->sceneObject().name()) : 0;
  selected->ChangeObject(index, selected->objectType);
}

void GUIControllerCustomize::SelectedColor() {
  SelectItem* selected = selectedObject.get();
  ui::UIButton* pressed = ui::UIButton::current();
  // Unlike ChangeComponent, which falls back to variant 0, this needs a pressed button, since the
  // colour comes from it.
  if (!selected || !pressed) return;
  selected->ColorChoosen(pressed->defaultColor, selected->objectType);
}

void GUIControllerCustomize::BackToMain() {
  UIFader::FadeAndLoadLevel(mainMenuLevel);
}

void GUIControllerCustomize::SwitchCamera() {
  eng::SceneObject* flat = cam2D.get();
  eng::SceneObject* deep = cam3D.get();
  if (!flat || !deep) return;
  // Read once, before either object changes. With the flat camera on, it goes off, the deep one
  // comes on and the label shows 2D, the view the next press brings back. If both were off, the
  // flat one comes on.
  const bool toDeep = flat->activeSelf();
  flat->setActive(!toDeep);
  deep->setActive(toDeep);
  if (ui::UIButton* pressed = ui::UIButton::current())
    if (auto* label = pressed->getComponentInChildren<ui::UILabel>(true))
      label->setText(toDeep ? "2D" : "3D");
}

// The names are plain strings, so renaming a member leaves its registered name as it was; whatever
// refers to a field or handler by name depends on these strings.
REGISTER_COMPONENT(GUIControllerCustomize,
                   field("IsPersistent", &GUIControllerCustomize::IsPersistent),
                   field("mainMenuLevel", &GUIControllerCustomize::mainMenuLevel),
                   field("ppSaveToLoad", &GUIControllerCustomize::ppSaveToLoad),
                   field("ppIsBuilderEnabled", &GUIControllerCustomize::ppIsBuilderEnabled),
                   field("savingName", &GUIControllerCustomize::savingName),
                   field("eyesContainer", &GUIControllerCustomize::eyesContainer),
                   field("maneContainer", &GUIControllerCustomize::maneContainer),
                   field("tailContainer", &GUIControllerCustomize::tailContainer),
                   field("markContainer", &GUIControllerCustomize::markContainer),
                   field("paintContainer", &GUIControllerCustomize::paintContainer),
                   field("pivot", &GUIControllerCustomize::pivot),
                   field("cam2D", &GUIControllerCustomize::cam2D),
                   field("cam3D", &GUIControllerCustomize::cam3D),
                   field("selectedObject", &GUIControllerCustomize::selectedObject),
                   field("isBuilderEnabled", &GUIControllerCustomize::isBuilderEnabled),
                   field("currentPath", &GUIControllerCustomize::currentPath),
                   field("basePath", &GUIControllerCustomize::basePath),
                   field("currentRobot", &GUIControllerCustomize::currentRobot),
                   field("wingsPresent", &GUIControllerCustomize::wingsPresent),
                   field("hornPresent", &GUIControllerCustomize::hornPresent),
                   field("wingsImage", &GUIControllerCustomize::wingsImage),
                   field("noWingsImage", &GUIControllerCustomize::noWingsImage),
                   field("hornImage", &GUIControllerCustomize::hornImage),
                   field("noHornImage", &GUIControllerCustomize::noHornImage),
                   handler("WingsButtonClick", &GUIControllerCustomize::WingsButtonClick),
                   handler("HornButtonClick", &GUIControllerCustomize::HornButtonClick),
                   handler("ChangeComponent", &GUIControllerCustomize::ChangeComponent),
                   handler("SelectedColor", &GUIControllerCustomize::SelectedColor),
                   handler("BackToMain", &GUIControllerCustomize::BackToMain),
                   handler("SwitchCamera", &GUIControllerCustomize::SwitchCamera));

}  // namespace arbook
