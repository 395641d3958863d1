/*
 * Picks background pictures by control state and converts alignments to and from their names.
 */
#include "platform/gui/SkinStyle.hpp"

namespace kl {

namespace {

// Indexed by the value of TextAlignment, so the order must match the enum.
constexpr std::string_view kAlignmentNames[] = {"upper-left",  "upper-center",  "upper-right",
                                                "middle-left", "middle-center", "middle-right",
                                                "lower-left",  "lower-center",  "lower-right"};

}  // namespace

// A state without its own picture falls back to normal, which may itself be null.
const Texture* SkinStyle::background(ControlState state) const {
  if (state == ControlState::pressed && pressed) return pressed.get();
  if (state == ControlState::hover && hover) return hover.get();
  return normal.get();
}

// On an unknown name `out` is left untouched, so callers can preset a default.
bool parse_alignment(std::string_view text, TextAlignment& out) {
  for (int i = 0; i < 9; ++i)
    if (kAlignmentNames[i] == text) {
      out = static_cast<TextAlignment>(i);
      return true;
    }
  return false;
}

std::string_view alignment_name(TextAlignment a) { return kAlignmentNames[static_cast<int>(a)]; }

}  // namespace kl
