/*
 * Turns skin JSON into styles and finds them again by index or by name. from_json() walks the
 * document and passes each style object to read_style(), which checks and stores its fields; the
 * first error ends the whole load, so a half-read skin is not returned. Errors carry a growing
 * prefix of file, section and key, which leads straight to the bad value. load_style() resolves a
 * "file#which" path by loading the skin and sharing one of its styles, so the names from_json()
 * accepts must stay within what that path syntax can express.
 */
#include "platform/gui/GuiSkin.hpp"

#include <cstdlib>

#include "platform/core/AssetStore.hpp"

namespace kl {

namespace {

std::string describe(const Json& v) { return short_json(v, 40); }

// Sizes in pixels beyond any screen: a larger one would only make the glyph and slice code allocate
// without bound.
constexpr double kMaxPixels = 4096.0;

Status read_picture(const Json& v, AssetRef<Texture>& out, const std::string& where, AssetStore& store) {
  // Null counts as success and leaves `out` as it was, which for a newly made style means its
  // initial value.
  if (v.is_null()) return {};
  if (!v.is_string()) return Error{where + ": expected a picture path or null, got " + describe(v)};
  auto tex = store.load<Texture>(v.get<std::string>());
  if (!tex) return Error{where + ": " + tex.message()};
  out = *tex;
  return {};
}

template <class T>
Status read_four(const Json& v, std::array<T, 4>& out, const std::string& where, bool whole) {
  if (!v.is_array() || v.size() != 4) return Error{where + ": expected [left, right, top, bottom], got " + describe(v)};
  for (std::size_t i = 0; i < 4; ++i) {
    const Json& e = v[i];
    // The range is checked on the double before the conversion to T, so a huge or negative number
    // is refused before it could be mangled by the cast. With `whole` set the JSON type itself
    // must be an integer, so 3.0 is refused though its value is whole. On failure earlier entries
    // may already be written; read_style() then discards the style.
    if (!e.is_number() || (whole && !e.is_number_integer()) || e.get<double>() < 0 || e.get<double>() > kMaxPixels)
      return Error{where + ": expected four " + (whole ? std::string("whole numbers") : std::string("numbers")) +
                   " from 0 to 4096, got " + describe(v)};
    out[i] = e.get<T>();
  }
  return {};
}

// Starts from a default SkinStyle and overwrites the fields whose keys are present, so an omitted
// key keeps its default. `where` becomes part of each message: with "x.json: styles.Menu", a bad
// size is reported at "x.json: styles.Menu.font_size".
Result<std::shared_ptr<SkinStyle>> read_style(const Json& v, const std::string& name, const std::string& where,
                                             AssetStore& store) {
  if (!v.is_object()) return Error{where + ": expected a style object, got " + describe(v)};
  auto style = std::make_shared<SkinStyle>();
  style->name = name;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    const Json& value = it.value();
    std::string at = where + "." + key;
    Status s;
    if (key == "normal") {
      s = read_picture(value, style->normal, at, store);
    } else if (key == "hover") {
      s = read_picture(value, style->hover, at, store);
    } else if (key == "pressed") {
      s = read_picture(value, style->pressed, at, store);
    } else if (key == "border") {
      s = read_four(value, style->border, at, true);
    } else if (key == "padding") {
      s = read_four(value, style->padding, at, false);
    } else if (key == "text_color") {
      bool ok = value.is_array() && value.size() == 4;
      // `ok` is tested before each element, so nothing is indexed unless the value is an array of
      // four.
      for (std::size_t i = 0; ok && i < 4; ++i)
        ok = value[i].is_number() && value[i].get<double>() >= 0.0 && value[i].get<double>() <= 1.0;
      if (!ok) return Error{at + ": expected [r, g, b, a] of numbers from 0 to 1, got " + describe(value)};
      style->text_color = Vec4(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>());
    } else if (key == "font") {
      // A value that isn't a string just compares unequal to both names and ends in the error, so
      // no type check is needed first.
      if (value == "display") style->font = FontFace::display;
      else if (value == "body") style->font = FontFace::body;
      else return Error{at + ": expected \"display\" or \"body\", got " + describe(value)};
    } else if (key == "font_size") {
      if (!value.is_number() || value.get<double>() <= 0.0 || value.get<double>() > kMaxPixels)
        return Error{at + ": expected a size in pixels above 0, up to 4096, got " + describe(value)};
      style->font_size = value.get<float>();
    } else if (key == "font_scale_screen") {
      // The size test must stay ahead of the element tests, as && stops there for a shorter array.
      // Zero is refused along with negative sizes.
      bool ok = value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number() &&
                value[0].get<double>() > 0.0 && value[1].get<double>() > 0.0 &&
                value[0].get<double>() <= 16384.0 && value[1].get<double>() <= 16384.0;
      if (!ok) return Error{at + ": expected [width, height] of a reference screen, got " + describe(value)};
      style->font_scale_screen = Vec2(value[0].get<float>(), value[1].get<float>());
    } else if (key == "alignment") {
      // The type test comes first because get<std::string>() throws on other JSON types, while bad
      // skin data is meant to come back as an Error.
      if (!value.is_string() || !parse_alignment(value.get<std::string>(), style->alignment))
        return Error{at + ": expected one of upper-left, upper-center, upper-right, middle-left, middle-center, "
                          "middle-right, lower-left, lower-center, lower-right, got " + describe(value)};
    } else if (key == "image_scale") {
      if (value == "stretch") style->image_scale = ImageScale::stretch;
      else if (value == "fit") style->image_scale = ImageScale::fit;
      else return Error{at + ": expected \"stretch\" or \"fit\", got " + describe(value)};
    } else {
      return Error{at + ": unknown key (a style has normal, hover, pressed, border, padding, text_color, font, "
                        "font_size, font_scale_screen, alignment, image_scale)"};
    }
    // Set just by the picture and four-number readers; the other branches return their own errors
    // and leave it at success.
    if (!s) return s.error();
  }
  return style;
}

}  // namespace

