#pragma once
// Touch, mouse and key input. Backends (the window, tests, scenarios) feed raw events at any time;
// they are queued and applied once, at the input phase of the next frame, so every component of a
// frame sees the same touches. Screen points are pixels from the bottom-left corner, as cameras
// use.
//
// A touch lives through phases, one per frame: Began (the frame it went down), then Moved (it moved
// since the previous frame) or Stationary, and last Ended or Canceled (the frame it was lifted); it
// is gone the frame after. A touch that goes down and up between two frames is still seen: Began in
// one frame, Ended in the next.
//
// On a desktop the mouse stands in for one finger: fingers() lists the touches, or, while there are
// none, the left mouse button as finger 0 (pressed: Began, held: Moved/Stationary, released:
// Ended).
//
// "Is this touch over the UI" is answered by the UI kit, which installs the query when it starts.
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/EngineSystem.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
  float deltaTime = 0;            // seconds since the touch last changed
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

enum class KeyCode {
  Escape,
  Return,
  Space,
  Backspace,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow
};

class Input {
 public:
  // The device back key (Escape on a desktop).
  static constexpr KeyCode kBackKey = KeyCode::Escape;
  // The finger id the mouse takes in fingers().
  static constexpr int kMouseFinger = 0;

  // Reading, for component code.
  static int touchCount();
  static const Touch& getTouch(int index);  // index in 0 .. touchCount() - 1
  static const std::vector<Touch>& touches();
  static const std::vector<Touch>& fingers();  // touches, or the mouse as finger 0
  static const Touch* finger(int fingerId);    // in fingers(), or null

  static glm::vec2 mousePosition();
  static bool getMouseButton(int button);  // 0 left, 1 right, 2 middle
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);

  static bool getKey(KeyCode key);      // held
  static bool getKeyDown(KeyCode key);  // went down this frame
  static bool getKeyUp(KeyCode key);    // went up this frame
  static bool backKey() { return getKey(kBackKey); }
  static bool backKeyDown() { return getKeyDown(kBackKey); }

  // Whether a screen point, or a finger of fingers(), is over a UI element.
  static bool isPointerOverUI(glm::vec2 screenPoint);
  static bool isTouchOverUI(int fingerId);
  using OverUIQuery = std::function<bool(glm::vec2 screenPoint)>;
  static void setOverUIQuery(OverUIQuery query);

  // Feeding, for backends, tests and scenarios: applied at the next frame's input phase.
  static void touchBegin(int fingerId, glm::vec2 position);
  static void touchMove(int fingerId, glm::vec2 position);
  static void touchEnd(int fingerId, glm::vec2 position);
  static void touchCancel(int fingerId);
  static void mouseMove(glm::vec2 position);
  static void mouseDown(int button);
  static void mouseUp(int button);
  static void keyDown(KeyCode key);
  static void keyUp(KeyCode key);
  // A key pressed and released: down in the next frame, up in the one after.
  static void pressKey(KeyCode key);
};

// The engine system behind Input: one per engine, updated at the input phase of each frame.
class InputSystem : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;

  void input() override { update(); }
  // Applies the queued events for the current frame; later calls in the same frame do nothing, so
  // a kit that needs fresh input may call it first.
  void update();

  // The system of the running engine, or null when the engine runs without it.
  static InputSystem* current();

  struct State;
  State& state() { return *state_; }

 private:
  Engine& engine_;
  std::unique_ptr<State> state_;
};

}  // namespace eng
