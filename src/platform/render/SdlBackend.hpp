#pragma once

#include "platform/render/RenderBackend.hpp"

#include <unordered_map>

namespace platform {

// Draws through an SDL renderer: accelerated with a window, software into the offscreen image of
// a headless run.
class SdlBackend : public RenderBackend {
public:
    explicit SdlBackend(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    TextureHandle createTexture(int width, int height) override;
    bool uploadTexture(TextureHandle texture, const std::uint32_t* pixels) override;
    void destroyTexture(TextureHandle texture) override;
    void destroyAllTextures() override;
    void setClip(const std::optional<ClipRect>& clip) override;
    void drawTriangles(TextureHandle texture, BlendMode blend, const std::vector<SDL_Vertex>& vertices,
                       const std::vector<int>& indices) override;
    std::vector<std::uint32_t> drawOffscreen(int width, int height, const std::function<void()>& draw) override;

private:
    struct Storage {
        SDL_Texture* texture;
        int width;
        int height;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<TextureHandle, Storage> textures_;
    TextureHandle next_ = 1;
    std::optional<ClipRect> clip_;
};

}  // namespace platform
