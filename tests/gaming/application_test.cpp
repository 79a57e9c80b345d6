/*
 * Checks an application's life on a simulated stage: its splash chain, the start of the renderer,
 * the main view, resizing, deactivation and the layout of stage components. A fixture owns a
 * display with a recording backend and one application. Tests of the chain queue splashes first,
 * then attach the application to the classic layer, which sets the chain going, and advance the
 * runtime's clock to a chosen moment. The outcome is read from the journal of hooks, the parents
 * of the splashes and the global settings.
 */
#include "gaming/components/RootView.hpp"
#include "gaming/components/classic/StageImage.hpp"
#include "gaming/core/GameApplication.hpp"
#include "gaming/core/SystemManager.hpp"
#include "gaming/events/RendererEvent.hpp"
#include "gaming/events/SystemEvent.hpp"
#include "gaming/layouts/ILayoutContext.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/core/Log.hpp"
#include "platform/display/Display.hpp"
#include "platform/render/RecordingBackend.hpp"

#include "support/FrameworkTest.hpp"

#include <cmath>

using namespace gaming;

namespace {

// About 16.7 ms, the tolerance for changes that are seen on frames.
constexpr double FRAME_MS = 1000.0 / 60;

// The viewBox repeats the width and height, so the rectangle covers the drawing exactly.
// std::to_string writes six decimals, so 331.613 goes in as 331.613000.
std::shared_ptr<platform::VectorDrawing> drawing(double width, double height, const std::string& name) {
    const std::string w = std::to_string(width), h = std::to_string(height);
    return platform::VectorDrawing::fromSvgText("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
                                                    "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
                                                    "\"><rect width=\"" + w + "\" height=\"" + h +
                                                    "\" fill=\"#e0a020\"/></svg>",
                                                name);
}

// A splash with one drawing, half its width, keeping the drawing's aspect ratio.
class LogoSplash : public Splash {
public:
    using Splash::Splash;
    std::shared_ptr<StageImage> logo;
    int created = 0;

protected:
    void createChildren() override {
        ++created;
        logo = std::make_shared<StageImage>(drawing(333, 331.613, "Logo"));
        addElement(logo, {$hRatio(50).pct(), $hCenter(0), $vCenter(0)});
    }
};

// Records when the hooks run.
class TestApplication : public GameApplication {
public:
    // Each hook writes its entry before it calls the base class, so whatever the base call sets
    // off is recorded after it.
    std::vector<std::string> journal;
    // Stays NaN if initRenderer never ran. EXPECT_NEAR fails on NaN, so a renderer that never came
    // can't pass the time check.
    double rendererMs = NAN;

protected:
    void splashAdded(int index) override {
        journal.push_back("added " + std::to_string(index));
        GameApplication::splashAdded(index);
    }
    void splashRemoved(int index) override {
        journal.push_back("removed " + std::to_string(index));
        GameApplication::splashRemoved(index);
    }
    void splashChainComplete() override {
        journal.push_back("complete");
        GameApplication::splashChainComplete();
    }
    void initRenderer() override {
        journal.push_back("renderer");
        rendererMs = platform::Runtime::current().msSinceLaunch();
        GameApplication::initRenderer();
    }
};

// Holds an application with a design size that is not attached yet. The runtime rt belongs to the
// base class, so it exists before display is built from it and outlives it.
class ApplicationTest : public test_support::FrameworkTest {
protected:
    ApplicationTest() : display(rt, std::make_shared<platform::RecordingBackend>()) {
        app = std::make_shared<TestApplication>();
        app->setDesignSize(768, 1360);
    }
    // Detaches the application while the display and the runtime still exist.
    ~ApplicationTest() override {
        display.classicLayer().removeChildren();
        app.reset();
    }
    // Attaching starts the splash chain, so splashes are queued before this call.
    void attach() { display.classicLayer().addChild(app); }
    bool shown(const std::shared_ptr<Splash>& splash) const { return splash->parent() == app.get(); }
    // Runs frames until `ms` since launch.
    void runUntil(double ms) { rt.runFor(ms - rt.msSinceLaunch()); }

