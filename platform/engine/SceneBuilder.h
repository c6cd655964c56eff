#pragma once
// Builds scene objects from data: scene files (content/scenes/NAME.json), object templates and
// copies of live objects. Building happens in two passes: every object and component is created
// first, then field values are set, so references may point anywhere in the file. Nothing runs
// until the whole tree is built; a build that fails (malformed file, unknown class or field, a
// reference that does not resolve) is freed without calling any hook and reported with the file
// and the place.
//
// Scene file:      {"objects": [OBJECT, ...]}
// OBJECT:          {"name": "Panels", "tag": "Untagged", "layer": 0, "active": true,
//                   "position": [x, y, z], "rotation": [x, y, z, w] or "euler": [x, y, z],
//                   "scale": [x, y, z], "persistent": false,
//                   "components": [{"class": "Camera", "enabled": true, "fields": {...}}],
//                   "children": [OBJECT, ...]}
// Template use:    {"template": "Prefab/ExploreView", "name": "...", ...same keys as OBJECT...,
//                   "overrides": {"Panels/Diet": {"active": false,
//                                                 "components": {"TweenAlpha": {"duration":
//                                                 0.3}}}}}
// References:      "@Root/Child" (an object), "@Root/Child:Class" (a component). In a scene file
//                  paths start at a root object; in a template they start below the template's
//                  root ("@" alone is the root itself).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"

namespace eng {

class Engine;
class SceneObject;
class Transform;
class Template;

class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BuiltScene {
  std::vector<ObjectRef> roots;
};

class SceneBuilder {
 public:
  explicit SceneBuilder(Engine& engine);
  ~SceneBuilder();

  // Builds (but does not activate) the scene of that name; logs and returns nothing on failure.
  std::optional<BuiltScene> buildScene(const std::string& name);
  // Builds a scene from a description already in memory (source names it in messages).
  std::optional<BuiltScene> buildFromJson(const nlohmann::json& scene, const std::string& source);
  void activate(const BuiltScene& scene);

  ObjectRef instantiate(const Template& source, Transform* parent,
                        const glm::vec3* position = nullptr, const glm::quat* rotation = nullptr);
  ObjectRef clone(SceneObject& original, Transform* parent);

  // The description of a live object, as a template would hold it.
  static nlohmann::json describe(const SceneObject& object);

 private:
  struct PendingFields;
  SceneObject& build(const nlohmann::json& desc, Transform* parent, RefContext& refs,
                     const std::string& place, int depth);
  void applyObjectKeys(SceneObject& object, const nlohmann::json& desc, const std::string& place);
  void addComponents(SceneObject& object, const nlohmann::json& list, RefContext& refs,
                     const std::string& place);
  void applyOverrides(SceneObject& root, const nlohmann::json& overrides, RefContext& refs,
                      const std::string& place);
  void setPendingFields();
  void discard();
  RefContext& templateContext(SceneObject& root);

  Engine& engine_;
  std::string source_;
  std::vector<SceneObject*> built_;  // roots built so far (freed on failure)
  std::vector<PendingFields> pending_;
  std::vector<std::unique_ptr<RefContext>> contexts_;
};

}  // namespace eng
