/*
 * Drives ready-made display objects from outside and looks at what they show: a frame animation, a
 * particle system, buttons and text fields. Time is moved by a clock or the scene's runtime, and
 * pointer input is queued first and takes effect with the next frame. Text is judged by the pixels
 * of a software-drawn frame, by the fields' own measurements and by the number of batches. The
 * text tests share a fixture that empties the font registry around each of them.
 */
#include "fixtures/display_scene.hpp"

#include "platform/core/Log.hpp"
#include "platform/display/Button.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/ParticleSystem.hpp"
#include "platform/display/TextField.hpp"
#include "platform/text/BitmapFont.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;
using fixtures::near;
using Kind = PointerEvent::Kind;

namespace {

std::vector<std::shared_ptr<Texture>> frames(int count) {
    std::vector<std::shared_ptr<Texture>> out;
    for (int i = 0; i < count; ++i) {
        auto t = fixtures::solidTexture(5, 4, 0xFF000000u | static_cast<std::uint32_t>(i));
        t->setName("f" + std::to_string(i));
        out.push_back(t);
    }
    return out;
}

// Columns of the frame in which any pixel differs from the background, within rows [top, bottom).
std::pair<int, int> inkColumns(const fixtures::SoftwareScene& scene, int top, int bottom) {
    // Start values beyond both edges: if no pixel differs, the result is {200, -1}, with last
    // below first, which callers can test for. The scan assumes a frame 200 pixels wide.
    int first = 200, last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < 200; ++x)
            if (!near(scene.pixel(x, y), fixtures::BACKGROUND, 24)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

}  // namespace

TEST(FrameAnimation, AdvancesWithItsClockLoopsAndStops) {
    Runtime rt(RuntimeOptions{.virtualTime = true});
    // Three frames at 10 per second last 0.3 s. After 0.15 s frame 1 is showing; 0.2 s more makes
    // 0.35 s, which wraps round to 0.05 s and frame 0 with one COMPLETE.
    auto clip = std::make_shared<MovieClip>(frames(3), 10);
    EXPECT_DOUBLE_EQ(clip->width(), 5);
    int completes = 0;
    ScopedListener l = clip->addEventListener(DisplayEvent::COMPLETE, [&](Event&) { ++completes; });
    AnimationClock clock;
    clock.add(clip);
    clock.advanceTime(0.15);
    EXPECT_EQ(clip->currentFrame(), 1u);
    EXPECT_EQ(clip->texture()->name(), "f1");
    clock.advanceTime(0.2);  // past the end: back to the start
    EXPECT_EQ(clip->currentFrame(), 0u);
    EXPECT_EQ(completes, 1);

    clip->pause();
    clock.advanceTime(1);
    EXPECT_EQ(clip->currentFrame(), 0u);

    clip->setLoop(false);
    clip->play();
    // Without looping, the surplus time is dropped: the clip rests on its last frame and reports
    // completion once more, and stop() then rewinds it.
    clock.advanceTime(5);
    EXPECT_EQ(clip->currentFrame(), 2u);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(clip->isComplete());
    EXPECT_EQ(completes, 2);

    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0u);
    EXPECT_THROW(MovieClip({}, 10), std::invalid_argument);
    EXPECT_THROW(MovieClip(frames(1), 0), std::invalid_argument);
}

TEST(ParticleSystemObject, EmitsWhileStartedAndDrawsOneBatch) {
    fixtures::RecordingScene scene;
    auto system = ParticleSystem::fromXml(R"(<emitter texture="dot.png" maxParticles="50">
        <emission rate="100"/><lifespan value="0.5"/><startSize value="4"/><endSize value="2"/>
        <speed value="20"/></emitter>)",
                                          fixtures::solidTexture(4, 4, 0xFFFFFFFF));
    scene.root->addChild(system);
    scene.rt.globalClock().add(system);
    system->setEmitterPosition(50, 60);
    scene.frame();
    EXPECT_EQ(system->numParticles(), 0u);
    system->start();
    // At 100 particles per second, 200 ms yields about 20, and a lifespan of 0.5 s means none has
    // died yet. The bound of 5 leaves ample room.
    scene.rt.runFor(200);
    EXPECT_GT(system->numParticles(), 5u);
    scene.frame();
    EXPECT_EQ(scene.batches(), 1);
    system->stop();
    scene.rt.runFor(1000);
    EXPECT_EQ(system->numParticles(), 0u);

    LogCapture log;
    auto broken = ParticleSystem::fromXml("<nonsense", fixtures::solidTexture(2, 2, 0xFFFFFFFF));
    EXPECT_TRUE(log.contains("Cannot read an emitter description"));
    EXPECT_EQ(broken->numParticles(), 0u);
}

