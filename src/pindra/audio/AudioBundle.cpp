/*
 * Keeps one registry of loaders and players per concrete bundle type and moves sound data from the
 * loaders to the players. Lookups, registrations, load() and unload() all reach it through
 * shared(), which runs the registration hook on first use. load() runs each loader on the audio
 * thread, and the result goes through whenPlayable to the player with the same key.
 */
#include "pindra/audio/AudioBundle.hpp"

#include "pindra/async/Completer.hpp"
#include "pindra/async/GroupCompleter.hpp"
#include "pindra/audio/MusicAndroid.hpp"
#include "pindra/audio/MusicDefault.hpp"
#include "pindra/audio/SFXPool.hpp"
#include "pindra/audio/internal/MixerMembership.hpp"
#include "pindra/audio/internal/PlayableSource.hpp"
#include "pindra/audio/loaders/AudioLoader.hpp"
#include "pindra/concurrency/GreenThread.hpp"

#include "platform/core/ClassName.hpp"

#include <typeindex>
#include <unordered_map>

namespace pindra {

GreenThread& AudioBundle::thread() { return internal::audioThread(); }

AudioBundle::Shared& AudioBundle::shared() const {
    if (shared_) return *shared_;
    // One state per concrete type for the whole process.
    static std::unordered_map<std::type_index, std::shared_ptr<Shared>> states;
    // typeid sees the dynamic type, so all handles of one subclass meet in the same entry. Inside
    // a base constructor it would still name the base, so the first use has to come after
    // construction.
    auto& state = states[std::type_index(typeid(*this))];
    const bool first = state == nullptr;
    if (first) state = std::make_shared<Shared>();
    shared_ = state;
    // The hook runs last because its registrations call shared() again: by now the map and the
    // handle both hold the state, so they find it instead of starting over.
    if (first) regAudio();
    return *shared_;
}

std::string AudioBundle::name() const { return platform::qualifiedClassName(typeid(*this)); }

std::shared_ptr<IAudio> AudioBundle::getAudio(const std::string& key) const {
    const auto& audios = shared().audios;
    auto found = audios.find(key);
    return found == audios.end() ? nullptr : found->second;
}

void AudioBundle::reg(std::shared_ptr<IAudioLoader> loader, std::shared_ptr<IAudio> player) const {
    Shared& state = shared();
    const std::string key = loader->id();
    if (state.loaders.count(key) != 0) return;
    state.loaders.emplace(key, std::move(loader));
    state.audios.emplace(key, std::move(player));
}

std::shared_ptr<IAudio> AudioBundle::newMusicPlayer() {
    if (internal::onAndroid()) return std::make_shared<MusicAndroid>();
    return std::make_shared<MusicDefault>();
}

void AudioBundle::regSFX(const std::string& id, const std::string& path, int poolCount, bool checkPolicyFile) const {
    // Tested here as well as in reg(), so that a repeated id makes no player, which would join the
    // mixer only to be thrown away.
    if (shared().loaders.count(id) != 0) return;
    reg(std::make_shared<AudioLoader>(id, path, checkPolicyFile), std::make_shared<SFXPool>(poolCount));
}

void AudioBundle::regEmbededSFX(const AudioResourceKind& resource, int poolCount) const {
    if (shared().loaders.count(resource.kind) != 0) return;
    reg(std::make_shared<EmbededAudioLoader>(resource), std::make_shared<SFXPool>(poolCount));
}

void AudioBundle::regMusic(const std::string& id, const std::string& path, bool checkPolicyFile) const {
    if (shared().loaders.count(id) != 0) return;
    reg(std::make_shared<AudioLoader>(id, path, checkPolicyFile), newMusicPlayer());
}

void AudioBundle::regEmbededMusic(const AudioResourceKind& resource) const {
    if (shared().loaders.count(resource.kind) != 0) return;
    reg(std::make_shared<EmbededAudioLoader>(resource), newMusicPlayer());
}

FuturePtr AudioBundle::load() {
    Shared& state = shared();
    if (state.loaded) return Future::nextFrame();
    // Set when the load begins, not when it ends: a second call in between gets the next-frame
    // future, which can complete before the sounds are in.
    state.loaded = true;
    if (state.loaders.empty()) return Future::nextFrame();
    std::vector<FuturePtr> members;
    for (const auto& entry : state.loaders) {
        const auto& loader = entry.second;  // a plain name: Clang 14 cannot capture a structured binding
        auto done = std::make_shared<Completer>();
        members.push_back(done->future());
        std::weak_ptr<Shared> weakState = shared_;
        // Each sound carries the count its load began with. If that was 0 and unload() has made it
        // 1, the late sound is dropped, while sounds of the next load carry 1 and match.
        const std::uint64_t load = state.loadCount;
        thread().schedule([loader]() { return loader->load(); })->then([weakState, loader, done, load] {
            auto handOver = [weakState, id = loader->id(), done, load](const AudioSource& playable) {
                auto owner = weakState.lock();
                // A sound that arrives after an unload belongs to no load any more.
                if (owner && owner->loadCount == load) {
                    auto player = owner->audios.find(id);
                    if (player != owner->audios.end()) player->second->load(id, playable);
                }
                // Reached for dropped sounds too, since the group waits for every member.
                done->complete();
            };
            internal::whenPlayable(loader->id(), loader->data(), std::move(handOver));
            loader->release();
        });
    }
    // A future does not remember its completion, so no member may complete before the group has
    // attached its callbacks here.
    return GroupCompleter::create(std::move(members))->future();
}

void AudioBundle::unload() {
    Shared& state = shared();
    for (auto& [key, audio] : state.audios) audio->unload();
    state.loaded = false;
    ++state.loadCount;
}

}  // namespace pindra
