#include "platform/audio/OggPages.hpp"

#include <array>
#include <cstring>
#include <string>

namespace kl {

namespace {

constexpr std::size_t kPageHeader = 27;

std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// The page CRC (polynomial 0x04c11db7, most significant bit first) eight bytes a step: row k gives
// a byte's share of the CRC when k zero bytes follow it. Every page of every clip is checked at load.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

CrcTables crc_tables() {
  CrcTables t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t r = i << 24;
    for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
    t[0][i] = r;
  }
  for (std::size_t k = 1; k < 8; ++k)
    for (std::uint32_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 24];
  return t;
}

// Reads a Vorbis header packet field by field; every read stays inside the packet.
class PacketReader {
 public:
  explicit PacketReader(const std::vector<std::uint8_t>& p) : p_(p) {}
  bool u8(std::uint32_t& v) {
    if (left() < 1) return false;
    v = p_[at_++];
    return true;
  }
  bool u32(std::uint32_t& v) {
    if (left() < 4) return false;
    v = le32(&p_[at_]);
    at_ += 4;
    return true;
  }
  bool skip(std::uint32_t n) {
    if (left() < n) return false;
    at_ += n;
    return true;
  }
  std::size_t left() const { return p_.size() - at_; }

 private:
  const std::vector<std::uint8_t>& p_;
  std::size_t at_ = 0;
};

bool has_header(const std::vector<std::uint8_t>& packet, std::uint8_t type) {
  return packet.size() >= 7 && packet[0] == type && std::memcmp(&packet[1], "vorbis", 6) == 0;
}

Status check_identification(const std::vector<std::uint8_t>& p) {
  if (!has_header(p, 1)) return Error{"Ogg stream does not start with a Vorbis identification header"};
  if (p.size() < 30) return Error{"Vorbis identification header is too short"};
  if (le32(&p[7]) != 0) return Error{"Vorbis version " + std::to_string(le32(&p[7])) + " is not supported"};
  if (p[11] == 0) return Error{"Vorbis identification header gives no channels"};
  if (le32(&p[12]) == 0 || le32(&p[12]) > 384000) return Error{"Vorbis sample rate " + std::to_string(le32(&p[12])) + " is out of range"};
  int small = p[28] & 15, large = p[28] >> 4;
  if (small < 6 || large > 13 || small > large) return Error{"Vorbis block sizes are out of range"};
  if (!(p[29] & 1)) return Error{"Vorbis identification header has no framing bit"};
  return Status::ok();
}

Status check_comments(const std::vector<std::uint8_t>& p) {
  if (!has_header(p, 3)) return Error{"second Ogg packet is not a Vorbis comment header"};
  PacketReader r(p);
  r.skip(7);
  std::uint32_t vendor = 0, count = 0;
  if (!r.u32(vendor) || !r.skip(vendor)) return Error{"Vorbis comment header: vendor string runs past the packet"};
  if (!r.u32(count) || count > r.left() / 4) return Error{"Vorbis comment header: comment count runs past the packet"};
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t len = 0;
    if (!r.u32(len) || !r.skip(len))
      return Error{"Vorbis comment header: comment " + std::to_string(i) + " runs past the packet"};
  }
  std::uint32_t framing = 0;
  if (!r.u8(framing) || !(framing & 1)) return Error{"Vorbis comment header has no framing bit"};
  return Status::ok();
}

}  // namespace

