/*
 * Runs the immediate-mode controls: a control call checks the frame's pointers if it reacts to
 * them, records an element and paints it, so call order is also hit order and drawing order.
 * begin_frame() gathers pointers and drops stale captures, begin_pass() resets matrix, groups and
 * numbering for a component, and end_frame() lets released pointers go. Between frames a press
 * lives on as a capture, stored by pointer id and matched by kind, component, call number and
 * rectangle. The group stack supplies origin and clip in GUI units, and the matrix then takes
 * those to screen pixels.
 */
#include "platform/gui/Gui.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gui/DefaultSkin.hpp"
#include "platform/gui/GuiFrameRecord.hpp"
#include "platform/gui/GuiSystem.hpp"

namespace kl {

namespace {

// Stands for "unbounded" in clips and as the start value of minimum and maximum searches.
constexpr float kHuge = 1e9f;

// Rectangles given by game code must match from pass to pass to stay the same control; float noise
// from recomputing them is not a new control.
bool same_rect(const Rect& a, const Rect& b) {
  // An x of 10 still matches 10.4, but 10.5 counts as another control.
  return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f && std::fabs(a.width - b.width) < 0.5f &&
         std::fabs(a.height - b.height) < 0.5f;
}

// Padding is ordered left, right, top, bottom. Padding larger than the rectangle leaves a size of
// 0, not a negative one.
Rect padded(const Rect& r, const SkinStyle& s) {
  return Rect(r.x + s.padding[0], r.y + s.padding[2], std::max(0.0f, r.width - s.padding[0] - s.padding[1]),
              std::max(0.0f, r.height - s.padding[2] - s.padding[3]));
}

}  // namespace

Gui& Gui::of(Engine& engine) {
  if (GuiSystem* s = engine.system<GuiSystem>()) return s->gui();
  // No GUI service (a bare engine in a test): a detached GUI that draws into a list nobody reads.
  static DrawList2D list;
  // Declared in order of need: the atlas takes the fonts, and the detached GUI takes the list,
  // record and atlas.
  static GuiFrameRecord record;
  static FontLibrary fonts(nullptr, nullptr);
  static GlyphAtlas atlas(fonts);
  static Gui detached(nullptr, nullptr, list, record, atlas);
  return detached;
}

Gui::Gui(Engine* engine, GuiSystem* system, DrawList2D& list, GuiFrameRecord& record, GlyphAtlas& atlas)
    : engine_(engine), system_(system), record_(record), painter_(list, atlas) {}

int Gui::screen_width() const { return engine_ ? engine_->screen_width() : 1280; }
int Gui::screen_height() const { return engine_ ? engine_->screen_height() : 800; }

void Gui::set_matrix(const Mat4& m) {
  matrix_ = m;
  inverse_ = glm::inverse(m);
  // True when x and y do not mix, so rectangles stay rectangles and the conversions need only a
  // scale and an offset.
  axis_aligned_ = m[0][1] == 0.0f && m[1][0] == 0.0f;
}

Rect Gui::to_screen(const Rect& g) const {
  if (axis_aligned_) {
    // Scale and offset each number once, so that 63.36 x 1.5 lands on 95.04 exactly as written.
    float sx = matrix_[0][0], sy = matrix_[1][1];
    Rect r(g.x * sx + matrix_[3][0], g.y * sy + matrix_[3][1], g.width * sx, g.height * sy);
    // A mirroring matrix gives negative sizes; the corner is moved so the size is positive. x 100
    // with width -50 becomes x 50 with width 50.
    if (r.width < 0) {
      r.x += r.width;
      r.width = -r.width;
    }
    if (r.height < 0) {
      r.y += r.height;
      r.height = -r.height;
    }
    return r;
  }
  Vec2 c[4] = {Vec2(g.x, g.y), Vec2(g.x_max(), g.y), Vec2(g.x_max(), g.y_max()), Vec2(g.x, g.y_max())};
  // Under a rotation the result is the box around the four turned corners, which is larger than
  // the shape itself.
  float x0 = kHuge, y0 = kHuge, x1 = -kHuge, y1 = -kHuge;
  for (Vec2& p : c) {
    Vec4 s = matrix_ * Vec4(p, 0.0f, 1.0f);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Vec2 Gui::to_gui(Vec2 screen) const {
  if (axis_aligned_)
    return Vec2((screen.x - matrix_[3][0]) / matrix_[0][0], (screen.y - matrix_[3][1]) / matrix_[1][1]);
  Vec4 g = inverse_ * Vec4(screen, 0.0f, 1.0f);
  return Vec2(g.x, g.y);
}

// In GUI units, before the matrix. Each group's clip already includes those of the groups around
// it.
Rect Gui::clip() const { return groups_.empty() ? Rect(-kHuge, -kHuge, 2 * kHuge, 2 * kHuge) : groups_.back().clip; }

// In screen pixels and limited to the screen even outside any group.
Rect Gui::screen_clip() const {
  Rect screen(0.0f, 0.0f, static_cast<float>(screen_width()), static_cast<float>(screen_height()));
  return groups_.empty() ? screen : intersect(screen, to_screen(groups_.back().clip));
}

// --- frame ---

void Gui::begin_frame() {
  pointers_.clear();
  wheel_ = Vec2(0.0f);
  if (engine_) {
    const Input& in = engine_->input();
    Pointer mouse;
    // The mouse is listed each frame whether or not a button is down, so its captures are checked
    // by button state further down instead of by presence.
    mouse.id = kMousePointer;
    mouse.position = in.mouse_position();
    mouse.down = in.mouse_down(0);
    mouse.up = in.mouse_up(0);
    pointers_.push_back(mouse);
    for (const Touch& t : in.touches()) {
      Pointer p;
      p.id = t.id;
      p.position = t.position;
      p.down = t.phase == TouchPhase::began;
      // A cancelled touch counts as released, which ends its capture; the separate flag keeps that
      // release from being taken for a click.
      p.up = t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled;
      p.cancelled = t.phase == TouchPhase::cancelled;
      pointers_.push_back(p);
    }
    wheel_ = in.scroll_delta();
  }
  // A capture whose pointer went away without a release (focus lost) ends.
  for (auto it = captures_.begin(); it != captures_.end();) {
    bool present = std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == it->first; });
    // The release frame still counts as held. Without that, the capture would be gone before the
    // button could see the release and report its click.
    bool mouse_held = it->first == kMousePointer && engine_ &&
                      (engine_->input().mouse_held(0) || engine_->input().mouse_up(0));
    if (!present || (it->first == kMousePointer && !mouse_held)) it = captures_.erase(it);
    else ++it;
  }
  // A scroll candidate can exist without a capture, when the press landed on an empty part of the
  // view. It stays while its touch is present or the mouse button is held.
  for (auto it = candidates_.begin(); it != candidates_.end();) {
    if (!captures_.count(it->first) && !std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) {
          return p.id == it->first && (p.id != kMousePointer || (engine_ && engine_->input().mouse_held(0)));
        }))
      it = candidates_.erase(it);
    else ++it;
  }
  component_ = nullptr;
  control_index_ = 0;
  drawer_ = -1;
  groups_.clear();
  set_matrix(Mat4(1.0f));
  color_ = Vec4(1.0f);
}

