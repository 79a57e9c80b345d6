/*
 * Drives the audio extension by call name with loosely typed arguments, and judges volumes and
 * stops by the SDL_mixer channels themselves. The fixture writes two WAV files, opens a context
 * and wraps loading and playing; tests unpack the integer or boolean that a call answers. The
 * sound device and the table of registered extensions are shared by the process, so the fixture
 * releases the device and the echo test unregisters its id.
 */
#include "audio/fixtures/SoundFixtures.hpp"
#include "platform/core/Log.hpp"
#include "platform/extensions/AudioInterfaceExtension.hpp"
#include "platform/sound/SoundDevice.hpp"
#include "support/TempFolder.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace sound_fixtures;

namespace {

// std::get throws on another alternative, so a call that answered none fails the test instead of
// passing for 0.
std::int64_t asInteger(const ExtensionValue& value) { return std::get<std::int64_t>(value); }
bool asBoolean(const ExtensionValue& value) { return std::get<bool>(value); }

// The volumes of every channel that is sounding, as the device mixes them.
std::vector<double> soundingVolumes() {
    std::vector<double> volumes;
    // Volume -1 only asks and changes nothing. Half volume is 64 of MIX_MAX_VOLUME's 128, giving
    // 0.5; the results come in channel order.
    for (int i = 0; i < SoundDevice::instance().channelCount(); ++i)
        if (Mix_Playing(i)) volumes.push_back(double(Mix_Volume(i, -1)) / MIX_MAX_VOLUME);
    return volumes;
}

class AudioExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SoundDevice::instance().holdOutput(true);
        writeFile(effect, makeWav(0.3));
        writeFile(music, makeWav(0.5, 22050, 2));
        context = ExtensionContext::create(AudioInterfaceExtension::EXTENSION_ID, AudioInterfaceExtension::CONTEXT_TYPE);
        // A fatal failure in SetUp() keeps the test body from running, so the tests may use
        // context without checking it.
        ASSERT_TRUE(context);
    }
    void TearDown() override {
        context.reset();  // stops what it plays
        SoundDevice::instance().holdOutput(false);
    }

    std::int64_t load(const std::filesystem::path& path) { return asInteger(context->call("loadSound", {path.string()})); }
    // Answers the stream id, or 0 when nothing starts. The last two arguments stay fixed at 0 and
    // 1.0.
    std::int64_t play(std::int64_t soundId, double volume = 1, std::int64_t priority = 1) {
        return asInteger(context->call("playSound", {soundId, volume, priority, std::int64_t{0}, 1.0}));
    }

    // Declared first, since the two paths below are built from it; members are destroyed in
    // reverse order, so the folder goes last.
    waxmoor_test::TempFolder dir{"audio"};
    std::filesystem::path effect = dir.path() / "effect.wav";
    std::filesystem::path music = dir.path() / "music.wav";
    std::shared_ptr<ExtensionContext> context;
};

}  // namespace

TEST(ExtensionContext, UnknownExtensionsAndContextTypesGiveNone) {
    LogCapture log;
    EXPECT_FALSE(ExtensionContext::create("com.example.Nothing", "audioInterface"));
    EXPECT_TRUE(log.contains("No native extension \"com.example.Nothing\""));
    EXPECT_FALSE(ExtensionContext::create(AudioInterfaceExtension::EXTENSION_ID, "video"));
    EXPECT_TRUE(log.contains("has no context type \"video\""));
}

namespace {
class EchoExtension : public ExtensionContext {
protected:
    ExtensionValue invoke(const std::string& name, const ExtensionArgsReader& args) override {
        if (name != "echo") throw UnknownCall{};
        return args.text(0);
    }
};
}  // namespace

TEST(ExtensionContext, RegisteredExtensionsAreReachedByIdAndCallName) {
    const std::string id = "com.example.Echo";
    // The factory answers null for a context type it does not know. Registration returns the
    // factory it replaces, which is empty for a new id.
    auto previous = ExtensionContext::registerExtension(id, [](const std::string& type) {
        return type == "echo" ? std::make_unique<EchoExtension>() : nullptr;
    });
    EXPECT_FALSE(previous);
    auto context = ExtensionContext::create(id, "echo");
    ASSERT_TRUE(context);
    EXPECT_EQ(context->extensionId(), id);
    EXPECT_EQ(context->call("echo", {std::string("hello")}), ExtensionValue{std::string("hello")});
    // Registering null takes the id out again, so the shared table no longer offers it and
    // create() fails below.
    EXPECT_TRUE(ExtensionContext::registerExtension(id, nullptr));  // hands back the one it replaces
    LogCapture log;
    EXPECT_FALSE(ExtensionContext::create(id, "echo"));
}

