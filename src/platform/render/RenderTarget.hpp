#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Where frames are drawn: a resizable window with an accelerated renderer when one is available
// (software otherwise), or, headless, an offscreen ARGB image with the software renderer.
class RenderTarget {
public:
    struct Settings {
        bool headless = false;
        int width = 540;
        int height = 960;
        std::string title = "Waxmoor";
    };

    explicit RenderTarget(const Settings& settings);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    bool headless() const { return surface_ != nullptr; }
    bool accelerated() const { return accelerated_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Follows a window resize, or resizes the offscreen image.
    void resize(int width, int height);
    void clear(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void present();

    // The pixels drawn so far this frame, as 0xAARRGGBB rows.
    std::vector<std::uint32_t> readPixels() const;
    // Writes them as a PNG, creating the folder; false (and a log line) on failure.
    bool saveScreenshot(const std::string& path) const;

private:
    void createRenderer();
    void destroyRenderer();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool accelerated_ = false;
    int width_;
    int height_;
};

}  // namespace platform
