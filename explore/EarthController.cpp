/*
 * Switches between creature model and globe by moving them between two layers, and eases the globe
 * round frame by frame. OnShowLocation stores the target angles and raises isRunning, which Update
 * reads, then starts a routine that grows the pointers and brings in the caption. OnHideLocation
 * stops that routine and resets the same state. Both stop the routine through its kept handle, so
 * they may follow each other at any moment.
 */
#include "explore/EarthController.h"

#include "explore/GrowPointer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"
#include "platform/ui/TweenAlpha.h"

namespace arbook {
namespace {

// Lists a parent before its children, so when showPointers walks the list, a child's own name
// decides its layer after its parent's recursive setting.
void collectDepthFirst(eng::Transform& at, std::vector<eng::ObjectRef>& out) {
  for (eng::Transform* child : at.children()) {
    out.push_back(child->sceneObject());
    collectDepthFirst(*child, out);
  }
}

void setPointersGrowing(eng::SceneObject& marker, bool growing) {
  for (GrowPointer* pointer : marker.getComponentsInChildren<GrowPointer>(true))
    pointer->isGrowing = growing;
}

}  // namespace

void EarthController::Awake() {
  if (!earthModel && transform().childCount() > 0) earthModel = transform().child(0).sceneObject();
}

void EarthController::Start() {
  findSurroundings();
}

// The caption and the camera live elsewhere in the scene: found once the scene is awake.
void EarthController::findSurroundings() {
  // Only unset references are searched for, so show and hide can call this again and pick up an
  // object that was not there at Start.
  if (!textContainer)
    if (eng::ObjectRef text = eng::findWithTag("WorldMapText"))
      textContainer = text->getComponent<WorldMapLocationTextManager>();
  if (!InsectCamera)
    if (eng::ObjectRef cam = eng::findWithTag("InsectCamera"))
      InsectCamera = cam->getComponent<eng::Camera>();
}

std::vector<eng::ObjectRef> EarthController::markers() const {
  std::vector<eng::ObjectRef> out;
  if (eng::SceneObject* root = hotspots.get()) collectDepthFirst(root->transform(), out);
  return out;
}

bool EarthController::pointerRoutineRunning() const {
  return eng::engine().routineRunning(pointerRoutine_);
}

void EarthController::Update() {
  if (isTest) locationDetails = testValue;
  if (!isRunning) return;
  glm::quat target = eng::eulerDegreesToQuat(locationDetails * eng::kRad2Deg);
  // The step is a share of the angle still left, so the turn slows towards the target: Speed 1 and
  // a 0.02 s frame cover 2% of it. The clamp keeps a long frame from overshooting.
  float step = glm::clamp(Speed * eng::Time::deltaTime(), 0.0f, 1.0f);
  transform().setLocalRotation(glm::slerp(transform().localRotation(), target, step));
}

void EarthController::moveModel(const std::string& insect, int layer) {
  for (const eng::ObjectRef& model : insects)
    if (eng::SceneObject* m = model.get(); m && m->name() == insect) m->setLayerRecursively(layer);
}

void EarthController::fadeCaption(float duration, float alpha) {
  if (WorldMapLocationTextManager* caption = textContainer.get())
    ui::TweenAlpha::begin(caption->sceneObject(), duration, alpha);
}

void EarthController::OnShowLocation(std::string insect, float PosX, float PosY, float PosZ) {
  findSurroundings();
  if (InsectCamera) InsectCamera->nearClipPlane = 10;
  // In test mode the passed angles are ignored, because Update copies testValue over the target
  // each frame.
  if (!isTest) locationDetails = {PosX, PosY, PosZ};
  moveModel(insect, kHiddenLayer);
  if (earthModel) earthModel->setLayerRecursively(kShownLayer);
  isRunning = true;
  // Without this, a second show during the waits would leave two routines setting the pointers at
  // once.
  stopRoutine(pointerRoutine_);
  pointerRoutine_ = startRoutine(showPointers(std::move(insect)));
}

// Takes the name by value because the routine outlives the call that started it. With three
// matching pointers they start at 0.6, 0.8 and 1.0 s, and the caption begins to fade in at 1.2 s.
eng::Routine EarthController::showPointers(std::string insect) {
  isLoop = false;
  co_await eng::waitSeconds(0.6);
  for (const eng::ObjectRef& marker : markers()) {
    if (!marker) continue;
    // A marker matches when its name contains the creature's name anywhere, so one creature can
    // have several markers.
    if (marker->name().find(insect) == std::string::npos) {
      marker->setLayerRecursively(kHiddenLayer);
      setPointersGrowing(*marker, false);
      continue;
    }
    marker->setLayerRecursively(kShownLayer);
    // Held as references and checked again before use, since a pointer may disappear during the
    // 0.2 s waits.
    std::vector<eng::Ref<GrowPointer>> pointers;
    for (GrowPointer* pointer : marker->getComponentsInChildren<GrowPointer>(true))
      pointers.emplace_back(pointer);
    for (const eng::Ref<GrowPointer>& pointer : pointers) {
      if (!pointer) continue;
      // If isLoop turns true during a wait, the remaining pointers are told to shrink without
      // further delay and the caption is skipped.
      if (isLoop) {
        pointer->isGrowing = false;
        continue;
      }
      pointer->isGrowing = true;
      co_await eng::waitSeconds(0.2);
    }
  }
  if (isLoop) co_return;
  if (textContainer) textContainer->OnSetWorldMapText(insect + "WorldMap");
  fadeCaption(2.0f, 1.0f);
}

void EarthController::OnHideLocation(std::string insect) {
  findSurroundings();
  stopRoutine(pointerRoutine_);
  isLoop = true;
  // A fixed distance, not the one in force before the show.
  if (InsectCamera) InsectCamera->nearClipPlane = 0.01f;
  locationDetails = glm::vec3(0.0f);
  // Update stops turning from here on, so the globe keeps the rotation it has reached and the next
  // show turns on from there.
  isRunning = false;
  moveModel(insect, kShownLayer);
  if (earthModel) earthModel->setLayerRecursively(kHiddenLayer);
  for (const eng::ObjectRef& marker : markers()) {
    if (!marker) continue;
    // No recursion is needed: markers() already lists every descendant of the root.
    marker->setLayer(kHiddenLayer);
    setPointersGrowing(*marker, false);
  }
  fadeCaption(0.2f, 0.0f);
}

REGISTER_COMPONENT(EarthController, field("insects", &EarthController::insects),
                   field("earthModel", &EarthController::earthModel),
                   field("hotspots", &EarthController::hotspots),
                   field("locationDetails", &EarthController::locationDetails),
                   field("Speed", &EarthController::Speed),
                   field("isRunning", &EarthController::isRunning),
                   field("isLoop", &EarthController::isLoop),
                   field("textContainer", &EarthController::textContainer),
                   field("InsectCamera", &EarthController::InsectCamera),
                   field("isTest", &EarthController::isTest),
                   field("testValue", &EarthController::testValue),
                   handler("OnShowLocation", &EarthController::OnShowLocation),
                   handler("OnHideLocation", &EarthController::OnHideLocation))

}  // namespace arbook
