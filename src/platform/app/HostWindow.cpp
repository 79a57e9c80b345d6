// The host's window: where it opens, its icon, its pixels as the stage, full screen, and its place
// remembered in the data folder between runs.

#include "platform/app/Host.hpp"

#include "platform/core/Log.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/graphics/Png.hpp"
#include "platform/storage/LocalStore.hpp"

#include <SDL.h>

namespace platform {

namespace {

std::vector<ScreenRect> usableAreas() {
    std::vector<ScreenRect> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

bool isFullScreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

}  // namespace

void Host::placeWindow(RenderTarget::Settings& settings) {
    // A size asked for on the command line opens centred, and is not remembered.
    if (options_.stageGiven) return;
    const auto areas = usableAreas();
    window_ = rememberedWindow(LocalStore::current().read(WINDOW_RECORD), areas);
    if (!window_ && !areas.empty()) window_ = WindowPlacement{fittedWindow(areas.front()), false};
    if (!window_) return;
    settings.x = window_->rect.x;
    settings.y = window_->rect.y;
    settings.width = window_->rect.width;
    settings.height = window_->rect.height;
    settings.fullScreen = window_->fullScreen;
}

void Host::setWindowIcon() {
    const auto bytes = AppFiles::current().readBytesNow("icon/Waxmoor-256.png");
    std::string error = bytes.error;
    const auto icon = bytes.ok ? decodePng(bytes.bytes, &error) : std::nullopt;
    if (!icon) {
        logWarn("The window has no icon: " + error);
        return;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon->pixels.data()), icon->width,
                                                          icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_ARGB8888));
    if (surface) SDL_SetWindowIcon(target_->window(), surface.get());
}

void Host::followWindowSize() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(target_->renderer(), &width, &height);
    deliver(ReplayInput::resize(width, height));
    noteWindowPlace();
}

void Host::noteWindowPlace() {
    SDL_Window* window = target_->window();
    if (window == nullptr || !window_) return;
    window_->fullScreen = isFullScreen(window);
    // Full screen and maximised sizes are the screen's; the place to come back to is the window's own.
    if (window_->fullScreen || (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0) return;
    SDL_GetWindowPosition(window, &window_->rect.x, &window_->rect.y);
    SDL_GetWindowSize(window, &window_->rect.width, &window_->rect.height);
}

void Host::toggleFullScreen() {
    SDL_Window* window = target_->window();
    if (window == nullptr) return;
    if (SDL_SetWindowFullscreen(window, isFullScreen(window) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        logWarn(std::string("Cannot change full screen: ") + SDL_GetError());
}

void Host::rememberWindow() {
    if (target_ == nullptr || !window_) return;
    noteWindowPlace();
    LocalStore::current().write(WINDOW_RECORD, windowRecord(*window_));
}

PointerEvent Host::mouseEvent(PointerEvent::Kind kind, int x, int y) const {
    int points = 0, pointsHigh = 0;
    SDL_GetWindowSize(target_->window(), &points, &pointsHigh);
    const float sx = points > 0 ? float(target_->width()) / float(points) : 1.0f;
    const float sy = pointsHigh > 0 ? float(target_->height()) / float(pointsHigh) : 1.0f;
    return {kind, 0, float(x) * sx, float(y) * sy};
}

}  // namespace platform
