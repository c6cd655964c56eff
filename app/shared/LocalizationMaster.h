#pragma once
// Localized resource lookup. Every text and picture the reader sees is looked up by the device
// language L and the stored "CountryCode" C: the most specific folder first, then the language's
// Default folder, then English. The lookups write their result to the class-level LocalizedText or
// LocalizedTexture, which the caller reads right after the call; nothing is cached between calls.
//
// The path lists are public so that components loading other kinds (sprite atlases, fonts) walk
// the same scheme with their own resource kind.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Resources.h"

namespace arbook {

class LocalizationMaster {
 public:
  static std::string LocalizedText;
  static std::shared_ptr<const eng::Texture> LocalizedTexture;

  static void SetText(const std::string& text);
  static void SetTexture(const std::string& text, const std::string& folder);
  static void SetTextureQuiz(int level, int number, const std::string& text);
  static void SetIcon(int level, int number);
  static void SetCoverTexture(const std::string& text, const std::string& folder);

  // The text of a word with an explicit country, for components that keep their own (or a
  // default other than ""). Falls back like SetText; "" (and an error line) when even the English
  // default is missing.
  static std::string textFor(const std::string& word, const std::string& language,
                             const std::string& country);

  // The device language and the stored country ("" when absent), as every lookup reads them.
  static std::string language();
  static std::string country();

  // Candidate paths, most specific first.
  static std::vector<std::string> textPaths(const std::string& word, const std::string& language,
                                            const std::string& country);
  static std::vector<std::string> picturePaths(const std::string& name, const std::string& folder,
                                               const std::string& language,
                                               const std::string& country);
  static std::vector<std::string> quizPicturePaths(int level, int number, const std::string& name,
                                                   const std::string& language,
                                                   const std::string& country);
  static std::vector<std::string> quizIconPaths(int level, int number);
  static std::vector<std::string> coverPaths(const std::string& name, const std::string& folder,
                                             const std::string& language,
                                             const std::string& country);
  static std::vector<std::string> instructionsPaths(const std::string& name,
                                                    const std::string& language,
                                                    const std::string& country);
  static std::vector<std::string> atlasPaths(const std::string& atlas, const std::string& language,
                                             const std::string& country);
  static std::vector<std::string> fontPaths(const std::string& font, const std::string& language,
                                            const std::string& country);

  // The first candidate that loads as a T. A candidate with an empty folder name (an absent
  // country reads as "") names nothing and is skipped; one that would leave the content folder is
  // refused by the resource store and counts as missing.
  template <class T>
  static std::shared_ptr<const T> firstFound(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
      if (namesAFolderPath(path))
        if (auto found = eng::Resources::load<T>(path)) return found;
    return nullptr;
  }

  static bool namesAFolderPath(std::string_view path);
};

}  // namespace arbook
