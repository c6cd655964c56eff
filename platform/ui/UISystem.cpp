/*
 * Drives the UI twice a frame: input() feeds the event dispatcher, and afterUpdates() runs the
 * four phases in order. Each phase is a list of members, and each member remembers its phase and
 * slot, so leave() finds it without a search. Members may join or leave from inside uiUpdate():
 * the running list is only nulled or appended to, and it is compacted once the run is over.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventDispatcher.h"

namespace arbook::ui {

namespace {
UISystem* currentSystem = nullptr;
}

UISystem::UISystem(eng::Engine& engine)
    : engine_(engine), events_(std::make_unique<UIEventDispatcher>(*this)) {
  currentSystem = this;
}

UISystem::~UISystem() {
  // A system made later may have taken the place; it must stay current.
  if (currentSystem == this) currentSystem = nullptr;
}

UISystem* UISystem::current() {
  return currentSystem;
}

void UISystem::input() {
  // The input system may come after this one in the frame: bring it up to date first.
  if (eng::InputSystem* input = eng::InputSystem::current()) {
    input->update();
    if (!overUIInstalled_)
      eng::Input::setOverUIQuery([](glm::vec2 p) { return UICamera::isOverUI(p); });
    overUIInstalled_ = true;
  }
  events_->process();
}

void UISystem::afterUpdates() {
  update();
}

void UISystem::onSceneLoaded() {
  events_->hovered = events_->fallThrough;
}

// Phase order matters: layout and anchors see what tweens and scroll motion changed in the same
// frame.
void UISystem::update() {
  for (std::size_t phase = 0; phase < 4; ++phase) runPhase(phase);
}

void UISystem::runPhase(std::size_t phase) {
  std::vector<UIUpdatable*>& members = phases_[phase];
  // Tells leave() not to compact this list, which would shift members under the loop's index.
  running_ = static_cast<int>(phase);
  // Members that join during the run start next frame; members that leave are nulled out.
  const std::size_t n = members.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Read through the vector each time, since a join during the run may reallocate its storage.
    UIUpdatable* m = members[i];
    if (!m) continue;
    // A member that throws (a reference gone missing) is logged; the others still update.
    try {
      m->uiUpdate();
    } catch (const std::exception& e) {
      auto* c = dynamic_cast<eng::Component*>(m);
      eng::Log::error((c ? c->className() : std::string("UI")) + ".uiUpdate: " + e.what());
    }
  }
  running_ = -1;
  if (!dirty_[phase]) return;
  dirty_[phase] = false;
  // Closes the gaps in order and renumbers the slots: A, null, C becomes A, C with C in slot 1.
  std::size_t out = 0;
  for (UIUpdatable* m : members)
    if (m) {
      m->uiSlot_ = out;
      members[out++] = m;
    }
  members.resize(out);
}

// A member is in one phase at a time: joining the same one again does nothing, joining another
// leaves the old one first.
void UISystem::join(UIPhase phase, UIUpdatable& item) {
  auto p = static_cast<std::size_t>(phase);
  if (item.uiPhase_ == static_cast<int>(p)) return;
  if (item.uiPhase_ >= 0) leave(item);
  item.uiPhase_ = static_cast<int>(p);
  item.uiSlot_ = phases_[p].size();
  phases_[p].push_back(&item);
}

void UISystem::leave(UIUpdatable& item) {
  if (item.uiPhase_ < 0) return;
  auto p = static_cast<std::size_t>(item.uiPhase_);
  std::vector<UIUpdatable*>& members = phases_[p];
  if (item.uiSlot_ < members.size() && members[item.uiSlot_] == &item) {
    // Nulled at once, so a member that leaves before its turn is not called in this run.
    members[item.uiSlot_] = nullptr;
    dirty_[p] = true;
    // Outside a run the list is compacted at once, so slots stay exact.
    if (running_ != static_cast<int>(p)) {
      std::size_t out = 0;
      for (UIUpdatable* m : members)
        if (m) {
          m->uiSlot_ = out;
          members[out++] = m;
        }
      members.resize(out);
      dirty_[p] = false;
    }
  }
  item.uiPhase_ = -1;
}

// Skips nulls, because during a run the list may hold gaps left by members that went away.
std::size_t UISystem::memberCount(UIPhase phase) const {
  const auto& members = phases_[static_cast<std::size_t>(phase)];
  return static_cast<std::size_t>(
      std::count_if(members.begin(), members.end(), [](auto* m) { return m; }));
}

void UISystem::addWidget(UIWidget& widget) {
  if (std::find(widgets_.begin(), widgets_.end(), &widget) == widgets_.end())
    widgets_.push_back(&widget);
}

void UISystem::removeWidget(UIWidget& widget) {
  // Keeps the order of the others, and does nothing for a widget that is not listed.
  widgets_.erase(std::remove(widgets_.begin(), widgets_.end(), &widget), widgets_.end());
}

void UISystem::addCamera(UICamera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
    cameras_.push_back(&camera);
}

void UISystem::removeCamera(UICamera& camera) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

}  // namespace arbook::ui
