/*
 * Checks the trace that sound calls leave behind: a start and a stop for a play, and the changes
 * of the group volumes. A trace session writes JSON lines into a string stream, events() shortens
 * them to strings, and the tests compare these in order. The same helper is laid over the desktop
 * and the Android fixture, because the players of the two are separate classes.
 */
#include "audio_fixture.hpp"
#include "pindra/audio/MusicAndroid.hpp"
#include "pindra/audio/MusicDefault.hpp"
#include "pindra/audio/SFXAndroid.hpp"
#include "pindra/audio/SFXDefault.hpp"
#include "platform/trace/Trace.hpp"

#include <nlohmann/json.hpp>

#include <sstream>

using namespace audio_fixture;

namespace {

// "event name/volume loops" per trace line, the short form the tests compare.
template <class Base>
class Traced : public Base {
protected:
    // Parses the whole text again at each call, so the result holds everything since the session
    // began. A line with event soundStarted, name a and loops 2 becomes "soundStarted a 2"; fields
    // a line lacks are left out.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        std::istringstream in(text.str());
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            std::string e = j["event"].get<std::string>();
            if (j.contains("name")) e += " " + j["name"].get<std::string>();
            if (j.contains("loops")) e += " " + std::to_string(j["loops"].get<int>());
            // dump() keeps the number as it was parsed, 0.5 or 0, where std::to_string would print
            // a double with six decimals.
            if (j.contains("volume")) e += " " + j["volume"].dump();
            out.push_back(e);
        }
        return out;
    }

    pindra::SoundBytes tone = bytesOf(sound_fixtures::makeWav(0.2));
    std::ostringstream text;
    // Declared after the stream it writes to, so it is made later and destroyed earlier. It is
    // open before SetUp runs, so events from the core's start would show up too.
    platform::TraceSession session{text};
};

using DesktopTrace = Traced<DesktopAudioTest>;
using AndroidTrace = Traced<AndroidAudioTest>;
using Events = std::vector<std::string>;

}  // namespace

TEST_F(DesktopTrace, EveryPlayIsOneStartAndOneStopHoweverItEnds) {
    pindra::SFXDefault effect;
    effect.load("/sounds/click.mp3", tone);
    effect.stop();  // nothing plays yet
    effect.play(2);
    // The replaced play gets its stop line before the new start line, which keeps starts and stops
    // in pairs.
    effect.play(0);  // replaces the first play
    effect.stop();
    effect.stop();
    effect.play(0, 0);  // silent: nothing starts
    EXPECT_EQ(events(), (Events{"soundStarted /sounds/click.mp3 2", "soundStopped /sounds/click.mp3",
                                "soundStarted /sounds/click.mp3 0", "soundStopped /sounds/click.mp3"}));
}

TEST_F(DesktopTrace, AnEffectWithoutASoundStartsNothing) {
    pindra::SFXDefault effect;
    effect.load("/sounds/missing.mp3", pindra::AudioSource{});
    effect.play();
    effect.stop();
    EXPECT_TRUE(events().empty());
}

TEST_F(DesktopTrace, MusicStopsInTheBackgroundAndStartsAgainOnReturn) {
    pindra::MusicDefault music;
    music.load("MenuMusicResource", tone);
    music.play(-1);
    runtime.deactivate();
    runtime.activate();
    // Order matters here: on return both volumes are restored before the music starts. The loop
    // count of -1 given to play is traced as 0.
    EXPECT_EQ(events(), (Events{"soundStarted MenuMusicResource 0", "musicVolume 0", "sfxVolume 0",
                                "soundStopped MenuMusicResource", "musicVolume 1", "sfxVolume 1",
                                "soundStarted MenuMusicResource 0"}));
}

TEST_F(DesktopTrace, GroupVolumesAreTracedWhenTheyChange) {
    mixer().setMusicVolume(0.5);
    // Setting the same value again leaves no line.
    mixer().setMusicVolume(0.5);
    mixer().setSfxVolume(0);
    mixer().fadeMusic(0, 0.05);
    runtime.runFor(200);
    const Events traced = events();
    // The number of steps in a fade depends on the frames, so only a minimum is fixed: two
    // settings, one step and the end.
    ASSERT_GE(traced.size(), 4u);
    EXPECT_EQ(traced[0], "musicVolume 0.5");
    EXPECT_EQ(traced[1], "sfxVolume 0");
    EXPECT_EQ(traced.back(), "musicVolume 0") << "a fade ends at its target";
    for (std::size_t i = 2; i < traced.size(); ++i) EXPECT_EQ(traced[i].rfind("musicVolume ", 0), 0u) << traced[i];
}

TEST_F(AndroidTrace, PlayersOfTheExtensionTraceTheirPlaysToo) {
    const std::string id = std::string("hit-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    pindra::SFXAndroid effect;
    effect.load(id, tone);
    effect.play(1);
    effect.stop();
    pindra::MusicAndroid music;
    music.load("music-" + id, tone);
    music.play(1);
    music.stop();
    // The effect keeps its loop count of 1, while the music player traces -1 for the same
    // argument.
    EXPECT_EQ(events(), (Events{"soundStarted " + id + " 1", "soundStopped " + id, "soundStarted music-" + id + " -1",
                                "soundStopped music-" + id}));
}
