#include "game/qa/PlayOnHost.hpp"

#include "platform/core/Log.hpp"
#include "platform/display/GpuRenderer.hpp"

#include <SDL.h>

namespace game::qa {

namespace {

// The touch device the player's fingers are on, apart from any real one.
constexpr SDL_TouchID PLAYER_TOUCH_DEVICE = 0x57A5;

Uint32 fingerEventOf(platform::PointerEvent::Kind kind) {
    switch (kind) {
        case platform::PointerEvent::Kind::Down: return SDL_FINGERDOWN;
        case platform::PointerEvent::Kind::Move: return SDL_FINGERMOTION;
        case platform::PointerEvent::Kind::Up:
        case platform::PointerEvent::Kind::Cancel:
        case platform::PointerEvent::Kind::Hover: break;
    }
    return SDL_FINGERUP;
}

// A finger's report as the device makes it: at a share of the screen's width and height.
void reportFinger(const platform::PointerEvent& touch, int width, int height) {
    SDL_Event event{};
    event.type = fingerEventOf(touch.kind);
    event.tfinger.timestamp = SDL_GetTicks();
    event.tfinger.touchId = PLAYER_TOUCH_DEVICE;
    event.tfinger.fingerId = touch.id;
    event.tfinger.x = touch.x / static_cast<float>(width);
    event.tfinger.y = touch.y / static_cast<float>(height);
    event.tfinger.pressure = 1;
    if (SDL_PushEvent(&event) < 0) platform::logWarn(std::string("A touch of the automatic player was lost: ") + SDL_GetError());
}

}  // namespace

std::unique_ptr<AutoPlayer> playOnHost(platform::Host& host, Skill skill) {
    auto screen = [&display = host.display()]() -> const platform::DisplayObject* {
        const auto& renderer = display.renderer();
        return renderer ? renderer->stagePtr().get() : nullptr;
    };
    auto touches = [&target = host.target()](const platform::PointerEvent& touch) {
        reportFinger(touch, target.width(), target.height());
    };
    // Its aim draws from a generator of its own, so the game draws the same numbers as without it.
    return std::make_unique<AutoPlayer>(host.runtime(), screen, touches, skill, host.runtime().seedInUse());
}

}  // namespace game::qa
