#pragma once

#include "platform/extensions/ExtensionContext.hpp"
#include "platform/extensions/ExtensionValue.hpp"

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

}  // namespace audio
