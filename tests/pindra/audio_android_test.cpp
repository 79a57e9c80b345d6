/*
 * Checks the Android players by the calls they send to the platform extension, read back from a
 * trace, not by anything audible. Sound bytes are copied to a storage folder under their source id
 * and loaded from there for effects, which then play as streams whose repeats the player times
 * itself. Music goes by a media id and leaves the looping to the extension. Since a source id also
 * names the stored copy, and an existing copy is kept, each test needs ids of its own.
 */
#include "audio_fixture.hpp"
#include "pindra/audio/MusicAndroid.hpp"
#include "pindra/audio/SFXAndroid.hpp"
#include "pindra/audio/SFXPool.hpp"
#include "platform/extensions/ApplicationStorage.hpp"
#include "platform/extensions/ExtensionContext.hpp"

#include <filesystem>

using namespace audio_fixture;
using pindra::MusicAndroid;
using pindra::SFXAndroid;
using pindra::SFXPool;
using platform::ExtensionCallTrace;

namespace {

using I = std::int64_t;

// Source ids are shared by every Android player of the process: each test takes its own.
std::string uniqueId(const std::string& name) {
    // For example "hit" becomes "hit-PlayStartsOneStreamAtTheActualVolume". Two sounds within one
    // test still need different names.
    return name + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

class AndroidPlayersTest : public AndroidAudioTest {
protected:
    // 200 ms at 44.1 kHz: the length the loop timer restarts at.
    pindra::SoundBytes tone = bytesOf(sound_fixtures::makeWav(0.2));
    ExtensionCallTrace trace;
};

}  // namespace

TEST_F(AndroidPlayersTest, PoolsOnAndroidPlayThroughTheExtension) {
    SFXPool pool(2);
    EXPECT_NE(dynamic_cast<SFXAndroid*>(pool.players().at(0).get()), nullptr);
    pool.load(uniqueId("click"), tone);
    // One copy, one load for the whole pool: the others take the cached sound.
    ASSERT_EQ(trace.callsNamed("loadSound").size(), 1u);
    // The second player did not send a load of its own, yet it must know the id and length of the
    // cached sound.
    const auto& player = dynamic_cast<const SFXAndroid&>(*pool.players().at(1));
    EXPECT_GT(player.soundId(), 0);
    EXPECT_NEAR(player.lengthMs(), 200.0, 0.05);
    const std::string path = std::get<std::string>(trace.callsNamed("loadSound")[0].args.at(0));
    EXPECT_EQ(std::filesystem::path(path),
              platform::applicationStorageDirectory() / "sounds" / uniqueId("click"));
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(AndroidPlayersTest, PlayStartsOneStreamAtTheActualVolume) {
    mixer().setSfxVolume(0.4);
    SFXAndroid effect;
    effect.load(uniqueId("hit"), tone);
    effect.play(0, 0.5);
    const auto plays = trace.callsNamed("playSound");
    ASSERT_EQ(plays.size(), 1u);
    // The volume sent is the lower of the effect's own and the mixer's, not their product: 0.5
    // under a mixer at 0.4 gives 0.4. With the mixer raised to 1.0 below, the running stream is
    // set to 0.5.
    EXPECT_EQ(plays[0].args, (platform::ExtensionArgs{I{effect.soundId()}, 0.4, I{1}, I{0}, 1.0}));
    EXPECT_GT(effect.streamId(), 0);

    mixer().setSfxVolume(1.0);
    ASSERT_EQ(trace.callsNamed("setSoundVolume").size(), 1u);
    EXPECT_EQ(trace.callsNamed("setSoundVolume")[0].args, (platform::ExtensionArgs{I{effect.streamId()}, 0.5}));

    effect.stop();
    EXPECT_EQ(trace.callsNamed("stopSound").size(), 1u);
    EXPECT_EQ(effect.streamId(), 0);
    trace.clear();
    effect.update();  // not playing: nothing reaches the extension
    effect.stop();
    EXPECT_TRUE(trace.calls().empty());
}

TEST_F(AndroidPlayersTest, ALoopedEffectIsRestartedEveryLengthByThePlayer) {
    SFXAndroid effect;
    effect.load(uniqueId("walk"), tone);
    // A count of 2 means two repeats after the first play, so plays fall due at 0, 200 and 400 ms.
    // The checks at 180, 220 and 420 ms stay 20 ms clear of those times, so that frame rounding
    // cannot decide the result.
    effect.play(2, 1.0);
    auto plays = [this] { return trace.callsNamed("playSound").size(); };
    ASSERT_EQ(plays(), 1u);
    EXPECT_EQ(trace.callsNamed("playSound")[0].args.at(3), platform::ExtensionValue{I{0}});  // always once

    runtime.runFor(180);
    EXPECT_EQ(plays(), 1u);
    runtime.runFor(40);  // 200 ms
    EXPECT_EQ(plays(), 2u);
    EXPECT_EQ(trace.callsNamed("stopSound").size(), 1u);  // the earlier stream ends first
    runtime.runFor(200);
    EXPECT_EQ(plays(), 3u);
    runtime.runFor(1000);
    EXPECT_EQ(plays(), 3u);  // three plays in all
}

TEST_F(AndroidPlayersTest, StoppingALoopStopsItsRestarts) {
    SFXAndroid effect;
    effect.load(uniqueId("fly"), tone);
    effect.play(5, 1.0);
    // Plays at 0 and 200 ms have gone out by now. Without the stop, four more would follow within
    // the next two seconds.
    runtime.runFor(250);
    effect.stop();
    runtime.runFor(2000);
    EXPECT_EQ(trace.callsNamed("playSound").size(), 2u);
}

TEST_F(AndroidPlayersTest, UnloadedEffectsAreLoadedIntoTheExtensionAgain) {
    SFXPool pool(3);
    const std::string id = uniqueId("bee");
    pool.load(id, tone);
    const int firstId = dynamic_cast<const SFXAndroid&>(*pool.players()[0]).soundId();
    pool.unload();
    const auto unloads = trace.callsNamed("unloadSound");
    ASSERT_EQ(unloads.size(), 3u);  // every player lets go; the sound is gone after the first
    EXPECT_EQ(unloads[0].result, platform::ExtensionValue{true});
    EXPECT_EQ(unloads[2].result, platform::ExtensionValue{false});
    pool.load(id, tone);
    ASSERT_EQ(trace.callsNamed("loadSound").size(), 2u);
    const int secondId = dynamic_cast<const SFXAndroid&>(*pool.players()[0]).soundId();
    // A new id shows that the unload really emptied the cache; a player that kept the old id would
    // be playing a sound that is gone.
    EXPECT_NE(secondId, firstId);
    pool.play();
    EXPECT_GT(dynamic_cast<const SFXAndroid&>(*pool.players()[0]).streamId(), 0);
}

TEST_F(AndroidPlayersTest, OwnVolumeZeroOrNoDataStartsNoStream) {
    SFXAndroid silent, noData;
    silent.load(uniqueId("quiet"), tone);
    noData.load(uniqueId("missing"), pindra::AudioSource{});
    // Neither call may leave a loop timer behind, which is why the trace is checked again after a
    // second, well past the three repeats of 200 ms.
    silent.play(3, 0.0);
    noData.play(3, 1.0);
    noData.update();
    noData.unload();
    EXPECT_TRUE(trace.callsNamed("playSound").empty());
    EXPECT_EQ(trace.callsNamed("loadSound").size(), 1u);
    runtime.runFor(1000);
    EXPECT_TRUE(trace.callsNamed("playSound").empty());
}

TEST_F(AndroidPlayersTest, AnExistingStorageCopyIsUsedAsItIs) {
    const std::string id = uniqueId("kept");
    const auto copy = platform::applicationStorageDirectory() / "sounds" / id;
    const auto older = sound_fixtures::makeWav(0.1);
    sound_fixtures::writeFile(copy, older);
    SFXAndroid effect;
    // The tone lasts 0.2 s and the stored file 0.1 s, so an overwrite would show. New bytes under
    // an old id therefore do not reach the storage.
    effect.load(id, tone);
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}), older);
}

