#pragma once
// The process-wide sound switch: one copy for the whole run, false at every launch, kept across scene
// loads. The main menu's sound switch sets it (GUI_MainScript::isSoundOff names this same flag); the
// fighters' sound gate reads it, so fight code needs no menu class.
namespace kl {

struct SoundOffFlag {
  static inline bool isSoundOff = false;
};

}  // namespace kl
