#pragma once
// The quick way through a model's JSON chunk: one hand-written pass that checks the text is plain
// JSON, that every number fits what it is read into (whole numbers 32-bit ints, the rest
// single-precision floats) and that nothing nests too deep, and keeps only the top-level tables the
// layout checks read ("buffers", "bufferViews", "accessors", "images"). Most of a clip file is its
// animations, which this only scans.
//
// It is strict on purpose: anything it is not sure of (escapes beyond the plain ones, bytes outside
// ASCII, a number whose fit is not plain from its digits) makes it give up, and the full parse then
// reads the chunk and names the fault in its own words. So it never passes a chunk the full parse
// would refuse.
#include "platform/EngineInternal.hpp"
#include <optional>
#include <string_view>

#include "platform/core/JsonFile.hpp"

namespace kl {

class GlbLayoutScan {
 public:
  // The kept tables as one object, or nothing when the quick pass gives up.
  static std::optional<Json> layout_tables(std::string_view text);
};

}  // namespace kl
