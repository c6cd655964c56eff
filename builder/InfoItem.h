#pragma once
// What the picture list tells about a picture: its title, author, year and a description.
#include <string>

#include "platform/engine/FieldCodec.h"

namespace arbook {

struct InfoItem {
  std::string title;
  std::string author;
  std::string year;
  std::string description;

  InfoItem() = default;
  InfoItem(std::string title_, std::string author_, std::string year_, std::string description_)
      : title(std::move(title_)),
        author(std::move(author_)),
        year(std::move(year_)),
        description(std::move(description_)) {}
};

}  // namespace arbook

// In scene data: {"title": ..., "author": ..., "year": ..., "description": ...}.
template <>
struct eng::FieldCodec<arbook::InfoItem> {
  static std::string typeName() { return "picture info"; }
  static Json toJson(const arbook::InfoItem& info);
  static void fromJson(const Json& j, arbook::InfoItem& info, RefContext&);
};
