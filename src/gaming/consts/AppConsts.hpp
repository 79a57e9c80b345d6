#pragma once

#include "platform/display/Geometry.hpp"

#include "BuildSettings.hpp"

namespace gaming::AppConsts {

// Settings of the build; empty when not configured.
inline constexpr const char* GA_TRACKER_ID = build_settings::GA_TRACKER_ID;
inline constexpr const char* INTERSTITIAL_AD_ID = build_settings::INTERSTITIAL_AD_ID;
// The design canvas: 768 wide, 1360 high.
inline constexpr platform::Point DESIGN_TEXTURE_SIZE{768, 1360};

}  // namespace gaming::AppConsts