void Gui::begin_pass(const Component* component) {
  component_ = component;
  // Numbering restarts for each pass, so a component that makes the same calls gives its controls
  // the same numbers every time. Captures rely on this to find their control again.
  control_index_ = 0;
  drawer_ = -1;
  groups_.clear();
  // Skips recomputing the inverse when the matrix is already the identity.
  if (!axis_aligned_ || matrix_ != Mat4(1.0f)) set_matrix(Mat4(1.0f));
  color_ = Vec4(1.0f);
}

void Gui::end_frame() {
  // Presses end with their release; what a released pointer held is let go.
  for (const Pointer& p : pointers_)
    if (p.up) {
      // Done after the passes, so that controls can still see both the release and the capture it
      // belongs to.
      captures_.erase(p.id);
      candidates_.erase(p.id);
    }
  component_ = nullptr;
  groups_.clear();
  set_matrix(Mat4(1.0f));
}

Gui::Capture& Gui::capture(int pointer_id, CaptureKind kind, int index, const Rect& rect) {
  // Replaces whatever this pointer held before. This is how a scroll drag takes a press away from
  // a button.
  Capture& c = captures_[pointer_id] = Capture{};
  c.kind = kind;
  c.component = component_;
  c.index = index;
  c.rect = rect;
  return c;
}

