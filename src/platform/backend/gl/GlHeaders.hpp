#pragma once
// OpenGL ES 3.0 (Mesa on the desktop, WebGL 2 through Emscripten).
#include "platform/EngineInternal.hpp"
#include <GLES3/gl3.h>
