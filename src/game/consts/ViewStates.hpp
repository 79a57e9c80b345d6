#pragma once

namespace game {

// The game's views: the state names of the navigator.
namespace ViewStates {
inline constexpr const char* MENU = "menu";
inline constexpr const char* GAME = "game";
inline constexpr const char* SCORE = "score";
inline constexpr const char* PAUSE = "pause";
inline constexpr const char* CREDITS = "credits";
inline constexpr const char* MISSIONS = "missions";
inline constexpr const char* EXIT = "exit";
inline constexpr const char* LOCALE = "locale";
inline constexpr const char* RATE = "rate";
}  // namespace ViewStates

}  // namespace game
