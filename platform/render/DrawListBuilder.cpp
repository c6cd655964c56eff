/*
 * Turns the scene into one frame's draw list. buildDrawList copies the lights once, then makes a
 * pass for each camera that has somewhere to draw: target and viewport, clear settings, matrices,
 * and the renderers that camera sees, split into opaque and transparent draws. Registered
 * contributors then add to each pass and, at the end, to the whole frame. Passes share world
 * matrices through a per-thread memo that exists only while a build runs.
 */
#include "platform/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContributor.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace eng {

namespace {

// The world matrices worked out during the build under way (none outside a build).
thread_local std::unordered_map<const Transform*, glm::mat4>* builtMatrices = nullptr;

// Publishes its map through builtMatrices for as long as it lives; the destructor clears the
// pointer even when a build ends in an exception. Copying is deleted because the pointer refers to
// one object's map.
struct MatrixMemo {
  std::unordered_map<const Transform*, glm::mat4> matrices;
  MatrixMemo() { builtMatrices = &matrices; }
  ~MatrixMemo() { builtMatrices = nullptr; }
  MatrixMemo(const MatrixMemo&) = delete;
  MatrixMemo& operator=(const MatrixMemo&) = delete;
};

// Materials whose shader blends with what lies behind are drawn after the opaque ones.
bool isTransparent(const Material& material) {
  return material.shader.find("Transparent") != std::string::npos;
}

// Left-handed projection; aspect is width over height. orthographicSize is half the visible
// height: size 5 at aspect 2 shows x from -10 to 10 and y from -5 to 5.
glm::mat4 projectionFor(const Camera& camera, float aspect) {
  if (camera.orthographic) {
    const float h = camera.orthographicSize, w = h * aspect;
    return glm::orthoLH(-w, w, -h, h, camera.nearClipPlane, camera.farClipPlane);
  }
  return glm::perspectiveLH(glm::radians(camera.drawnFieldOfView()), aspect, camera.nearClipPlane,
                            camera.farClipPlane);
}

void addRenderers(const std::vector<Renderer*>& renderers, const Camera& camera, CameraPass& pass) {
  const glm::vec3 forward = camera.transform().forward();
  for (Renderer* renderer : renderers) {
    if (!camera.rendersLayer(renderer->sceneObject().layer())) continue;
    std::shared_ptr<const Mesh> mesh = renderer->renderedMesh();
    if (!mesh || mesh->triangles.empty()) continue;
    const glm::mat4 model = worldMatrixOf(renderer->transform());
    // Signed distance along the view direction to the renderer's origin, not straight-line
    // distance: from a camera at the origin facing (0, 0, 1), a model at (3, 0, 4) has depth 4,
    // not 5.
    const float depth = glm::dot(glm::vec3(model[3]) - pass.cameraPosition, forward);
    std::vector<glm::vec3> skinned, skinnedNormals;
    auto* skinnedRenderer = dynamic_cast<const SkinnedMeshRenderer*>(renderer);
    const bool isSkinned = skinnedRenderer && skinnedRenderer->skin(skinned, skinnedNormals);
    for (const MaterialPtr& material : renderer->renderedMaterials()) {
      if (!material) continue;
      // A skinned draw gets an identity matrix, so skin() must give world-space vertices. The
      // arrays are moved out here and can serve one draw only, which the break below ensures.
      MeshDraw draw{mesh,
                    material,
                    isSkinned ? glm::mat4(1.0f) : model,
                    std::move(skinned),
                    std::move(skinnedNormals),
                    isTransparent(*material),
                    depth};
      (draw.transparent ? pass.transparent : pass.opaque).push_back(std::move(draw));
      break;  // one sub-mesh: the first material draws it
    }
  }
  // Farthest first, so nearer surfaces blend over those behind; equal depths keep the order of the
  // renderer list.
  std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                   [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth > b.viewDepth; });
}

// Directional lights first: with more lights than the shader takes, the sun is kept. A spot
// light shines like a point light of its range, inside its cone only.
void addLights(Engine& engine, DrawList& frame) {
  for (Light* light : engine.findObjectsOfType<Light>()) {
    LightDraw draw;
    draw.directional = light->type == LightType::Directional;
    draw.direction = light->transform().forward();
    draw.position = light->transform().position();
    draw.color = glm::vec3(light->color) * light->intensity;
    draw.range = light->range;
    // Half the cone angle is what counts: 30 degrees gives cos(15), about 0.966. The clamp holds
    // the half angle below 90 degrees, so the cosine stays above 0.
    if (light->type == LightType::Spot)
      draw.coneCosine = std::cos(glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f)) * 0.5f);
    frame.lights.push_back(draw);
  }
  std::stable_partition(frame.lights.begin(), frame.lights.end(),
                        [](const LightDraw& l) { return l.directional; });
}

}  // namespace