// The returned pointer is borrowed: the skin keeps the ownership, so callers must hold the skin,
// or another share of the style, while using it.
const SkinStyle* GuiSkin::custom_style(int index) const {
  if (index < 0 || index >= static_cast<int>(custom_styles_.size())) return nullptr;
  return custom_styles_[static_cast<std::size_t>(index)].get();
}

// The map's transparent comparator lets the view be looked up without building a std::string.
const SkinStyle* GuiSkin::style(std::string_view name) const {
  auto it = styles_.find(name);
  return it == styles_.end() ? nullptr : it->second.get();
}

std::vector<std::string> GuiSkin::style_names() const {
  std::vector<std::string> names;
  for (auto& [name, s] : styles_) names.push_back(name);
  return names;
}

// Replaces an existing style of the same name. `style` must not be null; its name is still
// readable here because std::move is a mere cast and the pointer is emptied by the assignment
// itself.
void GuiSkin::add_style(std::shared_ptr<SkinStyle> style) { styles_[style->name] = std::move(style); }

Result<std::shared_ptr<GuiSkin>> GuiSkin::from_json(const Json& doc, const std::string& path, AssetStore& store) {
  if (!doc.is_object()) return Error{path + ": expected {\"custom_styles\": [...], \"styles\": {...}}"};
  auto skin = std::make_shared<GuiSkin>();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "custom_styles") {
      if (!it.value().is_array()) return Error{path + ": custom_styles: expected an array of styles"};
      for (std::size_t i = 0; i < it.value().size(); ++i) {
        // The generated name doubles as the path suffix: the first style of "x.json" gets the path
        // "x.json#0", the form load_style() takes.
        std::string name = "#" + std::to_string(i);
        auto s = read_style(it.value()[i], name, path + ": custom_styles[" + std::to_string(i) + "]", store);
        if (!s) return s.error();
        (*s)->set_path(path + name);
        skin->custom_styles_.push_back(*s);
      }
    } else if (it.key() == "styles") {
      if (!it.value().is_object()) return Error{path + ": styles: expected an object of named styles"};
      for (auto st = it.value().begin(); st != it.value().end(); ++st) {
        const std::string& name = st.key();
        // load_style() reads an all-digit suffix as an index and splits at the last '#', so a
        // style named "12" or "a#b" could not be reached by its path. An empty name would leave
        // nothing after the '#', which is refused there too.
        bool digits = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
        if (name.empty() || digits || name.find('#') != std::string::npos)
          return Error{path + ": styles: '" + name + "' cannot name a style (empty, a number or with '#')"};
        auto s = read_style(st.value(), name, path + ": styles." + name, store);
        if (!s) return s.error();
        (*s)->set_path(path + "#" + name);
        skin->styles_[name] = *s;
      }
    } else {
      return Error{path + ": unknown key '" + it.key() + "' (a skin has custom_styles and styles)"};
    }
  }
  return skin;
}

Result<std::shared_ptr<Asset>> GuiSkin::load(const std::string& path, AssetStore& store) {
  auto json = store.load_json(path);
  if (!json) return json.error();
  auto skin = from_json(**json, path, store);
  if (!skin) return skin.error();
  return std::shared_ptr<Asset>(*skin);
}

Result<std::shared_ptr<Asset>> GuiSkin::load_style(const std::string& path, AssetStore& store) {
  // The last '#' separates the two parts, so the file part may itself contain one. Both a path
  // without '#' and one with nothing behind it stop here, which leaves `which` non-empty below.
  auto hash = path.rfind('#');
  if (hash == std::string::npos || hash + 1 == path.size())
    return Error{"style '" + path + "': expected SKIN_FILE#StyleName or SKIN_FILE#index"};
  std::string file = path.substr(0, hash);
  std::string which = path.substr(hash + 1);
  auto loaded = store.load<GuiSkin>(file);
  if (!loaded) return loaded.error();
  const GuiSkin& skin = **loaded;
  if (which.find_first_not_of("0123456789") == std::string::npos) {
    long index = std::strtol(which.c_str(), nullptr, 10);
    // The length limit keeps absurdly long numbers from passing as an index, whatever strtol made
    // of them; it also refuses a padded "0000001". With three styles, 0 to 2 pass and 3 is an
    // error.
    if (which.size() > 6 || index >= skin.custom_style_count())
      return Error{"style '" + path + "': " + file + " has " + std::to_string(skin.custom_style_count()) +
                   " custom styles, no index " + which};
    // Hands out a share of the ownership, so the style stays alive even if the skin is released.
    return std::shared_ptr<Asset>(skin.custom_styles_[static_cast<std::size_t>(index)]);
  }
  auto it = skin.styles_.find(which);
  if (it == skin.styles_.end()) {
    std::string names;
    for (auto& [n, s] : skin.styles_) names += (names.empty() ? "" : ", ") + n;
    return Error{"style '" + path + "': " + file + " has no style named '" + which + "' (it has: " +
                 (names.empty() ? std::string("none") : names) + ")"};
  }
  return std::shared_ptr<Asset>(it->second);
}

}  // namespace kl
