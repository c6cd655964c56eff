// Local addresses a GET may name: "file://" + absolute path, and the packaged-asset form
// "jar:file://" + data path + "!/assets/" + relative path. On the desktop the packaged assets are
// the files below one folder (the content's "StreamingAssets"), and the data path is the one the
// engine reports for the app; a relative path can never leave that folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/web/http/HttpTypes.h"

namespace eng::http {

class LocalFiles {
 public:
  LocalFiles() = default;
  LocalFiles(std::string dataPath, std::filesystem::path packagedAssetsDir);

  static bool isLocal(std::string_view url);

  // The file a local address names; false with `error` set when it names none.
  bool resolve(std::string_view url, std::filesystem::path& path, std::string& error) const;

  // Reads the file a local address names, refusing files above `maxBytes`.
  HttpResult read(std::string_view url, std::size_t maxBytes) const;

  const std::string& dataPath() const { return dataPath_; }
  const std::filesystem::path& packagedAssetsDir() const { return assetsDir_; }

 private:
  bool resolvePackaged(std::string_view rest, std::filesystem::path& path,
                       std::string& error) const;

  std::string dataPath_;
  std::filesystem::path assetsDir_;
};

// "%41" becomes "A"; a '%' not followed by two hex digits stays as it is.
std::string percentDecode(std::string_view text);

}  // namespace eng::http