TEST(ButtonObject, TriggersOnlyWhenReleasedOverIt) {
    fixtures::RecordingScene scene;
    auto button = Button::create(fixtures::solidTexture(40, 20, 0xFFFFFFFF));
    button->setX(50);
    button->setY(50);
    scene.root->addChild(button);
    int triggered = 0;
    ScopedListener l = scene.root->addEventListener(DisplayEvent::TRIGGERED, [&](Event&) { ++triggered; });

    scene.rt.pointers().push({Kind::Down, 1, 60, 60});
    scene.frame();
    EXPECT_TRUE(button->isPressed());
    // Without a down texture the pressed button shrinks about its centre.
    EXPECT_NEAR(button->getBounds(nullptr).width, 36, 1e-9);
    EXPECT_NEAR(button->getBounds(nullptr).x, 52, 1e-9);
    scene.rt.pointers().push({Kind::Up, 1, 60, 60});
    scene.frame();
    EXPECT_EQ(triggered, 1);
    EXPECT_NEAR(button->getBounds(nullptr).width, 40, 1e-9);

    // Released away from it: no trigger.
    scene.rt.pointers().push({Kind::Down, 1, 60, 60});
    scene.frame();
    scene.rt.pointers().push({Kind::Move, 1, 190, 190});
    scene.frame();
    // Still held down, but the pointer has left, so the normal size is back before the release.
    EXPECT_NEAR(button->getBounds(nullptr).width, 40, 1e-9);
    scene.rt.pointers().push({Kind::Up, 1, 190, 190});
    scene.frame();
    EXPECT_EQ(triggered, 1);

    // A touch that began elsewhere does not trigger it either.
    scene.rt.pointers().push({Kind::Down, 2, 5, 5});
    scene.frame();
    scene.rt.pointers().push({Kind::Up, 2, 60, 60});
    scene.frame();
    EXPECT_EQ(triggered, 1);
}

TEST(ButtonObject, DownTextureAndLabel) {
    auto up = fixtures::solidTexture(40, 20, 0xFFFFFFFF), down = fixtures::solidTexture(40, 20, 0xFF000000);
    auto button = Button::create(up, "OK", down);
    EXPECT_EQ(button->text(), "OK");
    EXPECT_DOUBLE_EQ(button->label().width(), 40);
    fixtures::RecordingScene scene;
    scene.root->addChild(button);
    scene.rt.pointers().push({Kind::Down, 1, 10, 10});
    scene.frame();
    EXPECT_EQ(button->background().texture(), down);
    scene.rt.pointers().push({Kind::Up, 1, 10, 10});
    scene.frame();
    EXPECT_EQ(button->background().texture(), up);
    button->setText("");
    EXPECT_EQ(button->text(), "");
    EXPECT_EQ(button->numChildren(), 1u);
}

struct TextScene : ::testing::Test {
    // The registry is static and would carry fonts from one test to the next. GoogleTest builds a
    // new fixture for each test, so it is emptied before and after.
    TextScene() { BitmapFont::clearRegistry(); }
    ~TextScene() override { BitmapFont::clearRegistry(); }
};

TEST_F(TextScene, AlignmentPlacesTheTextInItsBox) {
    struct Case {
        HAlign align;
        int expectedLeft;  // roughly, in pixels
        int expectedRight;
    };
    for (const Case& c : {Case{HAlign::Left, 0, 100}, Case{HAlign::Right, 100, 199}, Case{HAlign::Center, 40, 160}}) {
        fixtures::SoftwareScene scene;
        auto field = std::make_shared<TextField>(200, 40, "HI", "none", 24, 0xFFFFFF);
        field->setHAlign(c.align);
        field->setVAlign(VAlign::Top);
        scene.root->addChild(field);
        scene.frame();
        const auto [first, last] = inkColumns(scene, 0, 40);
        // Needed before the range checks, since the {200, -1} of an empty frame would pass them.
        ASSERT_GE(last, first) << "nothing drawn";
        EXPECT_GE(first, c.expectedLeft);
        EXPECT_LE(last, c.expectedRight);
        const Rectangle bounds = field->textBounds();
        // The ranges above are rough; these bounds tie the text to its edge or to the middle of
        // the 200 wide box.
        if (c.align == HAlign::Left) {
            EXPECT_LT(first, 10);
        } else if (c.align == HAlign::Right) {
            EXPECT_GT(last, 189);
        } else {
            EXPECT_NEAR(bounds.x + bounds.width / 2, 100, 2);
        }
    }
}

TEST_F(TextScene, UnknownFontFallsBackAndLogsOnce) {
    LogCapture log;
    fixtures::RecordingScene scene;
    auto a = std::make_shared<TextField>(100, 20, "ABC", "Missing", 12);
    auto b = std::make_shared<TextField>(100, 20, "ABC", "Missing", 12);
    scene.root->addChild(a);
    scene.root->addChild(b);
    scene.frame();
    // One batch for two fields means that both draw with the same texture.
    EXPECT_EQ(scene.batches(), 1);
    const std::string& text = log.text();
    const auto first = text.find("Missing");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("Missing", first + 1), std::string::npos) << text;
}

TEST_F(TextScene, AutoScaleShrinksUntilTheTextFits) {
    auto field = std::make_shared<TextField>(60, 20, "WIDE TEXT HERE", "none", 30);
    // Without wrapping the text cannot escape into more lines, so a smaller size is what makes it
    // fit the 60.
    field->setWordWrap(false);
    field->setAutoScale(true);
    EXPECT_LT(field->shownFontSize(), 30);
    EXPECT_LE(field->textBounds().width, 60 + 1e-6);
    // The box is the size; the scale stays.
    field->setWidth(400);
    field->setHeight(200);
    // Unlike a quad, whose width is set through its scale, a text field changes its box, and the
    // larger box lets the full size of 30 return.
    EXPECT_DOUBLE_EQ(field->scaleX(), 1);
    EXPECT_DOUBLE_EQ(field->shownFontSize(), 30);
}
