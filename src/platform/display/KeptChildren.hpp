#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/render/BatchQueue.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// What a container's children draw, kept from frame to frame beside them. A frame walks the tree
// through every object, and visiting an object costs more in memory reads than drawing its quad:
// a leaf that draws one quad from its own state (see DisplayObject::ownQuad) is kept as that quad
// with its transform, alpha and blend mode, and drawn from here; other children are visited.
// A kept leaf that changes is read again, alone (its quad only when that may have changed, not
// when the leaf only moves or fades); a change to the children, or to the storage of a
// texture a kept leaf shows, reads them all again. The quads as queued are kept too, for as long
// as the container is drawn under the same state.
class KeptChildren {
public:
    enum class Kind : std::uint8_t {
        Visit,    // drawn by visiting the child
        Quad,     // drawn from its kept quad
        Nothing,  // a kept leaf that draws nothing (hidden, transparent, scaled to nothing, no storage)
    };

    // Reads again what changed since the last frame, so that the list holds for drawing in
    // `context`; the container's children are those the list was made from, unless dropped since.
    void update(const std::vector<std::shared_ptr<DisplayObject>>& children, const GpuContext& context);
    // Whether the list still holds as updated: no kept leaf changed since, nor the children.
    bool current() const { return made_ && stale_.empty(); }
    // The children changed: the list is made again before it is used.
    void drop() { made_ = false; }
    // The kept leaf at that index changed: its transform, alpha, visibility or blend mode, and
    // its quad too or not.
    void childChanged(std::size_t index, bool quadToo);

    std::size_t size() const { return drawn_.size(); }
    Kind kind(std::size_t index) const { return drawn_[index].kind; }
    // Starts a frame's drawing under `state`; the kept quads made for another state are made again.
    void beginDrawing(const RenderState& state);
    // The kept quads of the children from `index` on that are of kind Quad, up to the first that
    // is not, as queued under the drawing's state.
    std::span<const QueuedQuad> queuedFrom(std::size_t index);

private:
    // What a child's quad is made from.
    struct Leaf {
        Matrix matrix;
        double alpha = 1;
        BlendMode blend = BlendMode::Auto;
        OwnQuad quad;
        std::uint64_t generation = 0;  // of the quad's texture
        bool stale = false;            // listed in stale_
        bool quadStale = false;        // and the quad is to be read again too
    };
    // What drawing reads for each child, apart from the rest: a frame reads all of it.
    struct Drawn {
        Kind kind = Kind::Visit;
        std::uint64_t queuedFor = 0;  // the drawing its queued quad was made for
    };
    // The storage a kept quad's texture had when its leaf was read.
    struct Source {
        const ConcreteTexture* texture;
        TextureHandle handle;
        std::uint64_t generation;
    };

    void make(const std::vector<std::shared_ptr<DisplayObject>>& children, const GpuContext& context);
    // Reads the child at `index`, its quad only when asked; true when the textures it shows changed.
    bool read(DisplayObject& child, std::size_t index, const GpuContext& context, bool quadToo);
    // Reads what places a leaf's quad: its transform, alpha, visibility and blend mode.
    void place(const DisplayObject& child, std::size_t index);
    void watchSources();
    bool sourcesHold(const GpuContext& context) const;

    std::vector<Drawn> drawn_;
    // Beside `drawn_`, so that the quads of neighbouring kept leaves are queued in one go.
    std::vector<QueuedQuad> queued_;
    std::vector<Leaf> leaves_;
    std::vector<std::size_t> stale_;
    std::vector<Source> sources_;
    std::optional<RenderState> drawnUnder_;
    std::uint64_t drawing_ = 0;  // counts the states drawn under, from 1
    bool made_ = false;
};

}  // namespace platform
