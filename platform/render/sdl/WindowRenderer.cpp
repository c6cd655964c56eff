/*
 * Opens an SDL window with an OpenGL context and installs a render backend that draws into it.
 * Each frame is rendered into the renderer's own framebuffer, stretched onto the window and
 * swapped, and only then are the window's events read and turned into engine input. Mouse
 * positions pass through one conversion to screen points, which undoes the same stretch. Real
 * two-finger drags and wheel pinches share the same two finger ids, so state flags and a queue of
 * pending steps keep a wheel pinch from starting during either gesture.
 */
#include "platform/render/sdl/WindowRenderer.h"

#include <deque>
#include <stdexcept>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderer.h"

namespace eng {

namespace {

constexpr int kSecondFinger = 1;
constexpr float kPinchSpread = 80;  // pixels between the pointer and each wheel finger
constexpr float kPinchStep = 12;    // pixels each wheel notch moves them

// Owns the window, the GL context and the renderer, plus one reference on SDL's video subsystem;
// the engine is only referenced and must outlive it.
class WindowBackend : public RenderBackend {
 public:
  WindowBackend(Engine& engine, SDL_Window* window, SDL_GLContext context,
                std::unique_ptr<gl::GlRenderer> renderer, WindowOptions options)
      : engine_(engine),
        window_(window),
        context_(context),
        renderer_(std::move(renderer)),
        options_(std::move(options)) {}
  ~WindowBackend() override {
    // The renderer needs its context current while it is destroyed, so it is reset by hand here;
    // left to the member's own destructor, it would go after the context was deleted.
    SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  std::string name() const override { return "window"; }

  void drawFrame(const DrawList& frame) override {
    // GL calls act on whichever context is current, so this one is selected again before every
    // frame.
    SDL_GL_MakeCurrent(window_, context_);
    renderer_->draw(frame);
    present();
    pollEvents();
  }
  RgbImage readScreen(PixelArea area) override { return renderer_->readScreen(area); }
  RgbImage readScene(PixelArea area) override { return renderer_->readScene(area); }
  RgbaImage readRenderTexture(int id) override { return renderer_->readRenderTexture(id); }
  void releaseRenderTexture(int id) override { renderer_->releaseRenderTexture(id); }

 private:
  void present() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, renderer_->screenFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test clips both the clear and the blit, so it must be off for them to reach the
    // whole window.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, renderer_->screenWidth(), renderer_->screenHeight(), 0, 0, w, h,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_);
  }

  // A window point (from the top-left, in window units) as a screen point.
  glm::vec2 toScreen(int x, int y) const {
    // Mouse events use window units, which differ from pixels on high-density displays, and y is
    // flipped. With a 640x360 window and a 1280x720 screen, (320, 90) becomes (640, 720 - 180) =
    // (640, 540).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const ScreenInfo& s = engine_.screen();
    return {float(x) * float(s.width) / float(std::max(ww, 1)),
            float(s.height) - float(y) * float(s.height) / float(std::max(wh, 1))};
  }
  // Reflects a point through the centre of the screen: at 1280x720, (100, 200) gives (1180, 520).
  glm::vec2 mirrored(glm::vec2 p) const {
    return glm::vec2(engine_.screen().width, engine_.screen().height) - p;
  }

  void pollEvents() {
    // A wheel pinch plays out over the next frames, one step each.
    if (!pinchSteps_.empty()) {
      // The pending step runs before new events are read, so a pinch begun by this call makes its
      // first move on the next frame rather than in the same one.
      pinchSteps_.front()();
      pinchSteps_.pop_front();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        engine_.requestQuit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped, so a held key gives one down and one up.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE)
          e.type == SDL_KEYDOWN ? Input::keyDown(Input::kBackKey) : Input::keyUp(Input::kBackKey);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) press(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        move(toScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) release(toScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEWHEEL:
        wheel(e.wheel.y);
        break;
      default:
        break;
    }
  }

  void resized() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A zero size is ignored and the last usable screen size stays.
    if (w > 0 && h > 0) engine_.screen().width = w, engine_.screen().height = h;
  }

