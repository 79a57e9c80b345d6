#include "platform/render/BatchQueue.hpp"

#include <algorithm>
#include <limits>

namespace platform {

namespace {
constexpr float HALF_PIXEL = 0.5f;
constexpr float EVERYWHERE = std::numeric_limits<float>::max();
}  // namespace

PixelBox PixelBox::around(const std::array<Vertex, 4>& corners) {
    PixelBox box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vertex& v : corners) {
        box.left = std::min(box.left, v.x);
        box.top = std::min(box.top, v.y);
        box.right = std::max(box.right, v.x);
        box.bottom = std::max(box.bottom, v.y);
    }
    const bool numbers = box.left <= box.right && box.top <= box.bottom &&
                         std::all_of(corners.begin(), corners.end(), [](const Vertex& v) { return v.x == v.x && v.y == v.y; });
    if (!numbers) return {-EVERYWHERE, -EVERYWHERE, EVERYWHERE, EVERYWHERE};
    return {box.left - HALF_PIXEL, box.top - HALF_PIXEL, box.right + HALF_PIXEL, box.bottom + HALF_PIXEL};
}

void PixelBox::include(const PixelBox& other) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

bool BatchQueue::Batch::takes(TextureHandle quadTexture, BlendMode quadBlend) const {
    return blend == quadBlend && (texture == quadTexture || (quadTexture == 0 && white));
}

bool BatchQueue::Batch::overlaps(const PixelBox& box) const {
    if (!bounds.overlaps(box)) return false;
    return std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& drawn) { return drawn.overlaps(box); });
}

void BatchQueue::Batch::append(const std::array<Vertex, 4>& corners, const PixelBox& box) {
    if (boxes.empty()) {
        bounds = box;
    } else {
        bounds.include(box);
    }
    boxes.push_back(box);
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // Two triangles, written in place: a frame appends hundreds of quads.
    const std::size_t at = indices.size();
    indices.resize(at + 6);
    int* triangles = indices.data() + at;
    triangles[0] = base;
    triangles[1] = base + 1;
    triangles[2] = base + 2;
    triangles[3] = base + 1;
    triangles[4] = base + 3;
    triangles[5] = base + 2;
}

void BatchQueue::Batch::reset() {
    vertices.clear();
    indices.clear();
    boxes.clear();
}

BatchQueue::Batch& BatchQueue::open(const GpuContext& context, TextureHandle texture, BlendMode blend) {
    if (open_ == batches_.size()) batches_.emplace_back();
    Batch& batch = batches_[open_++];
    batch.texture = texture;
    batch.blend = blend;
    batch.white = texture != 0 ? context.whiteTexel(texture) : std::nullopt;
    return batch;
}

void BatchQueue::add(const GpuContext& context, TextureHandle texture, BlendMode blend, std::array<Vertex, 4> corners) {
    const PixelBox box = PixelBox::around(corners);
    const std::size_t oldest = open_ > MAX_LOOKBACK ? open_ - MAX_LOOKBACK : 0;
    Batch* target = nullptr;
    for (std::size_t i = open_; i-- > oldest;) {
        Batch& batch = batches_[i];
        if (batch.takes(texture, blend)) {
            target = &batch;
            break;
        }
        // Joining an earlier batch would draw this quad beneath that one.
        if (batch.overlaps(box)) break;
    }
    if (target == nullptr) target = &open(context, texture, blend);
    if (texture == 0 && target->white) {
        for (Vertex& v : corners) v.uv = *target->white;
    }
    target->append(corners, box);
}

int BatchQueue::submit(const Draw& draw) {
    const std::size_t count = open_;
    open_ = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Batch& batch = batches_[i];
        draw(batch.texture, batch.blend, batch.vertices, batch.indices);
        batch.reset();
    }
    return static_cast<int>(count);
}

void BatchQueue::clear() {
    for (std::size_t i = 0; i < open_; ++i) batches_[i].reset();
    open_ = 0;
}

}  // namespace platform
