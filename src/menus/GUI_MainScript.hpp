#pragma once
// The immediate-mode main menu. Its three flags are process-wide: one copy for the whole run,
// kept across scene loads (the fighters read isSoundOff).
namespace kl {

class GUI_MainScript {
 public:
  // The help picture is shown.
  static inline bool HelpScreen_bool = false;
  // The title or selection screen may be drawn.
  static inline bool MainMenu_bool = true;
  // Set by the menu's sound switch: true after "Sound Status" was switched to "True".
  static inline bool isSoundOff = false;
};

}  // namespace kl
