/*
 * Copies the texts of a picture's info record into the labels that show them, one label for each
 * text.
 */
#include "builder/InfoItemGUI.h"

#include "platform/engine/Registry.h"

namespace arbook {

namespace {
// A label that isn't set is skipped, so a panel may show just some of the texts. An empty text
// clears its label.
void show(const eng::Ref<ui::UILabel>& label, const std::string& text) {
  if (ui::UILabel* l = label.get()) l->text = text;
}
}  // namespace

void InfoItemGUI::SetData(const InfoItem& infoItem) {
  show(title, infoItem.title);
  show(author, infoItem.author);
  show(year, infoItem.year);
  show(description, infoItem.description);
}

REGISTER_COMPONENT(InfoItemGUI, field("title", &InfoItemGUI::title),
                   field("author", &InfoItemGUI::author), field("year", &InfoItemGUI::year),
                   field("description", &InfoItemGUI::description),
                   handler("SetData", &InfoItemGUI::SetData));

}  // namespace arbook
