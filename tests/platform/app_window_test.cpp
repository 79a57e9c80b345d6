#include "platform/app/WindowPlacement.hpp"

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace platform;

namespace {
Record recordOf(const char* json) { return Record(nlohmann::json::parse(json)); }
}  // namespace

TEST(WindowPlacement, FirstWindowIsPortraitAndFitsTheUsableArea) {
    struct Case {
        ScreenRect usable;
        ScreenRect window;
    };
    for (const Case& c : {
             // A landscape screen: the height decides (90 % of it), the width follows the design's shape.
             Case{{0, 0, 1920, 1040}, {696, 52, 528, 936}},
             // A usable area that does not start at the origin (a panel on the left, a second screen).
             Case{{1920, 30, 1280, 994}, {2308, 80, 504, 894}},
             // A narrow portrait screen: the width decides.
             Case{{0, 0, 600, 1900}, {30, 472, 540, 956}},
         }) {
        const ScreenRect window = fittedWindow(c.usable);
        EXPECT_EQ(window, c.window) << c.usable.width << "x" << c.usable.height;
        EXPECT_LT(window.width, window.height);
        EXPECT_LE(window.height, c.usable.height * 0.9);
        EXPECT_LE(window.width, c.usable.width * 0.9);
    }
}

TEST(WindowPlacement, TheRecordGivesBackTheWindowItRemembers) {
    const WindowPlacement placement{{100, 80, 450, 800}, true};
    const auto back = rememberedWindow(windowRecord(placement), {{0, 0, 1920, 1040}});
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, placement);
}

TEST(WindowPlacement, ARememberedWindowIsMadeToFitTheDisplaysThereAreNow) {
    const std::vector<ScreenRect> displays{{0, 0, 1280, 1000}, {1280, 0, 800, 600}};
    struct Case {
        const char* record;
        ScreenRect window;
    };
    for (const Case& c : {
             // On the second display, kept where it was.
             Case{R"({"x": 1300, "y": 20, "width": 300, "height": 500})", {1300, 20, 300, 500}},
             // Taller than the second display: as tall as it, and moved inside it.
             Case{R"({"x": 1300, "y": 50, "width": 300, "height": 900})", {1300, 0, 300, 600}},
             // On a display that is gone: centred on the first one.
             Case{R"({"x": 3000, "y": 100, "width": 400, "height": 700})", {440, 150, 400, 700}},
             // Half off the edge, its centre still on the first display: pulled back inside.
             Case{R"({"x": -100, "y": 600, "width": 400, "height": 300})", {0, 600, 400, 300}},
         }) {
        const auto back = rememberedWindow(recordOf(c.record), displays);
        ASSERT_TRUE(back) << c.record;
        EXPECT_EQ(back->rect, c.window) << c.record;
        EXPECT_FALSE(back->fullScreen);
    }
}

TEST(WindowPlacement, ARecordWithoutAWholeWindowIsForgotten) {
    for (const char* json : {
             R"({})",
             R"({"x": 10, "y": 10, "width": 400})",
             R"({"x": 10, "y": 10, "width": 0, "height": 700})",
             R"({"x": 10, "y": 10, "width": -400, "height": 700})",
             R"({"x": 10, "y": 10, "width": 400.5, "height": 700})",
             R"({"x": 10, "y": 10, "width": "400", "height": 700})",
             R"({"x": 1e300, "y": 10, "width": 400, "height": 700})",
             R"({"x": 10, "y": 10, "width": 400, "height": 1e12})",
         })
        EXPECT_FALSE(rememberedWindow(recordOf(json), {{0, 0, 1920, 1040}})) << json;
    EXPECT_FALSE(rememberedWindow(recordOf(R"({"x": 1, "y": 1, "width": 400, "height": 700})"), {}));
}

TEST(WindowPlacement, F11AndAltEnterToggleFullScreen) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        bool toggles;
    };
    for (const Case& c : {
             Case{SDLK_F11, KMOD_NONE, true},
             Case{SDLK_F11, KMOD_NUM, true},  // the lock keys do not count
             Case{SDLK_RETURN, KMOD_LALT, true},
             Case{SDLK_KP_ENTER, KMOD_RALT, true},
             Case{SDLK_RETURN, KMOD_NONE, false},
             Case{SDLK_RETURN, KMOD_LALT | KMOD_LCTRL, false},
             Case{SDLK_F11, KMOD_LCTRL, false},
             Case{SDLK_F10, KMOD_NONE, false},
             Case{SDLK_ESCAPE, KMOD_LALT, false},
         })
        EXPECT_EQ(isFullScreenToggle(c.key, c.modifiers), c.toggles) << c.key << " " << c.modifiers;
}