std::vector<DrawContributor>& drawContributors() {
  // Built on first use, so code that registers contributors during static initialisation finds the
  // list ready.
  static std::vector<DrawContributor> all;
  return all;
}

void addDrawContributor(DrawContributor contributor) {
  drawContributors().push_back(std::move(contributor));
}

// Takes a world point through clip space to target pixels. In a viewport {0, 0, 800, 600} the
// centre of view maps to (400, 300), and y grows with clip-space y.
glm::vec2 passPixel(const CameraPass& pass, glm::vec3 world) {
  glm::vec4 clip = pass.projection * pass.view * glm::vec4(world, 1.0f);
  if (std::abs(clip.w) < 1e-8f) clip.w = 1e-8f;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {float(pass.viewport.x) + (ndc.x * 0.5f + 0.5f) * float(pass.viewport.z),
          float(pass.viewport.y) + (ndc.y * 0.5f + 0.5f) * float(pass.viewport.w)};
}

bool cameraTarget(const Camera& camera, const RenderSystem& render, CameraPass& pass) {
  pass.target = camera.targetTexture;
  if (camera.targetTexture != 0) {
    const RenderTextureInfo* info = render.renderTexture(camera.targetTexture);
    if (!info) return false;
    pass.targetWidth = info->width, pass.targetHeight = info->height;
  } else {
    pass.targetWidth = Screen::width(), pass.targetHeight = Screen::height();
  }
  const float w = float(pass.targetWidth), h = float(pass.targetHeight);
  const glm::vec4 r = glm::clamp(camera.rect, glm::vec4(0.0f), glm::vec4(1.0f));
  // Edges are rounded, not widths, so cameras sharing an edge leave no gap or overlap: on 101
  // pixels, two halves become 0 to 51 and 51 to 101.
  const int x0 = int(std::lround(r.x * w)), y0 = int(std::lround(r.y * h));
  const int x1 = int(std::lround(std::min(r.x + r.z, 1.0f) * w));
  const int y1 = int(std::lround(std::min(r.y + r.w, 1.0f) * h));
  pass.viewport = {x0, y0, x1 - x0, y1 - y0};
  // An empty viewport also gives false, which spares buildDrawList a division by zero height.
  return pass.viewport.z > 0 && pass.viewport.w > 0;
}

// During a build a transform's matrix is stored when first asked for, and later calls get that one
// even if the transform has moved since. Outside a build, or on another thread, the transform is
// asked directly.
glm::mat4 worldMatrixOf(const Transform& t) {
  if (!builtMatrices) return t.localToWorldMatrix();
  if (auto known = builtMatrices->find(&t); known != builtMatrices->end()) return known->second;
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                          glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0f), t.localScale());
  const glm::mat4 world = t.parent() ? worldMatrixOf(*t.parent()) * local : local;
  builtMatrices->emplace(&t, world);
  return world;
}

// Appends to frame without clearing it, so lights or passes already there stay.
void buildDrawList(Engine& engine, const RenderSystem& render, DrawList& frame) {
  const MatrixMemo memo;
  const std::vector<Renderer*> renderers = engine.findObjectsOfType<Renderer>();
  addLights(engine, frame);
  // Cameras that draw into textures go first, so what they drew this frame is what the screen
  // shows of them; within each group, by depth.
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_partition(cameras.begin(), cameras.end(),
                        [](const Camera* c) { return c->targetTexture != 0; });
  for (Camera* camera : cameras) {
    CameraPass pass;
    if (!cameraTarget(*camera, render, pass)) continue;
    pass.clearFlags = camera->clearFlags;
    pass.clearColor = camera->backgroundColor;
    pass.view = camera->worldToCameraMatrix();
    pass.projection = projectionFor(*camera, float(pass.viewport.z) / float(pass.viewport.w));
    pass.cameraPosition = camera->transform().position();
    addRenderers(renderers, *camera, pass);
    // Contributors run after the depth sort in addRenderers, so draws they append are not sorted
    // in.
    for (const DrawContributor& c : drawContributors())
      if (c.pass) c.pass(engine, *camera, pass);
    frame.passes.push_back(std::move(pass));
  }
  for (const DrawContributor& c : drawContributors())
    if (c.frame) c.frame(engine, frame);
}

}  // namespace eng
