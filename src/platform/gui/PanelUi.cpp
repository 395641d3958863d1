/*
 * Runs the panel UI for one frame: it flattens the active canvases into a list of placed objects,
 * matches pointers against that list, makes the calls of clicked buttons and draws. The list is in
 * drawing order, so hit tests walk it backwards to meet the topmost element first. Buttons held
 * across frames are kept per pointer as references that can expire, while the list holds plain
 * pointers and is rebuilt each frame, and again after clicks.
 */
#include "platform/gui/PanelUi.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gui/GuiFrameRecord.hpp"
#include "platform/gui/GuiPainter.hpp"
#include "platform/gui/PanelButton.hpp"
#include "platform/gui/PanelCanvas.hpp"
#include "platform/gui/PanelImage.hpp"
#include "platform/gui/PanelRect.hpp"
#include "platform/gui/PanelText.hpp"

namespace kl {

namespace {

// The mouse shares the held_ map with touches, so its id must differ from every touch id.
constexpr int kMousePointer = -1;

Rect scaled(const Rect& r, float s) { return Rect(r.x * s, r.y * s, r.width * s, r.height * s); }

template <class T>
T* enabled_component(const SceneObject& o) {
  T* c = o.get_component<T>();
  return c && c->enabled() ? c : nullptr;
}

void add_placed(std::vector<PanelUi::Placed>& out, SceneObject* o, SceneObject* root, const Rect& r, float s) {
  PanelUi::Placed p;
  p.object = o;
  p.root = root;
  p.screen = scaled(r, s);
  p.scale = s;
  out.push_back(p);
}

// Depth first, parent before children and siblings in order, which makes later entries lie on top.
// An inactive object takes its whole subtree out; a disabled PanelRect counts as none, so the
// object fills its parent.
void place_children(const SceneObject& parent, const Rect& rect, SceneObject* root, float scale,
                    std::vector<PanelUi::Placed>& out) {
  for (SceneObject* child : parent.children()) {
    if (!child->active_in_hierarchy() || child->is_destroyed()) continue;
    const PanelRect* pr = enabled_component<PanelRect>(*child);
    Rect r = pr ? pr->place_in(rect) : rect;
    add_placed(out, child, root, r, scale);
    place_children(*child, r, root, scale, out);
  }
}

}  // namespace

void PanelUi::layout(std::vector<Placed>& out) const {
  out.clear();
  Scene* scene = engine_.scene();
  if (!scene) return;
  std::vector<PanelCanvas*> canvases;
  for (PanelCanvas* pc : scene->components_of<PanelCanvas>())
    if (pc->is_active_and_enabled()) canvases.push_back(pc);
  // Stable, so canvases of equal sort_order keep the order in which the scene lists them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const PanelCanvas* a, const PanelCanvas* b) { return a->sort_order < b->sort_order; });
  const int w = engine_.screen_width(), h = engine_.screen_height();
  // An object is one canvas: further canvases on it would lay out and draw the same panels again
  // (thousands of them cost their square). The first in sort order holds.
  std::unordered_set<const SceneObject*> laid_out;
  for (PanelCanvas* pc : canvases) {
    SceneObject* o = &pc->object();
    if (!laid_out.insert(o).second) continue;
    const float s = pc->scale_for(w, h);
    const Rect root = pc->canvas_rect(w, h);
    add_placed(out, o, o, root, s);
    place_children(*o, root, o, s, out);
  }
}

// Finds the button that a press at this point belongs to. A button that is not interactable yields
// null instead of letting the search go on, so it still blocks whatever lies below it.
PanelButton* PanelUi::button_at(const std::vector<Placed>& placed, Vec2 point) const {
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    const SceneObject& o = *it->object;
    const PanelImage* image = enabled_component<PanelImage>(o);
    const PanelText* text = enabled_component<PanelText>(o);
    PanelButton* button = enabled_component<PanelButton>(o);
    bool hit_target = button || (image && image->raycast_target) || (text && text->raycast_target);
    // Objects with nothing enabled that takes touches are passed over, so a plain label does not
    // cover a button behind it.
    if (!hit_target || !it->screen.contains(point)) continue;
    // The topmost element decides: its own button or the nearest one above it in the layout.
    for (const SceneObject* up = &o; up; up = up == it->root ? nullptr : up->parent())
      if (PanelButton* b = enabled_component<PanelButton>(*up)) return b->interactable ? b : nullptr;
    return nullptr;
  }
  return nullptr;
}

