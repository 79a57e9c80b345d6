/*
 * Answers extension calls by name: invoke reads the arguments, supplies defaults and passes them
 * to the matching method. Sounds, streams and music live in three maps keyed by id. A sound has to
 * be loaded before it can be played, and each play that succeeds adds a stream, which leaves the
 * map when stopped, when its sound is unloaded, when a newer one needs its place, or in the sweep
 * before a later play. Music has one channel per media id and does not count towards the stream
 * limit.
 */
#include "platform/extensions/AudioInterfaceExtension.hpp"

#include "platform/core/Log.hpp"
#include "platform/sound/Sound.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace platform {

namespace {

// Reads the file whole before decoding and gives null when it cannot be opened; callers treat a
// null from decode as a failure too.
std::shared_ptr<Sound> decodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logError("Cannot open sound file \"" + path + "\": " + std::strerror(errno));
        return nullptr;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Sound::decode(bytes, path);
}

// Keeps out-of-range values at the nearest limit: 3000000000 becomes 2147483647 instead of
// wrapping to a negative number.
int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

std::unique_ptr<ExtensionContext> AudioInterfaceExtension::create(const std::string& contextType) {
    if (contextType != CONTEXT_TYPE) return nullptr;
    return std::unique_ptr<ExtensionContext>(new AudioInterfaceExtension());
}

ExtensionValue AudioInterfaceExtension::invoke(const std::string& name, const ExtensionArgsReader& a) {
    if (name == "init") {
        // At least one stream, so 0 or a negative count gives 1; makeRoomFor relies on this to
        // have a stream to compare when the limit is reached.
        maxStreams_ = std::max(1, clampToInt(a.integer(0, DEFAULT_MAX_STREAMS)));
        return {};
    }
    if (name == "loadSound") return loadSound(a.text(0));
    if (name == "unloadSound") return unloadSound(a.integer(0));
    if (name == "playSound")
        return playSound(a.integer(0), a.real(1, 1), clampToInt(a.integer(2, 1)), clampToInt(a.integer(3, 0)),
                         a.real(4, 1));
    // The comma form runs a void method and then answers none.
    if (name == "stopSound") return stopSound(a.integer(0)), ExtensionValue{};
    if (name == "pauseSound") return pauseSound(a.integer(0)), ExtensionValue{};
    if (name == "setSoundVolume") return setSoundVolume(a.integer(0), a.real(1, 1)), ExtensionValue{};
    if (name == "loadMusic") return loadMusic(a.integer(0), a.text(1)), ExtensionValue{};
    if (name == "unloadMusic") return unloadMusic(a.integer(0)), ExtensionValue{};
    if (name == "playMusic") return playMusic(a.integer(0), a.real(1, 1), a.boolean(2, false)), ExtensionValue{};
    if (name == "stopMusic") return stopMusic(a.integer(0)), ExtensionValue{};
    if (name == "setMusicVolume") return setMusicVolume(a.integer(0), a.real(1, 1)), ExtensionValue{};
    if (name == "isMusicPlaying") return isMusicPlaying(a.integer(0));
    // ExtensionContext::call catches this, logs the name and answers none.
    throw UnknownCall{};
}

std::int64_t AudioInterfaceExtension::loadSound(const std::string& path) {
    auto sound = decodeFile(path);
    if (!sound) return 0;
    // Ids only grow, so one that was unloaded is not given to another sound.
    const std::int64_t id = nextSoundId_++;
    sounds_[id] = std::move(sound);
    return id;
}

bool AudioInterfaceExtension::unloadSound(std::int64_t soundId) {
    auto found = sounds_.find(soundId);
    if (found == sounds_.end()) return false;
    // Stops and drops the sound's streams before the sound itself, so no stream refers to an id
    // that is gone. erase returns the next entry, hence the step only for those kept.
    for (auto it = streams_.begin(); it != streams_.end();) {
        if (it->second.soundId != soundId) {
            ++it;
            continue;
        }
        it->second.channel.stop();
        it = streams_.erase(it);
    }
    sounds_.erase(found);
    return true;
}

void AudioInterfaceExtension::forgetEndedStreams() {
    std::erase_if(streams_, [](const auto& entry) { return !entry.second.channel.playing(); });
}

