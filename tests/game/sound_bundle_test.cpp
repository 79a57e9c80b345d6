/*
 * Checks the game's sound bundle against a real asset framework with the sound output held: pool
 * sizes, the music, restarting when a pool is used up, and that each play and stop operation
 * tested acts on its own sound. The tests start sounds through a GameSoundBundle handle, then look
 * up the pool behind an id and ask its players' channels whether they are playing. Because the
 * registry lasts as long as the process, the Android variant runs in a child process, started by
 * an ordinary test here.
 */
#include "game/sounds/GameSoundBundle.hpp"

#include "game/resources/MenuMusicResource.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/audio/MusicAndroid.hpp"
#include "pindra/audio/MusicDefault.hpp"
#include "pindra/audio/SFXDefault.hpp"
#include "pindra/audio/SFXPool.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/sound/SoundDevice.hpp"
#include "platform/sound/SoundFile.hpp"
#include "platform/storage/LocalStore.hpp"

#include "support/FreshProcess.hpp"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <span>

using game::GameSoundBundle;

namespace {

// The largest 32-bit int, used as a loop count that does not run out during a test.
constexpr int FOREVER = 2147483647;
// Set only for the child process; without it the Android suite skips itself.
constexpr const char* ANDROID_VARIABLE = "WAXMOOR_TEST_ANDROID_SOUNDS";

// A started asset framework over the installed sound files, with the sound output held so that
// what plays stays playing until it is stopped. The bundle's state lives for the process: the
// first handle registers it on this device kind.
class SoundBundleTest : public ::testing::Test {
protected:
    explicit SoundBundleTest(platform::DeviceKind kind = platform::DeviceKind::Desktop)
        : runtime(platform::RuntimeOptions{.virtualTime = true, .deviceKind = kind}) {}

    void SetUp() override {
        platform::SoundDevice::instance().holdOutput(true);
        platform::AppFiles::setCurrent(WAXMOOR_ASSETS_DIR);
        core = std::make_unique<pindra::Pindra>(nullptr);
        core->setLayoutContext(768, 1360);
        core->start();
        runtime.runFor(1100);
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a skip in SetUp, and then there is no framework and
        // nothing to stop.
        if (!core) return;  // skipped before starting
        // The players are shared by all handles, so a loop left running would still be playing in
        // the next test. They are stopped before the output is released.
        for (const auto& effect : GameSoundBundle::EFFECTS) sounds.getAudio(effect.id)->stop();
        platform::SoundDevice::instance().holdOutput(false);
    }

    static const pindra::SFXPool& pool(const GameSoundBundle& bundle, const char* id) {
        auto audio = std::dynamic_pointer_cast<pindra::SFXPool>(bundle.getAudio(id));
        // A reference cannot say "none", so a wrong id throws, which GoogleTest reports as a
        // failure of the running test.
        if (!audio) throw std::runtime_error(std::string("no pool for ") + id);
        return *audio;
    }
    static const pindra::SFXDefault& player(const pindra::SFXPool& pool, std::size_t index) {
        return dynamic_cast<const pindra::SFXDefault&>(*pool.players().at(index));
    }
    void loadSounds() {
        bool loaded = false;
        sounds.load()->then([&] { loaded = true; });
        // Loading finishes only as the runtime's frames run. The limit of 600 frames, 10 virtual
        // seconds, turns a load that never ends into a failure instead of a hang.
        for (int frame = 0; frame < 600 && !loaded; ++frame) runtime.runFor(1000.0 / 60);
        ASSERT_TRUE(loaded);
    }

    // Declared before `sounds`, so the device kind is already set when the first handle registers
    // the sounds. Members are destroyed in reverse, so the runtime also outlives the other two.
    platform::Runtime runtime;
    std::unique_ptr<pindra::Pindra> core;
    GameSoundBundle sounds;
};

}  // namespace

