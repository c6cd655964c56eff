#pragma once
// An OpenGL 3.3 core context without any window or display server, through EGL on Mesa: the
// surfaceless platform first (drawing goes to framebuffers of our own), a pbuffer on the default
// display second. Mesa's software renderer serves where there is no GPU.
#include <memory>
#include <string>

namespace eng::egl {

class EglContext {
 public:
  // Null, with the reason in `why`, when no such context can be made.
  static std::unique_ptr<EglContext> create(std::string& why);
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  bool makeCurrent();
  // "OpenGL version / renderer", for the log.
  std::string description() const;

 private:
  EglContext() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
  void* surface_ = nullptr;  // the pbuffer, when surfaceless drawing is not available
};

}  // namespace eng::egl
