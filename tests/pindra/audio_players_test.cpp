/*
 * Exercises single effect and music players, and the pool that spreads its plays over several
 * effect players. A pool loads its sound once for all its players, and each play goes to the
 * player at the next index, which then moves on in a circle. Tests judge the outcome by the sound
 * channel: valid() tells whether the player has one at all, playing() whether it sounds. A channel
 * copied before a later call shows what became of that earlier play, even after the player has
 * moved to another one.
 */
#include "audio_fixture.hpp"
#include "pindra/audio/MusicDefault.hpp"
#include "pindra/audio/SFXDefault.hpp"
#include "pindra/audio/SFXPool.hpp"
#include "platform/core/Log.hpp"
#include "platform/sound/Sound.hpp"

#include <SDL_mixer.h>

using namespace audio_fixture;
using pindra::MusicDefault;
using pindra::SFXDefault;
using pindra::SFXPool;

namespace {

// The pool exposes its players through a base type. Casting to a reference throws std::bad_cast if
// a player is of another kind, so a wrong kind fails the test at once.
const SFXDefault& playerOf(const SFXPool& pool, std::size_t index) {
    return dynamic_cast<const SFXDefault&>(*pool.players().at(index));
}

class PlayersTest : public DesktopAudioTest {
protected:
    // Encoded bytes, not a decoded sound, so that a load has decoding to do, which the decode
    // count test measures.
    pindra::SoundBytes tone = bytesOf(sound_fixtures::makeWav(0.5));
};

}  // namespace

TEST_F(PlayersTest, APoolPlaysItsPlayersInRotation) {
    SFXPool pool(3);
    pool.load("tone", tone);
    // The largest int as loop count keeps these plays from running out, so only a later call can
    // end them.
    for (int i = 0; i < 3; ++i) pool.play(2147483647, 1.0);
    const platform::SoundChannel firstPlay = playerOf(pool, 0).channel();
    EXPECT_TRUE(firstPlay.playing());

    pool.play(0, 0.5);  // the fourth play restarts the first player
    EXPECT_FALSE(firstPlay.playing());
    EXPECT_TRUE(playerOf(pool, 0).channel().playing());
    EXPECT_NEAR(playerOf(pool, 0).channel().volume(), 0.5, VOLUME_STEP);
    EXPECT_TRUE(playerOf(pool, 1).channel().playing());
    EXPECT_TRUE(playerOf(pool, 2).channel().playing());
    // Four plays over three players wrap around: indices 0, 1, 2, 0, and the next is 1.
    EXPECT_EQ(pool.nextIndex(), 1u);
    EXPECT_DOUBLE_EQ(pool.volume(), 0.5);
}

TEST_F(PlayersTest, StoppingAPoolStopsEveryPlayer) {
    SFXPool pool(3);
    pool.load("tone", tone);
    pool.play();
    pool.play();
    // Only two of the three players were started, so the stop also reaches one that never played.
    pool.stop();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(playerOf(pool, i).channel().playing()) << i;
}

TEST_F(PlayersTest, APoolsVolumeReachesEveryPlayer) {
    SFXPool pool(2);
    pool.load("tone", tone);
    pool.play();
    pool.play();
    pool.setVolume(0.25);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(playerOf(pool, i).channel().volume(), 0.25, VOLUME_STEP);
}

TEST_F(PlayersTest, OwnVolumeZeroStartsNothingEvenWhenTheGroupRises) {
    // Counted before the test's own calls, so the final comparison does not depend on what else is
    // sounding.
    const int sounding = platform::SoundDevice::instance().playingChannelCount();
    mixer().setSfxVolume(0.2);
    SFXDefault effect;
    effect.load("tone", tone);
    effect.play(0, 0.0);
    // An own volume of zero takes no channel, unlike a group at zero, which lets the play run
    // muted. There is therefore nothing for the rising group to make audible.
    EXPECT_FALSE(effect.channel().valid());
    mixer().setSfxVolume(1.0);
    EXPECT_FALSE(effect.channel().valid());
    EXPECT_EQ(platform::SoundDevice::instance().playingChannelCount(), sounding);
}

TEST_F(PlayersTest, APlayerWithoutUsableDataStaysSilent) {
    platform::LogCapture log;
    SFXDefault noData, badData;
    noData.load("missing", pindra::AudioSource{});
    badData.load("broken", bytesOf({1, 2, 3, 4}));
    EXPECT_TRUE(log.contains("Cannot decode sound \"broken\""));
    // Play, update and stop must all be harmless without a sound, whether the data was absent or
    // could not be decoded.
    for (SFXDefault* player : {&noData, &badData}) {
        player->play(3, 1.0);
        player->update();
        player->stop();
        EXPECT_FALSE(player->channel().valid());
    }
}

TEST_F(PlayersTest, LoadingTakesBytesOrADecodedSoundAndKeepsTheSoundForAnythingElse) {
    SFXDefault effect;
    auto decoded = platform::Sound::decode(sound_fixtures::makeWav(0.25), "decoded");
    effect.load("decoded", decoded);
    effect.play();
    EXPECT_TRUE(effect.channel().playing());
    effect.load("nothing", pindra::AudioSource{});  // stops, keeps the sound
    EXPECT_FALSE(effect.channel().playing());
    EXPECT_TRUE(effect.hasSound());
    // Unlike a load without usable data, unload does let go of the sound.
    effect.unload();
    EXPECT_FALSE(effect.hasSound());
}

