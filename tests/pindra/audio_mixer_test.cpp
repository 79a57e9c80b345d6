/*
 * Checks how the mixer's two group volumes, one for effects and one for music, combine with each
 * player's own volume. Tests set a group volume or start a fade on the mixer, then read the result
 * back from a player's sound channel, so the path down to the channel is covered. Channel volumes
 * are compared within VOLUME_STEP because the device holds them in steps, while the mixer's own
 * values are compared far more tightly. Fades move only when a test advances the runtime's global
 * clock.
 */
#include "audio_fixture.hpp"
#include "pindra/audio/MusicDefault.hpp"
#include "pindra/audio/SFXDefault.hpp"

using namespace audio_fixture;
using pindra::MusicDefault;
using pindra::SFXDefault;

namespace {

class MixerTest : public DesktopAudioTest {
protected:
    void SetUp() override {
        DesktopAudioTest::SetUp();
        // Players join the mixer when they are made, so after the core has started.
        effectPlayer = std::make_unique<SFXDefault>();
        musicPlayer = std::make_unique<MusicDefault>();
        effect().load("effect", bytesOf(sound_fixtures::makeWav(0.5)));
        music().load("music", bytesOf(sound_fixtures::makeWav(0.5)));
    }
    SFXDefault& effect() { return *effectPlayer; }
    MusicDefault& music() { return *musicPlayer; }
    // Reads the channel, so this is the volume after the group's limit, not the one given to play.
    double effectVolume() const { return effectPlayer->channel().volume(); }
    double musicVolume() const { return musicPlayer->channel().volume(); }

    // As members of the derived fixture, both players are destroyed before the core and runtime of
    // the base.
    std::unique_ptr<SFXDefault> effectPlayer;
    std::unique_ptr<MusicDefault> musicPlayer;
};

}  // namespace

TEST_F(MixerTest, ActualVolumeIsTheSmallerOfGroupAndOwnVolume) {
    struct Case {
        double group, own, actual;
    };
    // Group 0.4 with own 0.5 must give 0.4 where a product would give 0.2, so the table tells the
    // two rules apart.
    const Case cases[] = {{0.4, 0.5, 0.4}, {1.0, 0.5, 0.5}, {0.0, 1.0, 0.0}, {0.7, 0.7, 0.7}};
    for (const auto& c : cases) {
        mixer().setSfxVolume(c.group);
        mixer().setMusicVolume(c.group);
        effect().play(0, c.own);
        music().play(0, c.own);
        EXPECT_NEAR(effectVolume(), c.actual, VOLUME_STEP) << c.group << " / " << c.own;
        EXPECT_NEAR(musicVolume(), c.actual, VOLUME_STEP) << c.group << " / " << c.own;
    }
}

TEST_F(MixerTest, AGroupVolumeReachesOnlyItsOwnPlayersAtOnce) {
    effect().play(0, 0.8);
    music().play(0, 0.6);
    mixer().setSfxVolume(0);
    EXPECT_EQ(effectVolume(), 0.0);
    // A group at zero mutes a running play but does not end it.
    EXPECT_TRUE(effect().channel().playing());
    EXPECT_NEAR(musicVolume(), 0.6, VOLUME_STEP);

    effect().stop();
    effect().play(0, 0.8);  // a new effect plays silently too
    EXPECT_EQ(effectVolume(), 0.0);

    mixer().setSfxVolume(1);  // back to the effect's own volume, not beyond
    EXPECT_NEAR(effectVolume(), 0.8, VOLUME_STEP);
}

TEST_F(MixerTest, FadeMusicFollowsTheGlobalClockLinearly) {
    music().play(0, 1.0);
    mixer().fadeMusic(0, 0.5);
    // Halfway through a 0.5 s fade from 1 to 0, so the volume is 0.5.
    runtime.globalClock().advanceTime(0.25);
    EXPECT_NEAR(mixer().musicVolume(), 0.5, 1e-9);
    EXPECT_NEAR(musicVolume(), 0.5, VOLUME_STEP);  // every step reaches the music players
    EXPECT_DOUBLE_EQ(mixer().sfxVolume(), 1.0);
    runtime.globalClock().advanceTime(0.25);
    EXPECT_EQ(mixer().musicVolume(), 0.0);
    EXPECT_EQ(musicVolume(), 0.0);
}

TEST_F(MixerTest, ANewFadeOfTheSameVolumeReplacesTheRunningOne) {
    mixer().fadeSFX(0, 1.0);
    runtime.globalClock().advanceTime(0.5);
    mixer().fadeSFX(1, 0.5);  // from 0.5 up again
    runtime.globalClock().advanceTime(0.25);
    // The new fade runs from 0.5 to 1 in 0.5 s, so 0.25 s gives 0.75. The replaced fade would be
    // at 0.25 here.
    EXPECT_NEAR(mixer().sfxVolume(), 0.75, 1e-9);
    runtime.globalClock().advanceTime(1.0);
    EXPECT_DOUBLE_EQ(mixer().sfxVolume(), 1.0);
}

TEST_F(MixerTest, FadeAudioChangesOnePlayersOwnVolume) {
    auto player = std::make_shared<SFXDefault>();
    player->load("one", bytesOf(sound_fixtures::makeWav(0.5)));
    player->play(0, 1.0);
    mixer().fadeAudio(player, 0.2, 1.0);
    runtime.globalClock().advanceTime(0.5);
    // Half of the way from 1.0 to 0.2 is 0.6.
    EXPECT_NEAR(player->volume(), 0.6, 1e-9);
    EXPECT_NEAR(player->channel().volume(), 0.6, VOLUME_STEP);
    runtime.globalClock().advanceTime(0.5);
    EXPECT_DOUBLE_EQ(player->volume(), 0.2);
    EXPECT_DOUBLE_EQ(mixer().sfxVolume(), 1.0);

    mixer().fadeAudio(player, 1.0, 1.0);
    player.reset();  // a fade of a player that is gone ends quietly
    runtime.globalClock().advanceTime(1.0);
}

TEST_F(MixerTest, TheBackgroundSilencesBothGroupsAndTheForegroundRestoresThem) {
    mixer().setMusicVolume(0.4);
    mixer().setSfxVolume(0.9);
    effect().play(0, 1.0);
    runtime.deactivate();
    EXPECT_EQ(mixer().musicVolume(), 0.0);
    EXPECT_EQ(mixer().sfxVolume(), 0.0);
    // Effects run on at the volume they had: the players are not updated.
    EXPECT_NEAR(effectVolume(), 0.9, VOLUME_STEP);
    // Made in the background, it still joins the silenced group: the smaller of 0 and 1.0 is 0.
    SFXDefault late;
    late.load("late", bytesOf(sound_fixtures::makeWav(0.5)));
    late.play(0, 1.0);
    EXPECT_EQ(late.channel().volume(), 0.0);

    runtime.activate();
    EXPECT_DOUBLE_EQ(mixer().musicVolume(), 0.4);
    EXPECT_DOUBLE_EQ(mixer().sfxVolume(), 0.9);
}

TEST_F(MixerTest, ADisposedPlayerLeavesItsGroup) {
    effect().play(0, 1.0);
    // Copied before dispose, so that the old play can still be asked about afterwards.
    const platform::SoundChannel channel = effect().channel();
    effect().dispose();
    EXPECT_FALSE(channel.playing());
    {
        SFXDefault passing;  // leaves its group when it goes, disposed or not
    }
    mixer().setSfxVolume(0.5);  // reaches no player that is gone
    EXPECT_FALSE(effect().hasSound());
}