TEST_F(AndroidPlayersTest, SourceIdsCannotLeadOutOfTheStorageFolder) {
    SFXAndroid effect;
    // Only the folder is checked, which leaves open how the id is turned into a file name.
    effect.load("../../" + uniqueId("escape"), tone);
    const std::string path = std::get<std::string>(trace.callsNamed("loadSound").at(0).args.at(0));
    EXPECT_EQ(std::filesystem::path(path).parent_path(), platform::applicationStorageDirectory() / "sounds");
}

TEST_F(AndroidPlayersTest, MusicKeepsItsMediaIdAndIsLoadedAgainAfterAnUnload) {
    MusicAndroid music;
    const std::string id = uniqueId("menu_music");
    music.load(id, tone);
    ASSERT_EQ(trace.callsNamed("loadMusic").size(), 1u);
    const int media = music.mediaId();
    EXPECT_GT(media, 0);
    EXPECT_EQ(trace.callsNamed("loadMusic")[0].args.at(0), platform::ExtensionValue{I{media}});

    music.load(id, tone);  // still loaded: nothing to send
    EXPECT_EQ(trace.callsNamed("loadMusic").size(), 1u);
    music.unload();
    EXPECT_EQ(trace.callsNamed("unloadMusic").size(), 1u);
    music.load(id, tone);
    ASSERT_EQ(trace.callsNamed("loadMusic").size(), 2u);
    // Unlike an effect, which gets a new id after an unload, the music player holds on to its
    // media id and sends it again.
    EXPECT_EQ(trace.callsNamed("loadMusic")[1].args.at(0), platform::ExtensionValue{I{media}});
    EXPECT_EQ(music.mediaId(), media);

    music.load(id, pindra::AudioSource{});  // only bytes are taken
    EXPECT_EQ(music.mediaId(), media);
}

