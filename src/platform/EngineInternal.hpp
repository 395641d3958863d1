#pragma once
// Included first by every engine-internal and backend header. The engine, the backends, the app's
// wiring and the tests define KICKLINE_ENGINE_INTERNAL for themselves; game code does not, and
// reaches the engine through the platform/<service>.hpp contracts alone.
#ifndef KICKLINE_ENGINE_INTERNAL
#error "an engine-internal or backend header: game code includes platform/<service>.hpp only"
#endif
