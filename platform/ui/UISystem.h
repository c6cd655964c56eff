#pragma once
// The UI kit's engine system. At the input phase it turns fingers into widget events (see
// UIEventDispatcher.h); after the frame's updates it runs, in this order: tweens, scroll motion
// (momentum, springs, wrap-around content), layout (tables and grids asked to re-lay), UI roots and
// anchors. Components join the phase they need while enabled and leave it when disabled.
//
// The widget state holds no drawing code: a renderer reads widgets, panels and atlases later.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace eng {
class Engine;
}

namespace arbook::ui {

class UIWidget;
class UICamera;
class UIEventDispatcher;

// A component that takes part in one phase of the UI update.
class UIUpdatable {
 public:
  virtual ~UIUpdatable() = default;
  // Once a frame in the component's phase; it reads game or real time itself.
  virtual void uiUpdate() = 0;

 private:
  friend class UISystem;
  int uiPhase_ = -1;
  std::size_t uiSlot_ = 0;
};

enum class UIPhase { Tweens = 0, Motion = 1, Layout = 2, Anchors = 3 };

class UISystem : public eng::EngineSystem {
 public:
  explicit UISystem(eng::Engine& engine);
  ~UISystem() override;

  // The system of the running engine, or null when the engine runs without it.
  static UISystem* current();

  void input() override;
  void afterUpdates() override;
  void onSceneLoaded() override;

  // Runs the after-updates phases at once (benchmarks, tests).
  void update();

  void join(UIPhase phase, UIUpdatable& item);
  void leave(UIUpdatable& item);
  std::size_t memberCount(UIPhase phase) const;

  // Widgets and UI cameras, for picking.
  void addWidget(UIWidget& widget);
  void removeWidget(UIWidget& widget);
  const std::vector<UIWidget*>& widgets() const { return widgets_; }
  void addCamera(UICamera& camera);
  void removeCamera(UICamera& camera);
  const std::vector<UICamera*>& cameras() const { return cameras_; }

  UIEventDispatcher& events() { return *events_; }
  eng::Engine& engine() { return engine_; }

 private:
  void runPhase(std::size_t phase);

  eng::Engine& engine_;
  std::vector<UIUpdatable*> phases_[4];
  bool dirty_[4] = {};
  int running_ = -1;
  bool overUIInstalled_ = false;
  std::vector<UIWidget*> widgets_;
  std::vector<UICamera*> cameras_;
  std::unique_ptr<UIEventDispatcher> events_;
};

}  // namespace arbook::ui
