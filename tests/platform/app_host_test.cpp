/*
 * Creates headless hosts to check that SDL and the current-object pointers are set up and taken
 * down together, on success and on failure.
 */
#include "platform/app/Host.hpp"

#include "support/TempFolder.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;

TEST(Host, SdlIsQuitAgainWhenTheRenderTargetCannotBeMade) {
    Options options;
    options.headless = true;
    options.stageWidth = -5;  // no offscreen image can have that size
    // The destructor does not run for a constructor that throws, so the constructor itself has to
    // undo SDL's start.
    EXPECT_THROW(Host host(options), std::runtime_error);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0u);
}

TEST(Host, ShowsAndQuitsAgain) {
    waxmoor_test::TempFolder folder;
    Options options;
    options.headless = true;
    options.dataDir = folder.path().string();
    {
        Host host(options);
        EXPECT_EQ(&Host::current(), &host);
        EXPECT_EQ(&Display::current(), &host.display());
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
    // The block above has ended the host's life, so nothing may still be registered.
    EXPECT_FALSE(Host::hasCurrent());
    EXPECT_FALSE(Display::hasCurrent());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0u);
}
