#pragma once
// An offscreen-drawn engine for pixel tests: a small screen (64 x 64 unless told), OpenGL on EGL,
// and helpers for cameras that map one world unit to one pixel with the screen centre at the
// world origin, flat-coloured meshes, pictures made in code and pixel checks.
#include <string>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/engine/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/egl/OffscreenRenderer.h"
#include "tests/support/EngineFixture.h"

namespace eng::testing {

class PixelRig : public EngineFixture {
 public:
  explicit PixelRig(int width = 64, int height = 64) {
    engine().screen().width = width;
    engine().screen().height = height;
    offscreen_ = useOffscreenRenderer(engine());
  }
  bool offscreen() const { return offscreen_; }

  // An orthographic camera at z -10 looking down +z, one unit a pixel, drawing the given layers.
  Camera& camera(const std::string& name, int cullingMask = -1, float depth = 0,
                 glm::vec4 background = {0, 0, 0, 1}) {
    Camera& c = add<Camera>(name);
    c.transform().setPosition({0, 0, -10});
    c.orthographic = true;
    c.orthographicSize = float(engine().screen().height) / 2;
    c.nearClipPlane = 0.1f;
    c.farClipPlane = 100;
    c.cullingMask = cullingMask;
    c.depth = depth;
    c.backgroundColor = background;
    return c;
  }

  // A quad of the given size facing the camera, drawn unlit in one colour (or with a picture).
  MeshRenderer& quad(const std::string& name, glm::vec2 centre, glm::vec2 size, glm::vec4 color,
                     std::shared_ptr<const Texture> picture = nullptr, int layer = 0) {
    SceneObject& o = object(name);
    o.setLayer(layer);
    o.transform().setPosition({centre, 0});
    o.addComponent<MeshFilter>().setMesh(std::make_shared<Mesh>(Mesh::quad(size)));
    auto material = std::make_shared<Material>("Unlit/Texture");
    material->color = color;
    if (picture) material->setMainTexture(picture);
    auto& renderer = o.addComponent<MeshRenderer>();
    renderer.setMaterial(material);
    return renderer;
  }

  // A picture made of columns of colours, left to right, each `columnWidth` pixels wide.
  static std::shared_ptr<Texture> columns(std::initializer_list<glm::u8vec4> colors,
                                          int columnWidth = 4, int height = 4) {
    auto t = std::make_shared<Texture>();
    t->name = "columns";
    t->width = int(colors.size()) * columnWidth;
    t->height = height;
    for (int y = 0; y < height; ++y)
      for (glm::u8vec4 c : colors)
        for (int x = 0; x < columnWidth; ++x) t->rgba.insert(t->rgba.end(), {c.r, c.g, c.b, c.a});
    return t;
  }

  // The screen pixel (from the bottom-left corner) as last drawn.
  glm::ivec3 pixel(int x, int y) {
    RgbImage image = RenderSystem::current()->readScreen({x, y, 1, 1});
    if (image.empty()) return glm::ivec3(-1);
    return {image.rgb[0], image.rgb[1], image.rgb[2]};
  }

 private:
  bool offscreen_ = false;
};

// Whether two colours are the same within a small tolerance (blending and filtering round).
inline bool near(glm::ivec3 a, glm::ivec3 b, int tolerance = 6) {
  glm::ivec3 d = glm::abs(a - b);
  return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

inline std::string str(glm::ivec3 c) {
  return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
}

#define EXPECT_PIXEL(rig, x, y, expected)                                                   \
  do {                                                                                      \
    const glm::ivec3 got_ = (rig).pixel((x), (y));                                          \
    EXPECT_TRUE(::eng::testing::near(got_, (expected)))                                     \
        << "pixel " << (x) << "," << (y) << " is " << ::eng::testing::str(got_) << ", not " \
        << ::eng::testing::str(expected);                                                   \
  } while (0)

}  // namespace eng::testing
