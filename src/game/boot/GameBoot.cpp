#include "game/boot/GameBoot.hpp"

#include "game/boot/Waxmoor.hpp"

#include "platform/app/Host.hpp"
#include "platform/display/Display.hpp"

namespace game {

int runWaxmoor(platform::Host& host) {
    platform::Display& display = host.display();
    // What the company logo stands on.
    host.setClearColor(0xFF, 0xFF, 0xFF);
    auto application = std::make_shared<Waxmoor>();
    display.classicLayer().addChild(application);
    const int exitCode = host.run();
    // The application and its screens go before the display they are drawn on.
    display.classicLayer().removeChildren();
    application.reset();
    return exitCode;
}

}  // namespace game
