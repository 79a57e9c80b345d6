#pragma once

#include "pindra/audio/IAudio.hpp"

#include <string>

namespace pindra::internal {

// The native path of the copy of a sound in the application's private storage directory:
// "sounds/" and the source id there. Missing, it is written from the bytes of `source`; an
// existing file is used as it is. A failed write goes to the debug output; the path is returned
// either way. Characters of the id that could lead out of the folder are replaced.
std::string storageCopy(const std::string& sourceId, const AudioSource& source);

}  // namespace pindra::internal