Gui::Capture* Gui::capture_of(int pointer_id) {
  auto it = captures_.find(pointer_id);
  return it == captures_.end() ? nullptr : &it->second;
}

// The rectangle compared is the one the caller passed, before the group origin is added, so a
// control inside a scroll view keeps its press while the content moves.
bool Gui::owns(const Capture* c, CaptureKind kind, int index, const Rect& r) const {
  return c && c->kind == kind && c->component == component_ && c->index == index && same_rect(c->rect, r);
}

// --- styles ---

const GuiSkin& Gui::default_skin() {
  if (system_) return system_->default_skin();
  static std::shared_ptr<GuiSkin> plain = make_plain_default_skin();
  return *plain;
}

// Tries the given style, then the default skin, then an empty style. The result is not null, so
// controls can dereference it directly.
const SkinStyle* Gui::fallback(const SkinStyle* style, const char* name) {
  if (style) return style;
  const SkinStyle* s = default_skin().style(name);
  if (s) return s;
  static SkinStyle empty;
  return &empty;
}

const SkinStyle* Gui::style(const AssetRef<GuiSkin>& skin, std::string_view name) {
  if (!skin) return nullptr;
  if (const SkinStyle* s = skin->style(name)) return s;
  std::string key = skin->path() + "#" + std::string(name);
  // Each missing name is logged once per skin, since this may be asked again in every pass. The
  // null returned lets the control fall back to the default look.
  if (std::find(missing_styles_.begin(), missing_styles_.end(), key) == missing_styles_.end()) {
    missing_styles_.push_back(key);
    if (engine_) engine_->log().error("GUI: skin " + skin->path() + " has no style named '" + std::string(name) + "'");
  }
  return nullptr;
}

// --- recording and painting ---

GuiElement& Gui::record_element(GuiElementKind kind, const Rect& g, const SkinStyle* style, const Texture* picture,
                                std::string_view text) {
  // Looked up at the first element of a pass, so a component that draws nothing is not looked up
  // here.
  if (drawer_ < 0 && component_) drawer_ = record_.drawer(component_);
  GuiElement e;
  e.kind = kind;
  e.rect = to_screen(g);
  if (clipping()) {
    Rect visible = intersect(g, clip());
    // A clip is recorded only where it cuts something off; an element that is fully visible
    // carries none.
    if (!(visible == g)) {
      e.clipped = true;
      e.clip = to_screen(visible);
    }
  }
  e.picture = picture;
  e.style = style;
  e.drawer = component_ ? drawer_ : -1;
  return record_.add(e, text);
}

void Gui::paint_control(const Rect& g, const SkinStyle& style, ControlState state, const GuiContent& content,
                        bool wrap) {
  // Elements are recorded before this call, so the record stays complete when nothing is painted.
  if (painter_.idle()) return;
  const Rect screen = to_screen(g);
  const Rect sclip = screen_clip();
  // For a turned matrix the scale is the length of its axis columns. The sign is dropped because
  // borders and font sizes need positive factors.
  const float sx = std::fabs(axis_aligned_ ? matrix_[0][0] : glm::length(Vec2(matrix_[0][0], matrix_[0][1])));
  const float sy = std::fabs(axis_aligned_ ? matrix_[1][1] : glm::length(Vec2(matrix_[1][0], matrix_[1][1])));
  if (const Texture* bg = style.background(state)) painter_.nine_slice(screen, *bg, style.border, Vec2(sx, sy), color_, sclip);
  const Rect inner = to_screen(padded(g, style));
  if (content.picture) painter_.picture(inner, *content.picture, style.image_scale, style.alignment, color_, sclip);
  // Fonts can also grow with the screen, by the smaller of the two ratios. With a reference of
  // 1280 x 800, a 1920 x 1200 screen gives 1.5, but 1920 x 800 gives 1.
  float grow = 1.0f;
  if (style.font_scale_screen.x > 0.0f && style.font_scale_screen.y > 0.0f)
    grow = std::min(static_cast<float>(screen_width()) / style.font_scale_screen.x,
                    static_cast<float>(screen_height()) / style.font_scale_screen.y);
  if (!content.text.empty() && sy > 0.0f)
    painter_.text(inner, content.text, style.font, style.font_size * sy * grow, sx / sy, style.alignment,
                  style.text_color * color_, sclip, wrap);
}

