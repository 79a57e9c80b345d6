/*
 * Follows audio bundles from registration to playback: a bundle type registers sounds under keys,
 * a load reads and decodes them over several frames and gives each to its player, and an unload
 * takes the sounds away but keeps the players. This state belongs to the bundle type and not to
 * the handle, so tests instantiate the bundle templates with numbers of their own. The desktop
 * tests look at the players' sounds, channels and decode counts, while the Android test reads the
 * extension trace. Frames are run by hand, which lets a test say when a sound may arrive.
 */
#include "audio_fixture.hpp"
#include "pindra/audio/AudioBundle.hpp"
#include "pindra/audio/MusicAndroid.hpp"
#include "pindra/audio/MusicDefault.hpp"
#include "pindra/audio/SFXAndroid.hpp"
#include "pindra/audio/SFXDefault.hpp"
#include "pindra/audio/SFXPool.hpp"
#include "pindra/audio/internal/PlayableSource.hpp"
#include "pindra/audio/loaders/EmbededAudioLoader.hpp"
#include "platform/core/Log.hpp"
#include "platform/extensions/ExtensionContext.hpp"
#include "platform/sound/Sound.hpp"

using namespace audio_fixture;
using pindra::AudioBundle;
using pindra::FuturePtr;
using pindra::SFXPool;

namespace {

// The factory wraps its product in std::any, so the loader can tell what it got only by the stored
// type; here that is bytes, still to be decoded.
const pindra::AudioResourceKind THEME{"ThemeResource",
                                      [] { return std::any(bytesOf(sound_fixtures::makeWav(0.3))); }};

// Every test takes a bundle type of its own: the state of a type is shared for the whole process.
template <int N>
class TestBundle : public AudioBundle {
public:
    // Counted per instantiation, since each TestBundle<N> has its own static.
    static inline int registrations = 0;

protected:
    // Runs once per bundle type, however many handles there are. The five calls give four keys, as
    // the second "click" is ignored along with its pool size of 5. No fixture installs
    // missing.mp3, so that key tests the failing read.
    void regAudio() const override {
        ++registrations;
        regMusic("music", "/sounds/music.wav");
        regSFX("click", "/sounds/click.wav", 3);
        regSFX("click", "/sounds/other.wav", 5);  // the first registration wins
        regSFX("missing", "/sounds/missing.mp3");
        regEmbededMusic(THEME);
    }
};

// Judges a pool by its first player alone. A music player passes the second cast because it is an
// SFXDefault too; a player of another kind, such as an Android one, makes the reference cast throw
// std::bad_cast.
bool hasSound(const pindra::IAudio& audio) {
    if (auto* pool = dynamic_cast<const SFXPool*>(&audio))
        return dynamic_cast<const pindra::SFXDefault&>(*pool->players().at(0)).hasSound();
    return dynamic_cast<const pindra::SFXDefault&>(audio).hasSound();
}

// Runs frames until the future completes (or five seconds have passed).
bool runUntilComplete(platform::Runtime& runtime, const FuturePtr& future) {
    bool done = false;
    future->then([&done] { done = true; });
    for (int frame = 0; frame < 300 && !done; ++frame) runtime.runFor(runtime.frameIntervalMs());
    return done;
}

class BundleTest : public DesktopAudioTest {
protected:
    void SetUp() override {
        DesktopAudioTest::SetUp();
        installFile("sounds/music.wav", sound_fixtures::makeWav(0.4));
        installFile("sounds/click.wav", sound_fixtures::makeWav(0.1));
    }
    bool completes(const FuturePtr& future) { return runUntilComplete(runtime, future); }
};

// Installs no sound files in its setup, unlike BundleTest; a test that loads has to install them
// first.
class AndroidBundleTest : public AndroidAudioTest {
protected:
    bool completes(const FuturePtr& future) { return runUntilComplete(runtime, future); }
};

}  // namespace

TEST_F(BundleTest, EveryHandleOfATypeSharesOneState) {
    TestBundle<1> first, second;
    // Compares pointers: both handles must give the very same player, not two equal ones.
    EXPECT_EQ(first.getAudio("click"), second.getAudio("click"));
    EXPECT_EQ(TestBundle<1>::registrations, 1);
    EXPECT_EQ(first.name(), second.name());
    EXPECT_NE(first.name().find("TestBundle<1>"), std::string::npos) << first.name();
    // Another number makes another type, and with it another name and separate state.
    EXPECT_NE(first.name(), TestBundle<2>().name());
    EXPECT_EQ(first.getAudio("nothing"), nullptr);
}

