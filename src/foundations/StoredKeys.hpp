#pragma once
// The keys of the preference store that scenes share, spelled as the store holds them
// (misspellings included), with the default each read supplies.
namespace kl::keys {

// Coins.
inline constexpr const char* CashDB = "CashDB";
// Ownership of heroes 2 to 5 (1 = owned; hero 1 is always owned).
inline constexpr const char* BikeTwoPurcahsed = "BikeTwoPurcahsed";
inline constexpr const char* BikeThreePurcahsed = "BikeThreePurcahsed";
inline constexpr const char* BikeFourPurcahsed = "BikeFourPurcahsed";
inline constexpr const char* BikeFivePurcahsed = "BikeFivePurcahsed";
// Seconds between the opponent's attack decisions; lowered by 0.8 toward the ladder's end.
inline constexpr const char* AttackTime = "AttackTime";
inline constexpr float AttackTimeDefault = 2.5f;
// The match in progress: round index (0..2), rounds won, rounds lost.
inline constexpr const char* Round = "Round";
inline constexpr const char* Win = "Win";
inline constexpr const char* Lose = "Lose";
// Advert requests read by the advertising bridge.
inline constexpr const char* LvlCompleteAdCallDB = "LvlCompleteAdCallDB";
inline constexpr const char* LvlFailedAdCallDB = "LvlFailedAdCallDB";
inline constexpr const char* PauseAdCallDB = "PauseAdCallDB";
// Unlock flags of the older menu's scenes: "Level0" .. "Level5".
inline constexpr const char* LevelPrefix = "Level";
// Costume colour index: 0 yellow, 1 blue, 2 green, 3 red, 4 orange, 5 silver.
inline constexpr const char* BotColor = "BotColor";
// Older switches: 1 on, 0 off (default on).
inline constexpr const char* Music = "Music";
inline constexpr const char* Sound = "Sound";
inline constexpr int SwitchDefault = 1;
// Newer switches: the strings "True" / "False"; each reader decides which one means on.
inline constexpr const char* MusicOn = "Music On";
inline constexpr const char* SoundStatus = "Sound Status";
inline constexpr const char* True = "True";
inline constexpr const char* False = "False";
// 1 once the player agreed to the privacy policy.
inline constexpr const char* PolicyCheckDB = "PolicyCheckDB";

}  // namespace kl::keys
