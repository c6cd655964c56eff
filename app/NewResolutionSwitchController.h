#pragma once
// Chooses the UI's atlas and font by screen width: up to SDResolutionCutOff pixels the GUI/SD/
// pair, up to HDResolutionCutOff the GUI/HD/ pair, wider the GUI/SHD/ pair; they become the
// replacements of the reference atlas and font. Skipped in the authoring build ("editor" in the
// configuration) while disableInEditor is set.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

namespace arbook {

class NewResolutionSwitchController : public eng::Component {
 public:
  bool disableInEditor = true;
  int SDResolutionCutOff = 480;
  int HDResolutionCutOff = 1136;
  int SHDResolutionCutOff = 2048;
  eng::Ref<ui::UIAtlas> ReferenceAtlas;
  std::string SDAtlasName;
  std::string HDAtlasName;
  std::string SHDAtlasName;
  eng::Ref<ui::UIFont> ReferenceFont;
  std::string SDFontName;
  std::string HDFontName;
  std::string SHDFontName;
  eng::Ref<ui::UILabel> screenWidthLabel;
  eng::Ref<ui::UILabel> screenHeightLabel;

  void Awake() override;

  struct Choice {
    std::string folder;  // "GUI/SD/", "GUI/HD/" or "GUI/SHD/"
    std::string atlasName;
    std::string fontName;
    std::string message;
  };
  Choice choose(int screenWidth) const;
};

}  // namespace arbook
