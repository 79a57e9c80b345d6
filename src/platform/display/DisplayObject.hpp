#pragma once

#include "platform/animation/Animatable.hpp"
#include "platform/display/Geometry.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/render/RenderBackend.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class ConcreteTexture;
class DisplayObjectContainer;
class GlowFilter;
class GpuContext;
class KeptChildren;
class Painter;

// Event types of the display list.
namespace DisplayEvent {
inline constexpr const char* ADDED = "added";                       // bubbles, on the child added
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";       // every object of the subtree
inline constexpr const char* REMOVED = "removed";                   // bubbles, on the child removed
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* TRIGGERED = "triggered";               // bubbles, from a button
inline constexpr const char* COMPLETE = "complete";                 // a frame animation's end
}  // namespace DisplayEvent

// "enterFrame", with the seconds since the previous frame.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedTime) : Event(DisplayEvent::ENTER_FRAME), passedTime_(passedTime) {}
    double passedTime() const { return passedTime_; }

private:
    double passedTime_;
};

// What a parent hands down while drawing: the transform to stage pixels, the alpha so far and
// the blend mode in force.
struct RenderState {
    Matrix matrix;
    double alpha = 1;
    BlendMode blend = BlendMode::Normal;
};

// The state of a child with its own transform, alpha and blend mode under its parent's state.
inline RenderState stateUnder(const RenderState& parent, const Matrix& own, double alpha, BlendMode mode) {
    return {own.then(parent.matrix), parent.alpha * alpha, mode == BlendMode::Auto ? parent.blend : mode};
}

// The one quad a leaf draws, made from the leaf's own state alone, in its own coordinates.
struct OwnQuad {
    // The texture whose storage `texture` is, or none for the colour alone.
    const ConcreteTexture* source = nullptr;
    TextureHandle texture = 0;
    // False while there is nothing to draw (the texture has no storage yet, or no size).
    bool shown = true;
    Rectangle rect;
    std::array<TexCoord, 4> uvs{};
    std::uint32_t rgb = 0xFFFFFF;
};

// Anything on the display list. Held by shared_ptr: the parent owns its children and each child
// knows its parent by a plain pointer. Rotation is in radians; the pivot is in the object's own
// coordinates and is the point that lands on (x, y).
class DisplayObject : public EventDispatcher, public PropertyTarget, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    // A number no other display object of the process has, before or after; from 1 on.
    std::uint64_t serial() const { return serial_; }

    // The geometry a layer above may answer otherwise (laid-out elements do): virtual, so every
    // type of an object answers the same.
    virtual double x() const { return x_; }
    virtual void setX(double value) { setGeometry(x_, value); }
    virtual double y() const { return y_; }
    virtual void setY(double value) { setGeometry(y_, value); }
    virtual double pivotX() const { return pivotX_; }
    virtual void setPivotX(double value) { setGeometry(pivotX_, value); }
    virtual double pivotY() const { return pivotY_; }
    virtual void setPivotY(double value) { setGeometry(pivotY_, value); }
    // A negative scale mirrors.
    double scaleX() const { return scaleX_; }
    void setScaleX(double value) { setGeometry(scaleX_, value); }
    double scaleY() const { return scaleY_; }
    void setScaleY(double value) { setGeometry(scaleY_, value); }
    virtual double rotation() const { return rotation_; }
    virtual void setRotation(double radians) { setGeometry(rotation_, radians); }
    // Clamped to [0, 1].
    double alpha() const { return alpha_; }
    void setAlpha(double value);
    bool visible() const { return visible_; }
    // Whether a parent's walk draws the object: shown, not transparent, not scaled to nothing.
    bool drawsAnything() const { return visible_ && alpha_ > 0 && scaleX_ != 0 && scaleY_ != 0; }
    void setVisible(bool value) {
        if (value != visible_) placeChanged();
        visible_ = value;
    }
    bool touchable() const { return touchable_; }
    void setTouchable(bool value) { touchable_ = value; }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode) {
        if (mode != blendMode_) placeChanged();
        blendMode_ = mode;
    }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Size in the parent's coordinates. Setting it changes the scale and keeps a mirroring.
    virtual double width() const { return getBounds(parentOrSelf()).width; }
    virtual void setWidth(double value);
    virtual double height() const { return getBounds(parentOrSelf()).height; }
    virtual void setHeight(double value);

    DisplayObjectContainer* parent() const { return parent_; }
    // The top of the tree this object is in (itself without a parent).
    const DisplayObject* root() const;
    DisplayObject* root();
    // Whether the tree reaches a stage, so that the object is drawn.
    bool isOnStage() const { return root()->isStage(); }
    virtual bool isStage() const { return false; }
    // This object as a container, or none: cheaper than a dynamic_cast on paths taken for every
    // object of the tree each frame.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    void removeFromParent();

    // From this object's coordinates to its parent's.
    Matrix transformationMatrix() const;
    // From this object's coordinates to those of `targetSpace` (none: the top of the tree).
    Matrix transformationMatrixTo(const DisplayObject* targetSpace) const;
    // The bounds of what this object draws, in the coordinates of `targetSpace`.
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // The object a touch at this local point reaches, or none. Invisible and untouchable objects
    // are never hit.
    virtual DisplayObject* hitTest(Point local);

    // Drawn beneath the object; none removes it.
    void setFilter(std::shared_ptr<GlowFilter> filter);
    const std::shared_ptr<GlowFilter>& filter() const { return filter_; }

    // Draws the object (its filter first) given its parent's state.
    void draw(Painter& painter, const RenderState& parentState);
    // Draws the content once its own transform, alpha and blend mode are in `state`.
    virtual void render(Painter& painter, const RenderState& state) = 0;
    RenderState childState(const RenderState& parentState) const;

    // "x", "y", "pivotX", "pivotY", "scaleX", "scaleY", "scale", "rotation", "alpha", "width",
    // "height"; unknown names read as not-a-number and are ignored when written. The geometry is
    // read through the accessors above; positions, pivots and scales are written as stored, so
    // that effects may move what layouts placed.
    double getProperty(std::string_view name) const override;
    void setProperty(std::string_view name, double value) override;

    EventDispatcher* bubbleParent() const override;

    // Changes whenever what the object draws changes without its size changing (another texture,
    // new pixels of its texture, a new text), so that what was built from its drawing is built
    // again.
    struct ContentVersion {
        std::uint64_t source = 0;      // what the pixels come from (a texture's id), 0 for the object itself
        std::uint64_t generation = 0;  // how often they changed
        bool operator==(const ContentVersion&) const = default;
    };
    virtual ContentVersion contentVersion() const { return {}; }

    // What the object draws when it is a leaf drawing one quad from its own state alone (its
    // transform, alpha and blend mode aside), or none. Such a leaf tells its parent of every change
    // of that state, so the parent may keep the quad between frames instead of visiting the leaf.
    virtual std::optional<OwnQuad> ownQuad(const GpuContext&) const { return std::nullopt; }

