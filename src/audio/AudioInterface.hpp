#pragma once

#include "platform/extensions/ExtensionContext.hpp"
#include "platform/extensions/ExtensionValue.hpp"

#include <cstdint>
#include <limits>

#include <memory>
#include <string>

namespace audio {

// The native audio extension, one call per operation. All instances share one extension context
// for the whole process; the first instance creates it and sets its stream limit. Without the
// extension every operation does nothing and answers 0 or false.
class AudioInterface {
public:
    static constexpr const char* EXTENSION_ID = "com.tessary.AudioInterface";
    static constexpr const char* CONTEXT_TYPE = "audioInterface";

    explicit AudioInterface(int maxStreams = 10);

    // The extension's id of the sound in the file at `path` (a native path); 0 when it failed.
    int loadSound(const std::string& path);
    bool unloadSound(int soundId);
    // Starts one more stream of the sound; its id, or 0 when none started.
    int playSound(int soundId, double volume = 1, int priority = 1, int loop = 0, double rate = 1);
    void stopSound(int streamId);
    void pauseSound(int streamId);
    void setSoundVolume(int streamId, double volume = 1);

    // Binds the music file at `path` to `mediaId`, an id the program chooses.
    void loadMusic(int mediaId, const std::string& path);
    void unloadMusic(int mediaId);
    // With `loop`, the music repeats until `stopMusic`.
    void playMusic(int mediaId, double volume = 1, bool loop = false);
    void stopMusic(int mediaId);
    void setMusicVolume(int mediaId, double volume = 1);
    bool isMusicPlaying(int mediaId);

private:
    platform::ExtensionValue call(const char* name, const platform::ExtensionArgs& args);

    std::shared_ptr<platform::ExtensionContext> context_;
};

// Defined here, in the header: the asset framework's Android players use it, and that framework is
// linked ahead of this module.

namespace detail {

struct SharedContext {
    bool created = false;
    std::shared_ptr<platform::ExtensionContext> context;
};

inline SharedContext& sharedContext() {
    static SharedContext shared;
    return shared;
}

inline int asInt(const platform::ExtensionValue& value) {
    const auto* number = std::get_if<std::int64_t>(&value);
    if (number == nullptr || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(*number);
}

inline bool asBool(const platform::ExtensionValue& value) {
    const auto* flag = std::get_if<bool>(&value);
    return flag != nullptr && *flag;
}

}  // namespace detail

inline AudioInterface::AudioInterface(int maxStreams) {
    detail::SharedContext& shared = detail::sharedContext();
    if (!shared.created) {
        // Tried once: a platform without the extension logs it once and stays silent.
        shared.created = true;
        shared.context = platform::ExtensionContext::create(EXTENSION_ID, CONTEXT_TYPE);
        if (shared.context) shared.context->call("init", {std::int64_t{maxStreams}});
    }
    context_ = shared.context;
}

inline platform::ExtensionValue AudioInterface::call(const char* name, const platform::ExtensionArgs& args) {
    return context_ ? context_->call(name, args) : platform::ExtensionValue{};
}

inline int AudioInterface::loadSound(const std::string& path) { return detail::asInt(call("loadSound", {path})); }

inline bool AudioInterface::unloadSound(int soundId) {
    return detail::asBool(call("unloadSound", {std::int64_t{soundId}}));
}

inline int AudioInterface::playSound(int soundId, double volume, int priority, int loop, double rate) {
    return detail::asInt(call("playSound", {std::int64_t{soundId}, volume, std::int64_t{priority}, std::int64_t{loop}, rate}));
}

inline void AudioInterface::stopSound(int streamId) { call("stopSound", {std::int64_t{streamId}}); }

inline void AudioInterface::pauseSound(int streamId) { call("pauseSound", {std::int64_t{streamId}}); }

inline void AudioInterface::setSoundVolume(int streamId, double volume) {
    call("setSoundVolume", {std::int64_t{streamId}, volume});
}

inline void AudioInterface::loadMusic(int mediaId, const std::string& path) {
    call("loadMusic", {std::int64_t{mediaId}, path});
}

inline void AudioInterface::unloadMusic(int mediaId) { call("unloadMusic", {std::int64_t{mediaId}}); }

inline void AudioInterface::playMusic(int mediaId, double volume, bool loop) {
    call("playMusic", {std::int64_t{mediaId}, volume, loop});
}

inline void AudioInterface::stopMusic(int mediaId) { call("stopMusic", {std::int64_t{mediaId}}); }

inline void AudioInterface::setMusicVolume(int mediaId, double volume) {
    call("setMusicVolume", {std::int64_t{mediaId}, volume});
}

inline bool AudioInterface::isMusicPlaying(int mediaId) { return detail::asBool(call("isMusicPlaying", {std::int64_t{mediaId}})); }

}  // namespace audio
