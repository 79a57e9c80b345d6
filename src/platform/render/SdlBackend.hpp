#pragma once

#include "platform/events/EventDispatcher.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/SdlHandles.hpp"

#include <unordered_map>

namespace platform {

class RenderTarget;

// Draws through the renderer of a render target: accelerated with a window, software into the
// offscreen image of a headless run. It follows the target when the renderer is replaced; the
// textures are lost with the old one.
class SdlBackend : public RenderBackend {
public:
    explicit SdlBackend(RenderTarget& target);
    ~SdlBackend() override = default;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    TextureHandle createTexture(int width, int height) override;
    bool uploadTexture(TextureHandle texture, const std::uint32_t* pixels) override;
    bool uploadTextureRegion(TextureHandle texture, int x, int y, int width, int height, const std::uint32_t* pixels,
                             int stride) override;
    void destroyTexture(TextureHandle texture) override;
    void destroyAllTextures() override;
    void setClip(const std::optional<ClipRect>& clip) override;
    void drawTriangles(TextureHandle texture, BlendMode blend, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    std::vector<std::uint32_t> drawOffscreen(int width, int height, const std::function<void()>& draw) override;

private:
    void submit(SDL_Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices);

    struct Storage {
        SdlTexturePtr texture;
        int width;
        int height;
    };
    SDL_Renderer* renderer_;
    bool software_;  // SDL's software renderer needs big textured triangles cut smaller
    std::unordered_map<TextureHandle, Storage> textures_;
    TextureHandle next_ = 1;
    std::optional<ClipRect> clip_;
    ScopedListener destroying_;
    ScopedListener created_;
};

}  // namespace platform
