#pragma once
// UTF-8 to code points; a malformed byte becomes U+FFFD.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <string_view>
#include <vector>

namespace kl {

void decode_utf8(std::string_view text, std::vector<std::uint32_t>& out);

}  // namespace kl