TEST_F(AndroidPlayersTest, MusicLoopsUntilStoppedAndFollowsTheMusicVolume) {
    mixer().setMusicVolume(0.4);
    MusicAndroid music;
    music.load(uniqueId("theme"), tone);
    // The count is the largest int, the "until stopped" value. It reaches the extension as a plain
    // true, with no restarts timed by the player.
    music.play(2147483647, 1.0);
    ASSERT_EQ(trace.callsNamed("playMusic").size(), 1u);
    EXPECT_EQ(trace.callsNamed("playMusic")[0].args, (platform::ExtensionArgs{I{music.mediaId()}, 0.4, true}));
    mixer().setMusicVolume(1.0);
    EXPECT_EQ(trace.callsNamed("setMusicVolume").back().args, (platform::ExtensionArgs{I{music.mediaId()}, 1.0}));
    music.stop();
    EXPECT_EQ(trace.callsNamed("stopMusic").size(), 2u);  // the play stopped what was there, then the stop
}

TEST_F(AndroidPlayersTest, MusicPlayingInTheBackgroundStartsAgainOnReturn) {
    MusicAndroid playing, stopped;
    playing.load(uniqueId("a"), tone);
    stopped.load(uniqueId("b"), tone);
    playing.play(1, 1.0);
    stopped.play(1, 1.0);
    stopped.stop();
    // Drops the first playMusic calls, so that whatever is counted below was sent by the return to
    // the foreground.
    trace.clear();

    runtime.deactivate();
    // Only music that was playing is marked as paused. That mark keeps the stopped one from
    // starting on return.
    EXPECT_TRUE(playing.paused());
    EXPECT_FALSE(stopped.paused());
    runtime.activate();
    EXPECT_FALSE(playing.paused());
    const auto plays = trace.callsNamed("playMusic");
    ASSERT_EQ(plays.size(), 1u);
    // The return sends a full playMusic with volume and loop flag, and the flag is true even
    // though the count given was 1.
    EXPECT_EQ(plays[0].args, (platform::ExtensionArgs{I{playing.mediaId()}, 1.0, true}));
}
