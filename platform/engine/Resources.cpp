/*
 * Finds content files by path, turns them into values and drops cached ones that are no longer in
 * use. A typed load tries cache_ first, then locate, which screens the path as text, tries the
 * extensions and hands the first hit to guard for a check of the real path. loadJson shares that
 * lookup but bypasses the cache, so repeated calls parse the file again. The static Resources
 * functions forward to the store of the engine that Engine::current() returns.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <sstream>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonDocument.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextureDecode.h"

namespace eng {

namespace fs = std::filesystem;

std::shared_ptr<TextAsset> ResourceKind<TextAsset>::load(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream text;
  // An empty file inserts nothing and sets the fail bit on text, yet str() still works, so the
  // result is an empty asset rather than null.
  text << in.rdbuf();
  auto asset = std::make_shared<TextAsset>();
  asset->text = text.str();
  return asset;
}

std::shared_ptr<Texture> ResourceKind<Texture>::load(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. A file that
  // cannot be opened gives an empty vector, and decodeTexture decides what becomes of it.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  std::shared_ptr<Texture> texture = decodeTexture(std::as_bytes(std::span(bytes)), file.string());
  if (texture) texture->name = file.stem().string();
  return texture;
}

ResourceStore::ResourceStore(fs::path contentDir) {
  std::error_code ec;
  // guard compares resolved paths with root_ purely as text, so links in root_ itself must be
  // resolved here too.
  root_ = fs::weakly_canonical(fs::absolute(contentDir), ec);
  if (ec) root_ = fs::absolute(contentDir);
}

bool ResourceStore::isSafeRelativePath(std::string_view path) {
  if (path.empty()) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  if (path.find('\\') != std::string_view::npos) return false;
  if (path.front() == '/' || path.front() == '~') return false;
  if (path.size() > 1 && path[1] == ':') return false;  // a drive letter
  // Checks whole segments: "a/../b" is refused at its second part, while "a..b" passes. After a
  // trailing slash start equals the size, which substr accepts and turns into an empty last part.
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<fs::path> ResourceStore::locate(std::string_view path,
                                              const std::vector<std::string>& extensions) const {
  if (!isSafeRelativePath(path)) {
    Log::warning("Refused resource path outside the content folder: \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  for (const std::string& ext : extensions) {
    fs::path candidate = root_ / (std::string(path) + ext);
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) continue;
    // The first existing file decides: if guard refuses it, later extensions are not tried.
    return guard(candidate, path);
  }
  return std::nullopt;
}

std::optional<fs::path> ResourceStore::guard(const fs::path& file, std::string_view shown) const {
  // A symbolic link inside the content folder must not lead out of it either.
  std::error_code ec;
  fs::path real = fs::canonical(file, ec);
  if (ec || !fs::is_regular_file(real, ec)) return std::nullopt;
  // With root /c, the file /c/a/b.txt gives "a/b.txt", but /d/x gives "../d/x" and is refused. An
  // empty result means no relative path exists.
  auto rel = real.lexically_relative(root_);
  if (rel.empty() || *rel.begin() == "..") {
    Log::warning("Refused resource path outside the content folder: \"" + std::string(shown) +
                 "\"");
    return std::nullopt;
  }
  return real;
}

std::optional<std::string> ResourceStore::loadText(std::string_view path) {
  auto asset = load<TextAsset>(path);
  if (!asset) return std::nullopt;
  return asset->text;
}

std::optional<nlohmann::json> ResourceStore::loadJson(std::string_view path) {
  auto file = locate(path, {".json"});
  if (!file) return std::nullopt;
  try {
    return readJsonDocument(*file);
  } catch (const JsonDocumentError& e) {
    Log::error(e.what());
    return std::nullopt;
  }
}

std::vector<std::string> ResourceStore::list(std::string_view folder) const {
  // The set sorts the names and merges files that differ only in extension: a.png and a.txt give
  // one "a". A folder that cannot be opened gives an empty list.
  std::set<std::string> names;
  if (!folder.empty() && !isSafeRelativePath(folder)) return {};
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root_ / std::string(folder), ec))
    if (entry.is_regular_file()) {
      std::string rel = std::string(folder);
      if (!rel.empty() && rel.back() != '/') rel += '/';
      names.insert(rel + entry.path().stem().string());
    }
  return {names.begin(), names.end()};
}

bool ResourceStore::exists(std::string_view path) const {
  if (!isSafeRelativePath(path)) return false;
  std::error_code ec;
  fs::path base = root_ / std::string(path);
  // Folders and files with any extension count, so true does not promise that a load of a
  // particular kind succeeds.
  if (fs::exists(base, ec)) return true;
  fs::path dir = base.parent_path();
  std::string stem = base.filename().string();
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().stem() == stem) return true;
  return false;
}

void ResourceStore::unloadUnused() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A count of 1 is the reference held by cache_ itself.
    if (it->second.use_count() == 1)
      it = cache_.erase(it);
    else
      ++it;
  }
}

ResourceStore& currentResources() {
  return Engine::current().resources();
}

std::optional<std::string> Resources::loadText(std::string_view path) {
  return currentResources().loadText(path);
}
std::optional<nlohmann::json> Resources::loadJson(std::string_view path) {
  return currentResources().loadJson(path);
}
std::shared_ptr<const Texture> Resources::loadTexture(std::string_view path) {
  return currentResources().load<Texture>(path);
}
bool Resources::exists(std::string_view path) {
  return currentResources().exists(path);
}
void Resources::unloadUnused() {
  currentResources().unloadUnused();
}

}  // namespace eng
