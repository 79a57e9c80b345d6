#pragma once

#include "pindra/async/Future.hpp"
#include "pindra/audio/IAudio.hpp"

#include <string>

namespace pindra {

// Fetches the data of one registered sound.
class IAudioLoader {
public:
    virtual ~IAudioLoader() = default;
    // The registration key.
    virtual const std::string& id() const = 0;
    // Completes, with no value, once `data` holds what could be fetched.
    virtual FuturePtr load() = 0;
    // None until loaded, and when the fetch failed.
    virtual const AudioSource& data() const = 0;
    virtual void release() = 0;
};

}  // namespace pindra
