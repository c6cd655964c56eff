#pragma once
// Selecting a placed builder object by tapping it: one object of the scene is the selected item;
// a double tap also opens its customisation menu; a tap on scenery without a SelectItem lets it go.
// The customisation menu's choices for the selected object reach its SaveItem through here.
#include <memory>
#include "builder/E_ObjectType.h"
#include "builder/MovementItem.h"

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Resources.h"
#include "platform/gestures/Gesture.h"

namespace arbook {

class SelectItem : public MovementItem {
 public:
  E_ObjectType objectType = E_ObjectType::BODY;
  bool colorOnSelection = false;
  eng::Color selectionColor{1.0f, 0.0f, 0.0f, 1.0f};
  bool isSelected = false;

  // The selected item of the scene, or null.
  static SelectItem* selectedItem();
  static void setSelectedItem(SelectItem* item);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SelectGesture(const gestures::Gesture& gesture);
  void DoubleTapGesture(const gestures::Gesture& gesture);
  void DeselectGesture(const gestures::Gesture& gesture);
  void Select();
  void Deselect();
  void TextureChoosen(std::shared_ptr<const eng::Texture> texture);
  void ColorChoosen(eng::Color color, E_ObjectType componentType);
  void ChangeObject(int objectIndex, E_ObjectType componentType);
  void UnsubscribeEvent();

 private:
  // A tap elsewhere: scenery without a SelectItem lets the selection go; another item's tap lets
  // this one go.
  void tappedElsewhere(const gestures::Gesture& gesture);
};

}  // namespace arbook
