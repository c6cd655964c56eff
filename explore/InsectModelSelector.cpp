/*
 * Switches between creature models by exact object name and keeps the hot spots and the zoom in
 * step with the choice. OnSelected passes the name to HotSpotSelector, which builds its tag from
 * it, and returns ZoomPitch to "Normal". The selector is found by tag and cached, and the lookup
 * is repeated before use until it succeeds.
 */
#include "explore/InsectModelSelector.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {
namespace {
const std::string kSharedModel = "Hornet";
}

void InsectModelSelector::Awake() {
  if (!zoomPitch) zoomPitch = getComponent<ZoomPitch>();
}

void InsectModelSelector::Start() {
  findHotSpots();
}

void InsectModelSelector::findHotSpots() {
  if (!hotSpotSelector)
    if (eng::ObjectRef display = eng::findWithTag("3DInsectDisplay"))
      hotSpotSelector = display->getComponent<HotSpotSelector>();
}

// A name that matches no model still hides the others, while the hot spot selection and the zoom
// keep their previous values.
void InsectModelSelector::OnSelected(std::string currentInsect) {
  findHotSpots();
  for (const eng::ObjectRef& ref : currentInsects) {
    eng::SceneObject* model = ref.get();
    if (!model) continue;
    if (model->name() == currentInsect) {
      model->setActive(true);
      // An earlier selection may have left the shared model on the hidden layer, and activating it
      // would not move it back.
      if (model->name() == kSharedModel) model->setLayerRecursively(kShownLayer);
      if (hotSpotSelector) hotSpotSelector->insectSelection = model->name();
      if (zoomPitch) zoomPitch->SetDefaultPosition("Normal");
    } else if (model->name() == kSharedModel) {
      model->setLayerRecursively(kHiddenLayer);
    } else {
      model->setActive(false);
    }
  }
}

void InsectModelSelector::OnRemove() {
  OnHideHotSpots();
  for (const eng::ObjectRef& model : currentInsects)
    if (model) model->setActive(false);
}

void InsectModelSelector::OnHideHotSpots() {
  findHotSpots();
  if (hotSpotSelector) hotSpotSelector->OnHideHotSpots();
}

REGISTER_COMPONENT(InsectModelSelector,
                   field("currentInsects", &InsectModelSelector::currentInsects),
                   field("zoomPitch", &InsectModelSelector::zoomPitch),
                   field("hotSpotSelector", &InsectModelSelector::hotSpotSelector),
                   handler("OnSelected", &InsectModelSelector::OnSelected),
                   handler("OnRemove", &InsectModelSelector::OnRemove),
                   handler("OnHideHotSpots", &InsectModelSelector::OnHideHotSpots))

}  // namespace arbook
