#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sound/OutputLimiter.hpp"

namespace platform {

class Sound;

// One play of a sound on a channel of the device. The handle outlives the play harmlessly: once
// the channel has been given to another play, the handle no longer reaches it.
class SoundChannel {
public:
    SoundChannel() = default;

    bool valid() const { return index_ >= 0; }
    // Still sounding (a paused play counts as sounding).
    bool playing() const;
    void stop();
    // Pauses for good: nothing resumes a paused play.
    void pause();
    // 0 to 1, applied at once.
    void setVolume(double volume);
    double volume() const;
    int index() const { return index_; }

private:
    friend class SoundDevice;
    SoundChannel(int index, std::uint64_t playId) : index_(index), playId_(playId) {}
    bool owned() const;

    int index_ = -1;
    std::uint64_t playId_ = 0;
};

// The process's sound output, opened on first use: 44.1 kHz stereo, and at least MIN_CHANNELS
// channels, more when they are all busy. The channels are summed in 32-bit float and the sum goes
// through an OutputLimiter, so any number of voices at once never clips. Without a sound card
// (headless runs, tests, SDL_AUDIODRIVER=dummy) it opens the dummy device, so sounds still decode
// and play silently with their real lengths.
class SoundDevice {
public:
    static constexpr int MIN_CHANNELS = 64;
    static constexpr int MAX_CHANNELS = 256;

    static SoundDevice& instance();
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    bool isOpen() const { return open_; }
    int sampleRate() const { return sampleRate_; }
    int bytesPerFrame() const { return bytesPerFrame_; }
    int outputChannels() const { return outputChannels_; }
    int channelCount() const { return static_cast<int>(playIds_.size()); }
    int playingChannelCount() const;

    // While held, the output takes no samples from the channels: what plays stays playing until
    // it is stopped, so a run driven by virtual time sees the same channel states every time.
    void holdOutput(bool hold);

    // Starts the sound from its beginning, then `loops` repetitions more (-1: without end).
    // Gives an invalid channel (and logs why) when nothing could start.
    SoundChannel play(const Sound& sound, int loops, double volume);

private:
    friend class SoundChannel;
    SoundDevice();
    bool openWithDriver(const char* driver);
    static void limitOutput(void* device, std::uint8_t* stream, int bytes);
    int freeChannel();
    void resizeChannels(int count);

    bool open_ = false;
    int sampleRate_ = 0;
    int bytesPerFrame_ = 0;
    int outputChannels_ = 0;
    std::optional<OutputLimiter> limiter_;  // runs on the audio thread only
    std::vector<std::uint64_t> playIds_;  // the play that last took each channel
    std::vector<bool> pausedByCaller_;
    std::uint64_t nextPlayId_ = 1;
    bool held_ = false;
};

// A volume from 0 to 1 in the device's steps.
int deviceVolume(double volume);

}  // namespace platform
