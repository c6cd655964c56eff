/*
 * Opens an EGL display, creates an OpenGL context on it and makes that current, with no window
 * involved. create() stores each handle in the object as soon as it is made, so an early return
 * destroys the half-built object and its destructor gives back what was acquired. makeCurrent()
 * binds the pbuffer if there is one and no surface otherwise. description() asks GL itself, so the
 * context has to be current by then.
 */
#include "platform/render/egl/EglContext.h"

#include <cstring>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace eng::egl {

namespace {

const EGLint kCoreContext[] = {EGL_CONTEXT_MAJOR_VERSION,
                               3,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};

// The list is separated by spaces, and one name can be the start of another. A hit counts if it
// begins the list or follows a space, and ends at a space or at the end: searching for
// "EGL_KHR_image" passes over "EGL_KHR_image_base". A null list holds nothing.
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  const std::size_t length = std::strlen(name);
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
    if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
  return false;
}

// Takes the first configuration EGL offers, or null if there is none. The colour sizes are
// minimums, and surfaceType is a bit mask, so 0 asks for no kind of surface.
EGLConfig chooseConfig(EGLDisplay display, EGLint surfaceType) {
  const EGLint attributes[] = {EGL_SURFACE_TYPE,
                               surfaceType,
                               EGL_RENDERABLE_TYPE,
                               EGL_OPENGL_BIT,
                               EGL_RED_SIZE,
                               8,
                               EGL_GREEN_SIZE,
                               8,
                               EGL_BLUE_SIZE,
                               8,
                               EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) return nullptr;
  return config;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(std::string& why) {
  std::unique_ptr<EglContext> made(new EglContext);
  // Client extensions are queried without a display, since the answer decides how the display is
  // obtained.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  EGLDisplay display = EGL_NO_DISPLAY;
  bool surfaceless = false;
  if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    surfaceless = display != EGL_NO_DISPLAY;
  }
  if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    why = "no EGL display";
    return nullptr;
  }
  // Stored only after eglInitialize() succeeded; until then the destructor sees null and
  // terminates nothing.
  made->display_ = display;
  // Has to come before eglCreateContext(), which creates a context for the API bound at that
  // moment.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    why = "EGL cannot bind OpenGL";
    return nullptr;
  }
  const bool noSurface = surfaceless || hasExtension(eglQueryString(display, EGL_EXTENSIONS),
                                                     "EGL_KHR_surfaceless_context");
  EGLConfig config = chooseConfig(display, noSurface ? 0 : EGL_PBUFFER_BIT);
  // A null configuration is acceptable if the display can make contexts without one.
  if (!config &&
      !hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
    why = "no EGL configuration for OpenGL";
    return nullptr;
  }
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, kCoreContext);
  if (context == EGL_NO_CONTEXT) {
    why = "no OpenGL 3.3 core context";
    return nullptr;
  }
  made->context_ = context;
  if (!noSurface) {
    const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    made->surface_ = eglCreatePbufferSurface(display, config, size);
    if (made->surface_ == EGL_NO_SURFACE) {
      why = "no EGL pbuffer";
      return nullptr;
    }
  }
  if (!made->makeCurrent()) {
    why = "the OpenGL context cannot be made current";
    return nullptr;
  }
  return made;
}

EglContext::~EglContext() {
  if (!display_) return;
  // Released first, because EGL puts off destroying a context or surface that is still current.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_) eglDestroySurface(display_, surface_);
  if (context_) eglDestroyContext(display_, context_);
  eglTerminate(display_);
}

bool EglContext::makeCurrent() {
  EGLSurface surface = surface_ ? surface_ : EGL_NO_SURFACE;
  return eglMakeCurrent(display_, surface, surface, context_) == EGL_TRUE;
}

std::string EglContext::description() const {
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return "OpenGL " + text(GL_VERSION) + " / " + text(GL_RENDERER);
}

}  // namespace eng::egl
