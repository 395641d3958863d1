/*
 * Runs a fight scene from the round intro to the result. on_start launches close_vs, whose last
 * step starts the clock that on_update counts down, while the damage operations change the four
 * power values that on_gui draws as bars. A finished round comes in through uWin or uLose, which
 * add to a tally in the preference store and hand on to LoadRound. A new round is a fresh load of
 * the same scene, so the round number and tallies must live in the store to outlast it. LoadRound
 * either reloads or sets the flags by which on_gui picks a result screen.
 */
#include "fight/PowerBar.hpp"

#include "fight/VsPairing.hpp"

#include <cmath>
#include <cstdio>

#include "foundations/AutoResize.hpp"
#include "foundations/GameScenes.hpp"
#include "foundations/StoredCounts.hpp"
#include "foundations/StoredKeys.hpp"
#include "platform/core.hpp"
#include "platform/tween.hpp"

namespace kl {

void PowerBar::reflect(TypeBuilder<PowerBar>& t) {
  t.field("gui", &PowerBar::gui)
      .field("LvlCompleteSkinn", &PowerBar::LvlCompleteSkinn)
      .field("p1_progressBarEmpty", &PowerBar::p1_progressBarEmpty)
      .field("p1_progressBarFull", &PowerBar::p1_progressBarFull)
      .field("p1_powerBarFull", &PowerBar::p1_powerBarFull)
      .field("Bot1_Tex", &PowerBar::Bot1_Tex)
      .field("p2_progressBarEmpty", &PowerBar::p2_progressBarEmpty)
      .field("p2_progressBarFull", &PowerBar::p2_progressBarFull)
      .field("p2_powerBarFull", &PowerBar::p2_powerBarFull)
      .field("Bot2_Tex", &PowerBar::Bot2_Tex)
      .field("P1_power", &PowerBar::P1_power)
      .field("P2_power", &PowerBar::P2_power)
      .field("P1_power_hit", &PowerBar::P1_power_hit)
      .field("P2_power_hit", &PowerBar::P2_power_hit)
      .field("Swidth", &PowerBar::Swidth)
      .field("Sheight", &PowerBar::Sheight)
      .field("p1_img", &PowerBar::p1_img)
      .field("p2_img", &PowerBar::p2_img)
      .field("p3_img", &PowerBar::p3_img)
      .field("p4_img", &PowerBar::p4_img)
      .field("p5_img", &PowerBar::p5_img)
      .field("vs_img", &PowerBar::vs_img)
      .field("vs_bg", &PowerBar::vs_bg)
      .field("Vs_bool", &PowerBar::Vs_bool)
      .field("Win_bool", &PowerBar::Win_bool)
      .field("Lose_bool", &PowerBar::Lose_bool)
      .field("Fight_Tex", &PowerBar::Fight_Tex)
      .field("Win_Tex", &PowerBar::Win_Tex)
      .field("Lose_Tex", &PowerBar::Lose_Tex)
      .field("R1_Tex", &PowerBar::R1_Tex)
      .field("cam_pos", &PowerBar::cam_pos)
      .field("S_Round", &PowerBar::S_Round)
      .field("S_Fight", &PowerBar::S_Fight)
      .field("S_Lose", &PowerBar::S_Lose)
      .field("S_Win", &PowerBar::S_Win)
      .field("pause_bool", &PowerBar::pause_bool)
      .field("pause_Tex", &PowerBar::pause_Tex)
      .field("pause_bg", &PowerBar::pause_bg)
      .field("style", &PowerBar::style)
      .field("Resume", &PowerBar::Resume)
      .field("Restart", &PowerBar::Restart)
      .field("Menu", &PowerBar::Menu)
      .field("Next", &PowerBar::Next)
      .field("game_Over", &PowerBar::game_Over)
      .field("LevelCompleteBool", &PowerBar::LevelCompleteBool)
      .field("gui_style", &PowerBar::gui_style)
      .field("Timer", &PowerBar::Timer)
      .field("Time_Over", &PowerBar::Time_Over)
      .field("start", &PowerBar::start)
      .field("time_", &PowerBar::time_)
      .field("End_Texture", &PowerBar::End_Texture)
      .field("End_Bool", &PowerBar::End_Bool)
      .field("LevelComplete", &PowerBar::LevelComplete);
  // The routines are not registered as operations; uWin and uLose have to be started as routines
  // by whoever holds the bar.
  t.operation("SetPower_p1", &PowerBar::SetPower_p1)
      .operation("SetHitPower_p1", &PowerBar::SetHitPower_p1)
      .operation("SetPower_p2", &PowerBar::SetPower_p2)
      .operation("SetHitPower_p2", &PowerBar::SetHitPower_p2)
      .operation("LoadRound", &PowerBar::LoadRound)
      .operation("ClearPref", &PowerBar::ClearPref)
      .operation("LevelUnlock", &PowerBar::LevelUnlock);
}

// --- damage ---

void PowerBar::SetPower_p1(float dec_power) { P1_power -= dec_power; }

// The limit is tested before the add, so the last gain may pass it: 0.9 plus 0.2 gives 1.1, and
// further calls then change nothing.
void PowerBar::SetHitPower_p1(float dec_power) {
  if (P1_power_hit < 1.0f) P1_power_hit += dec_power;
}

// Counts up where SetPower_p1 counts down: 0 is an unhurt opponent and 1 an empty bar, because
// Enemy_PowerBar cuts this share off the bar's left end.
void PowerBar::SetPower_p2(float dec_power) { P2_power += dec_power; }

// Mirror of SetHitPower_p1: 1 is an empty meter and 0 a full one. The test again comes before the
// change, so the value can end a little under 0.
void PowerBar::SetHitPower_p2(float dec_power) {
  if (P2_power_hit > 0.0f) P2_power_hit -= dec_power;
}

// --- lifecycle ---

void PowerBar::on_start() {
  // Both special meters start empty, which is 0 for the player and 1 for the inverted opponent
  // meter. The two power values are not touched here and keep what their fields hold.
  P1_power_hit = 0.0f;
  P2_power_hit = 1.0f;
  start_routine(close_vs());
  time_ = Timer;
  Time_Over = false;
  start = false;
}

void PowerBar::on_update() {
  // Result banners stay in front of the camera.
  if (cam_pos) {
    float cam_x = cam_pos->position().x;
    // Only x follows the camera; y and z stay as placed. The round banners of R1_Tex are left out
    // because close_vs slides them by tween, and setting x here each frame would work against that
    // slide.
    for (SceneObject* banner : {Win_Tex.get(), Lose_Tex.get(), Fight_Tex.get()}) {
      if (!banner) continue;
      Vec3 p = banner->transform().position();
      banner->transform().set_position(Vec3(cam_x, p.y, p.z));
    }
  }
  // The phone's back key pauses and resumes in every state.
  if (engine().input().key_up(Key::Escape)) {
    // The flag and the time scale change as a pair: the flag selects the pause screen and holds
    // the routines, the scale stops the game's time.
    if (pause_bool) {
      engine().set_time_scale(1.0f);
      pause_bool = false;
    } else {
      pause_bool = true;
      engine().set_time_scale(0.0f);
    }
  }
  if (start) {
    // The clock stands still until close_vs raises start. The frame that crosses zero may leave a
    // small negative value, say 0.01 - 0.016 = -0.006; the next frame sets it to 0 and raises
    // Time_Over, once.
    if (time_ > 0.0f) {
      time_ -= engine().time().delta_time;
    } else if (!Time_Over) {
      time_ = 0.0f;
      Time_Over = true;
    }
  }
}

// --- sounds ---

bool PowerBar::sound_on() const { return engine().prefs().get_string(keys::SoundStatus) == keys::True; }

// Uses the audio source on this same object and does nothing if there is none. The sound setting
// is not checked here, so callers test sound_on first.
void PowerBar::play_own(const AssetRef<AudioClip>& clip) {
  AudioSource* source = object().get_component<AudioSource>();
  if (!source) return;
  source->set_clip(clip);
  source->play();
}

// --- rounds ---

Routine PowerBar::uWin() {
  PreferenceStore& prefs = engine().prefs();
  // The tally is stored before the wait because LoadRound, at the end of this routine, decides
  // from it whether the match is over.
  prefs.set_int(keys::Win, counts::read_match_counter(prefs, keys::Win) + 1);
  Tween::scale_to(engine(), Win_Tex.get(), Vec3(9, 3, 0.1f), 1.0f);
  if (sound_on()) play_own(S_Win);
  co_await wait_seconds(3);
  if (pause_bool) co_await until_resumed();
  Tween::fade_to(engine(), Win_Tex.get(), 0.0f, 2.0f);
  LoadRound();
}

Routine PowerBar::uLose() {
  PreferenceStore& prefs = engine().prefs();
  prefs.set_int(keys::Lose, counts::read_match_counter(prefs, keys::Lose) + 1);
  if (sound_on()) play_own(S_Lose);
  Tween::scale_to(engine(), Lose_Tex.get(), Vec3(11, 3, 0.1f), 1.0f);
  co_await wait_seconds(3);
  if (pause_bool) co_await until_resumed();
  Tween::fade_to(engine(), Lose_Tex.get(), 0.0f, 2.0f);
  LoadRound();
}

// A wait counts the frame's time as it stood when the frame began, so a back key in the wait's last
// frame would let it finish under the pause screen; the routine holds here until play resumes.
RoutineAwait PowerBar::until_resumed() {
  return wait_until([this] { return !pause_bool; });
}

void PowerBar::reload_current() { engine().scenes().load(engine().scenes().current_index()); }

// Decides a best of three from the stored counters, where Round counts from 0. After a first win
// Round is 0 and Win is 1, so Round becomes 1 and the scene reloads. A second win makes Win 2 and
// ends the match there. At one win each Round goes from 1 to 2 for a deciding round, after which r
// + 1 is 3 and no further reload is possible. The caller must have added the round's result before
// this runs.
void PowerBar::LoadRound() {
  PreferenceStore& prefs = engine().prefs();
  int r = counts::read_match_counter(prefs, keys::Round);
  if (r + 1 <= 2 && counts::read_match_counter(prefs, keys::Win) <= 1 && counts::read_match_counter(prefs, keys::Lose) <= 1) {
    prefs.set_int(keys::Round, r + 1);
    reload_current();
    return;
  }
  if (counts::read_match_counter(prefs, keys::Win) >= 2) {
    Win_bool = true;
  } else if (!Lose_bool) {
    // Written only on the first pass into a lost match, since Lose_bool then blocks this branch.
    prefs.set_int(keys::LvlFailedAdCallDB, 1);
    Lose_bool = true;
  }
  // From here on_gui stops drawing the bars, clock and pause button and goes on to the result
  // screens.
  game_Over = true;
}

// Has to run before another match begins. Otherwise the old totals would carry over, and LoadRound
// could end the new match after its first round because Win or Lose already stood at 2.
void PowerBar::ClearPref() {
  PreferenceStore& prefs = engine().prefs();
  prefs.set_int(keys::Round, 0);
  prefs.set_int(keys::Win, 0);
  prefs.set_int(keys::Lose, 0);
}

void PowerBar::LevelUnlock() {
  int b = engine().scenes().current_index();
  // The stored entry is numbered one below the build index, so scene 3 sets the key ending in 2.
  // Scenes above 4 write no entry but still have their counters cleared.
  if (b <= 4) engine().prefs().set_int(keys::LevelPrefix + std::to_string(b - 1), 1);
  ClearPref();
}

// --- HUD ---

void PowerBar::AutoResize(int screenWidth, int screenHeight) { kl::AutoResize(engine(), screenWidth, screenHeight); }

namespace {
// A texture that is not set counts as 0 wide and 0 high, so the bars can be laid out without
// testing each picture.
float tex_w(const AssetRef<Texture>& t) { return t ? static_cast<float>(t->width()) : 0.0f; }
float tex_h(const AssetRef<Texture>& t) { return t ? static_cast<float>(t->height()) : 0.0f; }
}  // namespace

// The inner groups act as clipping windows. The full picture is always drawn at its own size, and
// the group's width shows only its left share: a 400 wide bar at power 0.75 shows its left 300.
// Scaling the picture instead would squash it. The portrait overlay comes last so that it lies
// over both bars.
void PowerBar::Player_PowerBar() {
  Gui& g = Gui::of(engine());
  const SkinStyle* box = gui ? gui->custom_style(0) : nullptr;
  const auto& E = p1_progressBarEmpty;
  const auto& F = p1_progressBarFull;
  const auto& H = p1_powerBarFull;
  g.begin_group(Rect(0, 0, tex_w(E), tex_h(E)));
  g.box(Rect(0, 0, tex_w(E), tex_h(E)), E, box);
  g.begin_group(Rect(0, 0, tex_w(F) * P1_power, tex_h(F)));
  g.box(Rect(0, 0, tex_w(F), tex_h(F)), F, box);
  g.end_group();
  g.begin_group(Rect(0, 0, tex_w(H) * P1_power_hit, tex_h(H)));
  g.box(Rect(0, 0, tex_w(H), tex_h(H)), H, box);
  g.end_group();
  g.box(Rect(0, 0, tex_w(E), tex_h(E)), Bot1_Tex, box);
  g.end_group();
}

// Clips from the other side, so the bar empties from left to right. The group's origin moves right
// by the lost share and the picture is drawn back by the same amount, which keeps it in place on
// screen. With a 400 wide bar and P2_power 0.25 the group starts at 100 and the picture at -100,
// so the left 100 is hidden. The two offsets must stay equal and opposite, or the picture would
// slide as damage rises.
void PowerBar::Enemy_PowerBar() {
  Gui& g = Gui::of(engine());
  const SkinStyle* box = gui ? gui->custom_style(0) : nullptr;
  const auto& E = p2_progressBarEmpty;
  const auto& F = p2_progressBarFull;
  const auto& H = p2_powerBarFull;
  g.begin_group(Rect(Swidth - tex_w(E), 0, tex_w(E), tex_h(E)));
  g.box(Rect(0, 0, tex_w(E), tex_h(E)), E, box);
  g.begin_group(Rect(tex_w(F) * P2_power, 0, tex_w(F), tex_h(F)));
  g.box(Rect(-tex_w(F) * P2_power, 0, tex_w(F), tex_h(F)), F, box);
  g.end_group();
  g.begin_group(Rect(tex_w(H) * P2_power_hit, 0, tex_w(H), tex_h(H)));
  g.box(Rect(-tex_w(H) * P2_power_hit, 0, tex_w(H), tex_h(H)), H, box);
  g.end_group();
  g.box(Rect(0, 0, tex_w(E), tex_h(E)), Bot2_Tex, box);
  g.end_group();
}

void PowerBar::on_gui() {
  Gui& g = Gui::of(engine());
  const int sw = static_cast<int>(Swidth), sh = static_cast<int>(Sheight);
  // The order of the blocks decides what is on top and what takes taps. The end screen is drawn
  // first so the pause screen can cover it; the pause screen then returns, which keeps the HUD and
  // the result screens from being drawn or tapped beneath it.
  if (End_Bool) {
    AutoResize(sw, sh);
    g.draw_texture(Rect(0, 0, Swidth, Sheight), End_Texture);
    // Under the pause screen the end button takes no taps, as the HUD takes none over a fight.
    if (!pause_bool && g.button(Rect(485, Sheight - 200, 315, 109), GuiContent(""), g.style(gui, "Menu")))
      engine().scenes().load(scenes::MainDup);
  }
  if (pause_bool) {
    Pause_Screen();
    return;
  }
  if (!game_Over) {
    AutoResize(sw, sh);
    Player_PowerBar();
    Enemy_PowerBar();
    // The pause button's place is in reference units, its size a share of the real screen that the
    // matrix then scales again.
    const double W = engine().screen_width(), H = engine().screen_height();
    const Rect pause_rect(Swidth * 0.5f - 38, Sheight / 20, static_cast<float>(W * 0.033), static_cast<float>(H * 0.06));
    if (g.button(pause_rect, GuiContent(""), g.style(gui, "Pause"))) {
      AutoResize(sw, sh);
      // The back key in on_update pauses without setting this stored flag; only the on-screen
      // button does.
      engine().prefs().set_int(keys::PauseAdCallDB, 1);
      pause_bool = true;
      engine().set_time_scale(0.0f);
    }
    AutoResize(sw, sh);
    // Whole seconds; a clock a hair under zero reads 0, not "-0".
    long shown = std::lround(time_);
    if (shown == 0) shown = 0;
    g.label(Rect(Swidth * 0.5f - 38, 100, 77, 69), GuiContent(std::to_string(shown) + ""), gui_style.get());
    return;
  }
  // No AutoResize comes before these two, since they lay themselves out in shares of the real
  // screen and not in reference units.
  if (Win_bool) {
    YouWin();
  } else if (Lose_bool) {
    YouLose();
  }
  if (Vs_bool) {
    AutoResize(sw, sh);
    Vs_Screen();
  }
}

// --- screens ---

Routine PowerBar::close_vs() {
  co_await wait_seconds(1);
  // The stored round number, 0 for the first round, picks both the announcement and the banner.
  // The two lists are checked separately because their lengths may differ; a number outside a list
  // gives no sound or a null banner.
  int r = engine().prefs().get_int(keys::Round, 0);
  if (sound_on() && r >= 0 && r < static_cast<int>(S_Round.size())) play_own(S_Round[static_cast<std::size_t>(r)]);
  SceneObject* banner = (r >= 0 && r < static_cast<int>(R1_Tex.size())) ? R1_Tex[static_cast<std::size_t>(r)].get() : nullptr;
  float cam_x = cam_pos ? cam_pos->position().x : 0.0f;
  Tween::move_to(engine(), banner, Vec3(cam_x, 3, -10), 1.0f);
  co_await wait_seconds(2);
  // Slides the banner off to x 60 after its stay in front of the camera.
  Tween::move_to(engine(), banner, Vec3(60, 3, -10), 3.0f);
  co_await wait_seconds(1);
  Tween::scale_to(engine(), Fight_Tex.get(), Vec3(9, 3, 0.1f), 1.0f);
  if (sound_on()) play_own(S_Fight);
  co_await wait_seconds(1);
  Tween::fade_to(engine(), Fight_Tex.get(), 0.0f, 1.0f);
  co_await wait_seconds(1);
  // Releases the round clock after waits of 1 + 2 + 1 + 1 + 1 = 6 seconds in all.
  start = true;
}

void PowerBar::Pause_Screen() {
  Gui& g = Gui::of(engine());
  // Laid out in shares of the real screen: whatever screen it covers may have scaled the matrix.
  g.set_matrix(Mat4(1.0f));
  const float W = static_cast<float>(engine().screen_width()), H = static_cast<float>(engine().screen_height());
  const SkinStyle* buttons = style ? style->custom_style(0) : nullptr;
  g.draw_texture(Rect(0, 0, W, H), pause_bg);
  g.draw_texture(Rect(0.1f * W, 0.1f * H, 0.8f * W, 0.8f * H), pause_Tex);
  // The Menu rectangle starts 0.06 H above Restart's and the result screens share its picture, so
  // the picture is drawn 0.06 H lower to put the three visible buttons on one line; the button's
  // rectangle, which takes the taps, stays where it is and still holds the whole visible button.
  g.label(Rect(0.43f * W, 0.74f * H, 0.14f * W, 0.21f * H), GuiContent(Menu), buttons);
  if (g.button(Rect(0.43f * W, 0.68f * H, 0.14f * W, 0.21f * H), GuiContent(), buttons)) {
    engine().scenes().load(scenes::MainDup);
    // Each button here sets the scale back to 1, because pausing had set it to 0 for the whole
    // engine.
    engine().set_time_scale(1.0f);
  }
  if (g.button(Rect(0.57f * W, 0.74f * H, 0.18f * W, 0.25f * H), GuiContent(Restart), buttons)) {
    engine().set_time_scale(1.0f);
    // Restart begins the whole match again, not just this round, so the tallies are cleared before
    // the reload.
    ClearPref();
    reload_current();
  }
  if (g.button(Rect(0.24f * W, 0.75f * H, 0.18f * W, 0.25f * H), GuiContent(Resume), buttons)) {
    pause_bool = false;
    engine().set_time_scale(1.0f);
  }
}

void PowerBar::YouWin() {
  // This method runs on every GUI pass while the win screen is up, so LevelCompleteBool acts as a
  // latch: it starts true, and clearing it makes the 1000 coins be paid once. Without it the prize
  // would be added again on each pass. The addition saturates, so a very large balance stops at
  // its limit and does not wrap round.
  if (LevelCompleteBool) {
    PreferenceStore& prefs = engine().prefs();
    prefs.set_int(keys::CashDB, counts::add_saturating(prefs.get_int(keys::CashDB, 0), 1000));
    prefs.set_int(keys::LvlCompleteAdCallDB, 1);
    LevelCompleteBool = false;
  }
  Gui& g = Gui::of(engine());
  const float W = static_cast<float>(engine().screen_width()), H = static_cast<float>(engine().screen_height());
  const SkinStyle* buttons = style ? style->custom_style(0) : nullptr;
  const SkinStyle* text = LvlCompleteSkinn ? LvlCompleteSkinn->custom_style(1) : nullptr;
  g.draw_texture(Rect(0, 0, W, H), LevelComplete);
  g.label(Rect(0.3f * W, 0.02f * H, 0.4f * W, 0.4f * H), GuiContent("Level Complete"), text);
  g.label(Rect(0.3f * W, 0.3f * H, 0.4f * W, 0.4f * H), GuiContent("Score Wins:1000 Coins"), text);
  if (g.button(Rect(0.22f * W, 0.5f * H, 0.18f * W, 0.25f * H), GuiContent(Next), buttons)) start_routine(LoadNextLevel());
  if (g.button(Rect(0.6f * W, 0.5f * H, 0.14f * W, 0.21f * H), GuiContent(Menu), buttons))
    engine().scenes().load(scenes::MainDup);
}

void PowerBar::YouLose() {
  Gui& g = Gui::of(engine());
  const float W = static_cast<float>(engine().screen_width()), H = static_cast<float>(engine().screen_height());
  const SkinStyle* buttons = style ? style->custom_style(0) : nullptr;
  const SkinStyle* text = LvlCompleteSkinn ? LvlCompleteSkinn->custom_style(1) : nullptr;
  g.draw_texture(Rect(0, 0, W, H), LevelComplete);
  g.label(Rect(0.3f * W, 0.02f * H, 0.4f * W, 0.4f * H), GuiContent("Level Failed"), text);
  g.label(Rect(0.3f * W, 0.3f * H, 0.4f * W, 0.4f * H), GuiContent("Fighting is not Easy\nYou need some more Practice"), text);
  if (g.button(Rect(0.22f * W, 0.68f * H, 0.18f * W, 0.25f * H), GuiContent(Restart), buttons)) {
    // The lost match left its totals in the store, and they must go before the reload or the new
    // match would start already decided.
    ClearPref();
    reload_current();
  }
  if (g.button(Rect(0.6f * W, 0.68f * H, 0.14f * W, 0.21f * H), GuiContent(Menu), buttons))
    engine().scenes().load(scenes::MainDup);
}

Routine PowerBar::LoadNextLevel() {
  ClearPref();
  PreferenceStore& prefs = engine().prefs();
  float a = prefs.get_float(keys::AttackTime, keys::AttackTimeDefault);
  if (a > 0.2f) {
    a = a - 0.8f;
    prefs.set_float(keys::AttackTime, a);
  }
  // Takes the win screen down, and its Next button with it, so the routine cannot be started again
  // from there during the waits below.
  Win_bool = false;
  const std::string scene = engine().scenes().current_name();
  // No fight follows this scene or a ladder end, so the end screen is raised and the routine
  // finishes before the VS screen and the load.
  if (scene == "Levela3") {
    Vs_bool = false;
    End_Bool = true;
    engine().log().info("Yess teek hogia");
    co_return;
  }
  if (scenes::is_ladder_end(scene)) {
    Vs_bool = false;
    End_Bool = true;
    co_return;
  }
  // The screen stays without a result or VS picture for 4 seconds, then the VS screen shows for
  // another 4. Each wait is followed by a pause check, so neither the VS screen nor the next scene
  // arrives under the pause screen.
  co_await wait_seconds(4);
  if (pause_bool) co_await until_resumed();
  Vs_bool = true;
  co_await wait_seconds(4);
  if (pause_bool) co_await until_resumed();
  // Relies on the build order: the next fight must sit at the index right after this one.
  engine().scenes().load(engine().scenes().current_index() + 1);
}

// Heroes are numbered from 1; 0 or any number above 5 gives null.
const Texture* PowerBar::vs_portrait(int hero) const {
  switch (hero) {
    case 1: return p1_img.get();
    case 2: return p2_img.get();
    case 3: return p3_img.get();
    case 4: return p4_img.get();
    case 5: return p5_img.get();
    default: return nullptr;
  }
}

void PowerBar::Vs_Screen() {
  Gui& g = Gui::of(engine());
  g.draw_texture(Rect(0, 0, Swidth, Sheight), vs_bg);
  if (vs_img) {
    // Half the size is taken off the screen's centre to centre the picture. The halves are whole
    // numbers, so a width of 301 gives 150.
    float w = static_cast<float>(vs_img->width() / 2), h = static_cast<float>(vs_img->height() / 2);
    g.draw_texture(Rect(Swidth * 0.5f - w, Sheight * 0.5f - h, static_cast<float>(vs_img->width()),
                        static_cast<float>(vs_img->height())),
                   vs_img);
  }
  // The fight just won decides the pairing: the ladder's hero left, the next opponent right.
  auto pairing = vs_pairing(engine().scenes().current_name());
  // A scene without a pairing leaves both numbers 0, and then no portraits are drawn.
  int left = pairing ? pairing->first : 0, right = pairing ? pairing->second : 0;
  if (left && p1_img) {
    // Both portraits take their size from p1_img, whichever heroes are shown, so the two sides
    // match and p1_img must be set even when hero 1 is absent. With Swidth 1280 and a width of 300
    // the right one starts at 1280 - 300 - 60 = 920, leaving the same margin of 60 as on the left.
    float w = static_cast<float>(p1_img->width()), h = static_cast<float>(p1_img->height());
    float y = Sheight * 0.5f - static_cast<float>(p1_img->height() / 2);
    g.draw_texture(Rect(60, y, w, h), vs_portrait(left));
    g.draw_texture(Rect(Swidth - w - 60, y, w, h), vs_portrait(right));
  }
}

}  // namespace kl
