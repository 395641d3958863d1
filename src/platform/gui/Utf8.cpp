/*
 * Turns UTF-8 bytes into code points in a single pass, replacing whatever the output held before.
 */
#include "platform/gui/Utf8.hpp"

namespace kl {

void decode_utf8(std::string_view text, std::vector<std::uint32_t>& out) {
  out.clear();
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    if (c >= 0xC2 && c < 0xE0) {
      extra = 1;
      cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c < 0xF0) {
      extra = 2;
      cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c < 0xF5) {
      extra = 3;
      cp = c & 0x07u;
    }
    // The last byte of the sequence must lie inside the text, which keeps the loop below from
    // reading past its end.
    bool ok = extra > 0 && i + extra < n;
    for (std::size_t k = 1; ok && k <= extra; ++k) {
      const unsigned char cc = s[i + k];
      if ((cc & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (cc & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static const std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Only the bad byte is skipped, so E2 82 41 gives U+FFFD twice and then 'A'.
      ++i;
      continue;
    }
    // For E2 82 AC, cp goes from 2 to 0x82 to 0x20AC.
    out.push_back(cp);
    i += extra + 1;
  }
}

}  // namespace kl