bool AudioInterfaceExtension::makeRoomFor(int priority) {
    forgetEndedStreams();
    if (static_cast<int>(streams_.size()) < maxStreams_) return true;
    // The lowest priority gives way first, the oldest among equals.
    auto weakest = std::min_element(streams_.begin(), streams_.end(), [](const auto& a, const auto& b) {
        const Stream &x = a.second, &y = b.second;
        return x.priority != y.priority ? x.priority < y.priority : x.order < y.order;
    });
    // An equal priority gives way too. With a limit of 2 and streams of priority 1 and 3, a new 1
    // replaces the old 1, while a new 0 is refused and nothing stops.
    if (weakest->second.priority > priority) return false;
    weakest->second.channel.stop();
    streams_.erase(weakest);
    return true;
}

std::int64_t AudioInterfaceExtension::playSound(std::int64_t soundId, double volume, int priority, int loop,
                                                double rate) {
    auto found = sounds_.find(soundId);
    if (found == sounds_.end()) {
        logWarn("playSound: no sound " + std::to_string(soundId) + " is loaded");
        return 0;
    }
    if (!makeRoomFor(priority)) return 0;
    // Only a rate other than 1 needs a separate sound, and the rate is held between 0.5 and 2: 3.0
    // plays at 2.0. Loop counts below -1 become -1, the value playMusic passes to repeat.
    std::shared_ptr<Sound> rated = rate == 1.0 ? nullptr : found->second->withRate(std::clamp(rate, 0.5, 2.0));
    const Sound& sound = rated ? *rated : *found->second;
    SoundChannel channel = SoundDevice::instance().play(sound, std::max(loop, -1), volume);
    if (!channel.valid()) return 0;
    const std::int64_t id = nextStreamId_++;
    streams_[id] = Stream{soundId, priority, streamOrder_++, channel, std::move(rated)};
    return id;
}

AudioInterfaceExtension::Stream* AudioInterfaceExtension::stream(std::int64_t streamId) {
    auto found = streams_.find(streamId);
    return found == streams_.end() ? nullptr : &found->second;
}

void AudioInterfaceExtension::stopSound(std::int64_t streamId) {
    if (Stream* s = stream(streamId)) {
        s->channel.stop();
        // Erasing ends the life of *s, so it comes after the stop.
        streams_.erase(streamId);
    }
}

void AudioInterfaceExtension::pauseSound(std::int64_t streamId) {
    if (Stream* s = stream(streamId)) s->channel.pause();
}

void AudioInterfaceExtension::setSoundVolume(std::int64_t streamId, double volume) {
    if (Stream* s = stream(streamId)) s->channel.setVolume(volume);
}

void AudioInterfaceExtension::loadMusic(std::int64_t mediaId, const std::string& path) {
    // The old music goes first, so when the new file fails to load the id holds nothing and
    // playMusic only warns.
    unloadMusic(mediaId);
    if (auto sound = decodeFile(path)) musics_[mediaId] = Music{std::move(sound), {}};
}

void AudioInterfaceExtension::unloadMusic(std::int64_t mediaId) {
    auto found = musics_.find(mediaId);
    if (found == musics_.end()) return;
    found->second.channel.stop();
    musics_.erase(found);
}

void AudioInterfaceExtension::playMusic(std::int64_t mediaId, double volume, bool loop) {
    auto found = musics_.find(mediaId);
    if (found == musics_.end()) {
        logWarn("playMusic: no music is loaded as media " + std::to_string(mediaId));
        return;
    }
    Music& music = found->second;
    // Music already playing starts over, since an id has a single channel.
    music.channel.stop();
    music.channel = SoundDevice::instance().play(*music.sound, loop ? -1 : 0, volume);
}

void AudioInterfaceExtension::stopMusic(std::int64_t mediaId) {
    if (auto found = musics_.find(mediaId); found != musics_.end()) found->second.channel.stop();
}

void AudioInterfaceExtension::setMusicVolume(std::int64_t mediaId, double volume) {
    if (auto found = musics_.find(mediaId); found != musics_.end()) found->second.channel.setVolume(volume);
}

bool AudioInterfaceExtension::isMusicPlaying(std::int64_t mediaId) const {
    auto found = musics_.find(mediaId);
    return found != musics_.end() && found->second.channel.playing();
}

}  // namespace platform
