#pragma once

#include "pindra/audio/IAudio.hpp"

#include <cstddef>
#include <functional>
#include <string>

namespace pindra::internal {

// Players off Android play decoded sounds: one decoded sound serves every player of a file.

// `source` with the bytes of a sound file decoded, on this thread, into a sound (none when they
// do not decode); any other source as it is.
AudioSource decodedOnce(const std::string& sourceId, const AudioSource& source);

// How long, in ms of runtime time, the decode of a file of that many compressed bytes is given
// before its sound is handed over: ample for the slowest machine the game runs on.
double decodeAllowanceMs(std::size_t compressedBytes);

// Hands `ready` what this system's players play from `fetched`. Off Android the bytes of a sound
// file are decoded: a file that decodes without locking the output (the music) on a thread of its
// own, its sound (none when it does not decode) handed over `decodeAllowanceMs` after the call,
// waiting for the decode only if it is later still, so that the moment depends on the file and
// the runtime's time alone and a headless run or a replay sees it in the same frame as the run it
// repeats; any other file on this thread, in a task of the audio bundles' cooperative thread, so
// that a frame decodes only as many as its budget allows. Anything else, and everything on Android
// (whose extension takes files), is handed over at once as it is.
void whenPlayable(const std::string& sourceId, const AudioSource& fetched,
                  std::function<void(const AudioSource&)> ready);

}  // namespace pindra::internal
