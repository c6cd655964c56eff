#include "platform/ui/ResourcePicture.h"

#include <optional>
#include <stdexcept>

#include "platform/engine/Engine.h"

namespace arbook::ui {

namespace {

namespace fs = std::filesystem;

// The picture file, through the content folder's guard: a picture that is a symbolic link out of
// the content folder is refused like any other resource. Without a running engine (tools) the
// description's own folder is the boundary.
std::optional<fs::path> guardedPicture(const fs::path& picture) {
  if (eng::Engine::hasCurrent()) return eng::currentResources().guard(picture, picture.string());
  return eng::ResourceStore(picture.parent_path()).guard(picture, picture.string());
}

}  // namespace

std::shared_ptr<const eng::Texture> loadPictureBeside(const std::filesystem::path& description,
                                                      const nlohmann::json& d) {
  if (!d.contains("texture")) {
    fs::path same = description;
    same.replace_extension(".png");
    std::error_code ec;
    if (!fs::is_regular_file(same, ec)) return nullptr;
    std::optional<fs::path> file = guardedPicture(same);
    if (!file) throw std::runtime_error("picture " + same.filename().string() + " is refused");
    return eng::ResourceKind<eng::Texture>::load(*file);
  }
  if (!d["texture"].is_string()) throw std::runtime_error("texture must be a name");
  std::string name = d["texture"].get<std::string>();
  if (!eng::ResourceStore::isSafeRelativePath(name))
    throw std::runtime_error("texture \"" + name + "\" leaves the description's folder");
  fs::path named = description.parent_path() / (name + ".png");
  std::error_code ec;
  if (!fs::is_regular_file(named, ec))
    throw std::runtime_error("texture \"" + name + "\" is missing");
  std::optional<fs::path> file = guardedPicture(named);
  if (!file) throw std::runtime_error("texture \"" + name + "\" is refused");
  auto texture = eng::ResourceKind<eng::Texture>::load(*file);
  if (!texture) throw std::runtime_error("texture \"" + name + "\" cannot be read");
  return texture;
}

}  // namespace arbook::ui
