/*
 * Spreads the plays of one sound over several players made at construction; load, volume, stop and
 * dispose go to all of them, while a play goes to one.
 */
#include "pindra/audio/SFXPool.hpp"

#include "pindra/audio/SFXAndroid.hpp"
#include "pindra/audio/SFXDefault.hpp"
#include "pindra/audio/internal/PlayableSource.hpp"

#include <algorithm>

namespace pindra {

SFXPool::SFXPool(int count) : playsDecodedSounds_(!internal::onAndroid()) {
    // At least one player, whatever the count: play indexes the vector and takes a remainder by
    // its size.
    for (int i = 0; i < std::max(1, count); ++i) {
        if (!playsDecodedSounds_) players_.push_back(std::make_unique<SFXAndroid>());
        else players_.push_back(std::make_unique<SFXDefault>());
    }
}

void SFXPool::load(const std::string& sourceId, const AudioSource& source) {
    // Decoded once for all: the players share the samples, each with a channel of its own.
    const AudioSource shared = playsDecodedSounds_ ? internal::decodedOnce(sourceId, source) : source;
    for (auto& player : players_) player->load(sourceId, shared);
}

void SFXPool::unload() {
    for (auto& player : players_) player->unload();
}

void SFXPool::update() {
    for (auto& player : players_) player->update();
}

void SFXPool::setVolume(double volume) {
    volume_ = volume;
    for (auto& player : players_) player->setVolume(volume);
}

void SFXPool::play(int loop, double volume) {
    volume_ = volume;
    players_[index_]->play(loop, volume);
    // With 3 players, index 2 wraps to (2 + 1) % 3 = 0; the next play then cuts off what the first
    // player still sounds, as a player stops before it starts.
    index_ = (index_ + 1) % players_.size();
}

void SFXPool::stop() {
    for (auto& player : players_) player->stop();
}

void SFXPool::dispose() {
    for (auto& player : players_) player->dispose();
}

}  // namespace pindra