    platform::Display display;
    std::shared_ptr<TestApplication> app;
};

struct ChainCase {
    const char* name;
    std::vector<double> durations;
    double rendererAtMs;
    std::vector<std::string> journal;
};

TEST_F(ApplicationTest, TheRendererComesAtItsPointOfTheChain) {
    // With no splash the renderer comes after 1000 ms and no completion is announced. With one it
    // comes once that splash is removed, at 500 ms. With two it comes at 2000 ms, just after the
    // last splash was added, so that splash covers the renderer's start.
    const std::vector<ChainCase> cases{
        {"no splash", {}, 1000, {"renderer"}},
        {"one splash", {500}, 500, {"added 0", "removed 0", "renderer", "complete"}},
        {"two splashes", {2000, 1000}, 2000, {"added 0", "removed 0", "added 1", "renderer", "removed 1", "complete"}},
    };
    for (const auto& c : cases) {
        // The cases share one runtime whose clock runs on, so the previous application is detached
        // first and times are measured from start, not from launch.
        display.classicLayer().removeChildren();
        app = std::make_shared<TestApplication>();
        app->setDesignSize(768, 1360);
        const double start = rt.msSinceLaunch();
        for (double duration : c.durations) app->addSplash(std::make_shared<Splash>(), duration);
        attach();
        runUntil(start + 4000);
        EXPECT_NEAR(app->rendererMs - start, c.rendererAtMs, FRAME_MS) << c.name;
        EXPECT_EQ(app->journal, c.journal) << c.name;
        EXPECT_TRUE(app->splashes().empty()) << c.name;
        EXPECT_EQ(app->numChildren(), 0u) << c.name;
        ASSERT_TRUE(app->rendererInstance()) << c.name;
        EXPECT_TRUE(app->rendererInstance()->isStarted()) << c.name;
    }
}

TEST_F(ApplicationTest, ASplashFillsTheApplicationAndItsDrawingIsLaidOut) {
    auto splash = std::make_shared<LogoSplash>();
    app->addSplash(splash, 2000);
    attach();
    ASSERT_TRUE(shown(splash));
    EXPECT_EQ(splash->created, 1);
    // The splash takes the 540 by 960 the application has on this stage, not the design size. Half
    // of 540 makes the logo 270 wide, and its height follows from the drawing's ratio, about
    // 268.88.
    EXPECT_EQ(splash->width(), 540);
    EXPECT_EQ(splash->height(), 960);
    ASSERT_TRUE(splash->logo);
    EXPECT_DOUBLE_EQ(splash->logo->width(), 270);
    EXPECT_NEAR(splash->logo->height(), 270 * 331.613 / 333, 1e-4);  // the drawing keeps its size as a float
    EXPECT_NEAR(splash->logo->x(), (540 - 270) / 2.0, 1e-9);
}

// The second splash starts at 2000 ms without a duration of its own and is declared ready at 2500
// ms. It is still there at 2990 ms and gone one frame after 3000 ms, so the default duration is
// 1000 ms and early readiness does not shorten it.
TEST_F(ApplicationTest, ASplashDeclaredReadyEarlyStaysItsWholeDuration) {
    auto first = std::make_shared<Splash>();
    auto second = std::make_shared<Splash>(false);
    app->addSplash(first, 2000);
    app->addSplash(second);
    attach();
    runUntil(2500);
    ASSERT_TRUE(shown(second));
    app->readyToRemoveSplash(second);
    runUntil(2990);
    EXPECT_TRUE(shown(second));
    runUntil(3000 + FRAME_MS);
    EXPECT_FALSE(shown(second));
    EXPECT_TRUE(app->splashes().empty());
}

// A splash needs both its duration to pass and its flag to be set. At 5000 ms the flag alone still
// holds back the splash and the renderer. The call that sets it removes the splash and creates the
// renderer before it returns, without a frame in between.
TEST_F(ApplicationTest, ASplashNotReadyStaysUntilDeclaredThenLeavesAtOnce) {
    auto waiting = std::make_shared<Splash>(false);
    app->addSplash(waiting, 1000);
    attach();
    runUntil(5000);
    EXPECT_TRUE(shown(waiting));
    EXPECT_EQ(app->rendererInstance(), nullptr);
    app->readyToRemoveSplash(waiting);
    EXPECT_FALSE(shown(waiting));
    EXPECT_NE(app->rendererInstance(), nullptr);
}

// The first splash is held by its flag until 1000 ms. The second one's 500 ms count from the
// moment it is shown, so it leaves at 1000 + 500 = 1500 ms.
TEST_F(ApplicationTest, ReadyForASplashThatIsNotCurrentOnlySetsItsFlag) {
    auto first = std::make_shared<Splash>(false);
    auto second = std::make_shared<Splash>(false);
    app->addSplash(first, 500);
    app->addSplash(second, 500);
    attach();
    runUntil(1000);
    app->readyToRemoveSplash(second);
    EXPECT_TRUE(second->readyToRemove());
    EXPECT_TRUE(shown(first));
    EXPECT_EQ(app->currentSplashIndex(), 0);
    // Once the first is released, the second (already ready) stays its own duration.
    app->readyToRemoveSplash(first);
    EXPECT_TRUE(shown(second));
    runUntil(1500 + FRAME_MS);
    EXPECT_FALSE(shown(second));
}

TEST_F(ApplicationTest, AfterTheChainReadyHasNoEffect) {
    auto only = std::make_shared<Splash>();
    app->addSplash(only, 100);
    attach();
    runUntil(500);
    const auto journal = app->journal;
    app->readyToRemoveSplash(only);
    EXPECT_EQ(app->journal, journal);
}

// A view set before the renderer exists has to be kept until there is a root; one set afterwards
// goes into the root at once. Both orders must end with the same single child.
TEST_F(ApplicationTest, TheMainViewIsPlacedWhicheverComesLast) {
    for (bool viewFirst : {true, false}) {
        display.classicLayer().removeChildren();
        app = std::make_shared<TestApplication>();
        app->setDesignSize(768, 1360);
        int initialized = 0;
        platform::ScopedListener listener = app->addEventListener(
            RendererEvent::RENDERER_INITIALIZED, [&](platform::Event&) { ++initialized; });
        auto view = std::make_shared<StageSprite>();
        if (viewFirst) app->setMainView(view);
        attach();
        // Without splashes the renderer comes 1000 ms after attachment, and 1100 leaves a margin.
        // The clock is not reset between the rounds, hence the relative time.
        runUntil(rt.msSinceLaunch() + 1100);
        EXPECT_EQ(initialized, 1);
        auto root = std::dynamic_pointer_cast<RootView>(app->rendererInstance()->root());
        ASSERT_TRUE(root);
        if (!viewFirst) {
            EXPECT_EQ(root->numChildren(), 0u);
            app->setMainView(view);
        }
        ASSERT_EQ(root->numChildren(), 1u);
        EXPECT_EQ(root->getChildAt(0).get(), view.get());
        EXPECT_EQ(view->width(), 540);
        EXPECT_EQ(view->height(), 960);
    }
}

// A stage size with an empty side is stored in the globals but not applied to the application,
// which keeps 2560 by 1600. A stage of exactly the design size gives a scale factor of 1.
TEST_F(ApplicationTest, ResizeSetsTheStageSizeScaleFactorAndApplicationSize) {
    auto splash = std::make_shared<Splash>();
    app->addSplash(splash, 5000);
    attach();
    rt.setStageSize(2560, 1600);
    EXPECT_EQ(GameGlobals::stageSize(), (platform::Point{2560, 1600}));
    EXPECT_DOUBLE_EQ(GameGlobals::contentScaleFactor(), 1.25);
    EXPECT_EQ(app->width(), 2560);
    EXPECT_EQ(splash->width(), 2560);  // laid out again
    rt.setStageSize(0, 900);
    EXPECT_EQ(GameGlobals::stageSize(), (platform::Point{0, 900}));
    EXPECT_EQ(app->width(), 2560);
    EXPECT_EQ(app->height(), 1600);
    rt.setStageSize(768, 1360);
    EXPECT_EQ(GameGlobals::contentScaleFactor(), 1);
}

// The application is not attached here, so the globals must be filled without a stage or a running
// chain.
TEST_F(ApplicationTest, PreinitialisationFillsTheGlobals) {
    EXPECT_EQ(GameGlobals::gameApplication(), app.get());
    EXPECT_EQ(GameGlobals::systemType(), "desktop");
    EXPECT_EQ(GameGlobals::dpi(), rt.screenDpi());
    EXPECT_EQ(GameGlobals::defaultFrameRate(), 60u);
    EXPECT_NE(GameGlobals::systemManager(), nullptr);
    EXPECT_EQ(GameGlobals::designSize(), (platform::Point{768, 1360}));
    app->setDesignDPI(240);
    EXPECT_EQ(GameGlobals::designDPI(), 240);
}

// Deactivating stops the renderer and lowers the frame rate to 1; activating undoes both. The
// context is lost in between, and its loss and replacement must both be reported by the end of the
// first frame after activation.
TEST_F(ApplicationTest, LifecycleDrivesTheRendererAndReportsItsContext) {
    std::vector<std::string> events;
    auto manager = GameGlobals::systemManager();
    std::vector<platform::ScopedListener> listeners;
    for (const char* type : {SystemEvent::CONTEXT_CREATE, SystemEvent::ACTIVATE, SystemEvent::CONTEXT_LOST})
        listeners.emplace_back(manager->addEventListener(type, [&](platform::Event& e) { events.push_back(e.type()); }));
    attach();
    runUntil(1100);
    ASSERT_TRUE(app->rendererInstance());
    EXPECT_EQ(events, std::vector<std::string>{"contextCreate"});
    rt.deactivate();
    EXPECT_FALSE(app->rendererInstance()->isStarted());
    EXPECT_EQ(rt.frameRate(), 1);
    display.loseContext();
    rt.activate();
    EXPECT_TRUE(app->rendererInstance()->isStarted());
    EXPECT_EQ(rt.frameRate(), 60);
    rt.runFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"contextCreate", "contextLost", "contextCreate"}));
}

