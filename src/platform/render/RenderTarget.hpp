#pragma once

#include "platform/events/EventDispatcher.hpp"
#include "platform/render/SdlHandles.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Event types of the render target.
namespace RenderTargetEvent {
// The renderer is about to be destroyed (replaced, or with the target): what was made in it goes
// with it, so its users free it now.
inline constexpr const char* RENDERER_DESTROYING = "rendererDestroying";
// A new renderer took the place of the destroyed one.
inline constexpr const char* RENDERER_CREATED = "rendererCreated";
}  // namespace RenderTargetEvent

// Where frames are drawn: a resizable window with an accelerated renderer when one is available
// (software otherwise), or, headless, an offscreen ARGB image with the software renderer.
class RenderTarget : public EventDispatcher {
public:
    struct Settings {
        bool headless = false;
        int width = 540;
        int height = 960;
        std::string title = "Waxmoor";
        // Where the window opens, in screen points; centred when not given.
        std::optional<int> x, y;
        bool fullScreen = false;
    };

    explicit RenderTarget(const Settings& settings);
    ~RenderTarget() override;

    SDL_Renderer* renderer() const { return renderer_.get(); }
    SDL_Window* window() const { return window_.get(); }
    bool headless() const { return surface_ != nullptr; }
    bool accelerated() const { return accelerated_; }
    // What is drawn into, in pixels: on a HiDPI screen a window has more pixels than points.
    int width() const { return width_; }
    int height() const { return height_; }

    // Follows a window resize (the new size in pixels), or resizes the offscreen image. The software renderer of an
    // offscreen image cannot follow it: a new one replaces it, announced by the two events.
    void resize(int width, int height);
    void clear(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void present();

    // The pixels drawn so far this frame, as 0xAARRGGBB rows.
    std::vector<std::uint32_t> readPixels() const;
    // Writes them as a PNG, creating the folder; false with the reason in `error`.
    bool saveScreenshot(const std::string& path, std::string& error) const;

private:
    void createRenderer();
    void destroyRenderer();
    // The size of what the renderer draws into.
    void outputSize(int& width, int& height) const;

    WindowPtr window_;
    SurfacePtr surface_;
    RendererPtr renderer_;
    bool accelerated_ = false;
    int width_;
    int height_;
};

}  // namespace platform
