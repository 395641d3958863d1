#pragma once
// The match HUD's pause button and round clock, drawn as the match controller draws them: the
// positions in reference units after AutoResize, the pause button's size a share of the real screen
// that the matrix then scales again.
#include <cstdio>

#include "foundations/AutoResize.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/TypeBuilder.hpp"
#include "platform/gui.hpp"

namespace kl::test {

class HudFixture : public Component {
 public:
  static constexpr const char* kTypeName = "HudFixture";
  static void reflect(TypeBuilder<HudFixture>& t) {
    t.field("gui", &HudFixture::gui);
    t.field("gui_style", &HudFixture::gui_style);
    t.field("Timer", &HudFixture::Timer);
    t.field("pause_bool", &HudFixture::pause_bool);
  }
  AssetRef<GuiSkin> gui;
  AssetRef<SkinStyle> gui_style;
  float Timer = 60.0f;
  float Swidth = 1280.0f, Sheight = 800.0f;
  bool pause_bool = false;

  void on_gui() override {
    Gui& g = Gui::of(engine());
    AutoResize(engine(), static_cast<int>(Swidth), static_cast<int>(Sheight));
    // The size is computed in double and kept as a float, so 1920 x 0.033 is the float nearest 63.36.
    const Rect pause(Swidth * 0.5f - 38.0f, Sheight / 20.0f, static_cast<float>(g.screen_width() * 0.033),
                     static_cast<float>(g.screen_height() * 0.06));
    if (g.button(pause, "", g.style(gui, "Pause"))) {
      AutoResize(engine(), static_cast<int>(Swidth), static_cast<int>(Sheight));
      pause_bool = true;
    }
    AutoResize(engine(), static_cast<int>(Swidth), static_cast<int>(Sheight));
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(Timer));
    g.label(Rect(Swidth * 0.5f - 38.0f, 100, 77, 69), text, gui_style.get());
  }
};

}  // namespace kl::test
