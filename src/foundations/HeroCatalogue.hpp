#pragma once
// The five heroes: ladder, ownership key, the main menu's flag, the hero store's counter.
#include <array>
#include <string>

#include "foundations/GameScenes.hpp"
#include "foundations/StoredKeys.hpp"

namespace kl {

struct Hero {
  int number;               // 1..5: the hero store's counter
  const char* name;         // shown on name plates
  const char* owned_key;    // null: always owned
  const char* menu_flag;    // the main menu's selection flag
  const char* portrait;     // the match controller's VS portrait field
  int first_build_index() const { return scenes::ladder_first_index(number); }
  std::string first_scene() const { return scenes::ladder_scene(number, 0); }
};

inline constexpr std::array<Hero, 5> kHeroes = {{
    {1, "Takio", nullptr, "boy_", "p1_img"},
    {2, "Karia", keys::BikeTwoPurcahsed, "girl_", "p2_img"},
    {3, "Bruno", keys::BikeThreePurcahsed, "c_", "p3_img"},
    {4, "Sena", keys::BikeFourPurcahsed, "d_", "p4_img"},
    {5, "Kwame", keys::BikeFivePurcahsed, "e_", "p5_img"},
}};

// Hero 1..5.
inline const Hero& hero(int number) { return kHeroes[static_cast<std::size_t>(number - 1)]; }

}  // namespace kl
