/*
 * Turns explore modes into framing targets and eases the container and camera towards them.
 * SetDefaultPosition stores the mode and runs its settings method, if it has one; that method
 * looks the stored creature name up in the tables and updates the shared targets currentPosition,
 * defaultRotation and FOV. Update moves towards them while isInfoON is set. In Zoom mode, easing
 * of rotation and field of view ends once isTouched is set, and pinch takes over the field of
 * view. A change of ant model may be waiting in a routine, so each settings method stops a pending
 * one first.
 */
#include "explore/ZoomPitch.h"

#include <array>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace arbook {
namespace {

// The ant's models are swapped by moving them, children included, between these two layers; the
// objects are not deactivated.
constexpr int kShownLayer = 31;
constexpr int kHiddenLayer = 29;
// This key decides when butterflyAnimator and the two butterfly models are used: in spite of their
// names they are driven for "Ant", not for "Butterfly".
const std::string kAnt = "Ant";
const std::string kHotSpotParameter = "isHotSpot";

// The modes whose framing the camera eases towards; an unknown mode name moves nothing.
bool easesFraming(const std::string& mode) {
  return mode == "Normal" || mode == "Points" || mode == "Earth" || mode == "Quiz";
}

struct PresetRow {
  const char* creature;
  glm::vec3 position;
  float fieldOfView;
};

// Targets for Normal and Zoom. The last number is also the widest view a pinch can reach: 22 for
// the beetle, 55 for the spider.
constexpr std::array<PresetRow, 11> kNormal{{
    {"Beetle", {0, -0.005f, 0.18f}, 22},
    {"Scorpion", {0, 0.008f, 0.18f}, 35},
    {"Centipede", {0, 0.005f, 0.16f}, 30},
    {"Cricket", {0, 0.008f, 0.08f}, 70},
    {"Hornet", {0, 0.005f, 0.16f}, 30},
    {"StickInsect", {0, 0.01f, 0.16f}, 35},
    {"Butterfly", {0, 0.01f, 0.16f}, 35},
    {"Cockroach", {0, 0.01f, 0.16f}, 55},
    {"Mantis", {0, 0.008f, 0.18f}, 35},
    {"Ant", {0, 0.01f, 0.16f}, 45},
    {"Spider", {0, 0.01f, 0.16f}, 55},
}};

// Targets for Points; these rows go with kPointsRotation, while those of kNormal go with
// kNormalRotation.
constexpr std::array<PresetRow, 11> kPoints{{
    {"Beetle", {0.015f, -0.006f, 0.16f}, 20},
    {"Scorpion", {0.045f, 0, 0.16f}, 12},
    {"Centipede", {0.015f, 0, 0.18f}, 40},
    {"Cricket", {0.015f, 0.002f, 0.1f}, 50},
    {"Hornet", {0, 0, 0.18f}, 40},
    {"StickInsect", {0.015f, 0.004f, 0.1f}, 45},
    {"Butterfly", {0.025f, -0.01f, 0.18f}, 15},
    {"Cockroach", {-0.002f, 0.009f, 0.16f}, 40},
    {"Mantis", {0.04f, 0, 0.18f}, 15},
    {"Ant", {0.016f, 0.01f, 0.16f}, 45},
    {"Spider", {0.005f, 0, 0.18f}, 30},
}};

struct GlobeRow {
  const char* creature;
  glm::vec3 angles;
};

// Handed unchanged to EarthController::OnShowLocation as x, y and z; they do not turn this
// container.
constexpr std::array<GlobeRow, 11> kGlobe{{
    {"Beetle", {-0.51f, -0.42f, 0.39f}},
    {"Scorpion", {0, -2.57f, 0}},
    {"Centipede", {0, 1.14f, 0}},
    {"Cricket", {-0.4f, -0.18f, 0}},
    {"Hornet", {0, 1.18f, 0}},
    {"StickInsect", {-0.85f, -0.77f, 0.67f}},
    {"Butterfly", {-0.4f, -0.18f, 0}},
    {"Cockroach", {0, -4.33f, 0}},
    {"Mantis", {0, -2.57f, 0}},
    {"Ant", {-0.51f, -0.4f, 0.44f}},
    {"Spider", {0, 1.98f, 0}},
}};

// Leaves out untouched on a miss. Callers pass an uninitialised Preset, so they must test the
// result before reading it.
template <std::size_t N>
bool lookUp(const std::array<PresetRow, N>& table, const std::string& creature,
            ZoomPitch::Preset& out) {
  for (const PresetRow& row : table)
    if (creature == row.creature) {
      out = {row.position, row.fieldOfView};
      return true;
    }
  return false;
}

// Whole turns drop out here: the -26.6202 of kPointsRotation is about -1525.2 degrees, the same
// pose as -85.2.
glm::quat radiansToQuat(glm::vec3 radians) {
  return eng::eulerDegreesToQuat(radians * eng::kRad2Deg);
}

std::string currentCreature() {
  return eng::Settings::getString("InsectName");
}

void setLayer(const eng::ObjectRef& object, int layer) {
  if (eng::SceneObject* o = object.get()) o->setLayerRecursively(layer);
}

}  // namespace

