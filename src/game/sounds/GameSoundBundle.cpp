/*
 * Registers the game's sounds and hands them out by id. Effects come from one table on every
 * platform, while the menu music is registered as a file on Android and as data built into the
 * program elsewhere. regAudio() and menuMusic() both ask onAndroid(), and the answer must be the
 * same for both, or the music is looked up under an id that was not registered.
 */
#include "game/sounds/GameSoundBundle.hpp"

#include "game/resources/MenuMusicResource.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/consts/SystemType.hpp"
#include "platform/sound/SoundFile.hpp"

#include <any>

namespace game {

// Each row gives id, file and pool number as regSFX() takes them. Keep the 13 equal to the number
// of rows: a larger size would leave empty rows that regAudio() registers too.
const GameSoundBundle::Effect GameSoundBundle::EFFECTS[13] = {
    {CLICK, "/sounds/click.mp3", 1},
    {BEE_SOUND, "/sounds/bee_sound.mp3", 6},
    {BUG1_SOUND, "/sounds/bug1_sound.mp3", 8},
    {CATERPILLAR_SOUND, "/sounds/caterpillar_sound.mp3", 8},
    {FLY_BUG1_SOUND, "/sounds/fly_bug1_sound.mp3", 8},
    {SCORE_IMPROVED_SOUND, "/sounds/score_improved_sound.mp3", 1},
    {MEGA_KILL_SOUND, "/sounds/mega_kill_sound.mp3", 1},
    {BOSS2_SOUND, "/sounds/boss2_sound.mp3", 8},
    {HIT_SOUND, "/sounds/enemy_hit_sound.mp3", 3},
    {SPIDER_HIT_SOUND, "/sounds/spider_hit_sound.mp3", 3},
    {ADD_HONEY_SOUND, "/sounds/add_honey_sound.mp3", 6},
    {REMOVE_HONEY_SOUND, "/sounds/remove_honey_sound.mp3", 6},
    {MISSION_COMPLETED_SOUND, "/sounds/mission_completed_sound.mp3", 1},
};

// Registration and lookup share this one object, so the kind used as the music's id cannot differ
// between them.
const pindra::AudioResourceKind& GameSoundBundle::menuMusicResource() {
    // Read where it lies in the program, not copied.
    static const pindra::AudioResourceKind resource{"MenuMusicResource", [] {
                                                        return std::any(platform::SoundFile::builtIn(menuMusicBytes()));
                                                    }};
    return resource;
}

bool GameSoundBundle::onAndroid() {
    // The check for a current Pindra comes first, so without one the answer is false and the
    // built-in music is chosen.
    return pindra::Pindra::hasCurrent() && pindra::Pindra::current().systemType() == pindra::SystemType::ANDROID;
}

void GameSoundBundle::regAudio() const {
    if (onAndroid()) {
        regMusic(MENU_MUSIC, MENU_MUSIC_FILE);
    } else {
        regEmbededMusic(menuMusicResource());
    }
    for (const Effect& effect : EFFECTS) regSFX(effect.id, effect.file, effect.pool);
}

std::shared_ptr<pindra::IAudio> GameSoundBundle::menuMusic() const {
    return getAudio(onAndroid() ? MENU_MUSIC : menuMusicResource().kind);
}

// An id for which getAudio() gives nothing is passed over silently, here and in stop().
void GameSoundBundle::play(const char* id, int loop) const {
    if (auto audio = getAudio(id)) audio->play(loop, 1);
}

void GameSoundBundle::stop(const char* id) const {
    if (auto audio = getAudio(id)) audio->stop();
}

}  // namespace game
