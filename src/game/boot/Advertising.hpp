#pragma once

namespace game {

// Asks the advertising client for an interstitial advertisement, not shown by the request itself
// (it is shown when it arrives); nothing where advertising is not supported.
void requestInterstitial();

}  // namespace game
