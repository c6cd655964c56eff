#pragma once
// A content folder of its own for the builder's tests: a customisable robot template with two
// variants of each exchangeable part and two eye and mark textures, a framed picture template, and
// small pictures; and an engine on it with the save manager reading the slot named by
// "RobotToLoad".
#include <string>

#include <nlohmann/json.hpp>

#include "builder/SaveItem.h"
#include "builder/SaveSceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StoredSettings.h"
#include "tests/support/EngineFixture.h"

namespace arbook::testing {

// Writes the templates and pictures into `root`.
void writeBuilderContent(const std::filesystem::path& root);

struct BuilderFixture {
  BuilderFixture();

  // The scene's save manager (made on an object of its own, reading the slot named by
  // "RobotToLoad").
  SaveSceneManager& manager();
  // A robot made from the template and given a scene name, as a designed scene holds it.
  SaveItem& designedRobot(const std::string& name);
  // The child object of a robot.
  eng::SceneObject& part(SaveItem& robot, const std::string& child);
  // The colour the first renderer below a part draws with.
  eng::Color drawnColor(eng::SceneObject& part);
  std::string drawnTexture(eng::SceneObject& part);

  eng::testing::TempDir content;
  std::unique_ptr<eng::testing::EngineFixture> fx;
};

}  // namespace arbook::testing