  void press(glm::vec2 p) {
    // An empty std::function throws when called, so it is tested first. `swallowed_` makes the
    // matching release disappear too.
    if (options_.overlayPress && options_.overlayPress(p)) {
      swallowed_ = true;
      return;
    }
    if (SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT)) {
      // The mode is latched at the press, so letting go of Ctrl or Shift during the drag does not
      // lift or add a finger.
      twoFingers_ = true;
      Input::touchBegin(Input::kMouseFinger, p);
      Input::touchBegin(kSecondFinger, mirrored(p));
      return;
    }
    // The pointer is moved first so that the button goes down at p and not at an older position.
    Input::mouseMove(p);
    Input::mouseDown(0);
  }
  void move(glm::vec2 p) {
    if (twoFingers_) {
      Input::touchMove(Input::kMouseFinger, p);
      Input::touchMove(kSecondFinger, mirrored(p));
      return;
    }
    Input::mouseMove(p);
  }
  void release(glm::vec2 p) {
    // Undoes whichever way the press was taken, tested in the same order as in press().
    if (swallowed_) {
      swallowed_ = false;
      return;
    }
    if (twoFingers_) {
      twoFingers_ = false;
      Input::touchEnd(Input::kMouseFinger, p);
      Input::touchEnd(kSecondFinger, mirrored(p));
      return;
    }
    Input::mouseMove(p);
    Input::mouseUp(0);
  }

  // Up spreads two fingers around the pointer, down brings them together.
  void wheel(int notches) {
    // Both gestures use the same finger ids, so notches that arrive during one are dropped, not
    // queued.
    if (notches == 0 || twoFingers_ || !pinchSteps_.empty()) return;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    const glm::vec2 at = toScreen(x, y);
    // One notch up goes from 80 to 92 pixels on each side, by way of 86 on the next frame; one
    // notch down ends at 68.
    const float from = kPinchSpread, to = kPinchSpread + kPinchStep * float(notches);
    // Captures by value, because the queued steps run after this call has returned.
    auto place = [at](float spread, bool begin) {
      const glm::vec2 a = at - glm::vec2(spread, 0), b = at + glm::vec2(spread, 0);
      if (begin) {
        Input::touchBegin(Input::kMouseFinger, a), Input::touchBegin(kSecondFinger, b);
      } else {
        Input::touchMove(Input::kMouseFinger, a), Input::touchMove(kSecondFinger, b);
      }
    };
    place(from, true);
    pinchSteps_.push_back([place, from, to] { place((from + to) * 0.5f, false); });
    pinchSteps_.push_back([place, to] { place(to, false); });
    // The fingers lift where the last move left them, in a step of their own, so the gesture
    // covers four frames from touch to release.
    pinchSteps_.push_back([at, to] {
      Input::touchEnd(Input::kMouseFinger, at - glm::vec2(to, 0));
      Input::touchEnd(kSecondFinger, at + glm::vec2(to, 0));
    });
  }

  Engine& engine_;
  SDL_Window* window_;
  SDL_GLContext context_;
  std::unique_ptr<gl::GlRenderer> renderer_;
  WindowOptions options_;
  bool twoFingers_ = false;
  bool swallowed_ = false;
  // Remaining steps of a wheel pinch; while it is not empty, both fingers are still down.
  std::deque<std::function<void()>> pinchSteps_;
};

}  // namespace

// Every failure after the video subsystem starts releases what was made so far in reverse order,
// and the engine is not touched until all steps have succeeded.
bool openWindow(Engine& engine, WindowOptions options) {
  RenderSystem* render = engine.system<RenderSystem>();
  if (!render) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::warning(std::string("No window: ") + SDL_GetError());
    return false;
  }
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
      options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    Log::warning(std::string("No window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    Log::warning(std::string("No OpenGL 3.3 core context for the window: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // Swaps wait for the display's refresh where the driver allows it; the result is not checked, so
  // nothing may rely on that pacing.
  SDL_GL_SetSwapInterval(1);
  std::unique_ptr<gl::GlRenderer> renderer;
  try {
    renderer = std::make_unique<gl::GlRenderer>();
  } catch (const std::exception& e) {
    Log::warning(std::string("No window drawing: ") + e.what());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  int w = 0, h = 0;
  // The size in pixels can be larger than the requested one on high-density displays, and the
  // screen uses pixels.
  SDL_GL_GetDrawableSize(window, &w, &h);
  engine.screen().width = w, engine.screen().height = h;
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    // Building a std::string from a null pointer is undefined, hence the fallback.
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  Log::info("Window " + std::to_string(w) + "x" + std::to_string(h) + ", OpenGL " +
            text(GL_VERSION) + " / " + text(GL_RENDERER));
  // From here the backend owns the window, context and renderer, and its destructor does the
  // clean-up.
  render->useBackend(std::make_shared<WindowBackend>(engine, window, context, std::move(renderer),
                                                     std::move(options)));
  return true;
}

}  // namespace eng