TEST_F(SoundBundleTest, EveryEffectHasItsPoolAndTheMusicIsBuiltIn) {
    for (const auto& effect : GameSoundBundle::EFFECTS) {
        EXPECT_EQ(pool(sounds, effect.id).players().size(), static_cast<std::size_t>(effect.pool)) << effect.id;
    }
    // The loop above compares the pools with the bundle's own table; these two lines pin actual
    // numbers, so a changed table is noticed.
    EXPECT_EQ(pool(sounds, "bug1_sound").players().size(), 8u);
    EXPECT_EQ(pool(sounds, "hit_sound").players().size(), 3u);
    EXPECT_EQ(sounds.getAudio("menu_music"), nullptr) << "off Android the music has no id";
    ASSERT_NE(sounds.menuMusic(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<pindra::MusicDefault>(sounds.menuMusic()), nullptr);
    GameSoundBundle other;
    EXPECT_EQ(other.getAudio("click"), sounds.getAudio("click")) << "every handle shares one registry";
    EXPECT_EQ(other.menuMusic(), sounds.menuMusic());
}

TEST(GameSoundBundleMusic, TheBuiltInMusicIsReadWhereTheProgramHoldsIt) {
    const std::any made = GameSoundBundle::menuMusicResource().instantiate();
    // The pointer form of any_cast gives null for another type instead of throwing. It points into
    // `made`, which must therefore stay alive.
    const auto* file = std::any_cast<platform::SoundFilePtr>(&made);
    ASSERT_NE(file, nullptr);
    ASSERT_NE(*file, nullptr);
    const std::span<const unsigned char> program = game::menuMusicBytes();
    // Compares addresses, not contents: equal bytes at another place would mean a copy.
    EXPECT_EQ((*file)->bytes().data(), program.data()) << "the music's bytes were copied";
    EXPECT_EQ((*file)->size(), program.size());
}

TEST_F(SoundBundleTest, ANinthLoopRestartsTheOldestAndStopSilencesAll) {
    loadSounds();
    const auto& bugs = pool(sounds, "bug1_sound");
    for (int i = 0; i < 8; ++i) sounds.playBug1(FOREVER);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(player(bugs, i).channel().playing()) << i;
    // Kept by value, because player 0 gets a new channel when it is restarted and the old one
    // could not be asked any more.
    const platform::SoundChannel oldest = player(bugs, 0).channel();

    sounds.playBug1(FOREVER);
    EXPECT_FALSE(oldest.playing()) << "the loop of eight plays earlier ended";
    EXPECT_TRUE(player(bugs, 0).channel().playing());
    // Nine plays over eight players: the ninth used index 0 again, so index 1 is next and now
    // holds the oldest loop.
    EXPECT_EQ(bugs.nextIndex(), 1u);

    sounds.stopBug1();
    for (std::size_t i = 0; i < 8; ++i) EXPECT_FALSE(player(bugs, i).channel().playing()) << i;
}

TEST_F(SoundBundleTest, AClickWhileTheLastStillSoundsRestartsIt) {
    loadSounds();
    const auto& clicks = pool(sounds, "click");
    sounds.getAudio("click")->play();
    const platform::SoundChannel first = player(clicks, 0).channel();
    ASSERT_TRUE(first.playing());
    sounds.getAudio("click")->play();
    // Both clicks land on player 0: the channel of the first has ended and a new one plays in its
    // place.
    EXPECT_FALSE(first.playing());
    EXPECT_TRUE(player(clicks, 0).channel().playing());
}

TEST_F(SoundBundleTest, EveryPlayOperationReachesItsOwnSound) {
    loadSounds();
    struct Operation {
        const char* id;
        void (GameSoundBundle::*play)() const;
    };
    const Operation operations[] = {
        {"bee_sound", &GameSoundBundle::playBee},
        {"score_improved_sound", &GameSoundBundle::playScoreImproved},
        {"add_honey_sound", &GameSoundBundle::playAddHoney},
        {"remove_honey_sound", &GameSoundBundle::playRemoveHoney},
        {"hit_sound", &GameSoundBundle::playHit},
        {"spider_hit_sound", &GameSoundBundle::playSpider},
        {"mega_kill_sound", &GameSoundBundle::playMegaKill},
        {"mission_completed_sound", &GameSoundBundle::playMissionCompleted},
    };
    for (const auto& operation : operations) {
        (sounds.*operation.play)();
        EXPECT_TRUE(player(pool(sounds, operation.id), 0).channel().playing()) << operation.id;
        // Stopped at once, so that no sound is left over for the count of playing channels at the
        // end.
        sounds.getAudio(operation.id)->stop();
    }
    struct Loop {
        const char* id;
        void (GameSoundBundle::*play)(int) const;
        void (GameSoundBundle::*stop)() const;
    };
    const Loop loops[] = {
        {"bug1_sound", &GameSoundBundle::playBug1, &GameSoundBundle::stopBug1},
        {"boss2_sound", &GameSoundBundle::playBoss2, &GameSoundBundle::stopBoss2},
        {"caterpillar_sound", &GameSoundBundle::playCaterpillar, &GameSoundBundle::stopCaterpillar},
        {"fly_bug1_sound", &GameSoundBundle::playFlyBug1, &GameSoundBundle::stopFlyBug1},
    };
    for (const auto& loop : loops) {
        (sounds.*loop.play)(FOREVER);
        (sounds.*loop.play)(FOREVER);
        const auto& players = pool(sounds, loop.id);
        // The second play must have taken the second player, or the stop below would prove nothing
        // about silencing more than one.
        EXPECT_TRUE(player(players, 1).channel().playing()) << loop.id;
        (sounds.*loop.stop)();
        EXPECT_FALSE(player(players, 0).channel().playing()) << loop.id;
        EXPECT_FALSE(player(players, 1).channel().playing()) << loop.id;
    }
    sounds.playBee();
    sounds.stopBee();
    // Counts over the whole device, so it also catches a sound that any operation above started
    // under another id.
    EXPECT_EQ(platform::SoundDevice::instance().playingChannelCount(), 0);
}

namespace {

class AndroidSoundBundleInChildProcess : public SoundBundleTest {
protected:
    // The kind reaches the runtime before the `sounds` member is built, so the registration is the
    // Android one.
    AndroidSoundBundleInChildProcess() : SoundBundleTest(platform::DeviceKind::Android) {}
    void SetUp() override {
        if (std::getenv(ANDROID_VARIABLE) == nullptr) GTEST_SKIP() << "run by OnAndroidTheMusicIsTheFile";
        SoundBundleTest::SetUp();
    }
};

}  // namespace

// The bundle registers once per process, so the Android registration is checked in a process of
// its own.
TEST(GameSoundBundleOnAndroid, OnAndroidTheMusicIsTheFile) {
    // The child runs only the suite named by the filter, and its exit code is 0 when no test in it
    // failed.
    EXPECT_EQ(game_test::runTestsInFreshProcess("AndroidSoundBundleInChildProcess.*", ANDROID_VARIABLE, "1"), 0);
}

TEST_F(AndroidSoundBundleInChildProcess, RegistersTheMusicFileUnderItsId) {
    ASSERT_NE(sounds.getAudio("menu_music"), nullptr);
    // On Android the music has an id, and both ways of asking must give the same object, not two
    // players of one file.
    EXPECT_EQ(sounds.menuMusic(), sounds.getAudio("menu_music"));
    EXPECT_NE(std::dynamic_pointer_cast<pindra::MusicAndroid>(sounds.menuMusic()), nullptr);
    // The built-in music is not registered beside the file.
    EXPECT_EQ(sounds.getAudio(GameSoundBundle::menuMusicResource().kind), nullptr);
    EXPECT_EQ(pool(sounds, "boss2_sound").players().size(), 8u);
}
