#include "platform/render/SdlBackend.hpp"

#include "platform/core/Log.hpp"

namespace platform {

namespace {
SDL_BlendMode sdlBlend(BlendMode blend) { return blend == BlendMode::None ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND; }
}  // namespace

SdlBackend::~SdlBackend() { destroyAllTextures(); }

TextureHandle SdlBackend::createTexture(int width, int height) {
    if (width < 1 || height < 1) return 0;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        logError("Cannot create a texture of " + std::to_string(width) + " x " + std::to_string(height) + ": " +
                 SDL_GetError());
        return 0;
    }
    // Smooth when stretched. SDL 2.26's software renderer ignores this for geometry (it smooths
    // only copies), so headless screenshots show scaled pictures unsmoothed.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const TextureHandle handle = next_++;
    textures_[handle] = {texture, width, height};
    return handle;
}

bool SdlBackend::uploadTexture(TextureHandle texture, const std::uint32_t* pixels) {
    const auto found = textures_.find(texture);
    if (found == textures_.end()) return false;
    if (SDL_UpdateTexture(found->second.texture, nullptr, pixels, found->second.width * 4) != 0) {
        logError(std::string("Cannot upload a texture: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlBackend::destroyTexture(TextureHandle texture) {
    const auto found = textures_.find(texture);
    if (found == textures_.end()) return;
    SDL_DestroyTexture(found->second.texture);
    textures_.erase(found);
}

void SdlBackend::destroyAllTextures() {
    for (auto& [handle, storage] : textures_) SDL_DestroyTexture(storage.texture);
    textures_.clear();
}

void SdlBackend::setClip(const std::optional<ClipRect>& clip) {
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlBackend::drawTriangles(TextureHandle texture, BlendMode blend, const std::vector<SDL_Vertex>& vertices,
                               const std::vector<int>& indices) {
    SDL_Texture* sdlTexture = nullptr;
    if (texture != 0) {
        const auto found = textures_.find(texture);
        if (found == textures_.end()) return;
        sdlTexture = found->second.texture;
        SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    }
    if (SDL_RenderGeometry(renderer_, sdlTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0)
        logError(std::string("Cannot draw a batch: ") + SDL_GetError());
}

std::vector<std::uint32_t> SdlBackend::drawOffscreen(int width, int height, const std::function<void()>& draw) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (target == nullptr) {
        logError(std::string("Cannot create an offscreen image: ") + SDL_GetError());
        return pixels;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    const auto savedClip = clip_;
    SDL_SetRenderTarget(renderer_, target);
    setClip(std::nullopt);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    draw();
    SDL_RenderFlush(renderer_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0)
        logError(std::string("Cannot read an offscreen image: ") + SDL_GetError());
    SDL_SetRenderTarget(renderer_, previous);
    setClip(savedClip);
    SDL_DestroyTexture(target);
    return pixels;
}

}  // namespace platform
