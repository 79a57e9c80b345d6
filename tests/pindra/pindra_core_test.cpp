/*
 * Exercises the core object that ties a game's design size to the real stage: its delayed start,
 * the scales worked out from the stage, the device facts and the layout contexts that fall back on
 * it. Tests build a virtual runtime of a chosen stage, create a Pindra on it, call start and
 * setLayoutContext, and let a virtual second pass before they read the scales. The core must live
 * inside a runtime, and the current instance and the audio mixer factory are shared by the whole
 * process, so tests have to leave both as they found them.
 */
#include "pindra/Pindra.hpp"
#include "pindra/consts/SystemType.hpp"
#include "pindra/internal/PindraAccess.hpp"
#include "pindra/layouts/LayoutContext.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Runtime.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace pindra;
using internal::PindraAccess;

namespace {

// At 100 virtual frames a second a frame is 10 ms, which is the smallest step by which the timing
// tests can tell two moments apart.
platform::RuntimeOptions device(int width, int height, platform::DeviceKind kind = platform::DeviceKind::Desktop,
                                double dpi = 240) {
    platform::RuntimeOptions options;
    options.virtualTime = true;
    options.frameRate = 100;
    options.stageWidth = width;
    options.stageHeight = height;
    options.deviceKind = kind;
    options.dpi = dpi;
    return options;
}

// A started core on the game's design size.
struct StartedCore {
    // The design size is set before the second is over because the scales are worked out when the
    // start completes; without it they would stay at 1. Running exactly 1000 ms reaches that
    // completion. The runtime is declared first, so it outlives the core that depends on it.
    explicit StartedCore(int width, int height) : rt(device(width, height)), pindra(nullptr) {
        pindra.start();
        pindra.setLayoutContext(768, 1360);
        rt.runFor(1000);
    }
    platform::Runtime rt;
    Pindra pindra;
};

}  // namespace

TEST(PindraStart, CompletesNoEarlierThanOneSecondAfterLaunch) {
    struct Case {
        double calledAtMs;
        double completesAtMs;
    };
    // A start called within the first second completes at 1000 ms, however late in it the call
    // came. Once that second has passed it takes just the next frame: called at 3000, done at
    // 3010.
    for (const Case& c : {Case{0, 1000}, Case{250, 1000}, Case{990, 1000}, Case{3000, 3010}}) {
        SCOPED_TRACE(c.calledAtMs);
        platform::Runtime rt(device(768, 1360));
        Pindra pindra(nullptr);
        pindra.setLayoutContext(768, 1360);
        rt.runFor(c.calledAtMs);
        double completedAt = -1;
        pindra.start()->then([&] { completedAt = rt.msSinceLaunch(); });
        // Stops one frame short of the expected completion. For the call at 250 that is 1000 - 250
        // - 10 = 740 ms, which ends at 990; for those at 990 and 3000 it is no time at all.
        rt.runFor(c.completesAtMs - c.calledAtMs - 10);
        EXPECT_EQ(completedAt, -1);
        rt.runFor(10);
        EXPECT_EQ(completedAt, c.completesAtMs);
    }
}

TEST(PindraStart, ReadsTheStageAndMakesTheMixerOnlyWhenItCompletes) {
    platform::Runtime rt(device(480, 800));
    int mixersMade = 0;
    // The setter hands back the factory it replaces, which is kept so that it can be put in place
    // again at the end.
    auto audioSideFactory = Pindra::setAudioMixerFactory([&] {
        ++mixersMade;
        return std::shared_ptr<AudioMixer>();
    });
    Pindra pindra(nullptr);
    pindra.start();
    pindra.setLayoutContext(768, 1360);
    rt.runFor(990);
    EXPECT_EQ(mixersMade, 0);
    EXPECT_EQ(pindra.stageWidth(), 0);
    rt.runFor(10);
    EXPECT_EQ(mixersMade, 1);
    EXPECT_EQ(pindra.stageWidth(), 480);
    EXPECT_EQ(pindra.stageHeight(), 800);
    // The larger ratio counts: 480 / 768 = 0.625 against 800 / 1360 = 0.588.
    EXPECT_DOUBLE_EQ(PindraAccess::textureScale(pindra), 0.625);
    // The factory is the whole program's: the tests that follow in this process need the real one.
    Pindra::setAudioMixerFactory(std::move(audioSideFactory));
}

