#pragma once

#include <string>

namespace game {

// The pollen effect's emitter description, shipped under "particles/", read once for the
// blossoms of a game screen. Its particle, the star, is a region of the game atlas.
class PollenArt {
public:
    static constexpr const char* DESCRIPTION_FILE = "particles/pollen.xml";

    PollenArt();

    // The emitter description; empty (logged) when it could not be read, which gives the
    // platform's default emitter.
    const std::string& description() const { return description_; }

private:
    std::string description_;
};

}  // namespace game
