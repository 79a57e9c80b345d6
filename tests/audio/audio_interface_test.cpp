/*
 * Drives AudioInterface with a short generated WAV file, loaded both as a sound and as music, and
 * checks the values it returns. An ExtensionCallTrace records the calls made while it exists, with
 * their names and arguments. The extension context is shared by the whole process, so the test of
 * its creation runs in a child process, while the others accept whatever context is there.
 */
#include "audio/AudioInterface.hpp"
#include "audio/fixtures/SoundFixtures.hpp"
#include "platform/extensions/ExtensionContext.hpp"
#include "platform/sound/SoundDevice.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using audio::AudioInterface;
using platform::ExtensionArgs;
using platform::ExtensionCallTrace;
using platform::ExtensionValue;
using namespace sound_fixtures;

namespace {

using I = std::int64_t;

class AudioInterfaceTest : public ::testing::Test {
protected:
    // The device is one instance for the whole process, so the hold set here has to be lifted in
    // TearDown or it would last into later tests.
    void SetUp() override {
        platform::SoundDevice::instance().holdOutput(true);
        writeFile(file, makeWav(0.2));
    }
    void TearDown() override { platform::SoundDevice::instance().holdOutput(false); }

    // Must be declared before file, whose initialiser uses its path.
    waxmoor_test::TempFolder dir{"audio"};
    std::filesystem::path file = dir.path() / "sound.wav";
};

}  // namespace

TEST(AudioInterfaceContext, TheFirstInstanceOfTheProcessCreatesAndInitsTheContext) {
    // In a process of its own, so that no earlier test has made the shared context.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's exit code carries the verdict, 0 for success, back to the parent. The trace is
    // made before the first instance so that it catches init, and the only init must carry 7, from
    // the first instance, not 3. The empty pattern accepts whatever the child prints.
    EXPECT_EXIT(
        {
            ExtensionCallTrace trace;
            AudioInterface first(7);
            AudioInterface second(3);
            const auto inits = trace.callsNamed("init");
            const bool once = inits.size() == 1 && trace.calls().size() == 1 &&
                              inits[0].extensionId == AudioInterface::EXTENSION_ID &&
                              std::get<I>(inits[0].args.at(0)) == 7;
            std::exit(once ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(AudioInterfaceTest, EachOperationIsOneCallWithItsArgumentsInOrder) {
    AudioInterface extension;
    // Started after the extension is built, so that an init call from the constructor cannot add
    // to the twelve calls expected.
    ExtensionCallTrace trace;
    const int sound = extension.loadSound(file.string());
    const int stream = extension.playSound(sound, 0.5, 2, 0, 1.0);
    extension.setSoundVolume(stream, 0.25);
    extension.pauseSound(stream);
    extension.stopSound(stream);
    extension.unloadSound(sound);
    extension.loadMusic(1, file.string());
    extension.playMusic(1, 0.75, true);
    // Leaves out the volume, so the expected 1.0 below checks the default.
    extension.setMusicVolume(1);
    extension.isMusicPlaying(1);
    extension.stopMusic(1);
    extension.unloadMusic(1);

    struct Expected {
        const char* name;
        ExtensionArgs args;
    };
    // Integers are wrapped as I, the type the recorded arguments hold, and the comparison covers
    // type as well as value: I{1} does not equal 1.0.
    const std::vector<Expected> expected = {
        {"loadSound", {file.string()}},
        {"playSound", {I{sound}, 0.5, I{2}, I{0}, 1.0}},
        {"setSoundVolume", {I{stream}, 0.25}},
        {"pauseSound", {I{stream}}},
        {"stopSound", {I{stream}}},
        {"unloadSound", {I{sound}}},
        {"loadMusic", {I{1}, file.string()}},
        {"playMusic", {I{1}, 0.75, true}},
        {"setMusicVolume", {I{1}, 1.0}},
        {"isMusicPlaying", {I{1}}},
        {"stopMusic", {I{1}}},
        {"unloadMusic", {I{1}}},
    };
    // Stops the test on a different count, as the loop indexes both lists together.
    ASSERT_EQ(trace.calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(trace.calls()[i].name, expected[i].name);
        EXPECT_EQ(trace.calls()[i].args, expected[i].args) << expected[i].name;
    }
}

TEST_F(AudioInterfaceTest, ResultsComeBackAsTheirTypes) {
    AudioInterface extension;
    const int sound = extension.loadSound(file.string());
    EXPECT_GT(sound, 0);
    const int stream = extension.playSound(sound);
    EXPECT_GT(stream, 0);
    EXPECT_TRUE(extension.unloadSound(sound));
    // The first unload gave up the id, so a second one has to report failure.
    EXPECT_FALSE(extension.unloadSound(sound));

    extension.loadMusic(2, file.string());
    extension.playMusic(2, 1.0, true);
    EXPECT_TRUE(extension.isMusicPlaying(2));
    extension.stopMusic(2);
    // The music is still loaded here, so the answer reflects the stop and not a missing track.
    EXPECT_FALSE(extension.isMusicPlaying(2));
    extension.unloadMusic(2);
}
