#pragma once

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// Gives a channel, before its play starts, a voice: an object whose `write(into, bytes)` writes
// the samples of the play over the silence the channel plays, piece by piece, on the output's
// thread. The mixer ends the voice with the play. False when the mixer refuses (`Mix_GetError`
// says why).
template <class Voice>
bool attachVoice(int channel, std::unique_ptr<Voice> voice) {
    const Mix_EffectFunc_t write = [](int, void* stream, int bytes, void* self) {
        static_cast<Voice*>(self)->write(static_cast<std::uint8_t*>(stream), static_cast<std::size_t>(bytes));
    };
    const Mix_EffectDone_t end = [](int, void* self) { delete static_cast<Voice*>(self); };
    if (Mix_RegisterEffect(channel, write, end, voice.get()) == 0) return false;
    voice.release();  // the mixer's now, until `end`
    return true;
}

}  // namespace platform
