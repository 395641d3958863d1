#include "app/AutoplayBot.hpp"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "fight/AI_Bot.hpp"
#include "fight/PlayerRelativeControl.hpp"
#include "fight/PowerBar.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gui.hpp"
#include "platform/wiring.hpp"

namespace kl {

namespace {
constexpr int kDecisionFrames = 8;   // a person's reaction, about 130 ms
constexpr int kScreenLookFrames = 45;
constexpr float kStrikeGap = 3.4f;   // origins this close: in reach of most strikes

// The scene keeps its lists by kind, so looking once a frame casts nothing while the scene stands still.
template <class T>
T* first_component(Scene& scene) {
  const std::vector<T*>& all = scene.components_of<T>();
  return all.empty() ? nullptr : all.front();
}

// Whether the drawer's path could begin with "Canvas/": its root's name begins with "Canvas".
bool under_canvas(const GuiFrameRecord::Drawer& d) {
  if (!d.component || d.life.expired()) return false;
  const SceneObject* o = &d.component->object();
  while (o->parent()) o = o->parent();
  return o->name().rfind("Canvas", 0) == 0;
}

bool ends_with_name(std::string_view path, std::string_view stem) { return path.find(stem) != std::string_view::npos; }
}  // namespace

std::string AutoplayBot::summary() const {
  char line[96];
  std::snprintf(line, sizeof line, "autoplay: matches %d, won %d, lost %d", matches(), won_, lost_);
  return line;
}

void AutoplayBot::queue(Engine& engine, InputEvent e) { engine.input().queue(std::move(e)); }

void AutoplayBot::hold(Engine& engine, Key key, int frames) {
  for (HeldKey& h : held_)
    if (h.key == key) {
      h.frames_left = frames;
      return;
    }
  InputEvent e;
  e.kind = InputEvent::Kind::key_down;
  e.key = key;
  queue(engine, e);
  held_.push_back({key, frames});
}

void AutoplayBot::tap_buttons(Engine& engine, const std::vector<std::string>& names) {
  Scene* scene = engine.scene();
  for (const std::string& name : names) {
    SceneObject* o = scene->find_path("Controls/" + name);
    TouchButton* b = o ? o->get_component<TouchButton>() : nullptr;
    if (!b || !b->is_active_and_enabled()) continue;
    Vec4 r = b->screen_rect(engine.screen_width(), engine.screen_height());
    InputEvent e;
    e.kind = InputEvent::Kind::touch_began;
    e.touch_id = next_finger_++;
    e.position = Vec2(r.x + r.z / 2, r.y + r.w / 2);
    queue(engine, e);
    fingers_down_.push_back(e.touch_id);
  }
}

void AutoplayBot::release_due(Engine& engine) {
  for (int id : fingers_down_) {
    InputEvent e;
    e.kind = InputEvent::Kind::touch_ended;
    e.touch_id = id;
    queue(engine, e);
  }
  fingers_down_.clear();
  if (mouse_down_) {
    InputEvent e;
    e.kind = InputEvent::Kind::mouse_up;
    e.position = mouse_at_;
    queue(engine, e);
    mouse_down_ = false;
  }
  for (std::size_t i = 0; i < held_.size();) {
    if (--held_[i].frames_left > 0) {
      ++i;
      continue;
    }
    InputEvent e;
    e.kind = InputEvent::Kind::key_up;
    e.key = held_[i].key;
    queue(engine, e);
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// The result screens: Next after a win, Restart after a loss, the end button after a ladder. Reads
// what the last frame drew, as a person reads the screen.
bool AutoplayBot::press_screen_button(Engine& engine) {
  GuiSystem* gui = engine.system<GuiSystem>();
  if (!gui) return false;
  const GuiFrameRecord& rec = gui->record();
  PowerBar* bar = first_component<PowerBar>(*engine.scene());
  const bool paused = bar && bar->pause_bool;
  bool end_screen = false;
  const GuiElement* target = nullptr;
  enum { none, next, restart, end } which = none;
  for (const GuiElement& e : rec.elements()) {
    const std::string_view picture = e.picture ? std::string_view(e.picture->path()) : std::string_view();
    if (e.kind == GuiElementKind::texture && ends_with_name(picture, "end_ladder")) end_screen = true;
    if (e.kind != GuiElementKind::button) continue;
    if (end_screen && picture.empty() && which == none) {
      target = &e;
      which = end;
    } else if (ends_with_name(picture, "btn_next")) {
      target = &e;
      which = next;
    } else if (ends_with_name(picture, "btn_restart") && which != next && !paused) {
      target = &e;
      which = restart;
    }
  }
  if (!target) {
    screen_wait_ = kScreenLookFrames;
    counted_ = false;
    return false;
  }
  if (which != end && !counted_) {
    counted_ = true;
    (which == next ? won_ : lost_) += 1;
    if (max_matches_ > 0 && matches() >= max_matches_) {
      engine.request_quit();
      return true;
    }
  }
  if (--screen_wait_ > 0) return true;
  screen_wait_ = kScreenLookFrames;
  click(engine, target->rect);
  return true;
}

void AutoplayBot::click(Engine& engine, const Rect& r) {
  InputEvent move;
  move.kind = InputEvent::Kind::mouse_move;
  move.position = Vec2(r.x + r.width / 2, r.y + r.height / 2);
  queue(engine, move);
  InputEvent down = move;
  down.kind = InputEvent::Kind::mouse_down;
  queue(engine, down);
  mouse_down_ = true;
  mouse_at_ = move.position;
}

// The menus, as a person goes through them: the privacy agreement, Play, then Select on the hero on
// show (the one always owned, unless the player browsed). Nothing while the loading panel waits.
bool AutoplayBot::press_menu_button(Engine& engine) {
  GuiSystem* gui = engine.system<GuiSystem>();
  if (!gui) return false;
  const GuiFrameRecord& rec = gui->record();
  static constexpr const char* kOrder[] = {"/AgreeBtnClicked", "/BikeSelectBtn", "/PlayClick_Click", "/HideExtras"};
  const GuiElement* target = nullptr;
  int best = 4;
  for (const GuiElement& e : rec.elements()) {
    const GuiFrameRecord::Drawer* d = rec.drawer_of(e);
    if (!d) continue;
    // A path is built only where it can matter: a button, or a drawer under a root whose name could
    // begin "Canvas/LoadingPanel" (the HUD of a fight draws every frame and is neither).
    if (e.kind != GuiElementKind::panel_button && !under_canvas(*d)) continue;
    const std::string& path = d->path();
    if (path.rfind("Canvas/LoadingPanel", 0) == 0) return true;
    if (e.kind != GuiElementKind::panel_button) continue;
    for (int i = 0; i < best; ++i) {
      const std::string_view stem = kOrder[i];
      if (path.size() >= stem.size() && path.compare(path.size() - stem.size(), stem.size(), stem) == 0) {
        target = &e;
        best = i;
      }
    }
  }
  if (!target) {
    menu_wait_ = kScreenLookFrames;
    return false;
  }
  if (--menu_wait_ > 0) return true;
  menu_wait_ = kScreenLookFrames;
  click(engine, target->rect);
  return true;
}

void AutoplayBot::fight(Engine& engine, PlayerRelativeControl& player) {
  // Like a player it waits for the round's fight call: the FIGHT! banner grows from nothing.
  if (const PowerBar* bar = player.powerBar.get())
    if (const SceneObject* call = bar->Fight_Tex.get(); call && call->transform().local_scale().x < 1.0f) return;
  if (--cooldown_ > 0) return;
  cooldown_ = kDecisionFrames;
  SceneObject* enemy = player.enemy.get();
  if (!enemy || !player.Anim) return;
  AI_Bot* opponent = enemy->get_component<AI_Bot>();
  const float gap = std::fabs(enemy->transform().position().x - player.transform().position().x);
  const bool they_attack = opponent && opponent->Anim && opponent->Anim->current_state(0).is_tag("Attack");
  const int roll = random_.range(1, 100);
  if (they_attack && gap < kStrikeGap + 1.0f && roll <= 45) {
    // The guard that meets the strike: low for the low punch, leaning away from a kick, the high
    // block for the punches to the head.
    const LayerState strike = opponent->Anim->current_state(0);
    if (strike.is_name("Base Layer.DownPunch"))
      tap_buttons(engine, {"Block", "Down"});
    else if (strike.is_name("Base Layer.Kick") || strike.is_name("Base Layer.ForwardKick") ||
             strike.is_name("Base Layer.BackKick") || strike.is_name("Base Layer.SpecialAttack1"))
      tap_buttons(engine, {"Block", "Left"});
    else
      hold(engine, Key::H, 20);
    return;
  }
  if (gap > kStrikeGap) {
    hold(engine, Key::D, kDecisionFrames + 1);
    return;
  }
  if (roll > 85) {
    hold(engine, Key::A, kDecisionFrames);  // step out
    return;
  }
  switch (random_.range(1, 9)) {
    case 1: hold(engine, Key::K, 2); break;
    case 2: hold(engine, Key::J, 2); break;
    case 3: tap_buttons(engine, {"punch"}); break;
    case 4: tap_buttons(engine, {"kick", "Left"}); break;
    case 5: tap_buttons(engine, {"kick", "Up"}); break;
    case 6: tap_buttons(engine, {"punch", "Right"}); break;
    case 7: tap_buttons(engine, {"punch", "Down"}); break;
    case 8: tap_buttons(engine, {"kick", "Right"}); break;
    default: tap_buttons(engine, {"combo"}); break;
  }
  cooldown_ = 25;  // let the strike play out
}

void AutoplayBot::before_step(Engine& engine) {
  if (!listening_) {
    listening_ = true;
    std::shared_ptr<bool> flag = scene_changed_;
    engine.trace().add_listener("scene", [flag](const std::string& event, const TraceFields&) {
      if (event == "scene") *flag = true;
    });
  }
  release_due(engine);
  Scene* scene = engine.scene();
  if (!scene) return;
  // Just after a load the GUI record still shows the old scene.
  const bool fresh = *scene_changed_;
  *scene_changed_ = false;
  if (!fresh && press_screen_button(engine)) return;
  if (!fresh && press_menu_button(engine)) return;
  PlayerRelativeControl* player = first_component<PlayerRelativeControl>(*scene);
  if (player && player->is_active_and_enabled() && !player->Die) fight(engine, *player);
}

}  // namespace kl
