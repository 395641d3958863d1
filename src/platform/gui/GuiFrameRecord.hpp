#pragma once
// Every element drawn in one frame, in drawing order, with the components that drew them: what the
// GUI dump writes. Strings are kept in one store so that recording costs no allocation per element.
#include "platform/EngineInternal.hpp"
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/GuiElement.hpp"

namespace kl {

class Component;

class GuiFrameRecord {
 public:
  void clear();
  // The drawer index of a component (its scene path and type are taken once per pass).
  int drawer(const Component* component);
  // Adds an element; `text` is copied into the store.
  GuiElement& add(const GuiElement& e, std::string_view text = {});
  // Extra rectangles of the last element (grid cells, scroll content).
  void add_extra_rect(const Rect& r);

  const std::vector<GuiElement>& elements() const { return elements_; }
  std::string_view text(const GuiElement& e) const;
  struct Drawer {
    const Component* component = nullptr;
    std::weak_ptr<const void> life;  // the component's; its path is looked up only when asked
    std::string_view type;           // the registered type name (lives as long as the engine)
    // The path of the drawing component's object, found on first use ("" once it is gone).
    const std::string& path() const;

   private:
    mutable std::string path_;
    mutable bool resolved_ = false;
  };
  const std::vector<Drawer>& drawers() const { return drawers_; }
  const Drawer* drawer_of(const GuiElement& e) const;

  // {"elements": [...]}, every rectangle in screen pixels with single-precision shortest digits.
  nlohmann::ordered_json to_json() const;
  nlohmann::ordered_json element_json(const GuiElement& e) const;
  static nlohmann::ordered_json rect_json(const Rect& r);

 private:
  std::vector<GuiElement> elements_;
  std::string text_;
  std::vector<Rect> extra_;
  std::vector<Drawer> drawers_;
};

}  // namespace kl
