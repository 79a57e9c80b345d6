/*
 * Decides which context is current and keeps the white texels of its textures. The newest
 * binding's context wins; with none, a shared recording context is made on demand and kept until a
 * binding is constructed or it is found disposed. Disposal happens once, whether asked for or
 * through the destructor.
 */
#include "platform/render/GpuContext.hpp"

#include "platform/core/CurrentStack.hpp"
#include "platform/render/RecordingBackend.hpp"

namespace platform {

namespace {
// Where textures go while no binding lives.
std::shared_ptr<GpuContext>& unboundContext() {
    static std::shared_ptr<GpuContext> context;
    return context;
}
}  // namespace

GpuContext::~GpuContext() { dispose(); }

GpuContext::Binding::Binding(std::shared_ptr<GpuContext> context) : context_(std::move(context)) {
    if (auto& unbound = unboundContext()) {
        // Disposed explicitly because others may still share ownership, so dropping this pointer
        // alone might not free its textures.
        unbound->dispose();
        unbound.reset();
    }
    CurrentStack<Binding>::enter(this);
}

GpuContext::Binding::~Binding() { CurrentStack<Binding>::leave(this); }

std::shared_ptr<GpuContext> GpuContext::current() {
    if (const Binding* binding = CurrentStack<Binding>::current()) return binding->context();
    auto& context = unboundContext();
    if (!context || context->isDisposed()) context = std::make_shared<GpuContext>(std::make_shared<RecordingBackend>());
    return context;
}

void GpuContext::dispose() {
    if (disposed_) return;
    disposed_ = true;
    backend_->destroyAllTextures();
    // The texels are keyed by handles whose textures have just been destroyed.
    whiteTexels_.clear();
}

void GpuContext::setWhiteTexel(TextureHandle texture, std::optional<TexCoord> uv) {
    if (uv) {
        whiteTexels_[texture] = *uv;
    } else {
        whiteTexels_.erase(texture);
    }
}

std::optional<TexCoord> GpuContext::whiteTexel(TextureHandle texture) const {
    const auto found = whiteTexels_.find(texture);
    if (found == whiteTexels_.end()) return std::nullopt;
    return found->second;
}

}  // namespace platform
