/*
 * Blends an object's local scale between two values on each update and can ask an enclosing table
 * to lay itself out again.
 */
#include "platform/ui/TweenScale.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UITable.h"

namespace arbook::ui {

glm::vec3 TweenScale::value() const {
  return transform().localScale();
}

void TweenScale::setValue(glm::vec3 scale) {
  transform().setLocalScale(scale);
}

void TweenScale::onUpdate(float factor, bool) {
  setValue(from + (to - from) * factor);
  // The search starts at the parent, so a table on the scaled object itself is not picked. This
  // just raises the table's flag, and without a parent or a table nothing happens.
  if (updateTable)
    if (eng::SceneObject* parent = sceneObject().parentObject())
      if (UITable* table = parent->getComponentInParent<UITable>()) table->repositionNow = true;
}

TweenScale& TweenScale::begin(eng::SceneObject& object, float duration, glm::vec3 scale) {
  TweenScale& t = prepare<TweenScale>(object, duration);
  t.from = t.value();
  t.to = scale;
  t.startPrepared();
  return t;
}

REGISTER_COMPONENT_DERIVED(TweenScale, Tween, field("from", &TweenScale::from),
                           field("to", &TweenScale::to),
                           field("updateTable", &TweenScale::updateTable))

}  // namespace arbook::ui
