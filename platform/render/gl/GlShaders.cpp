/*
 * Turns GLSL source into linked programs and holds the shader text for meshes and UI geometry.
 * Both stages are compiled, linked and then released; a failed step throws with the driver's log,
 * so a returned program has linked. The vertex stages fix their attribute locations, and vertex
 * arrays must use the same numbers. The mesh fragment stage sizes its light arrays with a literal
 * 4, which has to change together with kMaxLights. Its point lights fade by the square of the
 * range left: halfway out, 0.5 * 0.5 leaves a quarter of the light.
 */
#include "platform/render/gl/GlShaders.h"

#include <stdexcept>
#include <vector>

namespace eng::gl {

namespace {

// Returns a compiled shader that the caller must delete; `name` only labels the error text.
GLuint compile(GLenum kind, const char* source, const std::string& name) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the buffer non-empty and zero-terminated even when the driver reports a
    // log length of 0.
    std::vector<char> log(std::size_t(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    // The log is already copied, so the shader can be released before the throw.
    glDeleteShader(shader);
    throw std::runtime_error("shader " + name + " does not compile: " + log.data());
  }
  return shader;
}

}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
  GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them together with the program,
  // so neither outcome below has to.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(std::size_t(length) + 1, '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    glDeleteProgram(program);
    throw std::runtime_error("program " + name + " does not link: " + log.data());
  }
  return program;
}

// The normal is passed on unnormalised, because the fragment stage tells a vertex without a normal
// by its near-zero length. `textureTransform` scales before it offsets: scale (0.5, 0.5) with
// offset (0.5, 0) takes uv (1, 1) to (1, 0.5).
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat3 normalMatrix;
uniform vec4 textureTransform;  // scale x, y, offset x, y
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texCoord;
void main() {
  vec4 world = model * vec4(position, 1.0);
  worldPosition = world.xyz;
  worldNormal = normalMatrix * normal;
  texCoord = uv * textureTransform.xy + textureTransform.zw;
  gl_Position = viewProjection * world;
}
)";

// Directional lights shine along `lightVector`; point lights sit at it and fade to nothing at
// their range. A vertex without a normal is drawn at full colour.
const char* const kMeshFragment = R"(#version 330 core
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;
uniform vec4 color;
uniform sampler2D mainTexture;
uniform bool hasTexture;
uniform bool lit;
uniform vec3 ambient;
uniform int lightCount;
uniform vec4 lightVector[4];  // xyz, w = 0 directional, 1 point
uniform vec4 lightColor[4];   // rgb, w = range
uniform vec4 lightCone[4];    // xyz = where a spot shines, w = cos of half its cone (-1: all round)
out vec4 fragColor;
void main() {
  vec4 base = color;
  if (hasTexture) base *= texture(mainTexture, texCoord);
  if (lit && dot(worldNormal, worldNormal) > 0.25) {
    vec3 n = normalize(worldNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = ambient;
    for (int i = 0; i < lightCount; ++i) {
      if (lightVector[i].w == 0.0) {
        light += lightColor[i].rgb * max(dot(n, -normalize(lightVector[i].xyz)), 0.0);
      } else {
        vec3 toLight = lightVector[i].xyz - worldPosition;
        float distance = length(toLight);
        float fade = clamp(1.0 - distance / max(lightColor[i].w, 1e-4), 0.0, 1.0);
        if (lightCone[i].w > -1.0) {
          // Inside the cone only, with a soft rim over the outer tenth of its angle's cosine.
          float along = dot(-toLight / max(distance, 1e-4), normalize(lightCone[i].xyz));
          fade *= smoothstep(lightCone[i].w, mix(lightCone[i].w, 1.0, 0.1), along);
        }
        light += lightColor[i].rgb * max(dot(n, toLight / max(distance, 1e-4)), 0.0) * fade * fade;
      }
    }
    base.rgb *= light;
  }
  fragColor = base;
}
)";

// Positions go straight to `viewProjection` with no model matrix, so vertices must already be in
// the space that matrix expects.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
out vec2 texCoord;
out vec4 tint;
void main() {
  texCoord = uv;
  tint = color;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Without a texture the tint alone is the colour, and `picture` is not sampled.
const char* const kUiFragment = R"(#version 330 core
in vec2 texCoord;
in vec4 tint;
uniform sampler2D picture;
uniform bool hasTexture;
out vec4 fragColor;
void main() {
  fragColor = hasTexture ? tint * texture(picture, texCoord) : tint;
}
)";

}  // namespace eng::gl
