#pragma once
// The preference store: the game's only persistence. Int, float and string values by key, kept
// across launches (a file on the desktop, the browser's storage on the web). engine.prefs() reaches it.
//
// Reads never fail: a missing key, or one holding another type, reads as the default given (else 0,
// 0.0 or ""). A key holds one type at a time; writing it as another type replaces it.
// Writes are visible at once to every scene and traced (`prefs` {key, type, value}). The file is
// written by flush(), atomically, and only when something changed; the engine flushes before every
// scene switch, when the window loses focus and at the end of the run, so game code rarely calls it.
//
// get_int(key[, default]), set_int(key, value)
// get_float(key[, default]), set_float(key, value)          floats read back bit for bit
// get_string(key[, default]), set_string(key, value)
// flush()                    write the file now if anything changed (a `flush` trace event)
//
// Keys and their defaults are the game's own (src/foundations/StoredKeys.hpp); nothing else in a
// scene's state survives a scene load except the process-wide flags.
#include "platform/prefs/PreferenceStore.hpp"