bool ZoomPitch::normalPreset(const std::string& creature, Preset& out) {
  return lookUp(kNormal, creature, out);
}

bool ZoomPitch::pointsPreset(const std::string& creature, Preset& out) {
  return lookUp(kPoints, creature, out);
}

bool ZoomPitch::globeAngles(const std::string& creature, glm::vec3& out) {
  for (const GlobeRow& row : kGlobe)
    if (creature == row.creature) {
      out = row.angles;
      return true;
    }
  return false;
}

void ZoomPitch::Awake() {
  if (!spinner) spinner = getComponent<DraggableObjectSpinner>();
  if (!InsectCamera) InsectCamera = getComponentInParent<eng::Camera>(true);
}

void ZoomPitch::Start() {
  findGlobe();
}

// Does nothing once the globe is known. SetDefaultPosition calls it again, so a globe that was not
// there at Start is still picked up at a later mode change.
void ZoomPitch::findGlobe() {
  if (!earthController)
    if (eng::ObjectRef earth = eng::findWithTag("EarthController"))
      earthController = earth->getComponent<EarthController>();
}

void ZoomPitch::SetDefaultPosition(std::string mode) {
  findGlobe();
  // Stored even when the name is unknown, which makes Update stop moving anything. "Quiz" has no
  // targets of its own, so easing continues towards those of the mode before.
  currentMode = mode;
  if (mode == "Normal")
    NormalSettings();
  else if (mode == "Points")
    PointsSettings();
  else if (mode == "Zoom")
    ZoomSettings();
  else if (mode == "Earth")
    EarthSettings();
  else if (mode == "Quiz")
    eng::Log::info("Quiz!");
  else
    eng::Log::info("Incorrect Mode");
}

void ZoomPitch::setSpinnerEnabled(bool enabled) {
  if (DraggableObjectSpinner* s = spinner.get()) s->setEnabled(enabled);
}

void ZoomPitch::hideGlobe(const std::string& creature) {
  if (EarthController* earth = earthController.get()) earth->OnHideLocation(creature);
}

void ZoomPitch::showAntModels(bool flying) {
  setLayer(butterflyFlyingModel, flying ? kShownLayer : kHiddenLayer);
  setLayer(butterflyLandModel, flying ? kHiddenLayer : kShownLayer);
}

eng::Routine ZoomPitch::showFlyingAntLater() {
  co_await eng::waitSeconds(0.3);
  showAntModels(true);
}

// Leaving the hot spots, the ant closes its wings on the landed model first: that model stays in
// view until the flying one takes over 0.3 s later.
// The creature's "Normal" camera preset, shared by the normal and zoom modes.
void ZoomPitch::moveToNormalPreset(const std::string& creature) {
  Preset preset;
  // An unknown creature keeps the previous targets, and landAnt is not reached.
  if (!normalPreset(creature, preset)) return;
  currentPosition = preset.position;
  FOV = preset.fieldOfView;
  defaultRotation = kNormalRotation;
  landAnt(creature);
}

// Picks the ant's model by the animator's hot spot flag. If the flag is set, the landed model
// shows now and the flying one follows from the routine; if it is clear, or there is no animator,
// the flying model shows at once.
void ZoomPitch::landAnt(const std::string& creature) {
  if (creature != kAnt) return;
  eng::Animator* animator = butterflyAnimator.get();
  if (animator && animator->getBool(kHotSpotParameter)) {
    showAntModels(false);
    antSwap_ = startRoutine(showFlyingAntLater());
  } else {
    showAntModels(true);
  }
  // Cleared only after the test above, which needs the old value to know that the ant is coming
  // from the hot spots.
  if (animator) animator->setBool(kHotSpotParameter, false);
}

