/*
 * Judges an address by its text alone, without any lookup: length, scheme, characters and then the
 * host, and the first test that fails supplies the reason.
 */
#include "platform/system/WebAddress.hpp"

#include <cctype>

namespace kl {

namespace {
constexpr std::size_t kMaxLength = 2048;

// Only s is lowered, so prefix must be given in lower case.
bool starts_with_nocase(const std::string& s, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

Status WebAddress::check(const std::string& url) {
  if (url.size() > kMaxLength) return Error{"the address is longer than " + std::to_string(kMaxLength) + " characters"};
  std::size_t rest = 0;
  if (starts_with_nocase(url, "https://"))
    rest = 8;
  else if (starts_with_nocase(url, "http://"))
    rest = 7;
  else
    return Error{"only http and https addresses are opened"};
  // The unsigned type matters: bytes above 0x7f would be negative as signed chars and be refused
  // here.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return Error{"the address holds a space or a control character"};
  std::size_t host_end = url.find_first_of("/?#", rest);
  std::string authority = url.substr(rest, host_end == std::string::npos ? std::string::npos : host_end - rest);
  std::size_t at = authority.rfind('@');
  std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
  if (host.empty() || host[0] == ':') return Error{"the address names no host"};
  return {};
}

}  // namespace kl
