#pragma once
// What a label, box or button shows: text, a picture, or both.
#include <string>
#include <string_view>

#include "platform/core/Asset.hpp"
#include "platform/render/Texture.hpp"

namespace kl {

struct GuiContent {
  std::string_view text;
  const Texture* picture = nullptr;

  GuiContent() = default;
  GuiContent(const char* t) : text(t ? t : "") {}                     // NOLINT: implicit on purpose
  GuiContent(const std::string& t) : text(t) {}                       // NOLINT
  GuiContent(std::string_view t) : text(t) {}                         // NOLINT
  GuiContent(const Texture* p) : picture(p) {}                        // NOLINT
  GuiContent(const AssetRef<Texture>& p) : picture(p.get()) {}        // NOLINT
  GuiContent(std::string_view t, const Texture* p) : text(t), picture(p) {}
};

}  // namespace kl