void ZoomPitch::NormalSettings() {
  stopRoutine(antSwap_);
  std::string creature = currentCreature();
  // Both models are hidden first and only landAnt shows one again, so an ant does not stay in view
  // after the creature has changed.
  setLayer(butterflyFlyingModel, kHiddenLayer);
  setLayer(butterflyLandModel, kHiddenLayer);
  setSpinnerEnabled(false);
  isTouched = false;
  hideGlobe(creature);
  moveToNormalPreset(creature);
}

// Uses the Normal targets but lets the user spin the creature. Unlike the other settings methods
// it leaves isTouched alone, so a view already touched is not eased back.
void ZoomPitch::ZoomSettings() {
  stopRoutine(antSwap_);
  std::string creature = currentCreature();
  setSpinnerEnabled(true);
  hideGlobe(creature);
  moveToNormalPreset(creature);
}

void ZoomPitch::PointsSettings() {
  stopRoutine(antSwap_);
  std::string creature = currentCreature();
  setSpinnerEnabled(false);
  isTouched = false;
  hideGlobe(creature);
  Preset preset;
  // For a creature without a row the old targets and the ant's models stay as they are; the
  // spinner is already off and the globe location hidden.
  if (!pointsPreset(creature, preset)) return;
  currentPosition = preset.position;
  FOV = preset.fieldOfView;
  defaultRotation = kPointsRotation;
  if (creature != kAnt) return;
  // Raising the flag here is what later makes landAnt delay the flying model.
  if (eng::Animator* animator = butterflyAnimator.get()) animator->setBool(kHotSpotParameter, true);
  showAntModels(false);
}

// Changes only the field of view among the targets; position and rotation keep easing towards
// those of the mode before.
void ZoomPitch::EarthSettings() {
  stopRoutine(antSwap_);
  std::string creature = currentCreature();
  setSpinnerEnabled(false);
  isTouched = false;
  if (creature == kAnt)
    if (eng::Animator* animator = butterflyAnimator.get())
      animator->setBool(kHotSpotParameter, false);
  glm::vec3 angles;
  // Without a row nothing is shown on the globe and FOV keeps its value. A missing globe alone
  // does not prevent the new FOV.
  if (!globeAngles(creature, angles)) return;
  if (EarthController* earth = earthController.get())
    earth->OnShowLocation(creature, angles.x, angles.y, angles.z);
  FOV = kEarthFieldOfView;
}

eng::Routine ZoomPitch::SetZoomActive() {
  // Each wait remembers its own number. If this call gets 1 and SetZoomInactive raises the counter
  // to 2, the comparison after 1.5 s fails and isActive stays false; a second activation overrides
  // the first in the same way.
  const int activation = ++zoomActivation_;
  co_await eng::waitSeconds(1.5);
  if (activation == zoomActivation_) isActive = true;
}

void ZoomPitch::SetZoomInactive() {
  ++zoomActivation_;
  isActive = false;
}

void ZoomPitch::pinch() {
  if (eng::Input::touchCount() < 2) return;
  const eng::Touch& first = eng::Input::getTouch(0);
  const eng::Touch& second = eng::Input::getTouch(1);
  // Only the first finger's phase is tested, so a pinch in which that finger rests has no effect
  // in this frame.
  if (first.phase != eng::TouchPhase::Moved || !InsectCamera) return;
  float now = glm::distance(first.position, second.position);
  // Subtracting the deltas gives last frame's finger distance. Spreading from 180 to 200 with
  // factor 0.1 narrows the field of view by 2, which enlarges the creature.
  float before =
      glm::distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
  float fov = InsectCamera->fieldOfView - (now - before) * factor;
  // FOV is the upper limit, so a pinch cannot zoom out past the preset. minScale has to stay at or
  // below FOV, since clamp needs ordered bounds.
  InsectCamera->fieldOfView = glm::clamp(fov, minScale, FOV);
}

