#pragma once

namespace platform {
class Host;
}

namespace game::demo {

// Runs the display demo in the host: atlas images, Latin and Cyrillic text, a button, a frame
// animation, particles, a glow, a clipped container and, on the classic layer, an SVG drawing.
// Returns the host's exit code.
int runDemo(platform::Host& host);

}  // namespace game::demo
