/*
 * Two paths run side by side: a routine begun at start times the scene change, while each GUI pass
 * stretches the texture to the screen size of that moment.
 */
#include "menus/Splash.hpp"

#include "foundations/GameScenes.hpp"
#include "platform/core.hpp"
#include "platform/gui.hpp"

namespace kl {

void Splash::reflect(TypeBuilder<Splash>& t) { t.field("splash_Tex", &Splash::splash_Tex); }

void Splash::on_start() { start_routine(Splash_()); }

Routine Splash::Splash_() {
  co_await wait_seconds(0.5);
  engine().scenes().load(scenes::Main);
}

void Splash::on_gui() {
  Gui& gui = Gui::of(engine());
  gui.draw_texture(Rect(0.0f, 0.0f, static_cast<float>(gui.screen_width()), static_cast<float>(gui.screen_height())),
                   splash_Tex);
}

}  // namespace kl