void ZoomPitch::easeAll(float step) {
  eng::Transform& t = transform();
  glm::quat rotationTarget = radiansToQuat(isTest ? testValue : defaultRotation);
  // Test mode eases the rotation alone, towards testValue in radians; position and field of view
  // stay put.
  if (isTest) {
    t.setLocalRotation(glm::slerp(t.localRotation(), rotationTarget, step));
    return;
  }
  // The comparisons here and below skip the write once a value has reached its target.
  if (InsectCamera && InsectCamera->fieldOfView != FOV)
    InsectCamera->fieldOfView = glm::mix(InsectCamera->fieldOfView, FOV, step);
  if (t.localRotation() != rotationTarget)
    t.setLocalRotation(glm::slerp(t.localRotation(), rotationTarget, step));
  if (t.localPosition() != currentPosition)
    t.setLocalPosition(glm::mix(t.localPosition(), currentPosition, step));
}

void ZoomPitch::Update() {
  if (!isInfoON) return;
  // The fraction of the remaining distance covered in this frame: 1.5 x 0.02 s is 0.03. The upper
  // limit matters after a long frame, where 1.5 x 1 s would overshoot the target.
  float step = glm::clamp(zoomOutSpeed * eng::Time::deltaTime(), 0.0f, 1.0f);
  eng::Transform& t = transform();
  if (easesFraming(currentMode)) {
    easeAll(step);
    return;
  }
  if (currentMode != "Zoom") return;
  if (!isZoom) return;
  t.setLocalPosition(glm::mix(t.localPosition(), currentPosition, step));
  magnitude = glm::length(t.localScale());
  // Until the first active frame the view still settles into the preset. After that, easing would
  // pull against the user's spinning and pinching, so only the position goes on easing.
  if (!isTouched) {
    if (InsectCamera) InsectCamera->fieldOfView = glm::mix(InsectCamera->fieldOfView, FOV, step);
    t.setLocalRotation(glm::slerp(t.localRotation(), radiansToQuat(defaultRotation), step));
  }
  if (isActive) {
    // Set as soon as zooming is active, even with no finger down. Normal, Points and Earth
    // settings clear it again.
    isTouched = true;
    pinch();
  }
}

// The quoted names are separate from the C++ members: renaming a member does not rename its field
// or handler.
REGISTER_COMPONENT(ZoomPitch, field("currentMode", &ZoomPitch::currentMode),
                   field("isInfoON", &ZoomPitch::isInfoON),
                   field("currentPosition", &ZoomPitch::currentPosition),
                   field("defaultRotation", &ZoomPitch::defaultRotation),
                   field("FOV", &ZoomPitch::FOV), field("zoomOutSpeed", &ZoomPitch::zoomOutSpeed),
                   field("isZoom", &ZoomPitch::isZoom), field("isActive", &ZoomPitch::isActive),
                   field("isTouched", &ZoomPitch::isTouched), field("factor", &ZoomPitch::factor),
                   field("minScale", &ZoomPitch::minScale),
                   field("magnitude", &ZoomPitch::magnitude), field("spinner", &ZoomPitch::spinner),
                   field("InsectCamera", &ZoomPitch::InsectCamera),
                   field("earthController", &ZoomPitch::earthController),
                   field("butterflyAnimator", &ZoomPitch::butterflyAnimator),
                   field("butterflyFlyingModel", &ZoomPitch::butterflyFlyingModel),
                   field("butterflyLandModel", &ZoomPitch::butterflyLandModel),
                   field("isTest", &ZoomPitch::isTest), field("testValue", &ZoomPitch::testValue),
                   handler("SetDefaultPosition", &ZoomPitch::SetDefaultPosition),
                   handler("NormalSettings", &ZoomPitch::NormalSettings),
                   handler("PointsSettings", &ZoomPitch::PointsSettings),
                   handler("ZoomSettings", &ZoomPitch::ZoomSettings),
                   handler("EarthSettings", &ZoomPitch::EarthSettings),
                   handler("EnableZoom", &ZoomPitch::EnableZoom),
                   handler("DisableZoom", &ZoomPitch::DisableZoom),
                   handler("SetZoomActive", &ZoomPitch::SetZoomActive),
                   handler("SetZoomInactive", &ZoomPitch::SetZoomInactive))

}  // namespace arbook
