// An engine with the scripted AR session, as the scenario runner has it, and helpers to build the
// AR rig (session, origin with the image tracking manager, camera) in code.
#pragma once

#include <memory>

#include "platform/ar/ArSession.h"
#include "platform/ar/ArSessionOrigin.h"
#include "platform/ar/ArSystem.h"
#include "platform/ar/ScriptedArBackend.h"
#include "platform/ar/TrackedImageManager.h"
#include "platform/engine/Registry.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace arbook::testing {

struct ArFixture {
  explicit ArFixture(bool withSession = true,
                     std::filesystem::path content = eng::testing::repositoryContent())
      : engine(std::move(content)) {
    if (withSession) eng::installArBackend(engine.engine(), session);
  }

  // Session, origin (at `originAt`) with manager and camera, as the AR scenes have them.
  eng::TrackedImageManager& rig(glm::vec3 originAt = glm::vec3(0.0f)) {
    engine.add<eng::ArSession>("AR Session");
    eng::SceneObject& origin = engine.object("AR Session Origin");
    origin.transform().setPosition(originAt);
    auto& sessionOrigin = origin.addComponent<eng::ArSessionOrigin>();
    auto& manager = origin.addComponent<eng::TrackedImageManager>();
    eng::SceneObject& camera = engine.object("AR Camera", &origin);
    camera.setTag("MainCamera");
    camera.addComponent<eng::Camera>();
    sessionOrigin.camera = camera;
    return manager;
  }

  eng::testing::EngineFixture engine;
  std::shared_ptr<eng::ScriptedArBackend> session = std::make_shared<eng::ScriptedArBackend>();
};

inline void expectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
  EXPECT_LT(glm::length(a - b), tolerance)
      << a.x << " " << a.y << " " << a.z << " vs " << b.x << " " << b.y << " " << b.z;
}

// Same rotation (q and -q are the same turn).
inline void expectSameRotation(glm::quat a, glm::quat b, float tolerance = 1e-3f) {
  EXPECT_GT(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f - tolerance);
}

}  // namespace arbook::testing
