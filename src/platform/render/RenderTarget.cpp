/*
 * Opens a window or an offscreen image and keeps one SDL renderer drawing into it. Whether the
 * image exists decides the rest: which renderer is made, whether a resize must replace it, and
 * whether SDL is asked for the output size. Listeners hear of a renderer's end while it still
 * works, and of its successor once that can be used. Reading pixels and saving a screenshot both
 * work on the renderer's current output.
 */
#include "platform/render/RenderTarget.hpp"

#include "platform/core/Log.hpp"
#include "platform/graphics/Png.hpp"

#include <SDL.h>

#include <stdexcept>

namespace platform {

namespace {
SurfacePtr offscreenImage(int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}
}  // namespace

RenderTarget::RenderTarget(const Settings& settings) : width_(settings.width), height_(settings.height) {
    // Choosing a driver turns SDL's own batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (settings.headless) {
        surface_ = offscreenImage(width_, height_);
        if (!surface_) throw std::runtime_error(std::string("Cannot create the offscreen image: ") + SDL_GetError());
    } else {
        const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (settings.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        window_.reset(SDL_CreateWindow(settings.title.c_str(), settings.x.value_or(SDL_WINDOWPOS_CENTERED),
                                       settings.y.value_or(SDL_WINDOWPOS_CENTERED), width_, height_, flags));
        if (!window_) throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    }
    createRenderer();
    // Needs the renderer just made, since SDL is asked for its output size: a 540 x 960 window at
    // two pixels per point becomes 1080 x 1920.
    if (window_) outputSize(width_, height_);  // the window's pixels, not its points
}

// Done here rather than left to the members, so that listeners are told while the renderer still
// exists.
RenderTarget::~RenderTarget() { destroyRenderer(); }

void RenderTarget::createRenderer() {
    if (surface_) {
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        accelerated_ = false;
    } else {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        // Settled before the fallback below, so a software renderer in a window leaves it false.
        accelerated_ = renderer_ != nullptr;
        if (!renderer_) {
            logWarn(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        }
    }
    if (!renderer_) throw std::runtime_error(std::string("Cannot create a renderer: ") + SDL_GetError());
}

void RenderTarget::destroyRenderer() {
    // With no renderer there is nothing to announce, as after a replacement that could not be
    // created.
    if (!renderer_) return;
    dispatchEventWith(RenderTargetEvent::RENDERER_DESTROYING);
    renderer_.reset();
}

void RenderTarget::resize(int width, int height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
    if (!surface_) return;  // a window's renderer follows the window by itself
    // Made before anything is torn down: if it fails, the old image and renderer still exist.
    auto image = offscreenImage(width_, height_);
    if (!image) throw std::runtime_error(std::string("Cannot resize the offscreen image: ") + SDL_GetError());
    // The old renderer draws into the old image, so it has to go before that image is freed by the
    // assignment.
    destroyRenderer();
    surface_ = std::move(image);
    createRenderer();
    // Sent last, so a listener that asks for renderer() gets the new one.
    dispatchEventWith(RenderTargetEvent::RENDERER_CREATED);
}

void RenderTarget::clear(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    SDL_SetRenderDrawColor(renderer_.get(), r, g, b, 255);
    SDL_RenderClear(renderer_.get());
}

void RenderTarget::present() { SDL_RenderPresent(renderer_.get()); }

void RenderTarget::outputSize(int& width, int& height) const {
    // The stored size is the answer for an offscreen image; for a window SDL overwrites it.
    width = width_;
    height = height_;
    if (window_) SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
}

std::vector<std::uint32_t> RenderTarget::readPixels() const {
    int w = 0, h = 0;
    outputSize(w, h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    // Batching may still hold back draws, so they are carried out before the pixels are read.
    SDL_RenderFlush(renderer_.get());
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
        logError(std::string("Cannot read the drawn pixels: ") + SDL_GetError());
        // A failed read still gives a full-sized result, in opaque black.
        pixels.assign(pixels.size(), 0xFF000000u);
    }
    return pixels;
}

bool RenderTarget::saveScreenshot(const std::string& path, std::string& error) const {
    Raster frame;
    outputSize(frame.width, frame.height);
    frame.pixels = readPixels();
    // Setting the top byte leaves the colour alone: 0x00123456 becomes 0xFF123456.
    for (auto& p : frame.pixels) p |= 0xFF000000u;  // the frame is opaque
    std::string reason;
    if (!encodePng(frame, path, &reason)) {
        error = "Cannot write the screenshot \"" + path + "\": " + reason;
        return false;
    }
    return true;
}

}  // namespace platform
