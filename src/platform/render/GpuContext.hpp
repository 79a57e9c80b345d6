#pragma once

#include "platform/render/RenderBackend.hpp"

#include <memory>
#include <optional>
#include <unordered_map>

namespace platform {

// One life of the GPU: the backend and the texture storage made in it. When the context is lost
// it is disposed, every texture made in it loses its storage, and a new context takes its place.
class GpuContext {
public:
    explicit GpuContext(std::shared_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}
    ~GpuContext();
    GpuContext(const GpuContext&) = delete;
    GpuContext& operator=(const GpuContext&) = delete;

    // The context textures are made in. Before any renderer exists this is a recording context:
    // textures get storage that draws nowhere, and lose it when a real context takes over.
    static std::shared_ptr<GpuContext> current();
    // Disposes the context it replaces.
    static void setCurrent(std::shared_ptr<GpuContext> context);

    RenderBackend& backend() { return *backend_; }
    const std::shared_ptr<RenderBackend>& backendPtr() const { return backend_; }
    bool isDisposed() const { return disposed_; }
    // Frees all storage made in this context; textures keep their identity and draw nothing.
    void dispose();

    // The texture coordinates of an opaque white texel of a texture, where it has one: solid
    // quads drawn with it stay in that texture's batch.
    void setWhiteTexel(TextureHandle texture, std::optional<TexCoord> uv);
    std::optional<TexCoord> whiteTexel(TextureHandle texture) const;

private:
    std::shared_ptr<RenderBackend> backend_;
    std::unordered_map<TextureHandle, TexCoord> whiteTexels_;
    bool disposed_ = false;
};

}  // namespace platform
