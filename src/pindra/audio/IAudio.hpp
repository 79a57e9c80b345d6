#pragma once

#include "platform/sound/SoundFile.hpp"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {
class Sound;
}

namespace pindra {

// The bytes of a compressed sound file.
using SoundBytes = platform::SoundFilePtr;
// What a player is given to play: nothing (its file failed to load), the bytes of a compressed
// sound file, or a sound built into the application, already decoded.
using AudioSource = std::variant<std::monostate, SoundBytes, std::shared_ptr<platform::Sound>>;

// A player of effects or music, pooled or single. Its actual volume is the smaller of its own
// volume and its mixer group's volume.
class IAudio {
public:
    virtual ~IAudio() = default;

    // Takes the sound data registered under `sourceId`.
    virtual void load(const std::string& sourceId, const AudioSource& source) = 0;
    // Stops and releases the data.
    virtual void unload() = 0;
    // Applies the actual volume again (after a group volume changed).
    virtual void update() = 0;
    // The own volume, 0 to 1; setting it applies it at once.
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    // Starts from the beginning at the given own volume; `loop` repetitions follow the first play.
    virtual void play(int loop = 0, double volume = 1) = 0;
    virtual void stop() = 0;
    // Leaves the mixer for good.
    virtual void dispose() = 0;
};

}  // namespace pindra