std::uint32_t OggPages::crc(const std::uint8_t* data, std::size_t size) {
  static const CrcTables t = crc_tables();
  std::uint32_t c = 0;
  auto add = [&](std::uint8_t b) { c = (c << 8) ^ t[0][((c >> 24) ^ b) & 0xff]; };
  std::size_t i = 0;
  for (; i < size && i < 22; ++i) add(data[i]);
  for (; i < size && i < 26; ++i) add(0);  // the page's own CRC field
  for (; i + 8 <= size; i += 8) {
    const std::uint8_t* p = data + i;
    c ^= (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
    c = t[7][c >> 24] ^ t[6][(c >> 16) & 0xff] ^ t[5][(c >> 8) & 0xff] ^ t[4][c & 0xff] ^ t[3][p[4]] ^ t[2][p[5]] ^
        t[1][p[6]] ^ t[0][p[7]];
  }
  for (; i < size; ++i) add(data[i]);
  return c;
}

Status OggPages::check(const std::vector<std::uint8_t>& bytes) {
  auto info = read(bytes);
  if (!info) return info.error();
  return Status::ok();
}

Result<OggStreamInfo> OggPages::read(const std::vector<std::uint8_t>& bytes) {
  struct PageMark {
    std::size_t start;
    bool last;          // the end-of-stream flag
    const std::uint8_t* granule;
  };
  std::vector<PageMark> marks;
  std::size_t audio_start = 0;  // where the decoder finds the first audio page (0 if a header shares it)
  std::vector<std::vector<std::uint8_t>> headers(1);  // the three header packets, the last one growing
  std::size_t pos = 0;
  std::uint32_t serial = 0;
  int page = 0;
  while (pos < bytes.size()) {
    auto where = [&] { return "Ogg page " + std::to_string(page) + " (byte " + std::to_string(pos) + ")"; };
    if (bytes.size() - pos < kPageHeader) return Error{where() + " is cut short"};
    const std::uint8_t* h = &bytes[pos];
    if (std::memcmp(h, "OggS", 4) != 0) return Error{where() + " does not start with OggS"};
    if (h[4] != 0) return Error{where() + " has version " + std::to_string(h[4]) + " (0 expected)"};
    if (page == 0) serial = le32(h + 14);
    if (le32(h + 14) != serial) return Error{where() + " belongs to a second stream (one expected)"};
    std::size_t segments = h[26];
    if (bytes.size() - pos - kPageHeader < segments) return Error{where() + " is cut short"};
    std::size_t body = 0;
    for (std::size_t s = 0; s < segments; ++s) body += h[kPageHeader + s];
    std::size_t size = kPageHeader + segments + body;
    if (bytes.size() - pos < size) return Error{where() + " is cut short"};
    if (crc(h, size) != le32(h + 22)) return Error{where() + " fails its CRC check"};
    // The first three packets are the headers: gather them from the lacing values.
    const std::uint8_t* data = h + kPageHeader + segments;
    for (std::size_t s = 0; s < segments && headers.size() <= 3; ++s) {
      std::size_t lace = h[kPageHeader + s];
      headers.back().insert(headers.back().end(), data, data + lace);
      data += lace;
      if (lace < 255) headers.emplace_back();
      if (headers.size() == 4) audio_start = s + 1 == segments ? pos + size : 0;
    }
    marks.push_back({pos, (h[5] & 0x04) != 0, h + 6});
    pos += size;
    ++page;
  }
  if (page == 0) return Error{"Ogg file holds no page"};
  if (headers.size() < 4) return Error{"Ogg stream ends before its three Vorbis headers"};
  if (Status s = check_identification(headers[0]); !s) return s.error();
  if (Status s = check_comments(headers[1]); !s) return s.error();
  if (!has_header(headers[2], 5)) return Error{"third Ogg packet is not a Vorbis setup header"};

  OggStreamInfo info;
  info.channels = headers[0][11];
  info.sample_rate = static_cast<int>(le32(&headers[0][12]));
  // The length is found as the decoder finds it, so that a clip's length always matches its samples:
  // from 64 KiB before the end (or the first audio page), the first page flagged last, else the
  // final page; its granule position, saturated to 32 bits, none (all ones) counting as 0.
  std::size_t from = bytes.size() >= 65536 && bytes.size() - 65536 >= audio_start ? bytes.size() - 65536 : audio_start;
  const PageMark* end = nullptr;
  for (const PageMark& m : marks) {
    if (m.start < from) continue;
    end = &m;
    if (m.last) break;
  }
  if (end) {
    std::uint32_t lo = le32(end->granule), hi = le32(end->granule + 4);
    if (lo == 0xffffffffu && hi == 0xffffffffu) lo = 0;
    else if (hi != 0) lo = 0xfffffffeu;
    info.frames = lo;
  }
  return info;
}

}  // namespace kl
