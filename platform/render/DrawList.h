#pragma once
// One frame as the drawing backends see it: a list of camera passes, each with its target, its
// view and what it draws, in the order it is drawn. The render system builds it from the scene on
// the CPU (cameras, renderers, widgets, lights); the backends only turn it into draw calls, so
// what a frame holds can be checked without any graphics device.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Camera.h"

namespace eng {

struct Texture;
class Mesh;
class Material;

// A render texture's description (colour and depth buffer sizes).
enum class RenderTextureFormat { ARGB32, RGB565 };
struct RenderTextureInfo {
  int id = 0;
  int width = 0;
  int height = 0;
  int depthBits = 16;  // 0, 16 or 24
  RenderTextureFormat format = RenderTextureFormat::ARGB32;
};

// One mesh with one material, placed in the world.
struct MeshDraw {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Material> material;
  glm::mat4 model{1.0f};
  // A skinned mesh's vertices and normals in world space (model is then the identity); empty for
  // a rigid mesh, which the backend may keep on the device.
  std::vector<glm::vec3> skinnedVertices;
  std::vector<glm::vec3> skinnedNormals;
  bool transparent = false;
  float viewDepth = 0;  // distance along the camera's forward axis, for sorting
};

// Vertices of UI geometry, in world space (the UI camera projects them).
struct UiVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

// Consecutive triangles that share one picture and one clip rectangle: one draw call.
struct UiBatch {
  std::shared_ptr<const Texture> texture;  // null: plain colour (or a render texture)
  int renderTexture = 0;                   // a render texture shown instead of a picture
  bool clipped = false;
  glm::ivec4 clip{0};  // x, y, width, height in target pixels from the bottom-left corner
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;  // three a triangle
};

struct LightDraw {
  bool directional = true;
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // towards where the light shines (directional, spot)
  glm::vec3 position{0.0f};               // point and spot lights
  glm::vec3 color{1.0f};                  // colour times intensity
  float range = 10;
  // A spot light's cone: the cosine of half its angle; -1 for a point light, which shines all
  // round.
  float coneCosine = -1;
};

// A picture drawn over the whole viewport before anything else (the AR camera's view of the page).
struct BackgroundDraw {
  std::shared_ptr<const Texture> texture;
  // Maps the viewport's 0..1 coordinates to the picture's, so that the picture fills the view
  // without being stretched.
  glm::vec2 uvOffset{0.0f};
  glm::vec2 uvScale{1.0f};
};

struct CameraPass {
  int target = 0;  // 0: the screen; else a render texture id
  int targetWidth = 0;
  int targetHeight = 0;
  glm::ivec4 viewport{0};  // x, y, width, height in target pixels from the bottom-left corner
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  std::shared_ptr<BackgroundDraw> background;
  std::vector<MeshDraw> opaque;       // any order (depth tested)
  std::vector<MeshDraw> transparent;  // back to front
  std::vector<UiVertex> uiVertices;
  std::vector<UiBatch> uiBatches;  // in drawing order, over the meshes
};

struct DrawList {
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<RenderTextureInfo> renderTextures;
  std::vector<CameraPass> passes;  // in drawing order
  std::vector<LightDraw> lights;
  glm::vec3 ambient{0.2f};
  // Drawn over everything on the screen (alerts, the activity indicator).
  std::vector<UiVertex> overlayVertices;
  std::vector<UiBatch> overlayBatches;

  // The number of draw calls a backend makes for this list.
  std::size_t drawCallCount() const;
};

}  // namespace eng
