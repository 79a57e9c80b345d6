/*
 * Reads a file into shared, immutable bytes and completes a future once the data is set; a failed
 * read completes it too, so callers must look at the data.
 */
#include "pindra/audio/loaders/AudioLoader.hpp"

#include "pindra/async/Completer.hpp"
#include "pindra/utils/Log.hpp"
#include "platform/files/AppFiles.hpp"

namespace pindra {

AudioLoader::AudioLoader(std::string id, std::string path, bool checkPolicyFile)
    : id_(std::move(id)), path_(std::move(path)), checkPolicyFile_(checkPolicyFile) {}

FuturePtr AudioLoader::load() {
    auto done = std::make_shared<Completer>();
    FuturePtr future = done->future();
    platform::AppFiles::current().readBytes(path_, [this, done, alive = life_.watch()](const platform::FileBytes& file) {
        // The callback may outlive the loader; without this check it would write to a destroyed
        // object.
        if (alive.expired()) return;
        if (file.ok) {
            data_ = std::make_shared<const platform::SoundFile>(file.bytes);
        } else {
            data_ = {};
            Log::error("Loading audio IO error: {0}", file.error);
        }
        done->complete();
    });
    return future;
}

}  // namespace pindra
