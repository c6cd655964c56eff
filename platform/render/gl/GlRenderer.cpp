/*
 * Draws a DrawList with OpenGL into framebuffers of its own and reads their pixels back. draw()
 * sizes the targets, runs the camera passes (clear, background, opaque meshes, transparent meshes,
 * UI) and then puts the overlays on the screen, first keeping a copy of the screen without them
 * for readScene(). Textures and unskinned meshes are uploaded on first use into caches keyed by
 * address, with weak pointers to their owners; entries whose owner is gone are deleted when the
 * next frame starts. The context the constructor ran on must be current for the GL calls,
 * destructor included.
 */
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/gl/GlShaders.h"

namespace eng::gl {

namespace {

// One vertex as it lies in the buffer. The attribute pointers in uploadMesh() take their offsets
// from these fields, so the two change together.
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// Meshes built from a shape never change; edited ones are checked by their contents.
std::uint64_t fingerprint(const Mesh& mesh) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  // Hashing the sizes first separates meshes whose bytes run together the same way but are split
  // differently between the lists.
  std::size_t sizes[] = {mesh.vertices.size(), mesh.normals.size(), mesh.uv.size(),
                         mesh.triangles.size()};
  mix(sizes, sizeof sizes);
  // meshFor() takes the fingerprint on each draw, so a mesh with a shape skips the costly pass
  // over its contents.
  if (mesh.shape) return h;
  mix(mesh.vertices.data(), mesh.vertices.size() * sizeof(glm::vec3));
  mix(mesh.normals.data(), mesh.normals.size() * sizeof(glm::vec3));
  mix(mesh.uv.data(), mesh.uv.size() * sizeof(glm::vec2));
  mix(mesh.triangles.data(), mesh.triangles.size() * sizeof(std::uint32_t));
  return h;
}

// A shader counts as unlit if its name contains "Unlit" anywhere, with that capital; others are
// lit.
bool isUnlit(const Material& material) {
  return material.shader.find("Unlit") != std::string::npos;
}

// r holds x, y, width and height from the bottom-left. The scissor follows the viewport because
// glClear() ignores the viewport but obeys the scissor, which keeps a camera's clear inside its
// own rectangle.
void setViewport(const glm::ivec4& r) {
  glViewport(r.x, r.y, r.z, r.w);
  glScissor(r.x, r.y, r.z, r.w);
}

}  // namespace

