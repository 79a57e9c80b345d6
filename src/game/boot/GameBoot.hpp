#pragma once

namespace platform {
class Host;
}

namespace game {

// Runs the game in the host: the display with its classic layer, the application on it, and the
// frame loop until the program ends. Returns the host's exit code.
int runWaxmoor(platform::Host& host);

}  // namespace game
