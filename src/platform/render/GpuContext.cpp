#include "platform/render/GpuContext.hpp"

#include "platform/render/RecordingBackend.hpp"

namespace platform {

namespace {
std::shared_ptr<GpuContext>& currentContext() {
    static std::shared_ptr<GpuContext> context;
    return context;
}
}  // namespace

GpuContext::~GpuContext() { dispose(); }

std::shared_ptr<GpuContext> GpuContext::current() {
    auto& context = currentContext();
    if (!context) context = std::make_shared<GpuContext>(std::make_shared<RecordingBackend>());
    return context;
}

void GpuContext::setCurrent(std::shared_ptr<GpuContext> context) {
    auto& slot = currentContext();
    if (slot == context) return;
    if (slot) slot->dispose();
    slot = std::move(context);
}

void GpuContext::dispose() {
    if (disposed_) return;
    disposed_ = true;
    backend_->destroyAllTextures();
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
