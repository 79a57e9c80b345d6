#include "platform/render/BatchQueue.hpp"

#include <algorithm>
#include <iterator>
#include <limits>

namespace platform {

namespace {
constexpr float HALF_PIXEL = 0.5f;
constexpr float EVERYWHERE = std::numeric_limits<float>::max();
}  // namespace

PixelBox PixelBox::around(const std::array<Vertex, 4>& corners) {
    const Vertex &a = corners[0], &b = corners[1], &c = corners[2], &d = corners[3];
    // Written out for the four corners: every quad of a frame comes through here.
    const bool numbers = a.x == a.x && a.y == a.y && b.x == b.x && b.y == b.y && c.x == c.x && c.y == c.y &&
                         d.x == d.x && d.y == d.y;
    if (!numbers) return {-EVERYWHERE, -EVERYWHERE, EVERYWHERE, EVERYWHERE};
    const float left = std::min(std::min(a.x, b.x), std::min(c.x, d.x));
    const float top = std::min(std::min(a.y, b.y), std::min(c.y, d.y));
    const float right = std::max(std::max(a.x, b.x), std::max(c.x, d.x));
    const float bottom = std::max(std::max(a.y, b.y), std::max(c.y, d.y));
    return {left - HALF_PIXEL, top - HALF_PIXEL, right + HALF_PIXEL, bottom + HALF_PIXEL};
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
    vertices.insert(vertices.end(), corners.begin(), corners.end());
}

void BatchQueue::Batch::indexQuads() {
    // A quad's two triangles depend only on its place in the batch, so the indices an earlier
    // frame wrote into this batch's list still hold: only a list longer than before is written.
    const std::size_t wanted = vertices.size() / 4 * 6;
    if (indices.size() >= wanted) {
        indices.resize(wanted);
        return;
    }
    indices.reserve(wanted);
    for (int base = static_cast<int>(indices.size() / 6 * 4); indices.size() < wanted; base += 4) {
        const int triangles[6] = {base, base + 1, base + 2, base + 1, base + 3, base + 2};
        indices.insert(indices.end(), std::begin(triangles), std::end(triangles));
    }
}

BatchQueue::Batch& BatchQueue::open(const GpuContext& context, TextureHandle texture, BlendMode blend) {
    if (end_ == batches_.size()) batches_.emplace_back();
    Batch& batch = batches_[end_++];
    // Emptied only here, so that what was handed over holds until the storage is taken again;
    // the indices are made again when the batch is submitted.
    batch.vertices.clear();
    batch.boxes.clear();
    batch.texture = texture;
    batch.blend = blend;
    batch.white = texture != 0 ? context.whiteTexel(texture) : std::nullopt;
    return batch;
}

void BatchQueue::add(const GpuContext& context, const QueuedQuad& quad) {
    const TextureHandle texture = quad.texture;
    const BlendMode blend = quad.blend;
    const PixelBox& box = quad.box;
    const std::size_t oldest = end_ - pending_ > MAX_LOOKBACK ? end_ - MAX_LOOKBACK : pending_;
    Batch* target = nullptr;
    for (std::size_t i = end_; i-- > oldest;) {
        Batch& batch = batches_[i];
        if (batch.takes(texture, blend)) {
            target = &batch;
            break;
        }
        // Joining an earlier batch would draw this quad beneath that one.
        if (batch.overlaps(box)) break;
    }
    if (target == nullptr) target = &open(context, texture, blend);
    target->append(quad.corners, box);
    if (texture == 0 && target->white) {
        for (auto v = target->vertices.end() - 4; v != target->vertices.end(); ++v) v->uv = *target->white;
    }
}

int BatchQueue::submit(const Draw& draw) {
    const std::size_t first = pending_, end = end_;
    pending_ = end_;
    for (std::size_t i = first; i < end; ++i) {
        Batch& batch = batches_[i];
        batch.indexQuads();
        draw(batch.texture, batch.blend, batch.vertices, batch.indices);
    }
    return static_cast<int>(end - first);
}

void BatchQueue::startFrame() {
    // Batches still pending stay so, in front of the storage taken again.
    std::rotate(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(pending_),
                batches_.begin() + static_cast<std::ptrdiff_t>(end_));
    end_ -= pending_;
    pending_ = 0;
}

void BatchQueue::clear() { end_ = pending_; }

}  // namespace platform