TEST(PindraStart, WithoutADesignSizeLogsAndKeepsScalesOfOne) {
    platform::Runtime rt(device(360, 640));
    Pindra pindra(nullptr);
    // Created before the start, so that it is already listening when the error is written a second
    // later.
    platform::LogCapture log;
    pindra.start();
    rt.runFor(1000);
    EXPECT_TRUE(log.contains("[Pindra] ERROR: \"Design size is not set"));
    EXPECT_EQ(pindra.contentScale(), 1);
    EXPECT_EQ(PindraAccess::textureScale(pindra), 1);
}

TEST(PindraScales, FollowTheLargerStageRatio) {
    struct Case {
        int width, height;
        double textureScale, contentScale;
    };
    // The larger of the two stage ratios goes to one scale or the other. At 360 x 640 it is 640 /
    // 1360 = 0.470588, below 1, so textures shrink and the content scale stays 1. At 960 x 720 it
    // is 960 / 768 = 1.25, so textures stay at design size and the content scale becomes 1 / 1.25
    // = 0.8.
    for (const Case& c : {Case{800, 900, 1, 0.96}, Case{360, 640, 0.470588, 1}, Case{768, 1360, 1, 1},
                          Case{480, 800, 0.625, 1}, Case{960, 720, 1, 0.8}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        StartedCore core(c.width, c.height);
        EXPECT_NEAR(PindraAccess::textureScale(core.pindra), c.textureScale, 1e-6);
        EXPECT_NEAR(core.pindra.contentScale(), c.contentScale, 1e-9);
    }
}

TEST(PindraScales, AreRecomputedOnEveryResize) {
    StartedCore core(768, 1360);
    core.rt.setStageSize(960, 720);
    EXPECT_EQ(core.pindra.stageWidth(), 960);
    EXPECT_DOUBLE_EQ(core.pindra.contentScale(), 0.8);
    // Going from a large stage to a small one has to put the content scale back to 1 as well as
    // lower the texture scale.
    core.rt.setStageSize(360, 640);
    EXPECT_NEAR(PindraAccess::textureScale(core.pindra), 0.470588, 1e-6);
    EXPECT_EQ(core.pindra.contentScale(), 1);
}

TEST(PindraDevice, NamesTheDeviceKindAndDensity) {
    struct Case {
        platform::DeviceKind kind;
        const char* systemType;
    };
    for (const Case& c : {Case{platform::DeviceKind::Ios, SystemType::IOS},
                          Case{platform::DeviceKind::Android, SystemType::ANDROID},
                          Case{platform::DeviceKind::Desktop, SystemType::DESKTOP},
                          Case{platform::DeviceKind::Web, SystemType::WEB}}) {
        platform::Runtime rt(device(768, 1360, c.kind, 320));
        Pindra pindra(nullptr);
        EXPECT_EQ(pindra.systemType(), c.systemType);
        EXPECT_EQ(pindra.dpi(), 320);
    }
}

TEST(PindraDevice, DensityIsNotANumberWhenThePlatformReportsNone) {
    platform::Runtime rt(device(768, 1360, platform::DeviceKind::Android, 0));
    Pindra pindra(nullptr);
    // NaN compares unequal even to itself, so the check needs isnan. A layout context gives the
    // same answer as the core.
    EXPECT_TRUE(std::isnan(pindra.dpi()));
    EXPECT_TRUE(std::isnan(LayoutContext().dpi()));
}

TEST(PindraDevice, TheLatestInstanceIsCurrentUntilItIsDestroyed) {
    platform::Runtime rt(device(768, 1360));
    platform::EventDispatcher root;
    Pindra first(nullptr);
    {
        Pindra second(&root);
        EXPECT_EQ(&Pindra::current(), &second);
        EXPECT_EQ(Pindra::current().main(), &root);
    }
    // The first core is still alive here, yet it does not become current again when the second one
    // goes.
    EXPECT_FALSE(Pindra::hasCurrent());
    EXPECT_THROW(Pindra::current(), std::logic_error);
}

// The window is the largest one of the stage's shape that fits the raster, and x and y are window
// size minus raster size, shared out by the alignment, so they are zero or negative. On an 800 x
// 900 stage a 768 x 1360 raster gives a height of 768 x 900 / 800 = 864; "bottom" puts y at 864 -
// 1360 = -496 and "center" at half of that, -248. A 362 x 640 raster on a 360 x 640 stage is
// limited by its height instead, so the 2 spare pixels are in x.
TEST(PindraTextureRect, IsTheStageAspectWindowOfTheRaster) {
    struct Case {
        int stageWidth, stageHeight;
        double rasterWidth, rasterHeight;
        const char *vAlign, *hAlign;
        Rectangle expected;
    };
    const Case cases[] = {
        {800, 900, 768, 1360, "bottom", "center", {0, -496, 768, 864}},
        {800, 900, 768, 1360, "top", "center", {0, 0, 768, 864}},
        {800, 900, 768, 1360, "center", "center", {0, -248, 768, 864}},
        {360, 640, 362, 640, "center", "center", {-1, 0, 360, 640}},
        {360, 640, 362, 640, "center", "right", {-2, 0, 360, 640}},
        {960, 720, 768, 1360, "bottom", "left", {0, -784, 768, 576}},
        {768, 1360, 768, 1360, "center", "center", {0, 0, 768, 1360}},
        // An unknown alignment leaves the window at the raster's edge on that axis.
        {800, 900, 768, 1360, "middle", "center", {0, 0, 768, 864}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stageWidth) + "x" + std::to_string(c.stageHeight) + " " + c.vAlign + "/" +
                     c.hAlign);
        StartedCore core(c.stageWidth, c.stageHeight);
        const Rectangle r = core.pindra.layoutContext()->getTextureRect(c.rasterWidth, c.rasterHeight, c.vAlign, c.hAlign);
        EXPECT_NEAR(r.x, c.expected.x, 1e-9);
        EXPECT_NEAR(r.y, c.expected.y, 1e-9);
        EXPECT_NEAR(r.width, c.expected.width, 1e-9);
        EXPECT_NEAR(r.height, c.expected.height, 1e-9);
    }
}

