#pragma once

#include "platform/render/GpuContext.hpp"
#include "platform/render/RenderBackend.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// The rectangle of stage pixels a quad may touch.
struct PixelBox {
    float left = 0, top = 0, right = 0, bottom = 0;

    // The bounds of four corners, widened by half a pixel on each side so that draws that only
    // touch count as overlapping; corners that are not numbers cover everything.
    static PixelBox around(const std::array<Vertex, 4>& corners);
    bool overlaps(const PixelBox& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    void include(const PixelBox& other) {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
};

// A quad as the batches take it: its corners (top-left, top-right, bottom-left, bottom-right)
// and the pixels they may touch.
struct QueuedQuad {
    TextureHandle texture = 0;
    BlendMode blend = BlendMode::Normal;
    std::array<Vertex, 4> corners;
    PixelBox box;
};

// The batches of a frame not yet handed to the backend, in drawing order. A quad joins the newest
// batch of its texture and blend mode that nothing drawn after that batch overlaps: draws apart on
// the screen share a batch even when the tree orders other draws between them, and wherever two
// draws overlap the later one is still drawn on top. A quad without a texture joins a batch whose
// texture has a white texel, drawn with that texel.
class BatchQueue {
public:
    // How many of the newest batches a quad may reach back over.
    static constexpr std::size_t MAX_LOOKBACK = 16;

    // Corners top-left, top-right, bottom-left, bottom-right.
    void add(const GpuContext& context, TextureHandle texture, BlendMode blend, const std::array<Vertex, 4>& corners) {
        add(context, {texture, blend, corners, PixelBox::around(corners)});
    }
    void add(const GpuContext& context, const QueuedQuad& quad) { add(context, std::span(&quad, 1)); }
    // Quads in drawing order, each as if added alone.
    void add(const GpuContext& context, std::span<const QueuedQuad> quads);
    // Hands every pending batch to `draw`, in order; returns how many there were. The lists handed
    // over hold as they were until the next frame starts.
    using Draw = std::function<void(TextureHandle, BlendMode, const std::vector<Vertex>&, const std::vector<int>&)>;
    int submit(const Draw& draw);
    // The batches handed over are no longer kept: their storage is taken again.
    void startFrame();
    // Drops what is pending.
    void clear();
    bool empty() const { return pending_ == end_; }

private:
    struct Batch {
        TextureHandle texture = 0;
        BlendMode blend = BlendMode::Normal;
        std::optional<TexCoord> white;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::vector<PixelBox> boxes;
        PixelBox bounds;

        bool takes(TextureHandle texture, BlendMode blend) const;
        bool overlaps(const PixelBox& box) const;
        // Quads of one texture and blend mode that this batch takes.
        void append(std::span<const QueuedQuad> quads);
        // Makes `indices` the two triangles of each quad of `vertices`.
        void indexQuads();
    };
    Batch& open(const GpuContext& context, TextureHandle texture, BlendMode blend);
    // The index of the batch a quad joins, opened for it when none takes it.
    std::size_t batchFor(const GpuContext& context, const QueuedQuad& quad);
    // How many of the quads, the first of them joining the batch at `target`, join it too: those
    // of the first's texture and blend mode that no batch after it overlaps.
    std::size_t joining(std::size_t target, std::span<const QueuedQuad> quads) const;

    // Those before `pending_` were handed over this frame, those from `pending_` to `end_` are
    // pending; the others keep their storage for later. A deque, so that the lists handed over
    // stay where they are while batches are added after them.
    std::deque<Batch> batches_;
    std::size_t pending_ = 0;
    std::size_t end_ = 0;
};

}  // namespace platform