void Gui::paint_bar(const Rect& g, const char* style_name, Vec4 plain) {
  const SkinStyle* s = default_skin().style(style_name);
  // A style that has no normal picture is passed over for the plain colour, so that the bar
  // remains visible.
  if (s && s->normal) {
    paint_control(g, *s, ControlState::normal, GuiContent(), false);
    return;
  }
  painter_.rect(to_screen(g), nullptr, Vec2(0.0f), Vec2(1.0f), plain * color_, screen_clip());
}

void Gui::trace_click(const Rect& g) {
  if (!engine_) return;
  TraceFields fields;
  if (component_) {
    // The drawer may not be known yet, as it is otherwise looked up when an element is recorded.
    if (drawer_ < 0) drawer_ = record_.drawer(component_);
    const auto& d = record_.drawers()[static_cast<std::size_t>(drawer_)];
    fields["component"] = {{"path", d.path()}, {"type", d.type}};
  } else {
    fields["component"] = nullptr;
  }
  fields["rect"] = GuiFrameRecord::rect_json(to_screen(g));
  engine_->trace().emit("gui-click", fields);
}

// --- controls ---

void Gui::draw_texture(const Rect& r, const Texture* picture) {
  const Rect g = r.moved(origin());
  // Comes before the null test, so a call without a picture still appears in the record.
  record_element(GuiElementKind::texture, g, nullptr, picture, {});
  if (!picture) return;
  if (axis_aligned_) {
    painter_.rect(to_screen(g), picture, Vec2(0.0f), Vec2(1.0f), color_, screen_clip());
    return;
  }
  // Passes the turned corners themselves, because to_screen() would give only the upright box
  // around them.
  std::array<Vec2, 4> corners;
  const Vec2 local[4] = {Vec2(g.x, g.y), Vec2(g.x_max(), g.y), Vec2(g.x_max(), g.y_max()), Vec2(g.x, g.y_max())};
  for (int i = 0; i < 4; ++i) {
    Vec4 s = matrix_ * Vec4(local[i], 0.0f, 1.0f);
    corners[static_cast<std::size_t>(i)] = Vec2(s.x, s.y);
  }
  painter_.quad(corners, picture, Vec2(0.0f), Vec2(1.0f), color_, screen_clip());
}

void Gui::label(const Rect& r, const GuiContent& content, const SkinStyle* style) {
  style = fallback(style, "label");
  const Rect g = r.moved(origin());
  record_element(GuiElementKind::label, g, style, content.picture, content.text);
  paint_control(g, *style, ControlState::normal, content, true);
}

void Gui::box(const Rect& r, const GuiContent& content, const SkinStyle* style) {
  style = fallback(style, "box");
  const Rect g = r.moved(origin());
  record_element(GuiElementKind::box, g, style, content.picture, content.text);
  paint_control(g, *style, ControlState::normal, content, true);
}

// A press inside captures the pointer, and the click is reported in the pass that sees the
// release, provided the pointer is still over the button. Sliding off and releasing there does
// nothing.
bool Gui::button(const Rect& r, const GuiContent& content, const SkinStyle* style) {
  style = fallback(style, "button");
  const int index = control_index_++;
  const Rect g = r.moved(origin());
  // Parts cut off by a group or scroll view do not react.
  const Rect visible = intersect(g, clip());
  bool clicked = false, pressed = false, hover = false;
  for (Pointer& p : pointers_) {
    const bool inside = visible.contains(to_gui(p.position));
    Capture* cap = capture_of(p.id);
    if (p.down && !p.taken && inside) {
      cap = &capture(p.id, CaptureKind::button, index, r);
      // Keeps later controls from taking the same press, so of two overlapping buttons the one
      // called first gets it.
      p.taken = true;
    }
    if (owns(cap, CaptureKind::button, index, r)) {
      // Without a release, the pressed look shows only while the pointer is over the button;
      // sliding back on restores it.
      if (p.up) clicked = clicked || (inside && !p.cancelled);
      else if (inside) pressed = true;
    }
    // No hover while the mouse is holding some other control.
    if (p.id == kMousePointer && inside && (!cap || owns(cap, CaptureKind::button, index, r))) hover = true;
  }
  record_element(GuiElementKind::button, g, style, content.picture, content.text);
  paint_control(g, *style, pressed ? ControlState::pressed : hover ? ControlState::hover : ControlState::normal,
                content, false);
  if (clicked) trace_click(g);
  return clicked;
}

