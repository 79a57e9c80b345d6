#include "platform/sound/SoundDevice.hpp"

#include "platform/core/Log.hpp"
#include "platform/sound/Sound.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace platform {

namespace {
constexpr int OUTPUT_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int OUTPUT_BUFFER_FRAMES = 1024;
}  // namespace

int deviceVolume(double volume) {
    if (!(volume > 0)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0) * MIX_MAX_VOLUME));
}

SoundDevice& SoundDevice::instance() {
    static SoundDevice device;
    return device;
}

SoundDevice::SoundDevice() {
    if (!openWithDriver(nullptr)) {
        logWarn(std::string("No sound output (") + SDL_GetError() + "), sounds play silently");
        if (!openWithDriver("dummy")) logError(std::string("No sound device at all: ") + SDL_GetError());
    }
    // SDL picks its sample converters on first use, unguarded: picked here, on the thread that
    // plays and before any sound decodes on a thread of its own, two threads never pick them at once.
    SDL_AudioCVT warmUp;
    SDL_BuildAudioCVT(&warmUp, AUDIO_S16SYS, 2, 44100, AUDIO_F32SYS, 2, 48000);
}

SoundDevice::~SoundDevice() {
    if (!open_) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundDevice::openWithDriver(const char* driver) {
    if (driver != nullptr) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // Float mixing adds the channels up without clipping them one by one; the limiter then brings
    // the sum under full scale before SDL converts it for the hardware.
    if (Mix_OpenAudio(OUTPUT_RATE, AUDIO_F32SYS, OUTPUT_CHANNELS, OUTPUT_BUFFER_FRAMES) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    sampleRate_ = rate;
    outputChannels_ = channels;
    bytesPerFrame_ = channels * static_cast<int>(sizeof(float));
    limiter_.emplace(channels, rate);
    Mix_SetPostMix(limitOutput, this);
    resizeChannels(MIN_CHANNELS);
    open_ = true;
    return true;
}

void SoundDevice::limitOutput(void* device, std::uint8_t* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    static_cast<SoundDevice*>(device)->limiter_->process(
        std::span<float>(samples, static_cast<std::size_t>(bytes) / sizeof(float)));
}

void SoundDevice::resizeChannels(int count) {
    const auto size = static_cast<std::size_t>(Mix_AllocateChannels(count));
    playIds_.resize(size, 0);
    pausedByCaller_.resize(size, false);
}

int SoundDevice::playingChannelCount() const {
    return open_ ? Mix_Playing(-1) : 0;
}

void SoundDevice::holdOutput(bool hold) {
    if (!open_ || hold == held_) return;
    held_ = hold;
    for (int i = 0; i < channelCount(); ++i) {
        if (hold) Mix_Pause(i);
        else if (!pausedByCaller_[static_cast<std::size_t>(i)]) Mix_Resume(i);
    }
}

int SoundDevice::freeChannel() {
    for (int i = 0; i < channelCount(); ++i)
        if (!Mix_Playing(i)) return i;
    if (channelCount() >= MAX_CHANNELS) return -1;
    const int first = channelCount();
    resizeChannels(std::min(MAX_CHANNELS, first * 2));
    return channelCount() > first ? first : -1;
}

SoundChannel SoundDevice::play(const Sound& sound, int loops, double volume) {
    if (!open_) return {};
    const int index = freeChannel();
    if (index < 0) {
        logWarn("Every one of the " + std::to_string(channelCount()) + " sound channels is busy; a sound is left out");
        return {};
    }
    // The volume is set first, so not one buffer sounds at the channel's previous volume; a
    // streamed sound's voice is there before its play, so not one buffer sounds without it.
    Mix_Volume(index, deviceVolume(volume));
    if (!sound.prepareChannel(index)) {
        logWarn(std::string("A sound did not start: ") + Mix_GetError());
        return {};
    }
    if (Mix_PlayChannel(index, sound.chunk(), loops) < 0) {
        logWarn(std::string("A sound did not start: ") + Mix_GetError());
        Mix_UnregisterAllEffects(index);
        return {};
    }
    if (held_) Mix_Pause(index);
    playIds_[static_cast<std::size_t>(index)] = nextPlayId_;
    pausedByCaller_[static_cast<std::size_t>(index)] = false;
    return {index, nextPlayId_++};
}

bool SoundChannel::owned() const {
    const SoundDevice& device = SoundDevice::instance();
    return index_ >= 0 && index_ < device.channelCount() &&
           device.playIds_[static_cast<std::size_t>(index_)] == playId_;
}

bool SoundChannel::playing() const { return owned() && Mix_Playing(index_) != 0; }

void SoundChannel::stop() {
    if (owned()) Mix_HaltChannel(index_);
}

void SoundChannel::pause() {
    if (!owned()) return;
    Mix_Pause(index_);
    SoundDevice::instance().pausedByCaller_[static_cast<std::size_t>(index_)] = true;
}

void SoundChannel::setVolume(double volume) {
    if (owned()) Mix_Volume(index_, deviceVolume(volume));
}

double SoundChannel::volume() const {
    return owned() ? double(Mix_Volume(index_, -1)) / MIX_MAX_VOLUME : 0.0;
}

}  // namespace platform
