#include "platform/render/BatchQueue.hpp"

#include <algorithm>
#include <cstring>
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
    // std::min and std::max by value: of equals (a zero of either sign) the first is taken.
    const auto lower = [](float x, float y) { return y < x ? y : x; };
    const auto upper = [](float x, float y) { return x < y ? y : x; };
    const float left = lower(lower(a.x, b.x), lower(c.x, d.x));
    const float top = lower(lower(a.y, b.y), lower(c.y, d.y));
    const float right = upper(upper(a.x, b.x), upper(c.x, d.x));
    const float bottom = upper(upper(a.y, b.y), upper(c.y, d.y));
    return {left - HALF_PIXEL, top - HALF_PIXEL, right + HALF_PIXEL, bottom + HALF_PIXEL};
}

bool BatchQueue::Batch::takes(TextureHandle quadTexture, BlendMode quadBlend) const {
    return blend == quadBlend && (texture == quadTexture || (quadTexture == 0 && white));
}

bool BatchQueue::Batch::overlaps(const PixelBox& box) const {
    if (!bounds.overlaps(box)) return false;
    return std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& drawn) { return drawn.overlaps(box); });
}

void BatchQueue::Batch::append(std::span<const QueuedQuad> quads) {
    // Sized first and written in place: every quad of a frame comes through here. (A box joined
    // with itself is itself.)
    const std::size_t firstBox = boxes.size();
    PixelBox joined = firstBox == 0 ? quads.front().box : bounds;
    boxes.resize(firstBox + quads.size());
    vertices.resize(4 * boxes.size());
    PixelBox* box = boxes.data() + firstBox;
    Vertex* const firstVertex = vertices.data() + 4 * firstBox;
    Vertex* vertex = firstVertex;
    for (const QueuedQuad& quad : quads) {
        joined.include(quad.box);
        *box++ = quad.box;
        std::memcpy(vertex, quad.corners.data(), sizeof(quad.corners));
        vertex += 4;
    }
    bounds = joined;
    // A quad without a texture is drawn with the batch's white texel.
    if (quads.front().texture == 0 && white) {
        const TexCoord uv = *white;
        for (Vertex* v = firstVertex; v != vertex; ++v) v->uv = uv;
    }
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

std::size_t BatchQueue::batchFor(const GpuContext& context, const QueuedQuad& quad) {
    const std::size_t oldest = end_ - pending_ > MAX_LOOKBACK ? end_ - MAX_LOOKBACK : pending_;
    for (std::size_t i = end_; i-- > oldest;) {
        const Batch& batch = batches_[i];
        if (batch.takes(quad.texture, quad.blend)) return i;
        // Joining an earlier batch would draw this quad beneath that one.
        if (batch.overlaps(quad.box)) break;
    }
    open(context, quad.texture, quad.blend);
    return end_ - 1;
}

std::size_t BatchQueue::joining(std::size_t target, std::span<const QueuedQuad> quads) const {
    // The batches after the target do not take the first quad, so they take none of its texture
    // and blend mode; a quad joins the target unless one of them overlaps it, which it cannot
    // where their bounds together do not.
    if (quads.size() == 1) return 1;
    const bool newest = target + 1 == end_;
    PixelBox after;
    for (std::size_t i = target + 1; i < end_; ++i) {
        if (i == target + 1) {
            after = batches_[i].bounds;
        } else {
            after.include(batches_[i].bounds);
        }
    }
    const QueuedQuad& first = quads.front();
    std::size_t count = 1;
    while (count < quads.size() && quads[count].texture == first.texture && quads[count].blend == first.blend &&
           (newest || !after.overlaps(quads[count].box)))
        ++count;
    return count;
}

void BatchQueue::add(const GpuContext& context, std::span<const QueuedQuad> quads) {
    while (!quads.empty()) {
        const std::size_t target = batchFor(context, quads.front());
        const std::size_t count = joining(target, quads);
        batches_[target].append(quads.first(count));
        quads = quads.subspan(count);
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