TEST_F(BundleTest, RegistrationsMakeOnePlayerPerKey) {
    TestBundle<3> bundle;
    auto click = std::dynamic_pointer_cast<SFXPool>(bundle.getAudio("click"));
    ASSERT_TRUE(click);
    EXPECT_EQ(click->players().size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<pindra::MusicDefault>(bundle.getAudio("music")));
    EXPECT_TRUE(std::dynamic_pointer_cast<pindra::MusicDefault>(bundle.getAudio(THEME.kind)));
}

TEST_F(BundleTest, LoadHandsEverySoundToItsPlayer) {
    TestBundle<4> bundle;
    ASSERT_TRUE(completes(bundle.load()));
    EXPECT_TRUE(hasSound(*bundle.getAudio("click")));
    EXPECT_TRUE(hasSound(*bundle.getAudio("music")));
    EXPECT_TRUE(hasSound(*bundle.getAudio(THEME.kind)));
    bundle.getAudio("click")->play();
}

TEST_F(BundleTest, AMissingFileIsLoggedAndTheLoadStillCompletes) {
    // The reason is taken from the same kind of read that the load makes, so the expected message
    // follows the file layer's wording.
    const std::string reason = platform::AppFiles::current().readBytesNow("/sounds/missing.mp3").error;
    ASSERT_FALSE(reason.empty());
    // Must exist before the load, or the error would be logged unseen.
    platform::LogCapture log;
    TestBundle<5> bundle;
    ASSERT_TRUE(completes(bundle.load()));
    EXPECT_TRUE(log.contains("[Pindra] ERROR: \"Loading audio IO error: " + reason + "\"")) << log.text();
    auto missing = bundle.getAudio("missing");
    EXPECT_FALSE(hasSound(*missing));
    missing->play(2, 1.0);  // silent, and no failure
    EXPECT_TRUE(hasSound(*bundle.getAudio("click")));
}

TEST_F(BundleTest, ASecondLoadCompletesOnTheNextFrameWhileTheFirstStillReads) {
    TestBundle<6> bundle;
    bool firstDone = false, secondDone = false;
    bundle.load()->then([&] { firstDone = true; });
    // A temporary handle is enough, since the load belongs to the type. Its future does not wait
    // for the reads already under way, so its completion does not mean that the sounds are there.
    TestBundle<6>().load()->then([&] { secondDone = true; });
    runtime.runFor(runtime.frameIntervalMs());
    EXPECT_TRUE(secondDone);
    EXPECT_FALSE(firstDone);
    for (int frame = 0; frame < 300 && !firstDone; ++frame) runtime.runFor(runtime.frameIntervalMs());
    EXPECT_TRUE(firstDone);
}

TEST_F(BundleTest, UnloadStopsAndReleasesAndTheNextLoadLoadsAgain) {
    TestBundle<7> bundle;
    ASSERT_TRUE(completes(bundle.load()));
    auto click = bundle.getAudio("click");
    click->play(2147483647, 1.0);
    // A copy of the channel, so that it can still be asked after the unload has taken the sound
    // from the player.
    const auto channel = dynamic_cast<const pindra::SFXDefault&>(*std::dynamic_pointer_cast<SFXPool>(click)->players()[0]).channel();
    ASSERT_TRUE(channel.playing());

    bundle.unload();
    EXPECT_FALSE(channel.playing());
    EXPECT_FALSE(hasSound(*click));
    EXPECT_EQ(bundle.getAudio("click"), click);  // still registered

    // Loads through a new handle, and the player fetched before the unload gets its sound back:
    // callers may keep a player across an unload.
    ASSERT_TRUE(completes(TestBundle<7>().load()));
    EXPECT_TRUE(hasSound(*click));
}

TEST_F(BundleTest, ALoadDecodesEachFileOnceWhateverItsPoolSize) {
    TestBundle<8> bundle;
    // The count runs on for the whole process, so only the difference counts.
    const auto decodesBefore = platform::Sound::decodeCount();
    ASSERT_TRUE(completes(bundle.load()));
    // music.wav, click.wav (three players) and the built-in theme; the missing file gives nothing.
    EXPECT_EQ(platform::Sound::decodeCount() - decodesBefore, 3u);
}

