#pragma once

#include "BuildSettings.hpp"

#include <string_view>

namespace game {

// An outgoing link, a setting of the build; an empty one is not configured.
struct GameURL {
    std::string_view name;
    std::string_view url;
};

namespace GameURLs {

inline constexpr GameURL FACEBOOK_URL{"FACEBOOK_URL", build_settings::FACEBOOK_LINK};
inline constexpr GameURL TWITTER_URL{"TWITTER_URL", build_settings::TWITTER_LINK};
// This game's page in the application store.
inline constexpr GameURL MORE_URL{"MORE_URL", build_settings::STORE_LINK};
inline constexpr GameURL AD_OMBREL_URL{"AD_OMBREL_URL", build_settings::OMBREL_LINK};
inline constexpr GameURL AD_TAZZLE_URL{"AD_TAZZLE_URL", build_settings::TAZZLE_LINK};
inline constexpr GameURL AD_QUINDLE_URL{"AD_QUINDLE_URL", build_settings::QUINDLE_LINK};
inline constexpr GameURL AD_MARROWMOOT_URL{"AD_MARROWMOOT_URL", build_settings::MARROWMOOT_LINK};

// Opens the link in a new window of the device's browser or store application. A link the build
// left empty is logged as not configured and nothing opens. Whether the link was handed on.
bool open(const GameURL& link);

}  // namespace GameURLs

}  // namespace game
