/*
 * Lower-case string names for four kinds of system, and one for an undefined system.
 */
#pragma once

namespace gaming::SystemType {

inline constexpr const char* IOS = "ios";
inline constexpr const char* ANDROID = "android";
inline constexpr const char* WEB = "web";
inline constexpr const char* DESKTOP = "desktop";
inline constexpr const char* UNDEFINED = "undefined";

}  // namespace gaming::SystemType