GlRenderer::GlRenderer() {
  meshProgram_ = buildProgram(kMeshVertex, kMeshFragment, "mesh");
  uiProgram_ = buildProgram(kUiVertex, kUiFragment, "ui");
  // Locations are looked up once here. A uniform the linked program does not use gives -1, which
  // the glUniform calls ignore.
  auto at = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
  u_.model = at(meshProgram_, "model");
  u_.viewProjection = at(meshProgram_, "viewProjection");
  u_.normalMatrix = at(meshProgram_, "normalMatrix");
  u_.textureTransform = at(meshProgram_, "textureTransform");
  u_.color = at(meshProgram_, "color");
  u_.hasTexture = at(meshProgram_, "hasTexture");
  u_.lit = at(meshProgram_, "lit");
  u_.ambient = at(meshProgram_, "ambient");
  u_.lightCount = at(meshProgram_, "lightCount");
  u_.lightVector = at(meshProgram_, "lightVector");
  u_.lightColor = at(meshProgram_, "lightColor");
  u_.lightCone = at(meshProgram_, "lightCone");
  u_.mainTexture = at(meshProgram_, "mainTexture");
  u_.uiViewProjection = at(uiProgram_, "viewProjection");
  u_.uiHasTexture = at(uiProgram_, "hasTexture");
  u_.uiPicture = at(uiProgram_, "picture");

  glGenSamplers(1, &repeatSampler_);
  glGenSamplers(1, &clampSampler_);
  // A bound sampler overrides the texture's own wrap and filter settings, so the same texture can
  // repeat on a mesh and clamp in the UI. Neither filter uses mipmaps, so textures with level 0
  // alone are enough.
  for (GLuint s : {repeatSampler_, clampSampler_}) {
    const GLint wrap = s == repeatSampler_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }

  glGenVertexArrays(1, &uiArray_);
  glGenBuffers(1, &uiBuffer_);
  // The vertex array records the layout and the buffer it reads from, so drawUi() just refills
  // uiBuffer_ and binds this array.
  glBindVertexArray(uiArray_);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);

  // Meshes are drawn from both sides (the lighting turns the normal towards the viewer), so a
  // model with a face wound the other way still shows.
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the engine's cameras are left-handed
  // On is the normal state; code that must reach a whole target switches it off and back on.
  glEnable(GL_SCISSOR_TEST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows are packed without padding. Under GL's default alignment of 4, an RGB row of 5 pixels
  // would take 16 bytes instead of 15 and shift the rows after it.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

GlRenderer::~GlRenderer() {
  for (auto& [id, target] : targets_) freeTarget(target);
  freeTarget(screen_);
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.name);
  auto freeMesh = [](CachedMesh& m) {
    glDeleteVertexArrays(1, &m.array);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  };
  for (auto& [key, m] : meshes_) freeMesh(m);
  freeMesh(skinned_);
  glDeleteVertexArrays(1, &uiArray_);
  glDeleteBuffers(1, &uiBuffer_);
  glDeleteSamplers(1, &repeatSampler_);
  glDeleteSamplers(1, &clampSampler_);
  glDeleteProgram(meshProgram_);
  glDeleteProgram(uiProgram_);
}

// Keeps a target whose size and depth bits match. Otherwise it is rebuilt, which loses its picture
// and leaves it cleared to opaque black. Framebuffer and texture bindings change on a rebuild, so
// callers bind their own afterwards.
void GlRenderer::ensureTarget(Target& target, int width, int height, int depthBits) {
  if (target.framebuffer && target.width == width && target.height == height &&
      target.depthBits == depthBits)
    return;
  freeTarget(target);
  target.width = width, target.height = height, target.depthBits = depthBits;
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glGenTextures(1, &target.color);
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  // 0 bits give a target without a depth buffer, 1 to 16 give a 16-bit one, and more give 24 bits.
  if (depthBits > 0) {
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER,
                          depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width,
                          height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("framebuffer " + std::to_string(width) + "x" + std::to_string(height) +
                             " is incomplete");
  // The scissor still holds the rectangle of some earlier viewport and would limit the clear; new
  // texture storage has undefined contents, so the whole of it must be cleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
}

void GlRenderer::freeTarget(Target& target) {
  if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
  if (target.color) glDeleteTextures(1, &target.color);
  if (target.depth) glDeleteRenderbuffers(1, &target.depth);
  // Zeroed names make a second call harmless and tell ensureTarget() to build anew.
  target = Target{};
}

// An id without a target gives null: drawPass() then skips the pass, and drawUi() draws the batch
// without a picture.
const GlRenderer::Target* GlRenderer::targetFor(int id) const {
  if (id == 0) return &screen_;
  auto it = targets_.find(id);
  return it == targets_.end() ? nullptr : &it->second;
}

void GlRenderer::releaseRenderTexture(int id) {
  auto it = targets_.find(id);
  if (it == targets_.end()) return;
  freeTarget(it->second);
  targets_.erase(it);
}

GLuint GlRenderer::textureFor(const std::shared_ptr<const Texture>& texture) {
  CachedTexture& cached = textures_[texture.get()];
  // The address alone does not identify a texture, since a new one may be allocated where an old
  // one was freed; the weak owner tells them apart. On a mismatch the GL name is kept and
  // refilled. Pixels edited in place under the same pointer are not uploaded again, so changed
  // contents need a new Texture, as RgbTexture::apply() makes.
  if (cached.name && cached.owner.lock() == texture) return cached.name;
  if (!cached.name) glGenTextures(1, &cached.name);
  cached.owner = texture;
  glBindTexture(GL_TEXTURE_2D, cached.name);
  // Pictures are stored top row first; GL's first row is the bottom one, where v is 0.
  const std::size_t row = std::size_t(texture->width) * 4;
  std::vector<unsigned char> flipped(texture->rgba.size());
  if (texture->rgba.size() >= row * texture->height)
    for (int y = 0; y < texture->height; ++y)
      std::memcpy(&flipped[row * y], &texture->rgba[row * (texture->height - 1 - y)], row);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, flipped.data());
  return cached.name;
}

