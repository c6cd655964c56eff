/*
 * Writes a small content folder of JSON templates and generated PNG files, starts an engine on it,
 * and gives the tests short ways to reach what they check. The folder must be complete before the
 * engine is made, so the constructor writes first and creates the engine second. After that the
 * helpers make objects from the templates and read back the materials their renderers report, so a
 * test compares what is drawn and not only what was stored. The helpers return references to
 * objects that live in the engine's scene, so these must not be used after the fixture is gone.
 */
#include "tests/builder/BuilderFixture.h"

#include <fstream>

#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/render/Renderer.h"
#include "platform/render/RgbImage.h"

namespace arbook::testing {

namespace {

using nlohmann::json;

// Replaces a file that already exists. The stream is a temporary, so the text is flushed and the
// file closed by the end of the statement and can be read straight away.
void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

void writePicture(const std::filesystem::path& file, int width, int height) {
  eng::RgbaImage image;
  image.width = width;
  image.height = height;
  // Four bytes per pixel, all 200, alpha included: a 4 by 4 picture takes 64 bytes. The cast comes
  // first so that the product is computed as size_t and not as int.
  image.rgba.assign(std::size_t(width) * height * 4, 200);
  std::filesystem::create_directories(file.parent_path());
  eng::writeFileBytes(file, eng::encodePng(image));
}

// In these brace lists the JSON library makes an object when every element is a pair that starts
// with a string, and an array otherwise. Adding or removing one pair of braces can therefore
// silently change the structure.
json part(const std::string& name, std::vector<float> color, bool active = true) {
  return {
      {"name", name},
      {"active", active},
      {"components",
       {{{"class", "MeshFilter"}, {"fields", {{"mesh", {{"shape", "box"}, {"size", {1, 1, 1}}}}}}},
        {{"class", "MeshRenderer"},
         {"fields", {{"materials", {{{"shader", "Diffuse"}, {"color", color}}}}}}}}}};
}

}  // namespace

void writeBuilderContent(const std::filesystem::path& root) {
  // Each "@" value matches the name of a child listed further down, and each texture value matches
  // a PNG written below, given without its extension. Rename both sides together.
  json robot = {{"name", "Robot"},
                {"components",
                 {{{"class", "SaveItemRoot"},
                   {"fields",
                    {{"isPrefab", true},
                     {"bodies", {"@Body0", "@Body1"}},
                     {"hairs", {"@Mane0", "@Mane1"}},
                     {"tails", {"@Tail0", "@Tail1"}},
                     {"eyes", "@Eyes"},
                     {"tattoo", "@Mark"},
                     {"eyesTextures", {"Textures/EyeA", "Textures/EyeB"}},
                     {"tattooTextures", {"Textures/MarkA", "Textures/MarkB"}},
                     {"horn", "@Horn"},
                     {"wings", "@Wings"}}}}}},
                {"children",
                 {part("Body0", {0.2f, 0.4f, 0.6f, 1}), part("Body1", {0.3f, 0.3f, 0.3f, 1}),
                  part("Mane0", {0.9f, 0.1f, 0.1f, 1}), part("Mane1", {0.8f, 0.8f, 0.1f, 1}),
                  part("Tail0", {0.1f, 0.9f, 0.1f, 1}), part("Tail1", {0.5f, 0.5f, 0.5f, 1}),
                  part("Eyes", {1, 1, 1, 1}), part("Mark", {0.7f, 0.2f, 0.7f, 1}),
                  part("Horn", {0.6f, 0.5f, 0.4f, 1}), part("Wings", {0.4f, 0.6f, 0.9f, 1})}}};
  writeText(root / "Prefab" / "Robot.json", robot.dump(1));
  writeText(root / "scenes" / "Empty.json", R"({"objects": []})");
  json picture = {
      {"name", "FramedPicture"},
      {"components",
       {{{"class", "MeshFilter"}, {"fields", {{"mesh", {{"shape", "quad"}, {"size", {1, 1}}}}}}},
        {{"class", "MeshRenderer"}, {"fields", {{"materials", {{{"shader", "Unlit"}}}}}}},
        {{"class", "ItemFrame"}, {"fields", {{"frame", "@Frame"}}}},
        {{"class", "SaveItemFrame"}, {"fields", {{"isPrefab", true}}}}}},
      {"children", {part("Frame", {0.16f, 0.16f, 0.16f, 1})}}};
  writeText(root / "Prefab" / "FramedPicture.json", picture.dump(1));
  for (const char* name : {"EyeA", "EyeB", "MarkA", "MarkB"})
    writePicture(root / "Textures" / (std::string(name) + ".png"), 4, 4);
  // One picture twice as wide as high and one twice as high as wide, so that both orientations can
  // be tried in the frame.
  writePicture(root / "Pictures" / "Wide.png", 200, 100);
  writePicture(root / "Pictures" / "Tall.png", 100, 200);
}

BuilderFixture::BuilderFixture() {
  writeBuilderContent(content.path());
  // The engine is held by pointer because it can only be made once the files exist. It is declared
  // after the folder, so it is destroyed before the folder is.
  fx = std::make_unique<eng::testing::EngineFixture>(content.path());
}

SaveSceneManager& BuilderFixture::manager() {
  eng::SceneObject& holder = fx->object("SaveManager");
  // The slot key is set while the object is inactive, so the manager already has it when it is
  // activated.
  holder.setActive(false);
  auto& m = holder.addComponent<SaveSceneManager>();
  m.ppSaveToLoad = "RobotToLoad";
  holder.setActive(true);
  return m;
}

SaveItem& BuilderFixture::designedRobot(const std::string& name) {
  auto source = eng::Resources::load<eng::Template>("Prefab/Robot");
  eng::SceneObject& robot = *fx->engine().instantiate(*source);
  robot.setName(name);
  auto* item = robot.getComponent<SaveItem>();
  // The template marks its robot as a prefab; clearing the flag makes this copy count as one
  // placed in the scene by design.
  item->isPrefab = false;
  return *item;
}

// The child must exist under exactly this name, such as "Body0" or "Horn", because the result is
// dereferenced unchecked.
eng::SceneObject& BuilderFixture::part(SaveItem& robot, const std::string& child) {
  return *robot.sceneObject().findChild(child);
}

eng::Color BuilderFixture::drawnColor(eng::SceneObject& p) {
  auto materials = p.getComponent<eng::Renderer>()->renderedMaterials();
  return materials.front()->color;
}

std::string BuilderFixture::drawnTexture(eng::SceneObject& p) {
  auto materials = p.getComponent<eng::Renderer>()->renderedMaterials();
  auto it = materials.front()->textures().find(eng::Material::kMainTex);
  // An empty string means that the first material has no main texture.
  return it == materials.front()->textures().end() ? "" : it->second.path;
}

}  // namespace arbook::testing
