#include "platform/ui/ResourcePicture.h"

#include <stdexcept>

namespace arbook::ui {

std::shared_ptr<const eng::Texture> loadPictureBeside(const std::filesystem::path& description,
                                                      const nlohmann::json& d) {
  namespace fs = std::filesystem;
  if (!d.contains("texture")) {
    fs::path same = description;
    same.replace_extension(".png");
    std::error_code ec;
    return fs::is_regular_file(same, ec) ? eng::ResourceKind<eng::Texture>::load(same) : nullptr;
  }
  if (!d["texture"].is_string()) throw std::runtime_error("texture must be a name");
  std::string name = d["texture"].get<std::string>();
  if (!eng::ResourceStore::isSafeRelativePath(name))
    throw std::runtime_error("texture \"" + name + "\" leaves the description's folder");
  fs::path file = description.parent_path() / (name + ".png");
  std::error_code ec;
  if (!fs::is_regular_file(file, ec))
    throw std::runtime_error("texture \"" + name + "\" is missing");
  auto texture = eng::ResourceKind<eng::Texture>::load(file);
  if (!texture) throw std::runtime_error("texture \"" + name + "\" cannot be read");
  return texture;
}

}  // namespace arbook::ui
