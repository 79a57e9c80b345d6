#include "game/qa/PlayOnHost.hpp"

#include "platform/core/Log.hpp"
#include "platform/display/GpuRenderer.hpp"

#include <SDL.h>

namespace game::qa {

namespace {

// The touch devices the player's fingers and a script's touches are on, apart from any real one.
constexpr SDL_TouchID PLAYER_TOUCH_DEVICE = 0x57A5;
constexpr SDL_TouchID SCRIPT_TOUCH_DEVICE = 0x57A6;
// A script's touch N is the finger SCRIPT_FINGERS + N, never one of the player's (1 up to its
// skill's count): the program gives every finger down a pointer id of its own.
constexpr SDL_FingerID SCRIPT_FINGERS = 1000;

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
void reportFinger(const platform::PointerEvent& touch, SDL_TouchID device, SDL_FingerID finger, int width, int height) {
    SDL_Event event{};
    event.type = fingerEventOf(touch.kind);
    event.tfinger.timestamp = SDL_GetTicks();
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = touch.x / static_cast<float>(width);
    event.tfinger.y = touch.y / static_cast<float>(height);
    event.tfinger.pressure = 1;
    if (SDL_PushEvent(&event) < 0) platform::logWarn(std::string("A touch of the automatic player was lost: ") + SDL_GetError());
}

// Beside the player, a script's "down", "move" and "up" are fingers too, so that its touches and
// the player's never share a pointer id; like the player's, they reach the game with the next frame.
void takeScriptTouches(platform::Host& host) {
    using Kind = platform::PointerEvent::Kind;
    struct Touch {
        const char* action;
        Kind kind;
    };
    for (const Touch& t : {Touch{"down", Kind::Down}, Touch{"move", Kind::Move}, Touch{"up", Kind::Up}}) {
        host.script().reroute(t.action, [&target = host.target(), kind = t.kind](const platform::ScriptAction& a) {
            const platform::PointerEvent touch{kind, static_cast<int>(a.number(0)), static_cast<float>(a.number(1)),
                                               static_cast<float>(a.number(2))};
            reportFinger(touch, SCRIPT_TOUCH_DEVICE, SCRIPT_FINGERS + touch.id, target.width(), target.height());
        });
    }
}

}  // namespace

std::unique_ptr<AutoPlayer> playOnHost(platform::Host& host, Skill skill) {
    auto screen = [&display = host.display()]() -> const platform::DisplayObject* {
        const auto& renderer = display.renderer();
        return renderer ? renderer->stagePtr().get() : nullptr;
    };
    auto touches = [&target = host.target()](const platform::PointerEvent& touch) {
        reportFinger(touch, PLAYER_TOUCH_DEVICE, touch.id, target.width(), target.height());
    };
    if (!host.options().scriptFile.empty()) takeScriptTouches(host);
    // Its aim draws from a generator of its own, so the game draws the same numbers as without it.
    return std::make_unique<AutoPlayer>(host.runtime(), screen, touches, skill, host.runtime().seedInUse());
}

}  // namespace game::qa