namespace {

template <int N>
class ThreeEffects : public AudioBundle {
protected:
    void regAudio() const override {
        // One file under three keys. The players of a pool share a decode but keys do not, so a
        // load makes three decodes and not one or six.
        for (const char* id : {"a", "b", "c"}) regSFX(id, "/sounds/click.wav", 2);
    }
};

}  // namespace

TEST_F(BundleTest, EachEffectIsDecodedInATaskOfItsOwnSoAFrameDecodesNoMoreThanItsTicksAllow) {
    ThreeEffects<1> bundle;
    bool loaded = false;
    bundle.load()->then([&loaded] { loaded = true; });
    // The first frame's ticks read every file; from then on each frame may start one task.
    runtime.runFor(runtime.frameIntervalMs());
    // Taken after the reading frame. The total of three below therefore also shows that no effect
    // was decoded in that frame.
    const auto decodesBefore = platform::Sound::decodeCount();
    std::vector<std::uint64_t> decodesPerFrame;
    for (int frame = 0; frame < 6; ++frame) {
        const auto before = platform::Sound::decodeCount();
        // Set anew before each frame, to hold every one of them to a single task. Six frames leave
        // room for three decodes and the completion of the load.
        runtime.followDecisions({.fastTicks = 1});
        runtime.runFor(runtime.frameIntervalMs());
        decodesPerFrame.push_back(platform::Sound::decodeCount() - before);
    }
    EXPECT_EQ(platform::Sound::decodeCount() - decodesBefore, 3u);
    // At most one and not exactly one, because some of the six frames have nothing left to decode.
    for (std::uint64_t decodes : decodesPerFrame) EXPECT_LE(decodes, 1u);
    EXPECT_TRUE(loaded);
    for (const char* id : {"a", "b", "c"}) EXPECT_TRUE(hasSound(*bundle.getAudio(id))) << id;
}

namespace {

// A music of Ogg Vorbis, decoded on a thread of its own.
template <int N>
class OggBundle : public AudioBundle {
protected:
    void regAudio() const override { regMusic("music", "/sounds/music.ogg"); }
};

class OggBundleTest : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        installFile("sounds/music.ogg", ogg);
    }
    // The frames from the load until the music has its sound, or -1.
    template <class Bundle>
    int framesUntilTheMusicArrives(Bundle& bundle) {
        // The load's future is not used: the frame in which the player has its sound is what
        // counts here. The result is the number of frames run, so 1 means the first frame after
        // the load.
        bundle.load();
        for (int frame = 1; frame <= 300; ++frame) {
            runtime.runFor(runtime.frameIntervalMs());
            if (hasSound(*bundle.getAudio("music"))) return frame;
        }
        return -1;
    }
    // Read while the fixture is built, so SetUp() can already install it. Its size is needed later
    // to work out the decode allowance.
    std::vector<unsigned char> ogg = sound_fixtures::readFixture("tone-250ms.ogg");
};

}  // namespace

TEST_F(OggBundleTest, TheDecodedMusicArrivesAtTheSameFrameOfEveryLoad) {
    OggBundle<1> bundle;
    const int first = framesUntilTheMusicArrives(bundle);
    ASSERT_GT(first, 0);
    // The allowance of the file, after the frame that read it: never sooner, however fast the decode.
    const double allowanceFrames = pindra::internal::decodeAllowanceMs(ogg.size()) / runtime.frameIntervalMs();
    // The allowance in milliseconds divided by the frame interval gives frames. The four extra
    // ones cover the read and the rounding to whole frames.
    EXPECT_GE(first, allowanceFrames);
    EXPECT_LE(first, allowanceFrames + 4);
    bundle.getAudio("music")->play(2147483647, 1.0);
    EXPECT_NEAR(dynamic_cast<const pindra::SFXDefault&>(*bundle.getAudio("music")).channel().volume(), 1.0, 0.01);
    for (int again = 0; again < 3; ++again) {
        bundle.unload();
        // The wait comes from the size of the file and not from the speed of the decoding thread,
        // so the number must be equal and not merely close.
        EXPECT_EQ(framesUntilTheMusicArrives(bundle), first) << again;
    }
}

