#pragma once
// The way back from a scene that the Extras list opened. A process-wide flag of ours (one copy for
// the run, never stored): set on the way back, read by the menu scene's start, which then opens on
// its Extras panel instead of the menu panel.
namespace kl {

class Engine;

class ExtrasReturn {
 public:
  // True from a back-to-Extras until the next menu scene has started on its Extras panel.
  static inline bool cameFromExtras = false;
  // Clears the flag and tells whether it was set (the menu scene's start; it opens on Extras once).
  static bool take();
  // Sets the flag to its start value (a new run; tests).
  static void reset_run_flags() { cameFromExtras = false; }
};

// Back to Extras: every Extras scene's way out. Sets the flag and loads "MainDup".
void back_to_extras(Engine& engine);

}  // namespace kl
