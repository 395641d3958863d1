#pragma once
// A GUI skin: custom styles by index and named styles, read from a skin file (asset kind "skin"):
//   {"custom_styles": [STYLE, ...], "styles": {"Menu": STYLE, ...}}
//   STYLE: {"normal", "hover", "pressed": picture path or null, "border": [l, r, t, b] texels,
//           "padding": [l, r, t, b], "text_color": [r, g, b, a], "font": "display" | "body",
//           "font_size": 32, "alignment": "upper-left" .. "lower-right", "image_scale": "stretch" | "fit"}
// Unknown keys are an error. A style field (asset kind "style") names one style of a skin file:
// "assets/skins/x.json#Pause" by name, "assets/skins/x.json#0" by custom index.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.hpp"
#include "platform/core/JsonFile.hpp"
#include "platform/core/Result.hpp"
#include "platform/gui/SkinStyle.hpp"

namespace kl {

class AssetStore;

class GuiSkin : public Asset {
 public:
  static constexpr const char* kKind = "skin";

  // The custom style at `index` ("the first custom style" is 0); null if the skin has fewer.
  const SkinStyle* custom_style(int index) const;
  // The named style; null if the skin has none of that name.
  const SkinStyle* style(std::string_view name) const;
  int custom_style_count() const { return static_cast<int>(custom_styles_.size()); }
  // Names of the named styles, sorted.
  std::vector<std::string> style_names() const;

  // Asset loaders: a skin file, and one style of it ("file.json#Name" or "file.json#0").
  static Result<std::shared_ptr<Asset>> load(const std::string& path, AssetStore& store);
  static Result<std::shared_ptr<Asset>> load_style(const std::string& path, AssetStore& store);
  // Builds a skin from parsed JSON; `path` names the file in errors and style paths.
  static Result<std::shared_ptr<GuiSkin>> from_json(const Json& doc, const std::string& path, AssetStore& store);
  // Adds a style made in code (the plain fallback of the default skin).
  void add_style(std::shared_ptr<SkinStyle> style);

 private:
  std::vector<std::shared_ptr<SkinStyle>> custom_styles_;
  std::map<std::string, std::shared_ptr<SkinStyle>, std::less<>> styles_;
};

}  // namespace kl