struct ForbiddenCase {
    const char* name;
    std::function<void(IVisualElement&)> write;
    const char* message;
};

// The application's messages name the setter to use instead, while a sprite's point to layouts.
// One pivot that is not NaN is enough for setActualPivots to refuse.
TEST_F(ApplicationTest, DirectPlacementIsRefusedWithItsMessage) {
    const std::vector<ForbiddenCase> onApplication{
        {"x", [](IVisualElement& e) { e.setX(1); }, "Forbidden, use setActualPosition method instead."},
        {"y", [](IVisualElement& e) { e.setY(1); }, "Forbidden, use setActualPosition method instead."},
        {"width", [](IVisualElement& e) { e.setWidth(1); }, "Forbidden, use setActualSize method instead."},
        {"height", [](IVisualElement& e) { e.setHeight(1); }, "Forbidden, use setActualSize method instead."},
        {"pivot", [](IVisualElement& e) { e.setActualPivots(1, NAN); }, "Stage based components don't support pivots."},
    };
    const std::vector<ForbiddenCase> onSprite{
        {"x", [](IVisualElement& e) { e.setX(1); }, "Forbidden, use layouts"},
        {"height", [](IVisualElement& e) { e.setHeight(1); }, "Forbidden, use layouts"},
        {"pivot", [](IVisualElement& e) { e.setPivotY(1); }, "Forbidden, use layouts"},
        {"actual pivot", [](IVisualElement& e) { e.setActualPivots(NAN, 2); }, "Stage based components don't support pivots."},
    };
    StageSprite sprite;
    // The first element spells out the pair type, which the bare braces of the second rely on.
    for (auto [element, cases] : {std::pair<IVisualElement*, const std::vector<ForbiddenCase>*>{app.get(), &onApplication},
                                  {&sprite, &onSprite}}) {
        for (const auto& c : *cases) {
            try {
                c.write(*element);
                ADD_FAILURE() << c.name << " was accepted";
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), c.message) << c.name;
            }
        }
    }
    // NaN stands for a pivot that is not given, so two of them are accepted and the pivot stays 0.
    sprite.setActualPivots(NAN, NAN);
    EXPECT_EQ(sprite.pivotX(), 0);
}

