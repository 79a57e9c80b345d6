/*
 * Carries out texture, clip and draw calls on the SDL renderer borrowed from a render target.
 * Textures are owned here in a map under number handles, and callers see just the numbers. When
 * the target announces the renderer's end, the textures are freed and the pointer is cleared; when
 * a new one is announced, it is taken up and the loss is reported. In between, creating gives 0
 * and drawing does nothing. Triangles end up in one submit call, cut smaller first where the
 * software renderer needs it.
 */
#include "platform/render/SdlBackend.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/RenderTarget.hpp"
#include "platform/render/SoftwareGeometry.hpp"

#include <SDL.h>

#include <algorithm>
#include <type_traits>

namespace platform {

namespace {
// SDL reads the vertices in place, each field at its offset with the vertex's stride.
static_assert(sizeof(VertexColor) == sizeof(SDL_Color) && alignof(VertexColor) == alignof(SDL_Color));
static_assert(std::is_standard_layout_v<Vertex>);

// Auto is drawn like Normal here: both blend by alpha.
SDL_BlendMode sdlBlend(BlendMode blend) { return blend == BlendMode::None ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND; }

// A null renderer or a failed query counts as not software.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

SdlBackend::SdlBackend(RenderTarget& target) : renderer_(target.renderer()), software_(isSoftware(renderer_)) {
    destroying_ = target.addEventListener(RenderTargetEvent::RENDERER_DESTROYING, [this](Event&) {
        destroyAllTextures();  // while the renderer they were made in still exists
        // From here until the next renderer arrives, the null pointer makes the other methods
        // return early.
        renderer_ = nullptr;
    });
    created_ = target.addEventListener(RenderTargetEvent::RENDERER_CREATED, [this, &target](Event&) {
        renderer_ = target.renderer();
        software_ = isSoftware(renderer_);
        // The new renderer starts without a clip, so the remembered one must not outlive the old.
        clip_.reset();
        // Comes last, so that the loss handler can already create textures in the new renderer.
        reportLoss();
    });
}

TextureHandle SdlBackend::createTexture(int width, int height) {
    if (width < 1 || height < 1 || renderer_ == nullptr) return 0;
    SdlTexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!texture) {
        logError("Cannot create a texture of " + std::to_string(width) + " x " + std::to_string(height) + ": " +
                 SDL_GetError());
        return 0;
    }
    // Smooth when stretched. SDL 2.26's software renderer ignores this for geometry (it smooths
    // only copies), so headless screenshots show scaled pictures unsmoothed.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // Counting goes on after a loss, so a handle from the old renderer does not match a new
    // texture.
    const TextureHandle handle = next_++;
    textures_[handle] = {std::move(texture), width, height};
    return handle;
}

bool SdlBackend::uploadTexture(TextureHandle texture, const std::uint32_t* pixels) {
    const auto found = textures_.find(texture);
    if (found == textures_.end()) return false;
    return uploadTextureRegion(texture, 0, 0, found->second.width, found->second.height, pixels, found->second.width);
}

bool SdlBackend::uploadTextureRegion(TextureHandle texture, int x, int y, int width, int height,
                                     const std::uint32_t* pixels, int stride) {
    const auto found = textures_.find(texture);
    if (found == textures_.end()) return false;
    const SDL_Rect region{x, y, width, height};
    // SDL wants the row length in bytes: a stride of 64 pixels is 256.
    if (SDL_UpdateTexture(found->second.texture.get(), &region, pixels, stride * 4) != 0) {
        logError(std::string("Cannot upload a texture: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlBackend::destroyTexture(TextureHandle texture) { textures_.erase(texture); }

void SdlBackend::destroyAllTextures() { textures_.clear(); }

void SdlBackend::setClip(const std::optional<ClipRect>& clip) {
    // Remembered even without a renderer, as drawOffscreen saves and restores the clip from here.
    clip_ = clip;
    if (renderer_ == nullptr) return;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlBackend::drawTriangles(TextureHandle texture, BlendMode blend, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) {
    if (renderer_ == nullptr) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture != 0) {
        const auto found = textures_.find(texture);
        if (found == textures_.end()) return;
        sdlTexture = found->second.texture.get();
        // SDL takes the blend mode from the texture for textured triangles, and from the renderer
        // for plain ones, as in the other branch.
        SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
        // The longer side stands for the texture: 256 x 1024 counts as 1024.
        const int side = std::max(found->second.width, found->second.height);
        if (software_ && SoftwareGeometry::needsSplit(vertices, indices, side)) {
            // The caller's lists are const, so the cutting works on copies, made just when some
            // triangle is too big.
            std::vector<Vertex> cutVertices = vertices;
            std::vector<int> cutIndices = indices;
            SoftwareGeometry::split(cutVertices, cutIndices, side);
            submit(sdlTexture, cutVertices, cutIndices);
            return;
        }
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    }
    submit(sdlTexture, vertices, indices);
}

void SdlBackend::submit(SDL_Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    constexpr int stride = sizeof(Vertex);
    // The list must hold at least one vertex; the three pointers below start at its fields and
    // step by whole vertices.
    const Vertex& first = vertices.front();
    if (SDL_RenderGeometryRaw(renderer_, texture, &first.x, stride, reinterpret_cast<const SDL_Color*>(&first.color),
                              stride, &first.uv.u, stride, static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()), sizeof(int)) != 0)
        logError(std::string("Cannot draw a batch: ") + SDL_GetError());
}

std::vector<std::uint32_t> SdlBackend::drawOffscreen(int width, int height, const std::function<void()>& draw) {
    // Zeros are transparent pixels, returned as they are when there is no renderer or no target
    // texture.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (renderer_ == nullptr) return pixels;
    const SdlTexturePtr target(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!target) {
        logError(std::string("Cannot create an offscreen image: ") + SDL_GetError());
        return pixels;
    }
    // Kept so that a call made while another target is set returns to that one and not to the
    // window.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    const auto savedClip = clip_;
    SDL_SetRenderTarget(renderer_, target.get());
    // Follows the switch of target, so it lifts the clip on the offscreen image.
    setClip(std::nullopt);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    // A new target texture has undefined contents until it is cleared.
    SDL_RenderClear(renderer_);
    draw();
    SDL_RenderFlush(renderer_);
    // Has to happen before the target is switched back, as SDL reads from the current one.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0)
        logError(std::string("Cannot read an offscreen image: ") + SDL_GetError());
    SDL_SetRenderTarget(renderer_, previous);
    // Set again after the switch, so that both SDL and clip_ hold the earlier clip.
    setClip(savedClip);
    return pixels;
}

}  // namespace platform
