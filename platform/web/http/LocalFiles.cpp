/*
 * Turns a local address into a path on disk and reads that file under a size cap. A plain file
 * address only has to give an absolute path, while a packaged one must name this app's data path
 * and is then mapped below the assets folder. Percent escapes are decoded before a path is
 * checked. Failures come back as text in the result, with no exception for a missing file.
 */
#include "platform/web/http/LocalFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace eng::http {
namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kPackagedScheme = "jar:file://";
constexpr std::string_view kAssetsMark = "!/assets/";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A relative path stays inside its folder when, taken lexically, it neither is absolute nor
// climbs above its start.
bool staysInside(const std::filesystem::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  // Normalising first judges where the path ends up: "a/../b" becomes "b" and passes, "a/../../b"
  // becomes "../b" and is refused. "a/.." becomes "." and is refused too, as it names the folder
  // itself.
  std::filesystem::path normal = relative.lexically_normal();
  if (normal.empty() || normal == ".") return false;
  return *normal.begin() != "..";
}

}  // namespace

std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so a trailing "%4" is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      int high = hexValue(text[i + 1]);
      int low = hexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // "%41" gives 4 * 16 + 1 = 65, which is "A"; the loop's own step then passes the second
        // digit.
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

LocalFiles::LocalFiles(std::string dataPath, std::filesystem::path packagedAssetsDir)
    : dataPath_(std::move(dataPath)), assetsDir_(std::move(packagedAssetsDir)) {}

bool LocalFiles::isLocal(std::string_view url) {
  return url.starts_with(kFileScheme) || url.starts_with(kPackagedScheme);
}

bool LocalFiles::resolve(std::string_view url, std::filesystem::path& path,
                         std::string& error) const {
  if (url.starts_with(kPackagedScheme)) {
    return resolvePackaged(url.substr(kPackagedScheme.size()), path, error);
  }
  if (!url.starts_with(kFileScheme)) {
    error = "not a local address: " + std::string(url);
    return false;
  }
  std::string_view rest = url.substr(kFileScheme.size());
  // Only the host name is removed and the slash stays: "localhost/tmp/a" becomes "/tmp/a", still
  // absolute.
  if (rest.starts_with("localhost/")) rest.remove_prefix(std::string_view("localhost").size());
  std::filesystem::path local(percentDecode(rest));
  if (!local.is_absolute()) {
    error = "file address without an absolute path: " + std::string(url);
    return false;
  }
  path = std::move(local);
  return true;
}

bool LocalFiles::resolvePackaged(std::string_view rest, std::filesystem::path& path,
                                 std::string& error) const {
  std::size_t mark = rest.find(kAssetsMark);
  if (mark == std::string_view::npos) {
    error = "packaged-asset address without \"!/assets/\"";
    return false;
  }
  // Without an assets folder no packaged address resolves. The data path is compared as written,
  // before any decoding.
  if (assetsDir_.empty() || rest.substr(0, mark) != dataPath_) {
    error = "packaged-asset address of another package: " + std::string(rest.substr(0, mark));
    return false;
  }
  // Decoding comes before the check, so "%2e%2e/x" is seen as "../x" and refused.
  std::filesystem::path relative(percentDecode(rest.substr(mark + kAssetsMark.size())));
  if (!staysInside(relative)) {
    error = "packaged-asset path leaves the assets folder: " + relative.string();
    return false;
  }
  path = assetsDir_ / relative.lexically_normal();
  return true;
}

HttpResult LocalFiles::read(std::string_view url, std::size_t maxBytes) const {
  HttpResult result;
  std::filesystem::path path;
  if (!resolve(url, path, result.error)) return result;

  std::error_code ec;
  // With an error code this gives false instead of throwing; a folder counts as not found as well.
  if (!std::filesystem::is_regular_file(path, ec)) {
    result.error = "file not found: " + path.string();
    return result;
  }
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    result.error = "cannot read " + path.string() + ": " + ec.message();
    return result;
  }
  // Checked before reading, so an oversized file is never loaded into memory; a file of exactly
  // maxBytes passes.
  if (size > maxBytes) {
    result.error = "file larger than " + std::to_string(maxBytes) + " bytes: " + path.string();
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  result.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The size is tested again because the file may have grown since the first check. A failed
  // result keeps no partial body.
  if (in.bad() || result.body.size() > maxBytes) {
    result.body.clear();
    result.error = "cannot read " + path.string();
  }
  return result;
}

}  // namespace eng::http
