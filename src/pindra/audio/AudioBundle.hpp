#pragma once

#include "pindra/assets/IAssetBundle.hpp"
#include "pindra/audio/IAudio.hpp"
#include "pindra/audio/IAudioLoader.hpp"
#include "pindra/audio/loaders/EmbededAudioLoader.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace pindra {

class GreenThread;

// The base of an application's audio registry. Every handle of one concrete bundle type shares one
// state: the first handle of the type to be used runs the registration hook `regAudio`, which
// makes one loader and one player (a pool for effects, a single player for music) per key; later
// handles see the same registries. `load` reads every sound on the audio thread and hands its data
// to the player of its key: off Android decoded, off the main thread, once per file. Handles are cheap: make them wherever a sound is needed, after the
// core has started (the players join its mixer when they are made).
class AudioBundle : public IAssetBundle {
public:
    ~AudioBundle() override = default;

    // The player or pool registered under `key`, or none.
    std::shared_ptr<IAudio> getAudio(const std::string& key) const;

    // On the first call (and the first after `unload`) every registered sound is read and handed
    // to its player; the future completes when all are. Otherwise it completes on the next frame.
    FuturePtr load() override;
    // Stops every player and releases its data; the players stay registered for the next load.
    void unload() override;
    // The fully qualified name of the concrete type, the same for every handle.
    std::string name() const override;

protected:
    AudioBundle() = default;

    // The registration hook, run once per concrete type; empty here. It registers in the shared
    // state, changing nothing of the handle it runs on: hence const, like the lookup that may be
    // the first use.
    virtual void regAudio() const {}

    // Into the shared state; the first registration of a key wins.
    void regSFX(const std::string& id, const std::string& path, int poolCount = 1, bool checkPolicyFile = false) const;
    void regEmbededSFX(const AudioResourceKind& resource, int poolCount = 1) const;
    void regMusic(const std::string& id, const std::string& path, bool checkPolicyFile = false) const;
    void regEmbededMusic(const AudioResourceKind& resource) const;

    // The audio thread, shared by every audio bundle.
    static GreenThread& thread();

private:
    struct Shared {
        std::map<std::string, std::shared_ptr<IAudioLoader>> loaders;
        std::map<std::string, std::shared_ptr<IAudio>> audios;
        bool loaded = false;
        // Counts the unloads, so that a load's late sounds are told from the next load's.
        std::uint64_t loadCount = 0;
    };

    // The state of this handle's type, made (and its registrations run) on first use.
    Shared& shared() const;
    void reg(std::shared_ptr<IAudioLoader> loader, std::shared_ptr<IAudio> player) const;
    static std::shared_ptr<IAudio> newMusicPlayer();

    mutable std::shared_ptr<Shared> shared_;
};

}  // namespace pindra
