#pragma once

#include <memory>

namespace gaming {

// What a button plays when it is pressed: any player with a play operation (the audio
// framework's effect players).
class IClickSound {
public:
    virtual ~IClickSound() = default;
    virtual void play(int loop = 0, double volume = 1) = 0;
};

using ClickSoundPtr = std::shared_ptr<IClickSound>;

}  // namespace gaming
