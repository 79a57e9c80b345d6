#pragma once

#include "platform/render/RenderBackend.hpp"

#include <memory>
#include <optional>
#include <unordered_map>

namespace platform {

// One life of the GPU: the backend and the texture storage made in it. When the context is lost
// it is disposed, every texture made in it loses its storage, and a new context takes its place.
class GpuContext : public std::enable_shared_from_this<GpuContext> {
public:
    explicit GpuContext(std::shared_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}
    ~GpuContext();
    GpuContext(const GpuContext&) = delete;
    GpuContext& operator=(const GpuContext&) = delete;

    // Makes its context the current one while it lives, unless a newer binding lives too; any
    // binding may end first, and the one before it is current again.
    class Binding {
    public:
        explicit Binding(std::shared_ptr<GpuContext> context);
        ~Binding();
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

        const std::shared_ptr<GpuContext>& context() const { return context_; }
        // The context made after a loss takes the place of the lost one.
        void rebind(std::shared_ptr<GpuContext> context) { context_ = std::move(context); }

    private:
        std::shared_ptr<GpuContext> context_;
    };

    // The context textures are made in unless given one: the newest binding's. Without a binding
    // (no display yet) this is a recording context: textures get storage that draws nowhere, and
    // lose it when a binding takes over; once it is disposed (lost), a new one takes its place.
    static std::shared_ptr<GpuContext> current();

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
