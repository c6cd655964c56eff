#pragma once
// Caches localized words in the stored settings at start-up, so that later scenes read them
// without a lookup, then opens the next scene at once: the AR camera scene, unless scene data
// names another (the boot chain caches the words before the scenes that read them). The word
// list is scene data.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace arbook {

struct LanguageWord {
  std::string word;
};

class LanguageManager : public eng::Component {
 public:
  std::vector<LanguageWord> MyList;
  std::string currentCountry;
  std::string sceneToLoad = "ARCameraScene";

  void Awake() override;
  void Start() override;
};

}  // namespace arbook

// A list entry in scene data: {"word": "wait"}.
template <>
struct eng::FieldCodec<arbook::LanguageWord> {
  static std::string typeName() { return "{word: string}"; }
  static Json toJson(const arbook::LanguageWord& w) { return Json{{"word", w.word}}; }
  static void fromJson(const Json& j, arbook::LanguageWord& w, RefContext& refs) {
    if (!j.is_object() || !j.contains("word"))
      throw FieldError("expected {\"word\": ...}, got " + j.dump());
    FieldCodec<std::string>::fromJson(j["word"], w.word, refs);
  }
};
