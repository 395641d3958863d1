/*
 * Draws a help overlay in immediate mode: each GUI pass sets the scaling first, then draws a fixed
 * picture, a skip button and the hint picture that belongs to the current index. The button and
 * the Escape key both load the Main scene. The code here reads the index but does not advance it.
 */
#include "menus/GUIDE.hpp"

#include "foundations/AutoResize.hpp"
#include "foundations/GameScenes.hpp"
#include "platform/anim.hpp"
#include "platform/core.hpp"

namespace kl {

void GUIDE::reflect(TypeBuilder<GUIDE>& t) {
  t.field("Hint_Tex", &GUIDE::Hint_Tex)
      .field("HowToPlay", &GUIDE::HowToPlay)
      .field("gui_", &GUIDE::gui_)
      .field("gui_Skip", &GUIDE::gui_Skip)
      .field("B_Skip", &GUIDE::B_Skip)
      .field("combo_Tex", &GUIDE::combo_Tex)
      .field("Anim", &GUIDE::Anim)
      .field("index", &GUIDE::index)
      .field("Swidth", &GUIDE::Swidth)
      .field("Sheight", &GUIDE::Sheight);
}

void GUIDE::AutoResize(int screenWidth, int screenHeight) { kl::AutoResize(engine(), screenWidth, screenHeight); }

void GUIDE::on_update() {
  if (engine().input().key_up(Key::Escape)) engine().scenes().load(scenes::Main);
}

namespace {
// A missing texture gives a rectangle of zero size, so the callers need no null test before
// reading width and height.
Rect own_size(float x, float y, const Texture* t) {
  return t ? Rect(x, y, static_cast<float>(t->width()), static_cast<float>(t->height())) : Rect(x, y, 0.0f, 0.0f);
}
}  // namespace

void GUIDE::on_gui() {
  AutoResize(Swidth, Sheight);
  Gui& gui = Gui::of(engine());
  gui.draw_texture(own_size(20.0f, 20.0f, HowToPlay.get()), HowToPlay);
  float skip_w = B_Skip ? static_cast<float>(B_Skip->width()) : 0.0f;
  float skip_h = B_Skip ? static_cast<float>(B_Skip->height()) : 0.0f;
  // The button keeps 30 units from the right edge of the 1280-wide layout whatever its picture's
  // width: a 200-wide one starts at x = 1050.
  if (gui.button(Rect(1280.0f - skip_w - 30.0f, 60.0f, skip_w, skip_h), GuiContent(""), gui_Skip.get()))
    engine().scenes().load(scenes::Main);
  // Both limits are needed: index can lie outside 0 to 12, and the list can hold fewer than 13
  // pictures. Step 12 also gets the combo picture below.
  if (index >= 0 && index <= 12 && static_cast<std::size_t>(index) < Hint_Tex.size())
    gui.draw_texture(own_size(20.0f, 250.0f, Hint_Tex[static_cast<std::size_t>(index)].get()),
                     Hint_Tex[static_cast<std::size_t>(index)]);
  if (index == 12) gui.draw_texture(own_size(295.0f, 350.0f, combo_Tex.get()), combo_Tex);
}

}  // namespace kl
