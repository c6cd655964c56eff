#pragma once
// Resources loaded by path without extension from the content folder ("Text/English/Default/wait"),
// by kind. Each kind names its file extensions and how a file becomes a value; kits add kinds by
// specialising ResourceKind<T>. Paths are often built from outside data (a country code, a
// language), so a path that would leave the content folder is refused and reads as not found.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

struct TextAsset {
  std::string text;
};

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;  // width * height * 4 bytes, top row first
};

// Specialise for each resource type: the extensions tried in order, and the loader.
template <class T>
struct ResourceKind;

template <>
struct ResourceKind<TextAsset> {
  static std::vector<std::string> extensions() { return {".txt", ".json", ".bytes", ".md", ""}; }
  static std::shared_ptr<TextAsset> load(const std::filesystem::path& file);
};

template <>
struct ResourceKind<Texture> {
  static std::vector<std::string> extensions() { return {".png", ".jpg"}; }
  static std::shared_ptr<Texture> load(const std::filesystem::path& file);
};

class ResourceStore {
 public:
  explicit ResourceStore(std::filesystem::path contentDir);

  // The file a resource path names, if it stays inside the content folder and exists.
  std::optional<std::filesystem::path> locate(std::string_view path,
                                              const std::vector<std::string>& extensions) const;
  // The real path of a file named inside the content folder, when it exists and stays inside
  // once symbolic links are followed; a file that leads out is refused (logged, with `shown` as
  // its name). Every file a resource reads goes through here, also the pictures that atlas and
  // font descriptions name.
  std::optional<std::filesystem::path> guard(const std::filesystem::path& file,
                                             std::string_view shown) const;
  // Whether a relative path is acceptable at all (no "..", not absolute, no NUL, no backslash).
  static bool isSafeRelativePath(std::string_view path);

  template <class T>
  std::shared_ptr<const T> load(std::string_view path) {
    auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
    if (auto it = cache_.find(key); it != cache_.end())
      return std::static_pointer_cast<const T>(it->second);
    auto file = locate(path, ResourceKind<T>::extensions());
    if (!file) return nullptr;
    std::shared_ptr<T> value = ResourceKind<T>::load(*file);
    if (value) cache_[key] = value;
    return value;
  }

  std::optional<std::string> loadText(std::string_view path);
  std::optional<nlohmann::json> loadJson(std::string_view path);  // logs a parse error
  // Relative paths of the resources directly inside a folder (without extension), sorted.
  std::vector<std::string> list(std::string_view folder) const;
  bool exists(std::string_view path) const;

  // Drops cached resources that nothing else holds.
  void unloadUnused();
  void clear() { cache_.clear(); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
};

// Static facade over the running engine's store.
struct Resources {
  template <class T>
  static std::shared_ptr<const T> load(std::string_view path);
  static std::optional<std::string> loadText(std::string_view path);
  static std::optional<nlohmann::json> loadJson(std::string_view path);
  static std::shared_ptr<const Texture> loadTexture(std::string_view path);
  static bool exists(std::string_view path);
  static void unloadUnused();
};

ResourceStore& currentResources();

template <class T>
std::shared_ptr<const T> Resources::load(std::string_view path) {
  return currentResources().load<T>(path);
}

}  // namespace eng
