#pragma once

namespace game {

// Anything that moves on the game screen and must vanish when a game ends: every enemy and the
// bees. The screen releases its characters at game start and end, and silences and restarts their
// looping sounds on every pause and resume.
class ICharacter {
public:
    virtual ~ICharacter() = default;

    // Leaves the field and goes back to its pool.
    virtual void release() = 0;
    virtual void pauseSound() = 0;
    virtual void resumeSound() = 0;
};

}  // namespace game
