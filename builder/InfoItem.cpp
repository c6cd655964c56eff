/*
 * Converts a picture's info record to and from scene JSON. Writing puts out all four texts, even
 * empty ones; reading is strict, so a wrong type or an unknown key throws a FieldError.
 */
#include "builder/InfoItem.h"

namespace eng {

Json FieldCodec<arbook::InfoItem>::toJson(const arbook::InfoItem& info) {
  return Json{{"title", info.title},
              {"author", info.author},
              {"year", info.year},
              {"description", info.description}};
}

void FieldCodec<arbook::InfoItem>::fromJson(const Json& j, arbook::InfoItem& info, RefContext&) {
  if (!j.is_object()) throw FieldError("expected a picture info object, got " + j.dump());
  // Filled aside and moved into info last, so a throw midway leaves info as it was. Keys left out
  // become empty texts.
  arbook::InfoItem read;
  for (auto& [key, value] : j.items()) {
    if (!value.is_string()) throw FieldError("picture info \"" + key + "\" must be a text");
    const std::string text = value.get<std::string>();
    if (key == "title")
      read.title = text;
    else if (key == "author")
      read.author = text;
    else if (key == "year")
      read.year = text;
    else if (key == "description")
      read.description = text;
    else
      throw FieldError("unknown picture info key \"" + key + "\"");
  }
  info = std::move(read);
}

}  // namespace eng
