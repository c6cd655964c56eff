/*
 * Builds ordered lists of candidate paths and lets firstFound take the first one that loads. The
 * path builders only join strings, while the Set methods add the current language and country
 * where the scheme needs them and store the result in a class-level slot. Texts, pictures and quiz
 * pictures share the order made by textPaths; covers, instructions, atlases and fonts have their
 * own fallbacks. A caller must read the slot before the next Set call of the same kind overwrites
 * it.
 */
#include "app/shared/LocalizationMaster.h"

#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {

std::string LocalizationMaster::LocalizedText;
// Null after a lookup in which no candidate loaded; the previous picture is not kept.
std::shared_ptr<const eng::Texture> LocalizationMaster::LocalizedTexture;

namespace {

const std::string kText = "Text/";
const std::string kEnglishDefault = "English/Default/";

// Level 2, number 3 gives "Quiz/Level_02/Q3/". The zero is fixed text, not padding, so level 10
// would give "Level_010".
std::string quizFolder(int level, int number) {
  return "Quiz/Level_0" + std::to_string(level) + "/Q" + std::to_string(number) + "/";
}

}  // namespace

std::string LocalizationMaster::language() {
  return eng::Device::language();
}

std::string LocalizationMaster::country() {
  return eng::Settings::getString("CountryCode");
}

// An empty folder name shows up as a leading or doubled slash: with no country,
// "Text/French//Hello" is rejected and the search moves on to "Text/French/Default/Hello".
bool LocalizationMaster::namesAFolderPath(std::string_view path) {
  return !path.empty() && path.front() != '/' && path.find("//") == std::string_view::npos;
}

// For "Hello", French and CA the order is "Text/French/CA/Hello", "Text/French/Default/Hello",
// "Text/English/Default/Hello". When the language is English, the last two are the same path.
std::vector<std::string> LocalizationMaster::textPaths(const std::string& word,
                                                       const std::string& language,
                                                       const std::string& country) {
  return {kText + language + "/" + country + "/" + word, kText + language + "/Default/" + word,
          kText + kEnglishDefault + word};
}

std::vector<std::string> LocalizationMaster::picturePaths(const std::string& name,
                                                          const std::string& folder,
                                                          const std::string& language,
                                                          const std::string& country) {
  return textPaths(folder + "/" + name, language, country);
}

std::vector<std::string> LocalizationMaster::quizPicturePaths(int level, int number,
                                                              const std::string& name,
                                                              const std::string& language,
                                                              const std::string& country) {
  return textPaths(quizFolder(level, number) + name, language, country);
}

// Icons do not depend on language or country; a question without its own icon gets the shared
// empty one.
std::vector<std::string> LocalizationMaster::quizIconPaths(int level, int number) {
  return {
      kText + "Shared/Level_0" + std::to_string(level) + "/Q" + std::to_string(number) + "/Icon",
      kText + "Shared/EmptyIcon"};
}

// Stays within the reader's language: the last resort is that language's general "Cover", not an
// English picture.
std::vector<std::string> LocalizationMaster::coverPaths(const std::string& name,
                                                        const std::string& folder,
                                                        const std::string& language,
                                                        const std::string& country) {
  const std::string base = folder + "/" + language + "/";
  return {base + country + "/" + name, base + "Default/" + name, base + "Default/Cover"};
}

// Goes from the country folder straight to English, without trying the language's own Default
// folder.
std::vector<std::string> LocalizationMaster::instructionsPaths(const std::string& name,
                                                               const std::string& language,
                                                               const std::string& country) {
  return {kText + "Instructions/" + language + "/" + country + "/" + name,
          kText + "Instructions/" + kEnglishDefault + name};
}

// The file name carries the language as well as the folder, so the English fallback has to change
// both: atlas "Menu" in French ends at "Wayfarer_TEXT/English/Default/Menu_English".
std::vector<std::string> LocalizationMaster::atlasPaths(const std::string& atlas,
                                                        const std::string& language,
                                                        const std::string& country) {
  const std::string base = "Wayfarer_TEXT/" + language + "/";
  return {base + country + "/" + atlas + "_" + language, base + "Default/" + atlas + "_" + language,
          "Wayfarer_TEXT/" + kEnglishDefault + atlas + "_English"};
}

// The fallback is the GB folder, not Default as in the other lists.
std::vector<std::string> LocalizationMaster::fontPaths(const std::string& font,
                                                       const std::string& language,
                                                       const std::string& country) {
  return {"Wayfarer_TEXT/" + language + "/" + country + "/Font/" + font,
          "Wayfarer_TEXT/English/GB/Font/" + font};
}

// Returns "" when no candidate loads, so a caller cannot tell a missing word from an empty text
// file except by the error line.
std::string LocalizationMaster::textFor(const std::string& word, const std::string& language,
                                        const std::string& country) {
  if (auto found = firstFound<eng::TextAsset>(textPaths(word, language, country)))
    return found->text;
  // Every word the app uses ships under the English default; a missing one is a content fault.
  eng::Log::error("No text \"" + word + "\" under " + kText + kEnglishDefault);
  return "";
}

void LocalizationMaster::SetText(const std::string& text) {
  LocalizedText = textFor(text, language(), country());
}

void LocalizationMaster::SetTexture(const std::string& text, const std::string& folder) {
  LocalizedTexture = firstFound<eng::Texture>(picturePaths(text, folder, language(), country()));
}

void LocalizationMaster::SetTextureQuiz(int level, int number, const std::string& text) {
  LocalizedTexture =
      firstFound<eng::Texture>(quizPicturePaths(level, number, text, language(), country()));
}

// Logs the question's own icon path before the search, even if the shared icon ends up being used.
void LocalizationMaster::SetIcon(int level, int number) {
  const std::vector<std::string> paths = quizIconPaths(level, number);
  eng::Log::info(paths.front());
  LocalizedTexture = firstFound<eng::Texture>(paths);
}

void LocalizationMaster::SetCoverTexture(const std::string& text, const std::string& folder) {
  LocalizedTexture = firstFound<eng::Texture>(coverPaths(text, folder, language(), country()));
}

}  // namespace arbook
