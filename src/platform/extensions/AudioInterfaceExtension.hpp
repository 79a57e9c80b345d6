#pragma once

#include "platform/extensions/ExtensionContext.hpp"
#include "platform/sound/SoundDevice.hpp"

#include <cstdint>
#include <map>
#include <memory>

namespace platform {

class Sound;

// The native audio extension over the platform's sound device: effects loaded from files and
// played as streams (at most the number given to "init" at once), and music files bound to media
// ids chosen by the program. Sound ids and stream ids are separate series, both starting at 1; 0
// answers a load or play that failed.
class AudioInterfaceExtension : public ExtensionContext {
public:
    static constexpr const char* EXTENSION_ID = "com.tessary.AudioInterface";
    static constexpr const char* CONTEXT_TYPE = "audioInterface";
    static constexpr int DEFAULT_MAX_STREAMS = 10;

    static std::unique_ptr<ExtensionContext> create(const std::string& contextType);

protected:
    ExtensionValue invoke(const std::string& name, const ExtensionArgsReader& args) override;

private:
    struct Stream {
        std::int64_t soundId;
        int priority;
        std::uint64_t order;
        SoundChannel channel;
        std::shared_ptr<Sound> rated;  // the sound at another rate, kept while it plays
    };
    struct Music {
        std::shared_ptr<Sound> sound;
        SoundChannel channel;
    };

    std::int64_t loadSound(const std::string& path);
    bool unloadSound(std::int64_t soundId);
    std::int64_t playSound(std::int64_t soundId, double volume, int priority, int loop, double rate);
    void stopSound(std::int64_t streamId);
    void pauseSound(std::int64_t streamId);
    void setSoundVolume(std::int64_t streamId, double volume);
    void loadMusic(std::int64_t mediaId, const std::string& path);
    void unloadMusic(std::int64_t mediaId);
    void playMusic(std::int64_t mediaId, double volume, bool loop);
    void stopMusic(std::int64_t mediaId);
    void setMusicVolume(std::int64_t mediaId, double volume);
    bool isMusicPlaying(std::int64_t mediaId) const;

    void forgetEndedStreams();
    // Makes room for one more stream of `priority`; false when every sounding one outranks it.
    bool makeRoomFor(int priority);
    Stream* stream(std::int64_t streamId);

    int maxStreams_ = DEFAULT_MAX_STREAMS;
    std::map<std::int64_t, std::shared_ptr<Sound>> sounds_;
    std::map<std::int64_t, Stream> streams_;
    std::map<std::int64_t, Music> musics_;
    std::int64_t nextSoundId_ = 1;
    std::int64_t nextStreamId_ = 1;
    std::uint64_t streamOrder_ = 0;
};

}  // namespace platform