void Gui::begin_group(const Rect& r) {
  const Rect g = r.moved(origin());
  Group group;
  // Origins add up: a group at (10, 10) inside one at (100, 50) starts at (110, 60).
  group.origin = g.position();
  group.clip = intersect(clip(), g);
  groups_.push_back(group);
}

void Gui::end_group() {
  // Leaves the stack alone when the innermost entry belongs to a scroll view, which has its own
  // end call.
  if (!groups_.empty() && !groups_.back().scroll) groups_.pop_back();
}

// Handles input, paints the frame and bars, then opens a group shifted by the scroll. The view
// keeps no offset of its own: the caller stores the returned value and passes it in next time.
Vec2 Gui::begin_scroll_view(const Rect& position, Vec2 scroll, const Rect& view, bool always_horizontal,
                            bool always_vertical) {
  const int index = control_index_++;
  const Rect g = position.moved(origin());
  const float bar = kScrollBarSize;
  bool vbar = always_vertical || view.height > g.height;
  bool hbar = always_horizontal || view.width > g.width - (vbar ? bar : 0.0f);
  // A horizontal bar takes height and can make a vertical one necessary. With bars of 16, a 300 x
  // 190 view in a 200 x 200 frame leaves 184 for 190, so both appear.
  if (hbar && !vbar) vbar = view.height > g.height - bar;
  const Rect area(g.x, g.y, std::max(0.0f, g.width - (vbar ? bar : 0.0f)), std::max(0.0f, g.height - (hbar ? bar : 0.0f)));
  const Vec2 max_scroll(std::max(0.0f, view.width - area.width), std::max(0.0f, view.height - area.height));
  const Rect vtrack(area.x_max(), g.y, vbar ? bar : 0.0f, area.height);
  const Rect visible_area = intersect(area, clip());
  const Rect visible_track = intersect(vtrack, clip());

  for (Pointer& p : pointers_) {
    const Vec2 local = to_gui(p.position);
    // Remembers the press without taking it, so a button inside the view, called later, can still
    // capture it.
    if (p.down && visible_area.contains(local)) {
      Candidate c;
      c.component = component_;
      c.index = index;
      // Kept in screen pixels as well, so the drag threshold does not depend on the matrix scale.
      c.start_screen = p.position;
      c.start = local;
      c.start_scroll = scroll;
      candidates_[p.id] = c;
    }
    if (p.down && !p.taken && vbar && visible_track.contains(local)) {
      Capture& c = capture(p.id, CaptureKind::scroll_bar, index, position);
      c.start = local;
      c.start_scroll = scroll;
      p.taken = true;
    }
    auto cand = candidates_.find(p.id);
    Capture* cap = capture_of(p.id);
    if (cand != candidates_.end() && cand->second.component == component_ && cand->second.index == index &&
        !owns(cap, CaptureKind::scroll_drag, index, position) &&
        glm::length(p.position - cand->second.start_screen) > kDragThreshold) {
      // The press became a drag: whatever button it landed on lets it go.
      cap = &capture(p.id, CaptureKind::scroll_drag, index, position);
      // Measuring from the original press means the distance covered before the threshold is not
      // lost.
      cap->start = cand->second.start;
      cap->start_scroll = cand->second.start_scroll;
    }
    // Content follows the pointer: pressed at y 100 with scroll 30 and now at y 80, the scroll is
    // 30 - (80 - 100) = 50.
    if (owns(cap, CaptureKind::scroll_drag, index, position)) scroll = cap->start_scroll - (local - cap->start);
    // On the bar, movement is scaled from track to content and goes the other way: with 200
    // visible of 800, moving down 10 scrolls down 40.
    if (owns(cap, CaptureKind::scroll_bar, index, position) && area.height > 0.0f)
      scroll.y = cap->start_scroll.y + (local.y - cap->start.y) * view.height / area.height;
    if (p.id == kMousePointer && visible_area.contains(local) && (wheel_.x != 0.0f || wheel_.y != 0.0f)) {
      scroll.y -= wheel_.y * 40.0f;
      scroll.x -= wheel_.x * 40.0f;
    }
  }
  // Clamped after all input, which also corrects a stored offset that became too large when the
  // content shrank.
  scroll = glm::clamp(scroll, Vec2(0.0f), max_scroll);

  const SkinStyle* frame = fallback(nullptr, "scroll_view");
  GuiElement& e = record_element(GuiElementKind::scroll, g, frame, nullptr, {});
  e.value = scroll.x;
  e.value2 = scroll.y;
  record_.add_extra_rect(to_screen(Rect(g.x - scroll.x, g.y - scroll.y, view.width, view.height)));
  paint_control(g, *frame, ControlState::normal, GuiContent(), false);
  if (vbar) {
    // The thumb shows the visible share: a track and area of 200 over a view of 800 give 50. It is
    // at least 20 long unless the track is shorter.
    float h = view.height > 0.0f ? std::min(vtrack.height, std::max(20.0f, vtrack.height * area.height / view.height))
                                 : vtrack.height;
    // The thumb travels over the track left beside it: a length of 50 in a track of 200, at scroll
    // 300 of 600, sits at 150 * 300 / 600 = 75.
    float y = vtrack.y + (max_scroll.y > 0.0f ? (vtrack.height - h) * scroll.y / max_scroll.y : 0.0f);
    paint_bar(vtrack, "vertical_scrollbar", Vec4(0.0f, 0.0f, 0.0f, 0.35f));
    paint_bar(Rect(vtrack.x, y, vtrack.width, h), "vertical_scrollbar_thumb", Vec4(1.0f, 1.0f, 1.0f, 0.55f));
  }
  if (hbar) {
    const Rect htrack(g.x, area.y_max(), area.width, bar);
    float w = view.width > 0.0f ? std::min(htrack.width, std::max(20.0f, htrack.width * area.width / view.width))
                                : htrack.width;
    float x = htrack.x + (max_scroll.x > 0.0f ? (htrack.width - w) * scroll.x / max_scroll.x : 0.0f);
    paint_bar(htrack, "horizontal_scrollbar", Vec4(0.0f, 0.0f, 0.0f, 0.35f));
    paint_bar(Rect(x, htrack.y, w, htrack.height), "horizontal_scrollbar_thumb", Vec4(1.0f, 1.0f, 1.0f, 0.55f));
  }
  Group group;
  // Subtracting view.x and view.y puts the content rectangle's own corner at the area's corner
  // when the scroll is 0. Rounding keeps a fractional scroll from giving the content a fractional
  // origin.
  group.origin = Vec2(std::round(g.x - scroll.x - view.x), std::round(g.y - scroll.y - view.y));
  group.clip = intersect(clip(), area);
  // Marks the entry so that end_scroll_view() closes it and end_group() does not.
  group.scroll = true;
  groups_.push_back(group);
  return scroll;
}