// Fills the buffers of `cached` from the mesh, using `vertices` and `normals` in place of the
// mesh's own where given; uv and triangles always come from the mesh. It returns with the vertex
// array bound, which drawMeshes() relies on for skinned meshes.
void GlRenderer::uploadMesh(CachedMesh& cached, const Mesh& mesh,
                            const std::vector<glm::vec3>* vertices,
                            const std::vector<glm::vec3>* normals, GLenum usage) {
  // Done once per entry: the array remembers the attribute layout and the index buffer, and later
  // uploads refill the same buffers.
  if (!cached.array) {
    glGenVertexArrays(1, &cached.array);
    glGenBuffers(1, &cached.vertices);
    glGenBuffers(1, &cached.indices);
    glBindVertexArray(cached.array);
    glBindBuffer(GL_ARRAY_BUFFER, cached.vertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cached.indices);
  }
  const std::vector<glm::vec3>& positions = vertices ? *vertices : mesh.vertices;
  const std::vector<glm::vec3>& normalList = normals ? *normals : mesh.normals;
  std::vector<MeshVertex> data(positions.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    data[i].position = positions[i];
    // The position list sets the vertex count; missing normals and uvs are filled with zeros.
    data[i].normal = i < normalList.size() ? normalList[i] : glm::vec3(0.0f);
    data[i].uv = i < mesh.uv.size() ? mesh.uv[i] : glm::vec2(0.0f);
  }
  // Binding the array brings back its index buffer, which the second glBufferData() fills.
  // GL_ARRAY_BUFFER is not part of that state and has to be bound by hand.
  glBindVertexArray(cached.array);
  glBindBuffer(GL_ARRAY_BUFFER, cached.vertices);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(MeshVertex)), data.data(), usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.triangles.size() * sizeof(std::uint32_t)),
               mesh.triangles.data(), usage);
  cached.indexCount = GLsizei(mesh.triangles.size());
}

GlRenderer::CachedMesh& GlRenderer::meshFor(const std::shared_ptr<const Mesh>& mesh) {
  CachedMesh& cached = meshes_[mesh.get()];
  const std::uint64_t print = fingerprint(*mesh);
  // Uploads again if the address now belongs to another mesh or the fingerprint changed, so
  // editing a mesh without a shape in place shows on its next draw.
  if (cached.array && cached.owner.lock() == mesh && cached.fingerprint == print) return cached;
  cached.owner = mesh;
  cached.fingerprint = print;
  uploadMesh(cached, *mesh, nullptr, nullptr, GL_STATIC_DRAW);
  return cached;
}