TEST_F(OggBundleTest, AMusicThatArrivesAfterAnUnloadIsDropped) {
    OggBundle<2> bundle;
    bool done = false;
    bundle.load()->then([&done] { done = true; });
    runtime.runFor(3 * runtime.frameIntervalMs());  // read, its decode running
    // The decode cannot be taken back at this point. Its result has to be dropped on arrival, or
    // an unloaded bundle would hold a sound again.
    bundle.unload();
    for (int frame = 0; frame < 300 && !done; ++frame) runtime.runFor(runtime.frameIntervalMs());
    EXPECT_TRUE(done) << "the load that was cut short still completes";
    EXPECT_FALSE(hasSound(*bundle.getAudio("music")));
    EXPECT_GT(framesUntilTheMusicArrives(bundle), 0) << "the next load brings it";
}

TEST_F(OggBundleTest, MusicThatDoesNotDecodeLeavesTheMusicSilent) {
    // Replaces the good file from SetUp(). The data opens with the Ogg page marker but is cut off,
    // so the read succeeds and the failure comes from decoding.
    installFile("sounds/music.ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 'j', 'u', 'n', 'k'});
    platform::LogCapture log;
    OggBundle<3> bundle;
    ASSERT_TRUE(completes(bundle.load()));
    EXPECT_FALSE(hasSound(*bundle.getAudio("music")));
    EXPECT_TRUE(log.contains("Cannot decode sound \"music\"")) << log.text();
    bundle.getAudio("music")->play(2147483647, 1.0);  // silent, and no failure
}

TEST(EmbededAudioLoader, KeepsBytesOrADecodedSoundAndNothingElse) {
    platform::Runtime runtime(platform::RuntimeOptions{.virtualTime = true});
    auto bytes = bytesOf(sound_fixtures::makeWav(0.1));
    // The type is spelled out because std::any is matched by exact type, so the case must store
    // precisely a shared pointer to a Sound.
    std::shared_ptr<platform::Sound> decoded = platform::Sound::decode(bytes->bytes(), "decoded");
    struct Case {
        const char* what;
        std::any instance;
        std::size_t expectedIndex;
    };
    // The index tells what the loader holds: 0 nothing, 1 bytes, 2 a decoded sound. A text is
    // neither, so it leaves 0, and the load completes all the same.
    const Case cases[] = {{"bytes", bytes, 1}, {"a decoded sound", decoded, 2}, {"a text", std::string("no sound"), 0}};
    for (const auto& c : cases) {
        platform::LogCapture log;
        pindra::EmbededAudioLoader loader({"Kind", [&c] { return c.instance; }});
        EXPECT_EQ(loader.id(), "Kind");
        bool done = false;
        loader.load()->then([&done] { done = true; });
        EXPECT_EQ(loader.data().index(), c.expectedIndex) << c.what;  // instantiated at once
        // The data is there inside load(), but the future waits for the next frame, so a caller
        // can attach its callback first.
        EXPECT_FALSE(done);
        runtime.runFrame();
        EXPECT_TRUE(done) << c.what;
        loader.release();
        EXPECT_EQ(loader.data().index(), 0u);
    }
}

TEST_F(AndroidBundleTest, OnAndroidMusicAndEffectsPlayThroughTheExtension) {
    installFile("sounds/music.wav", sound_fixtures::makeWav(0.4));
    installFile("sounds/click.wav", sound_fixtures::makeWav(0.1));
    platform::ExtensionCallTrace trace;
    TestBundle<20> bundle;
    EXPECT_TRUE(std::dynamic_pointer_cast<pindra::MusicAndroid>(bundle.getAudio("music")));
    auto click = std::dynamic_pointer_cast<SFXPool>(bundle.getAudio("click"));
    ASSERT_TRUE(click);
    EXPECT_TRUE(dynamic_cast<pindra::SFXAndroid*>(click->players()[0].get()));

    ASSERT_TRUE(completes(bundle.load()));
    EXPECT_EQ(trace.callsNamed("loadSound").size(), 1u);  // the missing file reaches no extension
    EXPECT_EQ(trace.callsNamed("loadMusic").size(), 2u);  // the file and the built-in bytes

    bundle.unload();
    ASSERT_TRUE(completes(bundle.load()));
    EXPECT_EQ(trace.callsNamed("loadSound").size(), 2u);
    // The built-in theme is loaded again just like the file, so each of the two loads adds two
    // calls. Effects go from one to two, as the pool of three sends a single load each time.
    EXPECT_EQ(trace.callsNamed("loadMusic").size(), 4u);
    click->play();
    // The result is the stream id. A value above 0 shows that the pool plays the sound of the
    // second load.
    EXPECT_GT(std::get<std::int64_t>(trace.callsNamed("playSound").back().result), 0);
}
