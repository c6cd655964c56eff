/*
 * Picks one of three resolution tiers from the screen width and points the reference atlas and
 * font at that tier's resources. The choice is a pure function of the width and the cut-off
 * fields, while Awake does the loading, logging and replacing. The height is only shown on a
 * label.
 */
#include "app/NewResolutionSwitchController.h"

#include "platform/engine/Config.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

namespace arbook {

// Cut-offs are inclusive and tested from small to large, so SDResolutionCutOff must lie below
// HDResolutionCutOff or the HD tier can't be reached. With cut-offs of 480 and 960, a width of 480
// gives SD, 481 and 960 give HD, and 961 gives SHD.
NewResolutionSwitchController::Choice NewResolutionSwitchController::choose(int screenWidth) const {
  if (screenWidth <= SDResolutionCutOff)
    return {"GUI/SD/", SDAtlasName, SDFontName, "Setting texture to SD"};
  if (screenWidth <= HDResolutionCutOff)
    return {"GUI/HD/", HDAtlasName, HDFontName, "Setting texture to HD"};
  // The top tier has no upper limit: SHDResolutionCutOff changes the log message, not the
  // resources.
  return {"GUI/SHD/", SHDAtlasName, SHDFontName,
          screenWidth > SHDResolutionCutOff ? "Over SHDResolutionCutOff... Setting texture to SHD!"
                                            : "Setting texture to SHD"};
}

void NewResolutionSwitchController::Awake() {
  // Leaves before the labels too, so in the editor they keep their text and the references their
  // atlas and font.
  if (disableInEditor && eng::Config::getBool("editor")) return;
  const int width = eng::Screen::width();
  const int height = eng::Screen::height();
  if (ui::UILabel* label = screenWidthLabel.get()) label->setText(std::to_string(width));
  if (ui::UILabel* label = screenHeightLabel.get()) label->setText(std::to_string(height));

  const Choice choice = choose(width);
  // The folder already ends in a slash, so the names are appended directly.
  auto atlas = eng::Resources::load<ui::SpriteAtlas>(choice.folder + choice.atlasName);
  auto font = eng::Resources::load<ui::BitmapFont>(choice.folder + choice.fontName);
  eng::Log::info(choice.message);
  // Atlas and font are checked separately, so the log tells which one is missing; a warning
  // doesn't stop the other from being replaced.
  if (!atlas) eng::Log::warning("No atlas " + choice.folder + choice.atlasName);
  if (!font) eng::Log::warning("No font " + choice.folder + choice.fontName);
  if (ui::UIAtlas* reference = ReferenceAtlas.get()) reference->setReplacement(atlas);
  if (ui::UIFont* reference = ReferenceFont.get()) reference->setReplacement(font);
}

REGISTER_COMPONENT(NewResolutionSwitchController,
                   field("disableInEditor", &NewResolutionSwitchController::disableInEditor),
                   field("SDResolutionCutOff", &NewResolutionSwitchController::SDResolutionCutOff),
                   field("HDResolutionCutOff", &NewResolutionSwitchController::HDResolutionCutOff),
                   field("SHDResolutionCutOff",
                         &NewResolutionSwitchController::SHDResolutionCutOff),
                   field("ReferenceAtlas", &NewResolutionSwitchController::ReferenceAtlas),
                   field("SDAtlasName", &NewResolutionSwitchController::SDAtlasName),
                   field("HDAtlasName", &NewResolutionSwitchController::HDAtlasName),
                   field("SHDAtlasName", &NewResolutionSwitchController::SHDAtlasName),
                   field("ReferenceFont", &NewResolutionSwitchController::ReferenceFont),
                   field("SDFontName", &NewResolutionSwitchController::SDFontName),
                   field("HDFontName", &NewResolutionSwitchController::HDFontName),
                   field("SHDFontName", &NewResolutionSwitchController::SHDFontName),
                   field("screenWidthLabel", &NewResolutionSwitchController::screenWidthLabel),
                   field("screenHeightLabel", &NewResolutionSwitchController::screenHeightLabel));

}  // namespace arbook