protected:
    // The rectangle the object covers in its own coordinates, for leaves.
    virtual Rectangle localBounds() const { return {}; }
    std::shared_ptr<const void> holdDuringDispatch() const override { return weak_from_this().lock(); }
    // Called before any change of what `ownQuad` depends on.
    void ownQuadChanged() {
        if (keptAs_ == KeptAs::Quad) keptDrawingChanged(true);
    }

private:
    friend class DisplayObjectContainer;
    friend class KeptChildren;
    const DisplayObject* parentOrSelf() const;

    // Every write of the transform's inputs goes through here. Layouts write the same numbers
    // again and again; a transform made from equal inputs is the one already kept.
    void setGeometry(double& field, double value) {
        if (!(field == value)) {
            matrixStale_ = true;
            placeChanged();
        }
        field = value;
    }
    // Before a change of the transform, alpha, visibility or blend mode.
    void placeChanged() {
        if (keptAs_ == KeptAs::Quad) keptDrawingChanged(false);
    }
    // Tells the parent that what it kept of this object no longer holds, the quad too or not.
    void keptDrawingChanged(bool quadToo);

    // What drawing reads of every object, first and together: a frame walks the whole tree.
    double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    // The transform is asked for many times per frame (drawing, bounds, touches) and changes
    // rarely for most objects; it is kept until one of its inputs changes.
    mutable Matrix matrix_;
    mutable bool matrixStale_ = true;
    bool visible_ = true;
    bool touchable_ = true;
    BlendMode blendMode_ = BlendMode::Auto;
    // How the parent keeps this object's drawing between frames: not at all, as a child to visit
    // (which only a filter changes), or as its quad.
    enum class KeptAs : std::uint8_t { Not, Visited, Quad };
    KeptAs keptAs_ = KeptAs::Not;
    std::size_t keptIndex_ = 0;  // where the parent keeps it
    std::shared_ptr<GlowFilter> filter_;
    DisplayObjectContainer* parent_ = nullptr;
    std::string name_;
    std::uint64_t serial_;
};

}  // namespace platform
