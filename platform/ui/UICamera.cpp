/*
 * Turns a screen point into the object under it for one camera, and answers static questions about
 * the event being sent by reading the dispatcher of the current UISystem. Instances join the
 * system's camera list when enabled and leave it when disabled, and the lookup by layer searches
 * that list. With no current system, the static queries about events and cameras give null, false,
 * an empty reference or no hit.
 */
#include "platform/ui/UICamera.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UIEventDispatcher.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

namespace arbook::ui {

namespace {

UIEventDispatcher* dispatcher() {
  UISystem* ui = UISystem::current();
  return ui ? &ui->events() : nullptr;
}

// A touch area scaled to nothing across the screen (a button shrunk away by its tween) keeps a
// speck of a collider; it takes no touch.
bool isShrunkAway(const eng::Transform& t) {
  glm::vec3 s = glm::abs(t.lossyScale());
  return std::min(s.x, s.y) < 1e-4f;
}

}  // namespace

eng::Camera* UICamera::camera() const {
  return getComponent<eng::Camera>();
}

float UICamera::depth() const {
  eng::Camera* c = camera();
  // Without a Camera the depth lies below any real one, so sorting by depth still works with such
  // an entry in the list.
  return c ? c->depth : -1e30f;
}

bool UICamera::takesEventsFrom(int layer) const {
  eng::Camera* c = camera();
  // The layer must be 0 to 31, so the -1 of an unknown layer name must not come here. With a mask
  // of 32, layer 5 passes (32 >> 5 is 1) and layer 4 does not (32 >> 4 is 2, whose lowest bit is
  // 0).
  return c && c->rendersLayer(layer) && ((eventReceiverMask >> layer) & 1);
}

std::optional<UIHit> UICamera::raycast(glm::vec2 screenPoint) const {
  eng::Camera* cam = camera();
  if (!cam || !cam->isActiveAndEnabled() || !isActiveAndEnabled()) return std::nullopt;
  eng::PixelRect r = cam->pixelRect();
  if (screenPoint.x < r.x || screenPoint.y < r.y || screenPoint.x > r.x + r.width ||
      screenPoint.y > r.y + r.height)
    return std::nullopt;
  eng::Ray ray = cam->screenPointToRay(screenPoint);
  const int mask = cam->cullingMask & eventReceiverMask;
  const float reach = cam->farClipPlane - cam->nearClipPlane;
  std::optional<UIHit> best;
  int bestDepth = 0;
  // The tie rule and the early break below both count on hits arriving nearest first.
  for (const eng::RaycastHit& h : eng::Physics::raycastAll(ray, reach, mask)) {
    eng::SceneObject* o = h.sceneObject();
    if (!o) continue;
    if (isShrunkAway(o->transform())) continue;
    UIWidget* w = o->getComponent<UIWidget>();
    // An entry scrolled out of its window still has its collider there, so the hit point itself is
    // tested against the clip regions.
    if (w && !w->insideClipRegions(h.point)) continue;
    // A collider without a widget counts as depth 0 and so still covers widgets of negative depth.
    int depth = w ? w->raycastDepth() : 0;
    // Hits of depth 3, 7 and 7, nearest first: the 3 is taken, the first 7 replaces it, and the
    // second 7 is skipped.
    if (eventType == UIEventType::UI && best && depth <= bestDepth) continue;  // nearer wins ties
    UIHit hit;
    hit.object = o->ref();
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.widget = w;
    hit.camera = const_cast<UICamera*>(this);
    best = hit;
    bestDepth = depth;
    if (eventType == UIEventType::World) break;  // the nearest collider
  }
  return best;
}

UICamera* UICamera::current() {
  UIEventDispatcher* d = dispatcher();
  return d ? d->current : nullptr;
}

const UITouch* UICamera::currentTouch() {
  UIEventDispatcher* d = dispatcher();
  return d ? d->currentTouch : nullptr;
}

eng::ObjectRef UICamera::hoveredObject() {
  UIEventDispatcher* d = dispatcher();
  return d ? d->hovered : eng::ObjectRef();
}

eng::ObjectRef UICamera::fallThrough() {
  UIEventDispatcher* d = dispatcher();
  return d ? d->fallThrough : eng::ObjectRef();
}

void UICamera::setFallThrough(eng::ObjectRef object) {
  if (UIEventDispatcher* d = dispatcher()) {
    // A hovered object equal to the old fall-through means nothing else was under the finger, so
    // it follows the change. The comparison has to come before fallThrough is overwritten.
    if (d->hovered == d->fallThrough) d->hovered = object;
    d->fallThrough = object;
  }
}

const UIHit& UICamera::lastHit() {
  // Static, so that the returned reference stays valid when there is no dispatcher to own a hit.
  static const UIHit none;
  UIEventDispatcher* d = dispatcher();
  return d ? d->lastHit : none;
}

bool UICamera::isOverUI(glm::vec2 screenPoint) {
  UIEventDispatcher* d = dispatcher();
  return d && d->pick(screenPoint, true).has_value();
}

bool UICamera::isOverUI() {
  const UITouch* t = currentTouch();
  return t && t->overUI;
}

std::optional<UIHit> UICamera::pick(glm::vec2 screenPoint) {
  UIEventDispatcher* d = dispatcher();
  return d ? d->pick(screenPoint) : std::nullopt;
}

std::optional<glm::vec2> UICamera::screenPointOf(const UIWidget& widget) {
  eng::Camera* cam = findCameraForLayer(widget.sceneObject().layer());
  if (!cam) return std::nullopt;
  glm::vec3 p = cam->worldToScreenPoint(widget.worldCenter());
  return glm::vec2(p.x, p.y);
}

UICamera* UICamera::findForLayer(int layer) {
  UISystem* ui = UISystem::current();
  if (!ui) return nullptr;
  // Sorts a local copy, leaving the system's own list in its order. The lowest depth wins here,
  // unlike in picking: of two cameras at depths 0 and 10 that both render the layer, the one at 0
  // is returned. Equal depths keep list order.
  std::vector<UICamera*> cameras = ui->cameras();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](UICamera* a, UICamera* b) { return a->depth() < b->depth(); });
  for (UICamera* c : cameras)
    if (c->camera() && c->camera()->isActiveAndEnabled() && c->camera()->rendersLayer(layer))
      return c;
  return nullptr;
}