TEST_F(AudioExtensionTest, SoundIdsAndStreamIdsAreSeparateSeries) {
    context->call("init", {std::int64_t{10}});
    const std::int64_t first = load(effect), second = load(effect);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // Playing sound 2 first gives stream 1, so the stream number cannot have been taken from the
    // sound.
    const std::int64_t stream = play(second);
    EXPECT_EQ(stream, 1);
    EXPECT_EQ(play(first), 2);
    EXPECT_EQ(soundingVolumes().size(), 2u);
}

TEST_F(AudioExtensionTest, StreamVolumesApplyAtOnceAndStopEndsTheStream) {
    const std::int64_t stream = play(load(effect), 0.5);
    EXPECT_EQ(soundingVolumes(), std::vector<double>{64.0 / 128});
    context->call("setSoundVolume", {stream, 0.25});
    EXPECT_EQ(soundingVolumes(), std::vector<double>{32.0 / 128});
    context->call("stopSound", {stream});
    EXPECT_TRUE(soundingVolumes().empty());
}

TEST_F(AudioExtensionTest, InitLimitsTheStreamsSoundingAtOnce) {
    context->call("init", {std::int64_t{2}});
    const std::int64_t sound = load(effect);
    play(sound, 0.25);
    play(sound, 0.5);
    play(sound, 1.0);  // the oldest gives way
    // Streams 1, 2 and 3 had volumes 0.25, 0.5 and 1.0; with two slots and equal priorities,
    // stream 1 is dropped. Sorting is needed because the new stream may sit on a lower channel
    // than the older one.
    auto volumes = soundingVolumes();
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(volumes, (std::vector<double>{0.5, 1.0}));

    // A stream of lower priority than every sounding one does not start.
    context->call("init", {std::int64_t{1}});
    context->call("stopSound", {std::int64_t{3}});
    play(sound, 1.0, 5);
    EXPECT_EQ(play(sound, 1.0, 1), 0);
}

TEST_F(AudioExtensionTest, UnloadedSoundsStopAndNoLongerPlay) {
    const std::int64_t sound = load(effect);
    play(sound);
    EXPECT_TRUE(asBoolean(context->call("unloadSound", {sound})));
    EXPECT_TRUE(soundingVolumes().empty());
    EXPECT_FALSE(asBoolean(context->call("unloadSound", {sound})));
    LogCapture log;
    EXPECT_EQ(play(sound), 0);
}

TEST_F(AudioExtensionTest, AMissingFileLoadsAsNoSound) {
    LogCapture log;
    // Sound ids start at 1, so 0 can stand for no sound, and playing it answers 0 as well.
    EXPECT_EQ(load(dir.path() / "missing.mp3"), 0);
    EXPECT_TRUE(log.contains("Cannot open sound file"));
    EXPECT_EQ(play(0), 0);
}

TEST_F(AudioExtensionTest, LoopedMusicPlaysUntilStopped) {
    // Music is addressed by a number the caller picks, unlike sounds, whose ids come back from
    // loading.
    const std::int64_t media = 1;
    context->call("loadMusic", {media, music.string()});
    EXPECT_FALSE(asBoolean(context->call("isMusicPlaying", {media})));
    context->call("playMusic", {media, 0.5, true});
    EXPECT_TRUE(asBoolean(context->call("isMusicPlaying", {media})));
    // Music shows up among the channels, so it is not played through SDL_mixer's separate music
    // stream, which Mix_Playing() does not cover.
    EXPECT_EQ(soundingVolumes(), std::vector<double>{64.0 / 128});
    context->call("setMusicVolume", {media, 1.0});
    EXPECT_EQ(soundingVolumes(), std::vector<double>{1.0});
    context->call("stopMusic", {media});
    EXPECT_FALSE(asBoolean(context->call("isMusicPlaying", {media})));
    context->call("playMusic", {media});
    context->call("unloadMusic", {media});
    EXPECT_FALSE(asBoolean(context->call("isMusicPlaying", {media})));
}

TEST_F(AudioExtensionTest, BadCallsAreLoggedAndAnswerNone) {
    LogCapture log;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(context->call("rewind", {})));
    EXPECT_TRUE(log.contains("has no call \"rewind\""));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(context->call("loadSound", {std::int64_t{3}})));
    EXPECT_TRUE(log.contains("argument 1 must be a text"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(context->call("playSound", {std::string("one")})));
}

TEST_F(AudioExtensionTest, ATraceSeesEveryCallWithItsResult) {
    ExtensionCallTrace trace;
    const std::int64_t sound = load(effect);
    play(sound);
    // The context was created before the trace, which still sees its calls: one load and one play.
    ASSERT_EQ(trace.calls().size(), 2u);
    EXPECT_EQ(trace.calls()[0].name, "loadSound");
    EXPECT_EQ(trace.calls()[0].extensionId, AudioInterfaceExtension::EXTENSION_ID);
    EXPECT_EQ(asInteger(trace.calls()[0].result), sound);
    ASSERT_EQ(trace.callsNamed("playSound").size(), 1u);
    EXPECT_EQ(asInteger(trace.callsNamed("playSound")[0].args[0]), sound);
}
