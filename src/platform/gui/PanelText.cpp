/*
 * Checks the text's named settings on load and turns the alignment name into its enum value when
 * asked.
 */
#include "platform/gui/PanelText.hpp"

namespace kl {

void PanelText::reflect(TypeBuilder<PanelText>& t) {
  t.field("text", &PanelText::text);
  t.field("font", &PanelText::font);
  t.field("font_size", &PanelText::font_size);
  t.field("color", &PanelText::color);
  t.field("alignment", &PanelText::alignment);
  t.field("raycast_target", &PanelText::raycast_target);
}

// An unknown name, possible if the field is changed after loading, leaves the preset value, so the
// text is centred.
TextAlignment PanelText::text_alignment() const {
  TextAlignment a = TextAlignment::middle_center;
  parse_alignment(alignment, a);
  return a;
}

Status PanelText::after_fields_loaded() {
  TextAlignment a;
  if (!parse_alignment(alignment, a))
    return Error{"alignment: expected upper-left, upper-center, upper-right, middle-left, middle-center, middle-right, "
                 "lower-left, lower-center or lower-right, got '" + alignment + "'"};
  // face() takes every name but "display" as body, so a misspelt font would otherwise pass
  // unnoticed.
  if (font != "display" && font != "body") return Error{"font: expected \"display\" or \"body\", got '" + font + "'"};
  if (font_size <= 0.0f) return Error{"font_size: must be above 0"};
  return {};
}

}  // namespace kl
