#pragma once

#include "pindra/audio/AudioBundle.hpp"

#include <memory>

namespace game {

// The game's sounds: the menu music and thirteen effects, each effect with a pool of players so
// that it can sound several times at once. Every handle shares one state; make handles wherever a
// sound is needed, once the asset framework has started.
class GameSoundBundle : public pindra::AudioBundle {
public:
    static constexpr const char* MENU_MUSIC = "menu_music";
    static constexpr const char* MENU_MUSIC_FILE = "/sounds/MenuMusic.ogg";
    static constexpr const char* CLICK = "click";
    static constexpr const char* BEE_SOUND = "bee_sound";
    static constexpr const char* BUG1_SOUND = "bug1_sound";
    static constexpr const char* CATERPILLAR_SOUND = "caterpillar_sound";
    static constexpr const char* FLY_BUG1_SOUND = "fly_bug1_sound";
    static constexpr const char* SCORE_IMPROVED_SOUND = "score_improved_sound";
    static constexpr const char* MEGA_KILL_SOUND = "mega_kill_sound";
    static constexpr const char* BOSS2_SOUND = "boss2_sound";
    static constexpr const char* HIT_SOUND = "hit_sound";
    static constexpr const char* SPIDER_HIT_SOUND = "spider_hit_sound";
    static constexpr const char* ADD_HONEY_SOUND = "add_honey_sound";
    static constexpr const char* REMOVE_HONEY_SOUND = "remove_honey_sound";
    static constexpr const char* MISSION_COMPLETED_SOUND = "mission_completed_sound";

    struct Effect {
        const char* id;
        const char* file;
        int pool;  // players
    };
    // In registration order.
    static const Effect EFFECTS[13];

    // The music built into the program, played from memory off Android.
    static const pindra::AudioResourceKind& menuMusicResource();

    GameSoundBundle() = default;

    // The music player: the file's on Android, the built-in resource's elsewhere.
    std::shared_ptr<pindra::IAudio> menuMusic() const;

    // Each play takes the pool's next player at volume 1; each stop stops every player of the pool.
    void playBee() const { play(BEE_SOUND); }
    void stopBee() const { stop(BEE_SOUND); }
    void playBug1(int loop = 0) const { play(BUG1_SOUND, loop); }
    void stopBug1() const { stop(BUG1_SOUND); }
    void playBoss2(int loop = 0) const { play(BOSS2_SOUND, loop); }
    void stopBoss2() const { stop(BOSS2_SOUND); }
    void playCaterpillar(int loop = 0) const { play(CATERPILLAR_SOUND, loop); }
    void stopCaterpillar() const { stop(CATERPILLAR_SOUND); }
    void playFlyBug1(int loop = 0) const { play(FLY_BUG1_SOUND, loop); }
    void stopFlyBug1() const { stop(FLY_BUG1_SOUND); }
    void playScoreImproved() const { play(SCORE_IMPROVED_SOUND); }
    void playAddHoney() const { play(ADD_HONEY_SOUND); }
    void playRemoveHoney() const { play(REMOVE_HONEY_SOUND); }
    void playHit() const { play(HIT_SOUND); }
    void playSpider() const { play(SPIDER_HIT_SOUND); }
    void playMegaKill() const { play(MEGA_KILL_SOUND); }
    void playMissionCompleted() const { play(MISSION_COMPLETED_SOUND); }

protected:
    void regAudio() const override;

private:
    static bool onAndroid();
    void play(const char* id, int loop = 0) const;
    void stop(const char* id) const;
};

}  // namespace game
