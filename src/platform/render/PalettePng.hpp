#pragma once
// The pictures the game ships are 8-bit palette PNGs. Decoding one straight into RGBA8 takes one
// buffer of the file's rows and the picture itself, where the general decoder also makes an
// index picture and an expanded copy of it: half the memory a large picture touches, which at
// start-up costs more than the decoding. Any other kind of PNG, and any file this path is not
// sure of, is left to the general decoder.
#include "platform/EngineInternal.hpp"
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kl {

// True when `png` is a well-formed 8-bit palette PNG without interlacing, decoded into `rgba`
// (width * height * 4 bytes, top row first; a tRNS chunk gives the palette's alpha, 255 past
// it). False otherwise, with `rgba` left empty.
bool decode_palette_png(const std::uint8_t* png, std::size_t size, std::vector<std::uint8_t>& rgba);

}  // namespace kl