eng::Camera* UICamera::findCameraForLayer(int layer) {
  UICamera* c = findForLayer(layer);
  return c ? c->camera() : nullptr;
}

int UICamera::layerNamed(std::string_view name) {
  if (eng::Engine::hasCurrent()) {
    const eng::Json& config = eng::engine().config();
    // A configured number overrides the built-in one, so "UI": 8 gives 8 and not 5. An entry that
    // is not an integer is passed over and the built-in names are tried.
    if (auto it = config.find("layers"); it != config.end() && it->is_object()) {
      auto entry = it->find(std::string(name));
      if (entry != it->end() && entry->is_number_integer()) return entry->get<int>();
    }
  }
  if (name == "Default") return 0;
  if (name == "UI") return 5;
  return -1;
}

void UICamera::OnEnable() {
  if (UISystem* ui = UISystem::current()) ui->addCamera(*this);
}

void UICamera::OnDisable() {
  // The system hands out plain pointers to its cameras, so a disabled one has to leave the list.
  if (UISystem* ui = UISystem::current()) ui->removeCamera(*this);
}

REGISTER_COMPONENT(UICamera, field("eventType", &UICamera::eventType),
                   field("eventReceiverMask", &UICamera::eventReceiverMask),
                   field("touchDragThreshold", &UICamera::touchDragThreshold),
                   field("mouseDragThreshold", &UICamera::mouseDragThreshold),
                   field("doubleClickSeconds", &UICamera::doubleClickSeconds),
                   field("allowMultiTouch", &UICamera::allowMultiTouch))

}  // namespace arbook::ui