// addElement applies layouts only when they are passed with the call. Those recorded earlier by
// addLayout wait for layoutChildren.
TEST_F(ApplicationTest, StageSpriteLaysOutAChildOnlyWhenGivenLayouts) {
    auto box = std::make_shared<StageSprite>();
    box->setActualSize(400, 300);
    auto plain = std::make_shared<StageImage>(drawing(100, 50, "Plain"));
    plain->addLayout({$x(10)});
    box->addElement(plain);
    EXPECT_EQ(plain->x(), 0);  // has a record, but none was passed
    box->layoutChildren();
    EXPECT_EQ(plain->x(), 10);

    auto placed = std::make_shared<StageImage>(drawing(100, 50, "Placed"));
    // Half of 400 gives a width of 200. Unlike $hRatio, $width leaves the height at 50, so
    // $bottom(0) puts the top at 250.
    box->addElementAt(placed, 0, {$width(50).pct(), $bottom(0)});
    EXPECT_EQ(box->getChildIndex(placed.get()), 0);
    EXPECT_DOUBLE_EQ(placed->width(), 200);
    EXPECT_DOUBLE_EQ(placed->y(), 300 - 50);
    EXPECT_EQ(box->removeElementAt(0), placed);
    EXPECT_EQ(box->removeElement(plain), plain);
    EXPECT_EQ(box->numChildren(), 0u);
}

