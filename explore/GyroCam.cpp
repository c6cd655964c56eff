/*
 * Puts two new parents above the camera and then chooses between gyroscope and touch look. Awake
 * makes the choice and sets isGyroCamEnabled, which Update checks before copying the attitude into
 * the local rotation; Enable can change it later. The location service is started and stopped
 * along with the component.
 */
#include "explore/GyroCam.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/input/Gyroscope.h"
#include "platform/input/LocationService.h"
#include "platform/render/Camera.h"

namespace arbook {
namespace {

void setTouchLook(const eng::Ref<TouchLook>& look, bool enabled) {
  if (TouchLook* t = look.get()) t->setEnabled(enabled);
}

}  // namespace

void GyroCam::Awake() {
  if (!touchLook) touchLook = getComponent<TouchLook>();
  eng::Transform* formerParent = transform().parent();
  glm::vec3 at = transform().position();
  eng::ObjectRef grand = eng::createObject("GyroCamGrandParent", formerParent);
  // Both parents sit at the camera's position, so turning them pivots about that point instead of
  // swinging the camera around another one.
  grand->transform().setPosition(at);
  eng::ObjectRef parent = eng::createObject("GyroCamParent", &grand->transform());
  parent->transform().setPosition(at);
  transform().setParent(&parent->transform());

  // A component that is disabled at this moment takes the touch look branch even on a device with
  // a gyroscope.
  gyroBool = eng::Gyroscope::isPresent() && enabled();
  hasGPS = eng::LocationService::isEnabledByUser();
  if (gyroBool) {
    eng::Gyroscope::setEnabled(true);
    setTouchLook(touchLook, false);
    parent->transform().setEulerAngles({90, 180, 0});
    // A half turn about z: w = cos(angle / 2) = 0 gives 180 degrees.
    rotFix = glm::quat(0, 0, 0, 1);  // (x, y, z, w) = (0, 0, 1, 0)
    isGyroCamEnabled = true;
  } else {
    setTouchLook(touchLook, true);
    setEnabled(false);
  }
  // Runs in both branches, so northOffset replaces the y angle set above and also applies when
  // touch look is in use.
  glm::vec3 e = parent->transform().eulerAngles();
  parent->transform().setEulerAngles({e.x, northOffset, e.z});
}

void GyroCam::OnEnable() {
  using Status = eng::LocationServiceStatus;
  // A service that failed earlier gets another start, as a stopped one does.
  Status status = eng::LocationService::status();
  if (eng::LocationService::isEnabledByUser() && status != Status::Initializing &&
      status != Status::Running)
    eng::LocationService::start();
}

void GyroCam::OnDisable() {
  // Also stops a service that is still initializing or has failed, not only a running one.
  if (eng::LocationService::status() != eng::LocationServiceStatus::Stopped)
    eng::LocationService::stop();
}

void GyroCam::Update() {
  auto* camera = getComponent<eng::Camera>();
  if (!isGyroCamEnabled || !eng::Gyroscope::isPresent() || !camera || !camera->enabled()) return;
  // The fixed half turn stands on the right, so it acts in the camera's own frame, before the
  // attitude.
  transform().setLocalRotation(eng::Gyroscope::attitude() * rotFix);
}

// Enable(true) selects the gyroscope where there is one and touch look where there is not;
// Enable(false) turns both off.
void GyroCam::Enable(bool active) {
  bool present = eng::Gyroscope::isPresent();
  isGyroCamEnabled = active && present;
  setTouchLook(touchLook, active && !present);
}

REGISTER_COMPONENT(GyroCam, field("northOffset", &GyroCam::northOffset),
                   field("gyroBool", &GyroCam::gyroBool),
                   field("isGyroCamEnabled", &GyroCam::isGyroCamEnabled),
                   field("touchLook", &GyroCam::touchLook), field("rotFix", &GyroCam::rotFix),
                   field("hasGPS", &GyroCam::hasGPS), handler("Enable", &GyroCam::Enable))

}  // namespace arbook
