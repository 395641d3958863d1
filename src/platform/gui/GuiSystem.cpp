/*
 * Runs the GUI's share of each frame around one draw list and one element record, which the
 * painter, the immediate GUI and the panels all fill. The frame start empties both and enters
 * screen pictures and touch controls before the component passes and panels add theirs, so the
 * order of calls is the order of the record. Touch controls are recorded even when they have no
 * picture to paint. install_gui() registers the component types and loaders and hands the engine
 * the service.
 */
#include "platform/gui/GuiSystem.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gui/DefaultSkin.hpp"
#include "platform/gui/PanelButton.hpp"
#include "platform/gui/PanelCanvas.hpp"
#include "platform/gui/PanelImage.hpp"
#include "platform/gui/PanelRect.hpp"
#include "platform/gui/PanelText.hpp"
#include "platform/input/TouchButton.hpp"
#include "platform/render/ScreenImage.hpp"
#include "platform/input/TouchJoystick.hpp"

namespace kl {

// Later members take references to earlier ones: the atlas to the fonts, the painter to the list
// and atlas, the panels to the painter and record. Members are built in declaration order, so that
// order in the class must be kept.
GuiSystem::GuiSystem(Engine& engine)
    : engine_(engine),
      fonts_(&engine.files(), &engine.log()),
      atlas_(fonts_),
      painter_(list_, atlas_),
      gui_(&engine, this, list_, record_, atlas_),
      panels_(engine, painter_, record_) {}

const GuiSkin& GuiSystem::default_skin() {
  // The fallback is stored like a loaded skin, so a failed load is tried and warned about once,
  // not on each call.
  if (!default_skin_) {
    auto loaded = engine_.assets().load<GuiSkin>(kDefaultSkinPath);
    if (loaded) {
      default_skin_ = *loaded;
    } else {
      engine_.log().warning("GUI: the default skin is not available (" + loaded.message() +
                            "); controls without a style draw only their content");
      default_skin_ = make_plain_default_skin();
    }
  }
  return *default_skin_;
}

void GuiSystem::begin_gui_frame(Engine&) {
  // Both must be emptied before the two calls at the end, which already add to the new frame.
  list_.clear();
  list_.release_kept();
  record_.clear();
  gui_.begin_frame();
  record_screen_pictures();
  draw_touch_controls();
}

void GuiSystem::record_screen_pictures() {
  Scene* scene = engine_.scene();
  if (!scene) return;
  // The renderer draws them over the 3D scene, before every GUI: listed first, in its order.
  std::vector<ScreenImage*> images;
  for (ScreenImage* img : scene->components_of<ScreenImage>())
    if (img->is_active_and_enabled()) images.push_back(img);
  // A stable sort keeps pictures with equal sort_order in the order the scene lists them.
  std::stable_sort(images.begin(), images.end(), [](ScreenImage* a, ScreenImage* b) { return a->sort_order < b->sort_order; });
  const Vec2 size(static_cast<float>(engine_.screen_width()), static_cast<float>(engine_.screen_height()));
  for (ScreenImage* img : images) {
    const Vec4 r = img->screen_rect(size);
    GuiElement e;
    e.kind = GuiElementKind::screen_picture;
    e.rect = Rect(r.x, r.y, r.z, r.w);
    e.picture = img->texture.get();
    e.drawer = record_.drawer(img);
    record_.add(e);
  }
}

void GuiSystem::draw_touch_controls() {
  Scene* scene = engine_.scene();
  if (!scene) return;
  const int w = engine_.screen_width(), h = engine_.screen_height();
  const Rect screen(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
  for (TouchControl* control : scene->components_of<TouchControl>()) {
    if (!control->is_active_and_enabled()) continue;
    const Vec4 r4 = control->screen_rect(w, h);
    const Rect r(r4.x, r4.y, r4.z, r4.w);
    const bool pressed = control->is_pressed();
    const Texture* shown = pressed && control->pressed_picture ? control->pressed_picture.get() : control->picture.get();
    Vec4 color = control->color;
    // Without a pressed picture of its own, a held control is darkened to 70% and its alpha is
    // left alone.
    if (pressed && !control->pressed_picture) color *= Vec4(0.7f, 0.7f, 0.7f, 1.0f);
    GuiElement e;
    e.rect = r;
    e.picture = shown;
    e.drawer = record_.drawer(control);
    if (auto* stick = control->as_joystick()) {
      e.kind = GuiElementKind::touch_joystick;
      e.value = stick->position.x;
      e.value2 = stick->position.y;
      record_.add(e);
      if (shown) painter_.rect(r, shown, Vec2(0.0f), Vec2(1.0f), color, screen);
      if (stick->knob_picture) {
        const Vec2 half(r.width * 0.5f, r.height * 0.5f);
        const Vec2 knob(r.width * 0.4f, r.height * 0.4f);
        // Stick y points up while screen y runs down, hence the minus. For a 100x100 control at
        // the origin and position (1, 0), the centre (50, 50) moves to (100, 50); taking off half
        // the 40x40 knob puts its corner at (80, 30). The knob may thus overhang the control, so
        // it is clipped to the screen instead.
        const Vec2 at = r.center() + Vec2(stick->position.x * half.x, -stick->position.y * half.y) - knob * 0.5f;
        painter_.rect(Rect(at.x, at.y, knob.x, knob.y), stick->knob_picture.get(), Vec2(0.0f), Vec2(1.0f), control->color,
                      screen);
      }
    } else {
      e.kind = GuiElementKind::touch_button;
      e.value = static_cast<float>(control->tap_count);
      e.value2 = pressed ? 1.0f : 0.0f;
      record_.add(e);
      if (shown) painter_.rect(r, shown, Vec2(0.0f), Vec2(1.0f), color, screen);
    }
  }
}

void GuiSystem::draw_panels(Engine&) {
  panels_.run();
  // Comes after the panels so that glyphs their text needs for the first time are included.
  atlas_.upload();
}

void GuiSystem::end_frame(Engine&) {
  if (dump_every_) *dump_every_ << record_.to_json().dump() << '\n';
}

void GuiSystem::scene_unloading(Engine&, Scene&) {
  // Panel state and remembered presses belong to the scene going away and must not carry over to
  // the next one.
  panels_.forget();
  gui_.forget_presses();
}

std::optional<Vec2> GuiSystem::tap_target(const std::string& name) {
  // A panel button wins over a touch control of the same name; among touch controls the first
  // active match is taken.
  if (auto c = panels_.button_center(name)) return c;
  Scene* scene = engine_.scene();
  if (!scene) return std::nullopt;
  for (TouchControl* control : scene->components_of<TouchControl>()) {
    if (!control->is_active_and_enabled() || control->object().name() != name) continue;
    const Vec4 r = control->screen_rect(engine_.screen_width(), engine_.screen_height());
    return Vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
  }
  return std::nullopt;
}

void install_gui(Engine& engine, bool headless) {
  (void)headless;  // headless runs the same GUI: only nobody draws the list
  engine.registry().add<PanelCanvas>();
  engine.registry().add<PanelRect>();
  engine.registry().add<PanelImage>();
  engine.registry().add<PanelText>();
  engine.registry().add<PanelButton>();
  // Skin pictures need a texture loader, but one that is already registered is kept.
  if (!engine.assets().has_loader(Texture::kKind)) engine.assets().register_loader(Texture::kKind, &Texture::load);
  engine.assets().register_loader(GuiSkin::kKind, &GuiSkin::load);
  engine.assets().register_loader(SkinStyle::kKind, &GuiSkin::load_style);
  auto system = std::make_unique<GuiSystem>(engine);
  // The pointer is taken before the move empties `system`. The resolver below captures it, so it
  // must not be called after the engine has destroyed the service.
  GuiSystem* gui = system.get();
  engine.add_system(std::move(system));
  engine.input().set_tap_resolver([gui](const std::string& name) { return gui->tap_target(name); });
}

}  // namespace kl
