#pragma once

#include "pindra/audio/IAudio.hpp"

#include <memory>
#include <vector>

namespace pindra {

// A fixed number of players of one effect used in rotation, so the effect can sound several
// times at once: each play goes to the next player, after the last back to the first. Off
// Android the file is decoded once and its samples shared by every player.
class SFXPool : public IAudio {
public:
    // Android players on Android, platform players elsewhere; each joins the effects group.
    explicit SFXPool(int count = 3);

    void load(const std::string& sourceId, const AudioSource& source) override;
    void unload() override;
    void update() override;
    double volume() const override { return volume_; }
    // Sets it on every player too.
    void setVolume(double volume) override;
    void play(int loop = 0, double volume = 1) override;
    void stop() override;
    void dispose() override;

    const std::vector<std::unique_ptr<IAudio>>& players() const { return players_; }
    std::size_t nextIndex() const { return index_; }

private:
    bool playsDecodedSounds_;
    std::vector<std::unique_ptr<IAudio>> players_;
    std::size_t index_ = 0;
    double volume_ = 1;
};

}  // namespace pindra