TEST_F(ApplicationTest, StageSpriteSizeIsItsContentsUntilSet) {
    auto box = std::make_shared<StageSprite>();
    box->addElement(std::make_shared<StageImage>(drawing(120, 80, "Content")));
    EXPECT_EQ(box->width(), 120);
    // NaN leaves that side unset: the width still comes from the content, while the height is now
    // 500 instead of 80.
    box->setActualSize(NAN, 500);
    EXPECT_EQ(box->width(), 120);
    EXPECT_EQ(box->height(), 500);
    EXPECT_EQ(box->parentContext(), nullptr);
    const auto context = box->layoutContext();
    EXPECT_EQ(context, box->layoutContext());
    EXPECT_EQ(context->hAlign(), "center");
    EXPECT_EQ(context->vAlign(), "center");
    EXPECT_EQ(context->host(), box.get());
}

// The listener is added before the splash is attached and must still find the logo, so
// createChildren has to run ahead of it. The second attachment must not build the children again.
TEST_F(ApplicationTest, CreateChildrenRunsOnceBeforeOtherAttachListeners) {
    auto splash = std::make_shared<LogoSplash>();
    bool logoSeenFirst = false;
    platform::ScopedListener listener = splash->addEventListener(
        platform::DisplayEvent::ADDED_TO_STAGE, [&](platform::Event&) { logoSeenFirst = splash->logo != nullptr; });
    display.classicLayer().addChild(splash);
    display.classicLayer().removeChild(splash.get());
    display.classicLayer().addChild(splash);
    EXPECT_TRUE(logoSeenFirst);
    EXPECT_EQ(splash->created, 1);
    display.classicLayer().removeChild(splash.get());
}

}  // namespace

namespace {

TEST_F(ApplicationTest, ABrokenDrawingIsLaidOutWithoutFailing) {
    platform::LogCapture log;
    auto box = std::make_shared<StageSprite>();
    box->setActualSize(400, 300);
    auto broken = std::make_shared<StageImage>(platform::VectorDrawing::fromSvgText("<svg", "Broken"));
    box->addElement(broken, {$hRatio(50).pct(), $hCenter(0), $vCenter(0)});
    EXPECT_TRUE(log.contains("Broken"));
    // Text that can't be read gives no dependable size to take a ratio from, yet the position must
    // not become NaN or infinite.
    EXPECT_TRUE(std::isfinite(broken->x()));
}

}  // namespace
