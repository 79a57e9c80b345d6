#include "platform/render/RenderTarget.hpp"

#include "platform/core/Log.hpp"
#include "platform/graphics/Png.hpp"

#include <stdexcept>

namespace platform {

RenderTarget::RenderTarget(const Settings& settings) : width_(settings.width), height_(settings.height) {
    // Choosing a driver turns SDL's own batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (settings.headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_ == nullptr) throw std::runtime_error(std::string("Cannot create the offscreen image: ") + SDL_GetError());
    } else {
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                                   height_, SDL_WINDOW_RESIZABLE);
        if (window_ == nullptr) throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    }
    createRenderer();
}

RenderTarget::~RenderTarget() {
    destroyRenderer();
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void RenderTarget::createRenderer() {
    if (surface_ != nullptr) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        accelerated_ = false;
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        accelerated_ = renderer_ != nullptr;
        if (renderer_ == nullptr) {
            logWarn(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (renderer_ == nullptr) throw std::runtime_error(std::string("Cannot create a renderer: ") + SDL_GetError());
}

void RenderTarget::destroyRenderer() {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void RenderTarget::resize(int width, int height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
    if (surface_ == nullptr) return;  // a window's renderer follows the window by itself
    destroyRenderer();
    SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) throw std::runtime_error(std::string("Cannot resize the offscreen image: ") + SDL_GetError());
    createRenderer();
}

void RenderTarget::clear(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderClear(renderer_);
}

void RenderTarget::present() { SDL_RenderPresent(renderer_); }

std::vector<std::uint32_t> RenderTarget::readPixels() const {
    int w = width_, h = height_;
    if (window_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    SDL_RenderFlush(renderer_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
        logError(std::string("Cannot read the drawn pixels: ") + SDL_GetError());
        pixels.assign(pixels.size(), 0xFF000000u);
    }
    return pixels;
}

bool RenderTarget::saveScreenshot(const std::string& path) const {
    int w = width_, h = height_;
    if (window_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
    Raster frame;
    frame.width = w;
    frame.height = h;
    frame.pixels = readPixels();
    for (auto& p : frame.pixels) p |= 0xFF000000u;  // the frame is opaque
    std::string error;
    if (!encodePng(frame, path, &error)) {
        logError("Cannot write the screenshot \"" + path + "\": " + error);
        return false;
    }
    return true;
}

}  // namespace platform
