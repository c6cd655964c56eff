#pragma once
// The picture that an atlas or font description names (its "texture" key, a PNG in the same
// folder) or, without the key, the PNG of the same name when there is one. A named picture that is
// missing, or a name that would leave the folder, is an error (thrown).
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/engine/Resources.h"

namespace arbook::ui {

std::shared_ptr<const eng::Texture> loadPictureBeside(const std::filesystem::path& description,
                                                      const nlohmann::json& d);

}  // namespace arbook::ui
