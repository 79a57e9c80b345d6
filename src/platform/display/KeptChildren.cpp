/*
 * Turns a container's children into runs of ready-queued quads, redoing only the work a change
 * calls for. update() brings leaves_ and drawn_ in line with the children, beginDrawing() sets the
 * state to draw under, and queuedFrom() then fills queued_ as it is asked; they are called in that
 * order. Those three vectors share the child's index, while stale_ holds the indices waiting to be
 * read again and sources_ the texture storage the kept quads rely on.
 */
#include "platform/display/KeptChildren.hpp"

#include "platform/display/Quad.hpp"
#include "platform/textures/Texture.hpp"

#include <algorithm>

namespace platform {

namespace {
// Equal down to the bits: a zero of the other sign may give corners of the other sign.
bool sameState(const RenderState& a, const RenderState& b) {
    const Matrix &m = a.matrix, &n = b.matrix;
    return sameBits(m.a, n.a) && sameBits(m.b, n.b) && sameBits(m.c, n.c) && sameBits(m.d, n.d) &&
           sameBits(m.tx, n.tx) && sameBits(m.ty, n.ty) && sameBits(a.alpha, b.alpha) && a.blend == b.blend;
}
}  // namespace

void KeptChildren::update(const std::vector<std::shared_ptr<DisplayObject>>& children, const GpuContext& context) {
    // After drop() the stale indices may no longer match the children, so they are passed over and
    // make() clears them.
    if (made_ && !stale_.empty()) {
        bool sourcesChanged = false;
        for (const std::size_t index : stale_) {
            Leaf& leaf = leaves_[index];
            const bool quadToo = leaf.quadStale;
            leaf.stale = leaf.quadStale = false;
            if (read(*children[index], index, context, quadToo)) sourcesChanged = true;
        }
        stale_.clear();
        if (sourcesChanged) watchSources();
    }
    if (!made_ || !sourcesHold(context)) make(children, context);
}

void KeptChildren::childChanged(std::size_t index, bool quadToo) {
    if (!made_ || index >= leaves_.size()) return;
    Leaf& leaf = leaves_[index];
    // Set before the early return, so that a leaf already listed for a move still has its quad
    // read when that changes too.
    if (quadToo) leaf.quadStale = true;
    if (leaf.stale) return;
    leaf.stale = true;
    stale_.push_back(index);
}

void KeptChildren::beginDrawing(const RenderState& state) {
    if (drawnUnder_ && sameState(*drawnUnder_, state)) return;
    drawnUnder_ = state;
    // A new number puts the queued quads out of date at once without touching them. Numbers in use
    // start at 1, so a queuedFor of 0 means "not made yet".
    ++drawing_;
}

// With kinds Quad, Quad, Visit, Quad, index 0 gives two quads, index 2 an empty span and index 3
// one quad. The span points into queued_, so it must not be held across an update() that makes the
// list again.
std::span<const QueuedQuad> KeptChildren::queuedFrom(std::size_t index) {
    std::size_t end = index;
    for (; end < drawn_.size() && drawn_[end].kind == Kind::Quad; ++end) {
        Drawn& drawn = drawn_[end];
        if (drawn.queuedFor == drawing_) continue;
        const Leaf& leaf = leaves_[end];
        queued_[end] = queuedQuad(leaf.quad, stateUnder(*drawnUnder_, leaf.matrix, leaf.alpha, leaf.blend));
        drawn.queuedFor = drawing_;
    }
    return std::span<const QueuedQuad>(queued_).subspan(index, end - index);
}

void KeptChildren::make(const std::vector<std::shared_ptr<DisplayObject>>& children, const GpuContext& context) {
    drawn_.assign(children.size(), {});
    queued_.resize(children.size());
    leaves_.assign(children.size(), {});
    stale_.clear();
    for (std::size_t i = 0; i < children.size(); ++i) read(*children[i], i, context, true);
    watchSources();
    made_ = true;
}

bool KeptChildren::read(DisplayObject& child, std::size_t index, const GpuContext& context, bool quadToo) {
    child.keptIndex_ = index;
    drawn_[index].queuedFor = 0;
    // A leaf that only moved keeps its quad, and with it its texture. A child that was visited
    // last time has no quad to place and takes the full read.
    if (!quadToo && child.keptAs_ == DisplayObject::KeptAs::Quad) {
        place(child, index);
        return false;
    }
    Leaf& leaf = leaves_[index];
    // Copied now because the leaf is overwritten below and the result compares old with new.
    const Source before{leaf.quad.source, leaf.quad.texture, leaf.generation};
    const std::optional<OwnQuad> quad = child.filter() ? std::nullopt : child.ownQuad(context);
    if (quad) {
        child.keptAs_ = DisplayObject::KeptAs::Quad;
        leaf.quad = *quad;
        leaf.generation = quad->source != nullptr ? quad->source->generation() : 0;
        place(child, index);
    } else {
        child.keptAs_ = DisplayObject::KeptAs::Visited;
        leaf = {};
        drawn_[index].kind = Kind::Visit;
    }
    return leaf.quad.source != before.texture || leaf.quad.texture != before.handle || leaf.generation != before.generation;
}

void KeptChildren::place(const DisplayObject& child, std::size_t index) {
    Leaf& leaf = leaves_[index];
    leaf.matrix = child.transformationMatrix();
    leaf.alpha = child.alpha();
    leaf.blend = child.blendMode();
    drawn_[index].kind = leaf.quad.shown && child.drawsAnything() ? Kind::Quad : Kind::Nothing;
}

void KeptChildren::watchSources() {
    sources_.clear();
    for (const Leaf& leaf : leaves_) {
        const ConcreteTexture* texture = leaf.quad.source;
        if (texture == nullptr) continue;
        // Leaves often share a texture; one entry for each keeps the check in sourcesHold() short.
        const bool watched = std::any_of(sources_.begin(), sources_.end(),
                                         [&](const Source& source) { return source.texture == texture; });
        if (!watched) sources_.push_back({texture, leaf.quad.texture, leaf.generation});
    }
}

bool KeptChildren::sourcesHold(const GpuContext& context) const {
    return std::all_of(sources_.begin(), sources_.end(), [&](const Source& source) {
        return source.texture->handleIn(context) == source.handle && source.texture->generation() == source.generation;
    });
}

}  // namespace platform
