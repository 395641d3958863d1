/*
 * Collects what a frame's GUI draws and turns it into JSON on request. Elements hold offsets into
 * two shared stores, one for text and one for extra rectangles, and an index into the drawer list.
 * They mean something only in the record that filled them and only until clear() empties all four
 * together. An element is added first, then its extra rectangles, before the next element.
 */
#include "platform/gui/GuiFrameRecord.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Trace.hpp"
#include "platform/gui/SkinStyle.hpp"
#include "platform/render/Texture.hpp"

namespace kl {

void GuiFrameRecord::clear() {
  elements_.clear();
  text_.clear();
  extra_.clear();
  drawers_.clear();
}

// Compares with the last entry only, so draws in a row share one index, while components drawing
// in the order A, B, A get 0, 1 and 2.
int GuiFrameRecord::drawer(const Component* component) {
  if (!drawers_.empty() && drawers_.back().component == component) return static_cast<int>(drawers_.size()) - 1;
  // Paths are built only for dumps and click events, not every frame.
  Drawer d;
  d.component = component;
  if (component) {
    d.life = component->life_token();
    d.type = component->type().name();
  }
  drawers_.push_back(std::move(d));
  return static_cast<int>(drawers_.size()) - 1;
}

GuiElement& GuiFrameRecord::add(const GuiElement& e, std::string_view text) {
  elements_.push_back(e);
  GuiElement& added = elements_.back();
  // Offsets, unlike views, stay right when a later append moves the text buffer.
  added.text_begin = static_cast<std::uint32_t>(text_.size());
  added.text_size = static_cast<std::uint32_t>(text.size());
  text_.append(text);
  added.extra_begin = static_cast<int>(extra_.size());
  added.extra_count = 0;
  return added;
}

// Counts toward the newest element, so one must exist. If four rectangles are stored when a grid
// is added, its extra_begin is 4 and three cells take 4 to 6.
void GuiFrameRecord::add_extra_rect(const Rect& r) {
  extra_.push_back(r);
  ++elements_.back().extra_count;
}

std::string_view GuiFrameRecord::text(const GuiElement& e) const {
  return std::string_view(text_).substr(e.text_begin, e.text_size);
}

const std::string& GuiFrameRecord::Drawer::path() const {
  // The life token is checked before the component is touched. A path found once is kept; if the
  // component went before the first request, the path stays empty.
  if (!resolved_ && component && !life.expired()) {
    path_ = component->object().path();
    resolved_ = true;
  }
  return path_;
}

const GuiFrameRecord::Drawer* GuiFrameRecord::drawer_of(const GuiElement& e) const {
  // An element whose drawer was not set keeps -1 and gets null here.
  if (e.drawer < 0 || e.drawer >= static_cast<int>(drawers_.size())) return nullptr;
  return &drawers_[static_cast<std::size_t>(e.drawer)];
}

nlohmann::ordered_json GuiFrameRecord::rect_json(const Rect& r) {
  return nlohmann::ordered_json::array({Trace::float_value(r.x), Trace::float_value(r.y), Trace::float_value(r.width),
                                        Trace::float_value(r.height)});
}

nlohmann::ordered_json GuiFrameRecord::element_json(const GuiElement& e) const {
  nlohmann::ordered_json j;
  j["kind"] = gui_element_kind_name(e.kind);
  j["rect"] = rect_json(e.rect);
  if (e.clipped) j["clip"] = rect_json(e.clip);
  if (e.picture && !e.picture->path().empty()) j["picture"] = e.picture->path();
  if (e.style) j["style"] = e.style->name;
  if (e.text_size > 0) j["text"] = std::string(text(e));
  switch (e.kind) {
    case GuiElementKind::slider: j["value"] = Trace::float_value(e.value); break;
    case GuiElementKind::grid: {
      j["selected"] = static_cast<int>(e.value);
      auto cells = nlohmann::ordered_json::array();
      for (int i = 0; i < e.extra_count; ++i) cells.push_back(rect_json(extra_[static_cast<std::size_t>(e.extra_begin + i)]));
      j["cells"] = cells;
      break;
    }
    case GuiElementKind::scroll:
      j["scroll"] = nlohmann::ordered_json::array({Trace::float_value(e.value), Trace::float_value(e.value2)});
      // Only the first extra rectangle is the content.
      if (e.extra_count > 0) j["content"] = rect_json(extra_[static_cast<std::size_t>(e.extra_begin)]);
      break;
    case GuiElementKind::panel_image: j["fill_amount"] = Trace::float_value(e.value); break;
    case GuiElementKind::panel_button: j["pressed"] = e.value != 0.0f; break;
    case GuiElementKind::touch_button:
      j["tap_count"] = static_cast<int>(e.value);
      j["pressed"] = e.value2 != 0.0f;
      break;
    case GuiElementKind::touch_joystick:
      j["position"] = nlohmann::ordered_json::array({Trace::float_value(e.value), Trace::float_value(e.value2)});
      break;
    default: break;
  }
  // The type was stored when the drawer was added, so it can be written even after the component
  // is gone.
  if (const Drawer* d = drawer_of(e); d && d->component) j["component"] = {{"path", d->path()}, {"type", d->type}};
  return j;
}

nlohmann::ordered_json GuiFrameRecord::to_json() const {
  auto list = nlohmann::ordered_json::array();
  for (const GuiElement& e : elements_) list.push_back(element_json(e));
  nlohmann::ordered_json doc;
  doc["elements"] = std::move(list);
  return doc;
}

}  // namespace kl