void PanelUi::run() {
  layout(placed_);
  const Input& in = engine_.input();
  struct P {
    int id;
    Vec2 pos;
    bool down, up, cancelled;
  };
  std::vector<P> pointers;
  pointers.push_back(P{kMousePointer, in.mouse_position(), in.mouse_down(0), in.mouse_up(0), false});
  // The release frame counts as active too; otherwise the held button would be dropped before its
  // click was seen.
  bool mouse_active = in.mouse_held(0) || in.mouse_up(0);
  for (const Touch& t : in.touches())
    pointers.push_back(P{t.id, t.position, t.phase == TouchPhase::began,
                         t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled, t.phase == TouchPhase::cancelled});
  // Every held button starts the frame unpressed and is set again below only if its pointer is
  // still over it. This must come before entries are erased, or a released button would stay
  // pressed.
  for (auto& [id, ref] : held_)
    if (PanelButton* b = ref.get()) b->set_pressed(false);
  // Clicks are gathered first and called after the pointer loop, because a call may change the
  // scene while placed_ and held_ are still in use.
  std::vector<Ref<PanelButton>> clicked;
  for (const P& p : pointers) {
    if (p.id == kMousePointer && !mouse_active) {
      held_.erase(p.id);
      continue;
    }
    PanelButton* under = button_at(placed_, p.pos);
    // A press that misses every button also clears an older entry of this pointer, so its release
    // cannot click that button.
    if (p.down) {
      if (under) held_[p.id] = Ref<PanelButton>(under, under->life_token());
      else held_.erase(p.id);
    }
    auto it = held_.find(p.id);
    if (it == held_.end()) continue;
    PanelButton* b = it->second.get();
    // Tested after the press, so a mouse button that goes down and up within one frame still
    // clicks. Sliding off and back on before the release clicks as well, as the entry is kept
    // meanwhile.
    if (p.up) {
      if (b && under == b && !p.cancelled) clicked.push_back(it->second);
      held_.erase(it);
    } else if (b && under == b) {
      b->set_pressed(true);
    }
  }
  // Fingers that left without an ended phase (focus lost) hold nothing.
  for (auto it = held_.begin(); it != held_.end();) {
    bool present = std::any_of(pointers.begin(), pointers.end(), [&](const P& p) { return p.id == it->first; });
    it = present ? std::next(it) : held_.erase(it);
  }
  for (const Ref<PanelButton>& ref : clicked) {
    PanelButton* b = ref.get();
    // An earlier click of the same frame may have destroyed or hidden this button.
    if (!b || !b->is_active_and_enabled()) continue;
    TraceFields fields;
    fields["component"] = {{"path", b->object().path()}, {"type", b->type().name()}};
    // The trace is written before the call, which may move, hide or destroy the button.
    if (auto r = screen_rect_of(b->object())) fields["rect"] = GuiFrameRecord::rect_json(*r);
    engine_.trace().emit("gui-click", fields);
    b->click();
  }
  if (!clicked.empty()) layout(placed_);  // the calls may have shown or hidden panels
  draw(placed_);
}

void PanelUi::draw(const std::vector<Placed>& placed) {
  const Rect screen(0.0f, 0.0f, static_cast<float>(engine_.screen_width()), static_cast<float>(engine_.screen_height()));
  for (const Placed& p : placed) {
    const SceneObject& o = *p.object;
    PanelButton* button = enabled_component<PanelButton>(o);
    const bool pressed = button && button->interactable && button->is_pressed();
    for (auto& c : o.components()) {
      if (!c->enabled()) continue;
      if (auto* image = dynamic_cast<PanelImage*>(c.get())) {
        // The pressed look is either the other sprite in the image's own colour or the own sprite
        // tinted, not both.
        const Texture* sprite = pressed && button->pressed_sprite ? button->pressed_sprite.get() : image->sprite.get();
        Vec4 color = image->color;
        if (pressed && !button->pressed_sprite) color *= button->pressed_color;
        const float fill = std::clamp(image->fill_amount, 0.0f, 1.0f);
        GuiElement e;
        e.kind = GuiElementKind::panel_image;
        e.rect = p.screen;
        e.picture = sprite;
        e.value = image->fill_amount;
        e.drawer = record_.drawer(image);
        record_.add(e);
        // Rectangle and texture range are cut by the same share, so the picture is cropped, not
        // squeezed: a 200 pixel wide bar at 0.25 draws 50 pixels with the left quarter of the
        // sprite. The record keeps the full rectangle and the unclamped amount.
        Rect shown(p.screen.x, p.screen.y, p.screen.width * fill, p.screen.height);
        painter_.rect(shown, sprite, Vec2(0.0f), Vec2(fill, 1.0f), color, screen);
      } else if (auto* text = dynamic_cast<PanelText*>(c.get())) {
        GuiElement e;
        e.kind = GuiElementKind::panel_text;
        e.rect = p.screen;
        e.drawer = record_.drawer(text);
        record_.add(e, text->text);
        painter_.text(p.screen, text->text, text->face(), text->font_size * p.scale, 1.0f, text->text_alignment(),
                      text->color, screen, true);
      } else if (auto* b = dynamic_cast<PanelButton*>(c.get())) {
        GuiElement e;
        e.kind = GuiElementKind::panel_button;
        e.rect = p.screen;
        e.value = b->is_pressed() ? 1.0f : 0.0f;
        e.drawer = record_.drawer(b);
        record_.add(e);
      }
    }
  }
}

// Works from the scene as it is now, not from placed_, so it also holds between layouts. The
// nearest enabled canvas going up is used, and an inactive object on the way gives none.
std::optional<Rect> PanelUi::screen_rect_of(const SceneObject& object) const {
  // Up to the canvas, then down again through each rectangle.
  std::vector<const SceneObject*> chain;
  const PanelCanvas* canvas = nullptr;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    if (!o->active_in_hierarchy()) return std::nullopt;
    if (auto* pc = enabled_component<PanelCanvas>(*o)) {
      canvas = pc;
      break;
    }
    // The canvas's own object stays out of the chain: as in layout, a PanelRect on it has no
    // effect.
    chain.push_back(o);
  }
  if (!canvas) return std::nullopt;
  const int w = engine_.screen_width(), h = engine_.screen_height();
  Rect r = canvas->canvas_rect(w, h);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (const PanelRect* pr = enabled_component<PanelRect>(**it)) r = pr->place_in(r);
  return scaled(r, canvas->scale_for(w, h));
}

// Objects of that name without a usable button or a rectangle are skipped, so a later namesake can
// still match.
std::optional<Vec2> PanelUi::button_center(const std::string& name) const {
  Scene* scene = engine_.scene();
  if (!scene) return std::nullopt;
  for (SceneObject* o : scene->all_objects()) {
    if (o->name() != name || !o->active_in_hierarchy()) continue;
    PanelButton* b = enabled_component<PanelButton>(*o);
    if (!b || !b->interactable) continue;
    if (auto r = screen_rect_of(*o)) return r->center();
  }
  return std::nullopt;
}

}  // namespace kl
