#pragma once
// Checks a glTF binary's layout, and every range in it, against the bytes the file really holds,
// before the glTF library sees it. The library trusts a file's own lengths and counts (it copies,
// indexes and allocates by them), so a bad file must be refused here, at no more memory than the
// file itself, with a message naming the file and the field.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"

namespace kl {

class GlbPrecheck {
 public:
  static Status check(const std::vector<std::uint8_t>& bytes, const std::string& label);
};

}  // namespace kl
