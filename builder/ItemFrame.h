#pragma once
// A placed picture with a coloured frame around it (the frame object and its corner pieces).
#include "builder/Item.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"

namespace arbook {

class ItemFrame : public Item {
 public:
  static constexpr eng::Color defaultFrameColor{0.16f, 0.16f, 0.16f, 1.0f};

  eng::ObjectRef frame;
  eng::Color color = defaultFrameColor;

  // Shows the picture as an Item does, then gives the frame the default colour.
  void SetItem(std::shared_ptr<const eng::Texture> texture, const std::string& path) override;
  // Keeps the colour and sets it on every renderer below the frame.
  void SetColorFrame(eng::Color newColor);
};

}  // namespace arbook
