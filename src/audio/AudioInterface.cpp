/*
 * Turns typed audio operations into named calls with a list of variant values, and the variant
 * answers back into int or bool. Integers are widened to 64 bits on the way out and range-checked
 * on the way back. The operation names and the order of their arguments are the contract with the
 * native side, so neither can change here alone.
 */
#include "audio/AudioInterface.hpp"

#include <cstdint>
#include <limits>

namespace audio {

namespace {

// The flag means that creation was attempted, not that it worked: after a failure it is true while
// the pointer stays null.
struct SharedContext {
    bool created = false;
    std::shared_ptr<platform::ExtensionContext> context;
};

// A local static, made on first use; it keeps its reference to the context until the program
// exits, even when no AudioInterface is left.
SharedContext& sharedContext() {
    static SharedContext shared;
    return shared;
}

// Gives 0 for anything but a 64-bit integer that fits an int: 2147483648 becomes 0 instead of
// wrapping to a negative id, and a double 3.0 becomes 0 too.
int asInt(const platform::ExtensionValue& value) {
    const auto* number = std::get_if<std::int64_t>(&value);
    if (number == nullptr || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(*number);
}

bool asBool(const platform::ExtensionValue& value) {
    const auto* flag = std::get_if<bool>(&value);
    return flag != nullptr && *flag;
}

}  // namespace

AudioInterface::AudioInterface(int maxStreams) {
    SharedContext& shared = sharedContext();
    if (!shared.created) {
        // Tried once: a platform without the extension logs it once and stays silent.
        shared.created = true;
        shared.context = platform::ExtensionContext::create(EXTENSION_ID, CONTEXT_TYPE);
        // Sent only here, so a later instance asking for 20 streams after a first with 10 changes
        // nothing.
        if (shared.context) shared.context->call("init", {std::int64_t{maxStreams}});
    }
    context_ = shared.context;
}

platform::ExtensionValue AudioInterface::call(const char* name, const platform::ExtensionArgs& args) {
    return context_ ? context_->call(name, args) : platform::ExtensionValue{};
}

int AudioInterface::loadSound(const std::string& path) { return asInt(call("loadSound", {path})); }

bool AudioInterface::unloadSound(int soundId) {
    return asBool(call("unloadSound", {std::int64_t{soundId}}));
}

int AudioInterface::playSound(int soundId, double volume, int priority, int loop, double rate) {
    return asInt(call("playSound", {std::int64_t{soundId}, volume, std::int64_t{priority}, std::int64_t{loop}, rate}));
}

void AudioInterface::stopSound(int streamId) { call("stopSound", {std::int64_t{streamId}}); }

void AudioInterface::pauseSound(int streamId) { call("pauseSound", {std::int64_t{streamId}}); }

void AudioInterface::setSoundVolume(int streamId, double volume) {
    call("setSoundVolume", {std::int64_t{streamId}, volume});
}

void AudioInterface::loadMusic(int mediaId, const std::string& path) {
    call("loadMusic", {std::int64_t{mediaId}, path});
}

void AudioInterface::unloadMusic(int mediaId) { call("unloadMusic", {std::int64_t{mediaId}}); }

void AudioInterface::playMusic(int mediaId, double volume, bool loop) {
    call("playMusic", {std::int64_t{mediaId}, volume, loop});
}

void AudioInterface::stopMusic(int mediaId) { call("stopMusic", {std::int64_t{mediaId}}); }

void AudioInterface::setMusicVolume(int mediaId, double volume) {
    call("setMusicVolume", {std::int64_t{mediaId}, volume});
}

bool AudioInterface::isMusicPlaying(int mediaId) { return asBool(call("isMusicPlaying", {std::int64_t{mediaId}})); }

}  // namespace audio
