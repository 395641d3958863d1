#pragma once
// A text of the panel UI inside its rectangle: font "display" or "body", size in canvas units,
// colour and alignment ("upper-left" .. "lower-right"); long lines wrap at spaces.
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/TypeBuilder.hpp"
#include "platform/gui/SkinStyle.hpp"

namespace kl {

class PanelText : public Component {
 public:
  static constexpr const char* kTypeName = "PanelText";
  static void reflect(TypeBuilder<PanelText>& t);

  std::string text;
  std::string font = "body";
  float font_size = 32.0f;
  Vec4 color{1.0f};
  std::string alignment = "middle-center";
  bool raycast_target = false;

  FontFace face() const { return font == "display" ? FontFace::display : FontFace::body; }
  TextAlignment text_alignment() const;
  Status after_fields_loaded() override;
};

}  // namespace kl
