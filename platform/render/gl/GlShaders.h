#pragma once
// The GLSL 3.30 programs the OpenGL renderer draws with: lit or unlit meshes, and UI geometry
// (sprites, labels, textures, the camera background and the overlays).
#include <string>

#include <epoxy/gl.h>

namespace eng::gl {

inline constexpr int kMaxLights = 4;

// Compiles and links a program; throws std::runtime_error with the driver's log on failure.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace eng::gl