TEST(PindraTextureRect, EmptyAlignmentsUseTheContextsOwn) {
    StartedCore core(800, 900);
    const LayoutContext bottomRight("bottom", "right");
    // No alignment is passed, so the context's "bottom" gives 864 - 1360 = -496. Its "right" moves
    // nothing, since the window already takes the full width of 768.
    const Rectangle r = bottomRight.getTextureRect(768, 1360);
    EXPECT_NEAR(r.y, -496, 1e-9);
    EXPECT_EQ(r.x, 0);
}

TEST(PindraLayoutContext, UnsetValuesComeFromTheGlobalContextAndAreKept) {
    platform::Runtime rt(device(768, 1360));
    Pindra pindra(nullptr);
    pindra.setLayoutContext(768, 1360, "bottom", "left");
    const LayoutContext local("", "");
    // Reading a value is what fixes it: these two reads store 768 and "bottom" in the local
    // context, so the later change of the global one no longer reaches them.
    EXPECT_EQ(local.designWidth(), 768);
    EXPECT_EQ(local.vAlign(), "bottom");
    pindra.setLayoutContext(1024, 2048, "top", "right");
    EXPECT_EQ(local.designWidth(), 768);
    EXPECT_EQ(local.vAlign(), "bottom");
    // Not read before the change: answered by the new global context.
    EXPECT_EQ(local.designHeight(), 2048);
    EXPECT_EQ(local.hAlign(), "right");
}

TEST(PindraLayoutContext, OwnValuesWinAndTheGlobalContextHasNoFallback) {
    platform::Runtime rt(device(768, 1360));
    Pindra pindra(nullptr);
    pindra.setLayoutContext(768, 1360);
    LayoutContext own = LayoutContext::withDesignSize(100, 200, "top", "left");
    EXPECT_EQ(own.designWidth(), 100);
    EXPECT_EQ(own.hAlign(), "left");
    pindra.layoutContext()->setVAlign("");
    EXPECT_EQ(pindra.layoutContext()->vAlign(), "");
}

TEST(PindraLayoutContext, WithoutACoreUnsetValuesStayUnset) {
    const LayoutContext lone;
    EXPECT_TRUE(std::isnan(lone.designWidth()));
    // Alignments have a default of their own, while a design size that nobody has set is NaN.
    EXPECT_EQ(lone.vAlign(), "center");
}

TEST(PindraLifetime, ADestroyedCoreIgnoresLaterResizesAndItsPendingStart) {
    platform::Runtime rt(device(768, 1360));
    bool started = false;
    {
        Pindra gone(nullptr);
        gone.setLayoutContext(768, 1360);
        gone.start()->then([&] { started = true; });
    }
    // The core is gone but its runtime goes on, so the resize and the frames past the first second
    // would reach a dead object if the core had left a listener or a timer behind.
    rt.setStageSize(360, 640);
    rt.runFor(1100);
    EXPECT_FALSE(started);
    EXPECT_FALSE(Pindra::hasCurrent());
}
