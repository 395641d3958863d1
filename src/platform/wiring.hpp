#pragma once
// The wiring of the engine to a backend: each service's installer, the frame work behind the
// contracts, and the bridges a backend provides. The app (src/app) includes it, and the tests; game
// code never does (it refuses to compile there).
#include "platform/EngineInternal.hpp"

// --- the engine and its frame ---
// EngineConfig, Engine::step(frame_time), set_frame_start_time(t), shutdown(), on_focus_lost()
#include "platform/core/Engine.hpp"
// A service that takes part in every frame (Engine::add_system).
#include "platform/core/EngineSystem.hpp"
// File access: what a backend gives the engine to read assets and the store.
#include "platform/core/FileSystem.hpp"

// --- installers, in the order the app calls them (platform services take part in each step of a
// frame in the order they are installed) ---
#include "platform/input/InputSystem.hpp"       // install_input(engine, headless); the axes' frame work
#include "platform/physics/InstallPhysics.hpp"  // install_physics(engine, headless)
#include "platform/anim/InstallAnim.hpp"        // install_anim(engine, headless)
#include "platform/anim/AnimationSystem.hpp"    // the animation step
#include "platform/tween/InstallTween.hpp"      // install_tween(engine, headless)
#include "platform/tween/TweenSystem.hpp"       // the tweens under way
#include "platform/audio/InstallAudio.hpp"      // install_audio(engine, device): null device = silent
#include "platform/audio/AudioDevice.hpp"       // what a sound backend implements
#include "platform/audio/AudioSystem.hpp"       // the sources kept in step with the device
#include "platform/system/InstallSystem.hpp"    // install_system(engine, os): null os = headless
#include "platform/system/OsBridge.hpp"         // what an OS backend implements (browser, cameras)
#include "platform/system/PlatformOs.hpp"       // make_platform_os(): the bridge this build links
#include "platform/system/SystemService.hpp"    // the service behind open_url, quit and the camera
#include "platform/render/InstallRender.hpp"    // install_render(engine, headless)
#include "platform/gui/GuiSystem.hpp"           // install_gui(engine, headless); the GUI passes and dump

// --- headless runs ---
#include "platform/input/InputScript.hpp"       // the timed input scripts (key, mouse, touch, click, tap)
