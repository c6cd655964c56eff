#pragma once
// Draws draw lists with OpenGL 3.3 core into framebuffers of its own: one the size of the screen
// and one per render texture. The screen's framebuffer keeps the last frame, so reading it back
// after the frame is what was shown; a window backend copies it to the window.
//
// Needs a current GL 3.3 core context (EGL or SDL2) for its whole life. Pictures and meshes are
// uploaded on first use and kept while their owners hold them; skinned vertices stream each frame.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/DrawList.h"
#include "platform/render/RgbImage.h"

namespace eng::gl {

class GlRenderer {
 public:
  GlRenderer();  // throws std::runtime_error when the programs cannot be built
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void draw(const DrawList& frame);
  RgbImage readScreen(PixelArea area);
  // The screen as the cameras left it, without the overlays (alerts, the activity indicator)
  // drawn over it: what the app itself reads back.
  RgbImage readScene(PixelArea area);
  RgbaImage readRenderTexture(int id);
  void releaseRenderTexture(int id);

  // The framebuffer that holds the screen, and its size.
  GLuint screenFramebuffer() const { return screen_.framebuffer; }
  int screenWidth() const { return screen_.width; }
  int screenHeight() const { return screen_.height; }
  std::size_t lastDrawCalls() const { return drawCalls_; }

 private:
  struct Target {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0, depthBits = 0;
  };
  struct CachedTexture {
    std::weak_ptr<const Texture> owner;
    GLuint name = 0;
  };
  struct CachedMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint array = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    std::uint64_t fingerprint = 0;
  };

  void ensureTarget(Target& target, int width, int height, int depthBits);
  void freeTarget(Target& target);
  const Target* targetFor(int id) const;
  GLuint textureFor(const std::shared_ptr<const Texture>& texture);
  CachedMesh& meshFor(const std::shared_ptr<const Mesh>& mesh);
  void uploadMesh(CachedMesh& cached, const Mesh& mesh, const std::vector<glm::vec3>* vertices,
                  const std::vector<glm::vec3>* normals, GLenum usage);
  void forgetExpired();

  RgbImage readTarget(const Target& target, PixelArea area);
  void keepSceneCopy();
  void drawPass(const CameraPass& pass, const DrawList& frame);
  void drawMeshes(const std::vector<MeshDraw>& draws, const CameraPass& pass);
  void drawUi(const std::vector<UiVertex>& vertices, const std::vector<UiBatch>& batches,
              const glm::mat4& viewProjection);
  void drawBackground(const BackgroundDraw& background);
  void setLights(const DrawList& frame);

  GLuint meshProgram_ = 0, uiProgram_ = 0;
  GLuint repeatSampler_ = 0, clampSampler_ = 0;
  GLuint uiArray_ = 0, uiBuffer_ = 0;
  CachedMesh skinned_;  // streamed each draw
  Target screen_;
  Target scene_;  // a copy of the screen before the overlays, made on frames that have them
  bool overlaysDrawn_ = false;
  std::map<int, Target> targets_;
  std::unordered_map<const Texture*, CachedTexture> textures_;
  std::unordered_map<const Mesh*, CachedMesh> meshes_;
  std::size_t drawCalls_ = 0;
  struct Uniforms {
    GLint model, viewProjection, normalMatrix, textureTransform, color, hasTexture, lit, ambient,
        lightCount, lightVector, lightColor, lightCone, mainTexture;
    GLint uiViewProjection, uiHasTexture, uiPicture;
  } u_{};
};

}  // namespace eng::gl