void GlRenderer::forgetExpired() {
  // The weak owners do not keep anything alive, so the GL copies go after the last user has let
  // go. erase() returns the next entry, which is why the loop advances by hand in the other
  // branch.
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.array);
      glDeleteBuffers(1, &it->second.vertices);
      glDeleteBuffers(1, &it->second.indices);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::draw(const DrawList& frame) {
  drawCalls_ = 0;
  forgetExpired();
  // A size of 0 is raised to 1, since a framebuffer with an empty attachment is incomplete.
  ensureTarget(screen_, std::max(frame.screenWidth, 1), std::max(frame.screenHeight, 1), 24);
  for (const RenderTextureInfo& info : frame.renderTextures)
    ensureTarget(targets_[info.id], info.width, info.height, info.depthBits);
  // The targets exist before the first pass, and passes run in list order. A UI batch showing a
  // render texture therefore sees what earlier passes drew into it this frame, or its older
  // contents if its camera comes later.
  for (const CameraPass& pass : frame.passes) drawPass(pass, frame);
  // Also tells readScene() which picture to use, so the copy is made only in frames with overlays.
  overlaysDrawn_ = !frame.overlayBatches.empty();
  if (overlaysDrawn_) {
    keepSceneCopy();
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
    setViewport({0, 0, screen_.width, screen_.height});
    glDisable(GL_DEPTH_TEST);
    // One unit is one pixel here, counted from the bottom-left corner of the screen.
    drawUi(frame.overlayVertices, frame.overlayBatches,
           glm::ortho(0.0f, float(screen_.width), 0.0f, float(screen_.height), -1.0f, 1.0f));
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The overlays stand for the system's own windows over the app: a read-back of the app's screen
// must not hold them, so the screen is copied before they are drawn.
void GlRenderer::keepSceneCopy() {
  // Runs before the two binds below, as it may bind a framebuffer itself. Depth is 0 because only
  // colour is copied.
  ensureTarget(scene_, screen_.width, screen_.height, 0);
  // A blit obeys the scissor, which still holds the last pass's rectangle and would cut the copy.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.framebuffer);
  glBlitFramebuffer(0, 0, screen_.width, screen_.height, 0, 0, scene_.width, scene_.height,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
}

void GlRenderer::drawPass(const CameraPass& pass, const DrawList& frame) {
  const Target* target = targetFor(pass.target);
  // The camera points at a render texture that has no target, for instance after its release.
  if (!target) return;
  glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
  setViewport(pass.viewport);
  // glClear() writes depth only while the depth mask is on.
  glDepthMask(GL_TRUE);
  if (pass.clearFlags == CameraClearFlags::SolidColor ||
      pass.clearFlags == CameraClearFlags::Skybox) {
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // Comes after the clear and before the meshes. It is drawn with the depth test off, which also
  // stops depth writes, so meshes at any distance cover it.
  if (pass.background) drawBackground(*pass.background);

  // Must precede setLights(), since glUniform calls act on the program in use and drawBackground()
  // leaves the UI program there.
  glUseProgram(meshProgram_);
  setLights(frame);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  drawMeshes(pass.opaque, pass);
  glEnable(GL_BLEND);
  // Colour blends by the source's alpha, while alpha adds up as coverage: 0.5 over 0 gives 0.5,
  // and another 0.5 over that gives 0.5 + 0.5 * 0.5 = 0.75. Using the colour factors for alpha
  // would give 0.25 in the first case.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent meshes are still tested against the opaque ones but write no depth, so one of them
  // does not hide another drawn after it.
  glDepthMask(GL_FALSE);
  drawMeshes(pass.transparent, pass);

  // The UI goes over the meshes whatever its depth, though it is placed by the same camera
  // matrices.
  glDisable(GL_DEPTH_TEST);
  drawUi(pass.uiVertices, pass.uiBatches, pass.projection * pass.view);
  // Turned on again for depth clears outside a pass, such as the one in ensureTarget().
  glDepthMask(GL_TRUE);
}

void GlRenderer::setLights(const DrawList& frame) {
  // Lights past kMaxLights are left out, so the order of the list decides which ones count.
  const int count = std::min<int>(int(frame.lights.size()), kMaxLights);
  // Zero-filled because the uploads below send whole arrays, unused slots included.
  glm::vec4 vectors[kMaxLights]{}, colors[kMaxLights]{}, cones[kMaxLights]{};
  for (int i = 0; i < count; ++i) {
    const LightDraw& light = frame.lights[std::size_t(i)];
    // The last component tells the kinds apart: 0 marks a direction, 1 a position. The two vectors
    // below use theirs for the range and the cone's cosine.
    vectors[i] =
        light.directional ? glm::vec4(light.direction, 0.0f) : glm::vec4(light.position, 1.0f);
    colors[i] = glm::vec4(light.color, light.range);
    cones[i] = glm::vec4(light.direction, light.coneCosine);
  }
  glUniform1i(u_.lightCount, count);
  glUniform4fv(u_.lightVector, kMaxLights, glm::value_ptr(vectors[0]));
  glUniform4fv(u_.lightColor, kMaxLights, glm::value_ptr(colors[0]));
  glUniform4fv(u_.lightCone, kMaxLights, glm::value_ptr(cones[0]));
  glUniform3fv(u_.ambient, 1, glm::value_ptr(frame.ambient));
  glUniform1i(u_.mainTexture, 0);
}

// Expects meshProgram_ in use and the blend and depth state set by drawPass(); draws in list order
// without sorting.
void GlRenderer::drawMeshes(const std::vector<MeshDraw>& draws, const CameraPass& pass) {
  const glm::mat4 viewProjection = pass.projection * pass.view;
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, repeatSampler_);
  for (const MeshDraw& draw : draws) {
    const Material& material = *draw.material;
    GLsizei indexCount = 0;
    if (!draw.skinnedVertices.empty()) {
      // Skinned vertices are specific to this draw, so one shared buffer is refilled each time and
      // the mesh cache is left alone. uploadMesh() has already bound the array.
      uploadMesh(skinned_, *draw.mesh, &draw.skinnedVertices, &draw.skinnedNormals, GL_STREAM_DRAW);
      indexCount = skinned_.indexCount;
    } else {
      CachedMesh& cached = meshFor(draw.mesh);
      glBindVertexArray(cached.array);
      indexCount = cached.indexCount;
    }
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(draw.model));
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: with
    // scale (2, 1, 1) a normal's x is multiplied by 0.5, not 2.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(draw.model));
    glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(u_.color, 1, glm::value_ptr(glm::vec4(material.color)));
    glUniform1i(u_.lit, isUnlit(material) ? 0 : 1);
    std::shared_ptr<const Texture> texture = material.mainTexture();
    const bool hasTexture = texture && texture->width > 0 && texture->height > 0;
    glUniform1i(u_.hasTexture, hasTexture ? 1 : 0);
    // textureFor() binds the texture only when it uploads, so it is bound here for the cached case
    // too.
    if (hasTexture) glBindTexture(GL_TEXTURE_2D, textureFor(texture));
    const glm::vec2 scale = material.getTextureScale(Material::kMainTex);
    const glm::vec2 offset = material.getTextureOffset(Material::kMainTex);
    glUniform4f(u_.textureTransform, scale.x, scale.y, offset.x, offset.y);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

void GlRenderer::drawUi(const std::vector<UiVertex>& vertices, const std::vector<UiBatch>& batches,
                        const glm::mat4& viewProjection) {
  if (batches.empty()) return;
  glUseProgram(uiProgram_);
  glUniformMatrix4fv(u_.uiViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1i(u_.uiPicture, 0);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(uiArray_);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, clampSampler_);
  // The viewport set by the caller is the outer limit for clipping; batches change the scissor but
  // not the viewport.
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  for (const UiBatch& batch : batches) {
    GLuint picture = 0;
    // A render texture id takes precedence over a plain texture. If neither yields a picture, the
    // shader is told so and 0 is bound.
    if (batch.renderTexture) {
      const Target* target = targetFor(batch.renderTexture);
      picture = target ? target->color : 0;
    } else if (batch.texture && batch.texture->width > 0) {
      picture = textureFor(batch.texture);
    }
    glUniform1i(u_.uiHasTexture, picture ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, picture);
    if (batch.clipped) {
      // Within the viewport and the panel's clip rectangle.
      const int x0 = std::max(batch.clip.x, viewport[0]);
      const int y0 = std::max(batch.clip.y, viewport[1]);
      const int x1 = std::min(batch.clip.x + batch.clip.z, viewport[0] + viewport[2]);
      const int y1 = std::min(batch.clip.y + batch.clip.w, viewport[1] + viewport[3]);
      if (x1 <= x0 || y1 <= y0) continue;
      // With the viewport from 0 to 120, a clip at x 50 that is 100 wide runs from 50 to min(150,
      // 120), so the scissor is 70 wide.
      glScissor(x0, y0, x1 - x0, y1 - y0);
    } else {
      glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    glDrawArrays(GL_TRIANGLES, GLint(batch.firstVertex), GLsizei(batch.vertexCount));
    ++drawCalls_;
  }
  // Puts the scissor back to the viewport, so the last batch's clip does not cut what is drawn
  // next.
  glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
  glBindVertexArray(0);
}

void GlRenderer::drawBackground(const BackgroundDraw& background) {
  if (!background.texture || background.texture->width <= 0) return;
  glDisable(GL_DEPTH_TEST);
  const glm::vec2 o = background.uvOffset, s = background.uvScale;
  auto corner = [&](float x, float y) {
    // Maps 0..1 to -1..1, the full viewport under the identity matrix passed below. The uv goes
    // from the offset to offset plus scale: 0.25 and 0.5 cover 0.25 to 0.75.
    return UiVertex{{x * 2 - 1, y * 2 - 1, 0}, o + glm::vec2(x, y) * s, glm::vec4(1.0f)};
  };
  std::vector<UiVertex> quad = {corner(0, 0), corner(1, 0), corner(1, 1),
                                corner(0, 0), corner(1, 1), corner(0, 1)};
  UiBatch batch;
  batch.texture = background.texture;
  batch.vertexCount = 6;
  glDisable(GL_BLEND);
  drawUi(quad, {batch}, glm::mat4(1.0f));
}

RgbImage GlRenderer::readScreen(PixelArea area) {
  return readTarget(screen_, area);
}

// Without overlays in the last frame the screen is itself the scene, and scene_ may be older.
RgbImage GlRenderer::readScene(PixelArea area) {
  return readTarget(overlaysDrawn_ ? scene_ : screen_, area);
}

RgbImage GlRenderer::readTarget(const Target& target, PixelArea area) {
  // The image can come out smaller than the area asked for; a caller that needs the position clips
  // the same way, as RgbTexture::readPixels() does.
  area = area.clippedTo(target.width, target.height);
  if (area.empty() || !target.framebuffer) return {};
  RgbImage image(area.width, area.height);
  std::vector<std::uint8_t> bottomUp(image.rgb.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL returns the bottom row first and the image wants the top one first: with 4 rows, row 0 from
  // GL goes to row 3.
  const std::size_t row = std::size_t(area.width) * 3;
  for (int y = 0; y < area.height; ++y)
    std::memcpy(&image.rgb[row * (area.height - 1 - y)], &bottomUp[row * y], row);
  return image;
}

RgbaImage GlRenderer::readRenderTexture(int id) {
  // Looks among the render textures alone, so id 0 gives an empty image here instead of the screen
  // that targetFor() would return.
  auto it = targets_.find(id);
  if (it == targets_.end()) return {};
  const Target& target = it->second;
  RgbaImage image;
  image.width = target.width, image.height = target.height;
  image.rgba.resize(std::size_t(target.width) * target.height * 4);
  std::vector<std::uint8_t> bottomUp(image.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
  // Reads alpha as well, unlike readTarget(), so transparency in the render texture is kept.
  glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const std::size_t row = std::size_t(target.width) * 4;
  for (int y = 0; y < target.height; ++y)
    std::memcpy(&image.rgba[row * (target.height - 1 - y)], &bottomUp[row * y], row);
  return image;
}

}  // namespace eng::gl