void Gui::end_scroll_view() {
  if (!groups_.empty() && groups_.back().scroll) groups_.pop_back();
}

int Gui::selection_grid(const Rect& r, int selected, const std::vector<std::string>& texts, int columns,
                        const SkinStyle* style) {
  style = fallback(style, "selection_grid");
  const int index = control_index_++;
  const Rect g = r.moved(origin());
  const int n = static_cast<int>(texts.size());
  columns = std::max(1, columns);
  // Rounds up: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows.
  const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
  const float spacing = 4.0f;
  // Gaps lie only between cells: a width of 308 with 3 columns gives (308 - 8) / 3 = 100 each.
  const float cw = (g.width - spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns);
  const float ch = rows > 0 ? (g.height - spacing * static_cast<float>(rows - 1)) / static_cast<float>(rows) : 0.0f;
  auto cell_rect = [&](int i) {
    return Rect(g.x + static_cast<float>(i % columns) * (cw + spacing), g.y + static_cast<float>(i / columns) * (ch + spacing),
                cw, ch);
  };
  int result = selected;
  int held = -1;
  int clicked_cell = -1;
  for (Pointer& p : pointers_) {
    const Vec2 local = to_gui(p.position);
    int under = -1;
    // Stops at the first hit; a pointer in the gap between cells, or over a part that is clipped
    // away, stays at -1.
    for (int i = 0; i < n && under < 0; ++i)
      if (intersect(cell_rect(i), clip()).contains(local)) under = i;
    Capture* cap = capture_of(p.id);
    if (p.down && !p.taken && under >= 0) {
      // The whole grid shares one control number, so the capture also has to remember which cell
      // was pressed.
      cap = &capture(p.id, CaptureKind::grid_cell, index, r);
      cap->cell = under;
      p.taken = true;
    }
    if (owns(cap, CaptureKind::grid_cell, index, r)) {
      // The release must be over the cell that was pressed; ending on another cell changes
      // nothing.
      if (p.up && !p.cancelled && under == cap->cell) {
        result = cap->cell;
        // Kept apart from result so that clicking the already selected cell is traced too.
        clicked_cell = cap->cell;
      } else if (!p.up && under == cap->cell) {
        held = cap->cell;
      }
    }
  }
  record_element(GuiElementKind::grid, g, style, nullptr, {}).value = static_cast<float>(result);
  for (int i = 0; i < n; ++i) record_.add_extra_rect(to_screen(cell_rect(i)));
  for (int i = 0; i < n; ++i)
    paint_control(cell_rect(i), *style, i == result || i == held ? ControlState::pressed : ControlState::normal,
                  GuiContent(texts[static_cast<std::size_t>(i)]), false);
  if (clicked_cell >= 0) trace_click(cell_rect(clicked_cell));
  return result;
}

