#pragma once
// A small number for each C++ type that asks for one, handed out at its first use: lets the engine
// and the scene's objects keep "the T I found" in a plain array instead of casting again each time.
#include <cstddef>

namespace kl {

std::size_t next_type_slot();

template <class T>
std::size_t type_slot() {
  static const std::size_t slot = next_type_slot();
  return slot;
}

}  // namespace kl