TEST_F(PlayersTest, MusicPlayingInTheBackgroundStartsAgainFromItsBeginning) {
    mixer().setMusicVolume(0.4);
    MusicDefault playing, stopped;
    playing.load("music", tone);
    stopped.load("music", tone);
    playing.play(2147483647, 1.0);
    stopped.play();
    stopped.stop();
    const platform::SoundChannel before = playing.channel();

    runtime.deactivate();
    EXPECT_FALSE(before.playing());
    EXPECT_TRUE(playing.paused());
    // Only a player that was sounding is marked as paused, and that mark decides what starts again
    // on return.
    EXPECT_FALSE(stopped.paused());

    runtime.activate();
    EXPECT_FALSE(playing.paused());
    ASSERT_TRUE(playing.channel().playing());
    EXPECT_FALSE(before.playing());  // a new play, from the start, not the old one resumed
    EXPECT_NEAR(playing.channel().volume(), 0.4, VOLUME_STEP);  // the mixer restored its volume first
    EXPECT_FALSE(stopped.channel().valid());
}

TEST_F(PlayersTest, MusicAtOwnVolumeZeroStaysSilentAfterTheBackground) {
    MusicDefault music;
    music.load("music", tone);
    music.play(0, 1.0);
    // The play is running when its own volume drops to zero, so the return from the background has
    // a play to restart. At volume zero it starts nothing, yet the paused mark is cleared.
    music.setVolume(0);
    runtime.deactivate();
    runtime.activate();
    EXPECT_FALSE(music.channel().valid());
    EXPECT_FALSE(music.paused());
}

TEST_F(PlayersTest, APoolDecodesItsFileOnceAndEveryPlayerPlaysTheSameSamples) {
    for (int size : {1, 3, 8}) {
        SFXPool pool(size);
        const auto decodesBefore = platform::Sound::decodeCount();
        pool.load("tone", tone);
        EXPECT_EQ(platform::Sound::decodeCount() - decodesBefore, 1u) << size;
        for (int i = 0; i < size; ++i) pool.play(2147483647, 1.0);
        // Equal chunk pointers show that the players share one set of samples, while the differing
        // channel indices below show that each has a voice of its own. For size 1 the comparison
        // loop has nothing to do.
        const Mix_Chunk* first = Mix_GetChunk(playerOf(pool, 0).channel().index());
        ASSERT_NE(first, nullptr) << size;
        for (int i = 1; i < size; ++i) {
            EXPECT_EQ(Mix_GetChunk(playerOf(pool, std::size_t(i)).channel().index()), first) << size << " " << i;
            EXPECT_NE(playerOf(pool, std::size_t(i)).channel().index(), playerOf(pool, 0).channel().index());
        }
        // Ends the looping plays before the next size starts its own.
        pool.stop();
    }
}

TEST_F(PlayersTest, PlayersOfAPoolKeepTheirOwnVolumeLoopsAndStop) {
    SFXPool pool(3);
    pool.load("tone", tone);
    pool.play(2147483647, 0.5);
    pool.play(0, 1.0);
    // Stops the player directly, past the pool, whose next index stays at 2.
    pool.players().at(0)->stop();
    EXPECT_FALSE(playerOf(pool, 0).channel().valid());
    EXPECT_TRUE(playerOf(pool, 1).channel().playing()) << "one player's stop leaves the others sounding";
    EXPECT_NEAR(playerOf(pool, 1).channel().volume(), 1.0, VOLUME_STEP);
    pool.players().at(1)->setVolume(0.25);
    // Goes to player 2 by rotation, although player 0 is idle. Its volume of 0.75 must not spread
    // to player 1, which was just set to 0.25.
    pool.play(2147483647, 0.75);
    EXPECT_NEAR(playerOf(pool, 1).channel().volume(), 0.25, VOLUME_STEP);
    EXPECT_NEAR(playerOf(pool, 2).channel().volume(), 0.75, VOLUME_STEP);
    pool.stop();
}

TEST_F(PlayersTest, WhenTheSharedSoundGoesEveryVoiceOfItFallsSilent) {
    SFXPool pool(3);
    {
        // A decoded sound handed to the pool and then let go by the caller: the pool keeps it.
        auto sound = platform::Sound::decode(tone->bytes(), "tone");
        ASSERT_TRUE(sound);
        pool.load("tone", sound);
    }
    std::vector<platform::SoundChannel> voices;
    for (int i = 0; i < 3; ++i) {
        pool.play(2147483647, 1.0);
        voices.push_back(playerOf(pool, std::size_t(i)).channel());
    }
    for (const auto& voice : voices) EXPECT_TRUE(voice.playing());
    // The caller's pointer ended with the block above, so the sound goes with the pool's hold on
    // it, and no voice may go on reading its samples.
    pool.unload();
    for (const auto& voice : voices) EXPECT_FALSE(voice.playing());
    EXPECT_FALSE(playerOf(pool, 0).hasSound());
}