float Gui::horizontal_slider(const Rect& r, float value, float left, float right, const SkinStyle* slider,
                             const SkinStyle* thumb) {
  slider = fallback(slider, "slider");
  thumb = fallback(thumb, "slider_thumb");
  const int index = control_index_++;
  const Rect g = r.moved(origin());
  const Rect visible = intersect(g, clip());
  // Limited to half the width, so a narrow slider still has room for the thumb to move.
  const float tw = std::min(kSliderThumbWidth, g.width * 0.5f);
  bool dragging = false;
  for (Pointer& p : pointers_) {
    const Vec2 local = to_gui(p.position);
    Capture* cap = capture_of(p.id);
    if (p.down && !p.taken && visible.contains(local)) {
      cap = &capture(p.id, CaptureKind::slider, index, r);
      p.taken = true;
    }
    if (owns(cap, CaptureKind::slider, index, r)) {
      // The thumb's centre follows the pointer; the track ends map to `left` and `right`.
      float t = g.width > tw ? (local.x - g.x - tw * 0.5f) / (g.width - tw) : 0.0f;
      // With a width of 220, a thumb of 20 and the pointer 60 from the left, t is (60 - 10) / 200
      // = 0.25; a range of 0 to 8 then gives 2. Beyond the ends the value stays at the limit.
      t = std::clamp(t, 0.0f, 1.0f);
      // The ends return left and right exactly, free of rounding from the interpolation.
      value = t <= 0.0f ? left : t >= 1.0f ? right : left + t * (right - left);
      // The release frame still updates the value but already shows the normal look.
      dragging = !p.up;
    }
  }
  // left may be greater than right for a reversed slider, while clamp needs its bounds in order.
  const float lo = std::min(left, right), hi = std::max(left, right);
  value = std::clamp(value, lo, hi);
  record_element(GuiElementKind::slider, g, slider, nullptr, {}).value = value;
  const float track_h = std::min(g.height, 10.0f);
  paint_control(Rect(g.x, g.y + (g.height - track_h) * 0.5f, g.width, track_h), *slider, ControlState::normal,
                GuiContent(), false);
  // Uses the clamped value, so the thumb stays on the track. A range of zero length puts it at the
  // left end and avoids dividing by 0.
  const float t = right != left ? (value - left) / (right - left) : 0.0f;
  const float thumb_h = std::min(g.height, 22.0f);
  paint_control(Rect(g.x + t * (g.width - tw), g.y + (g.height - thumb_h) * 0.5f, tw, thumb_h), *thumb,
                dragging ? ControlState::pressed : ControlState::normal, GuiContent(), false);
  return value;
}

}  // namespace kl
