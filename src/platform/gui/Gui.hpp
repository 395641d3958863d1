#pragma once
// The immediate-mode GUI: a component draws it in its GUI pass (on_gui), call by call, at explicit
// rectangles. Rectangles are in GUI units: screen pixels, unless the GUI matrix scales them (see
// AutoResize). Groups and scroll views shift the origin and clip what is inside them.
//
// A button reports a click in the pass in which a pointer (the mouse or a finger) is released inside
// it after being pressed inside it. A button is known from one frame to the next by its place in the
// call order of its component's pass and by its rectangle; the first control in drawing order that a
// press lands in takes that press.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.hpp"
#include "platform/core/Math.hpp"
#include "platform/gui/GuiContent.hpp"
#include "platform/gui/GuiElement.hpp"
#include "platform/gui/GuiPainter.hpp"
#include "platform/gui/GuiSkin.hpp"
#include "platform/gui/SkinStyle.hpp"
#include "platform/gui/Rect.hpp"

namespace kl {

class Component;
class Engine;
class GuiFrameRecord;
class GuiSystem;

class Gui {
 public:
  // The GUI of an engine (the one its GUI service runs).
  static Gui& of(Engine& engine);

  // --- the screen and the GUI matrix ---
  // Real screen size in pixels.
  int screen_width() const;
  int screen_height() const;
  // The matrix applied to everything drawn after it in this pass and, inversely, to pointer positions
  // that controls test. Every pass starts with the identity.
  void set_matrix(const Mat4& m);
  const Mat4& matrix() const { return matrix_; }
  // Tint multiplied into everything drawn after it in this pass (starts white).
  void set_color(Vec4 c) { color_ = c; }
  Vec4 color() const { return color_; }

  // --- drawing ---
  // A picture stretched over the rectangle.
  void draw_texture(const Rect& r, const Texture* picture);
  void draw_texture(const Rect& r, const AssetRef<Texture>& picture) { draw_texture(r, picture.get()); }
  // Text or a picture, with a style (null: the default skin's "label").
  void label(const Rect& r, const GuiContent& content, const SkinStyle* style = nullptr);
  // A box: the style's background with content inside (null: the default skin's "box").
  void box(const Rect& r, const GuiContent& content, const SkinStyle* style = nullptr);
  // A button; true in the pass in which it is clicked (null style: the default skin's "button").
  bool button(const Rect& r, const GuiContent& content, const SkinStyle* style = nullptr);
  // Groups: inside, (0, 0) is the group's corner and nothing outside the group is drawn or touched.
  void begin_group(const Rect& r);
  void end_group();
  // A scroll view showing `view` (the content rectangle) through `position`; pass the scroll position
  // in and keep the one it returns. Content is dragged by a pointer or moved by the mouse wheel; a bar
  // shows when the content does not fit or when asked always.
  Vec2 begin_scroll_view(const Rect& position, Vec2 scroll, const Rect& view, bool always_horizontal = false,
                         bool always_vertical = false);
  void end_scroll_view();
  // A grid of buttons of which one is selected; returns the selected index (-1 none).
  int selection_grid(const Rect& r, int selected, const std::vector<std::string>& texts, int columns = 1,
                     const SkinStyle* style = nullptr);
  // A horizontal slider from `left` to `right`; returns the value after this pass's dragging.
  float horizontal_slider(const Rect& r, float value, float left, float right, const SkinStyle* slider = nullptr,
                          const SkinStyle* thumb = nullptr);

  // --- styles ---
  // The built-in default skin (assets/skins/default.json).
  const GuiSkin& default_skin();
  // A named style of a skin; logs a missing name once and returns null (the control's default look).
  const SkinStyle* style(const AssetRef<GuiSkin>& skin, std::string_view name);

  // Size of a scroll view's bar and of a slider's thumb, in GUI units.
  static constexpr float kScrollBarSize = 15.0f;
  static constexpr float kSliderThumbWidth = 12.0f;
  // Movement in screen pixels after which a press in a scroll view becomes a drag.
  static constexpr float kDragThreshold = 6.0f;

  // --- engine-internal: the GUI service drives the frame ---
  Gui(Engine* engine, GuiSystem* system, DrawList2D& list, GuiFrameRecord& record, GlyphAtlas& atlas);
  void begin_frame();
  void begin_pass(const Component* component);
  void end_frame();
  // Off: controls are laid out, recorded and clicked as ever but put nothing in the draw list.
  void set_painting(bool on) { painter_.set_painting(on); }
  // The scene goes: no control holds a pointer any more.
  void forget_presses() {
    captures_.clear();
    candidates_.clear();
  }
  // Screen rectangle of a GUI-space rectangle under the current matrix.
  Rect to_screen(const Rect& gui_rect) const;
  // GUI-space point of a screen point.
  Vec2 to_gui(Vec2 screen) const;

 private:
  enum class CaptureKind { button, grid_cell, slider, scroll_drag, scroll_bar };
  struct Pointer {
    int id = 0;              // kMousePointer or a finger id
    Vec2 position{0.0f};     // screen pixels
    bool down = false;       // went down this frame
    bool up = false;         // released this frame
    bool cancelled = false;  // the release is no click
    bool taken = false;      // a control took this frame's press
  };
  struct Capture {
    CaptureKind kind = CaptureKind::button;
    const Component* component = nullptr;
    int index = 0;
    Rect rect;               // the control's rectangle as its pass gave it
    int cell = 0;
    Vec2 start{0.0f};        // GUI-space pointer position at the press (drags)
    Vec2 start_scroll{0.0f};
  };
  struct Candidate {         // a press inside a scroll view that may become a drag
    const Component* component = nullptr;
    int index = 0;
    Vec2 start_screen{0.0f};
    Vec2 start{0.0f};
    Vec2 start_scroll{0.0f};
  };
  struct Group {
    Vec2 origin{0.0f};
    Rect clip;
    bool scroll = false;
  };
  static constexpr int kMousePointer = -1;

  Vec2 origin() const { return groups_.empty() ? Vec2(0.0f) : groups_.back().origin; }
  Rect clip() const;
  bool clipping() const { return !groups_.empty(); }
  Rect screen_clip() const;
  // Gives the pointer to the control drawing now (this pass's component, its index and rectangle);
  // what else the control keeps in the capture is its own to fill in.
  Capture& capture(int pointer_id, CaptureKind kind, int index, const Rect& rect);
  Capture* capture_of(int pointer_id);
  bool owns(const Capture* c, CaptureKind kind, int index, const Rect& r) const;
  const SkinStyle* fallback(const SkinStyle* style, const char* name);
  GuiElement& record_element(GuiElementKind kind, const Rect& gui_rect, const SkinStyle* style, const Texture* picture,
                     std::string_view text);
  void paint_control(const Rect& gui_rect, const SkinStyle& style, ControlState state, const GuiContent& content,
                     bool wrap);
  void paint_bar(const Rect& gui_rect, const char* style_name, Vec4 plain);
  void trace_click(const Rect& gui_rect);

  Engine* engine_;
  GuiSystem* system_;
  GuiFrameRecord& record_;
  GuiPainter painter_;
  Mat4 matrix_{1.0f};
  Mat4 inverse_{1.0f};
  bool axis_aligned_ = true;
  Vec4 color_{1.0f};
  std::vector<Group> groups_;
  const Component* component_ = nullptr;
  int control_index_ = 0;
  int drawer_ = -1;
  std::vector<Pointer> pointers_;
  std::map<int, Capture> captures_;
  std::map<int, Candidate> candidates_;
  Vec2 wheel_{0.0f};
  std::vector<std::string> missing_styles_;
};

}  // namespace kl
