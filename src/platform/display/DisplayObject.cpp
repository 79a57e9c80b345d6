/*
 * Gives everything on the display list its placement, measuring, hit testing and drawing.
 * Position, pivot, scale and rotation are folded into one matrix, kept until setGeometry sees an
 * input change; bounds, coordinate conversion and drawing all build on it by walking the parent
 * chain. Changes to the look are also reported to the parent, which may be keeping this object's
 * quad between frames. Those reports go out before the new value is stored.
 */
#include "platform/display/DisplayObject.hpp"

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/GlowFilter.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace platform {

namespace {
// Atomic, so objects made on different threads still get different numbers. Relaxed order is
// enough, as nothing else is synchronised through it.
std::atomic<std::uint64_t> lastSerial{0};
}  // namespace

DisplayObject::DisplayObject() : serial_(lastSerial.fetch_add(1, std::memory_order_relaxed) + 1) {}

DisplayObject::~DisplayObject() = default;

void DisplayObject::setAlpha(double value) {
    // std::clamp would let not-a-number through, so it becomes 0 first. Comparing the clamped
    // value means that writing 1.5 to an opaque object reports no change.
    const double alpha = std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 1.0);
    if (alpha != alpha_) placeChanged();
    alpha_ = alpha;
}

void DisplayObject::setFilter(std::shared_ptr<GlowFilter> filter) {
    // A filter decides whether the parent may keep the quad instead of visiting the object.
    if (keptAs_ != KeptAs::Not) keptDrawingChanged(true);
    filter_ = std::move(filter);
}

void DisplayObject::keptDrawingChanged(bool quadToo) {
    // keptIndex_ is the slot the parent assigned, so it means something only together with the
    // current parent.
    if (parent_ != nullptr) parent_->keptChildren_.childChanged(keptIndex_, quadToo);
}

const DisplayObject* DisplayObject::parentOrSelf() const {
    return parent_ != nullptr ? static_cast<const DisplayObject*>(parent_) : this;
}

namespace {
// The scale that makes `current` (the size at scale `scale`) become `wanted`, keeping the sign.
double rescaled(double scale, double current, double wanted) {
    // With scale -0.5, size 50 and 200 wanted, the unscaled size is 100 and the result is -2. An
    // object of no size, or of a size that is not finite, keeps its scale, as no factor could
    // reach the wanted size. A negative wanted size counts by its magnitude.
    const double unscaled = current / std::abs(scale);
    if (!(unscaled > 0) || !std::isfinite(unscaled)) return scale;
    return std::copysign(wanted / unscaled, scale);
}
}  // namespace

void DisplayObject::setWidth(double value) {
    // At scale 0 the width is 0 too, and the unscaled size could not be recovered from 0 / 0.
    // Starting again from 1 lets a collapsed object be given a size.
    if (scaleX_ == 0 || !std::isfinite(scaleX_)) setScaleX(1);
    setScaleX(rescaled(scaleX_, width(), value));
}

void DisplayObject::setHeight(double value) {
    if (scaleY_ == 0 || !std::isfinite(scaleY_)) setScaleY(1);
    setScaleY(rescaled(scaleY_, height(), value));
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* top = this;
    while (top->parent_ != nullptr) top = top->parent_;
    return top;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* top = this;
    while (top->parent_ != nullptr) top = top->parent_;
    return top;
}

void DisplayObject::removeFromParent() {
    // The parent may hold the last shared_ptr, so a caller that goes on using the object needs one
    // of its own.
    if (parent_ != nullptr) parent_->removeChild(this);
}

Matrix DisplayObject::transformationMatrix() const {
    if (!matrixStale_) return matrix_;
    // The pivot moves to the origin first, so scaling and rotation turn about it, and the position
    // comes last. With pivotX 10, scaleX 2, x 100 and no rotation, local 10 lands on 100 and local
    // 15 on 110. The stored fields are used, not the virtual accessors, which a subclass may
    // answer otherwise.
    Matrix m = Matrix::translation(-pivotX_, -pivotY_).then(Matrix::scaling(scaleX_, scaleY_));
    if (rotation_ != 0) m = m.then(Matrix::rotation(rotation_));
    matrix_ = m.then(Matrix::translation(x_, y_));
    matrixStale_ = false;
    return matrix_;
}

namespace {
Matrix toTop(const DisplayObject* object) {
    Matrix m;
    // Runs from the object outwards and includes the transform of the topmost object itself.
    for (const DisplayObject* o = object; o != nullptr; o = o->parent()) m = m.then(o->transformationMatrix());
    return m;
}
}  // namespace

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return {};
    // The common case, as width and height measure in the parent's space; it needs no walk and no
    // inversion.
    if (targetSpace == parent_ && parent_ != nullptr) return transformationMatrix();
    const Matrix mine = toTop(this);
    if (targetSpace == nullptr) return mine;
    // Goes up to the top and back down into the target. With an object at x 30 and a target at x
    // 10 under the same parent, local 0 becomes 20. A target scaled to nothing has no inverse, and
    // the result then stays in the coordinates of the top.
    const auto back = toTop(targetSpace).inverted();
    return back ? mine.then(*back) : mine;
}

namespace {
// The identity matrix's transformBounds of finite bounds without its four point transforms, as
// layouts ask for an object's bounds in its own space at every pass: 1 * x + 0 * y + 0 is x,
// except a -0, which becomes 0 (the "+ 0.0").
Rectangle boundsInOwnSpace(const Rectangle& r) {
    const double x0 = r.x + 0.0, x1 = r.right() + 0.0, y0 = r.y + 0.0, y1 = r.bottom() + 0.0;
    // Sorting the edges turns a negative size round: x 10 with width -4 gives x 6 and width 4.
    const double minX = std::min(x0, x1), minY = std::min(y0, y1);
    return {minX, minY, std::max(x0, x1) - minX, std::max(y0, y1) - minY};
}

bool isFinite(const Rectangle& r) {
    // The far edges are tested too, since two finite numbers can add up to infinity.
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.right()) && std::isfinite(r.bottom());
}
}  // namespace

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    const Rectangle local = localBounds();
    // The shortcut holds for finite bounds only: in the full transform 0 times infinity would give
    // not-a-number.
    if (targetSpace == this && isFinite(local)) return boundsInOwnSpace(local);
    return transformationMatrixTo(targetSpace).transformBounds(local);
}

Point DisplayObject::localToGlobal(Point local) const { return toTop(this).transform(local); }

Point DisplayObject::globalToLocal(Point global) const {
    const auto back = toTop(this).inverted();
    // An object scaled to nothing has no local point to offer, and not-a-number fails every
    // ordered comparison made with it.
    if (!back) return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    return back->transform(global);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    // Alpha plays no part, so a fully transparent object can still be hit.
    if (!visible_ || !touchable_) return nullptr;
    return localBounds().contains(local) ? this : nullptr;
}

RenderState DisplayObject::childState(const RenderState& parentState) const {
    return stateUnder(parentState, transformationMatrix(), alpha_, blendMode_);
}

void DisplayObject::draw(Painter& painter, const RenderState& parentState) {
    const RenderState state = childState(parentState);
    // The filter gets the same state as the content, and drawing it first puts it beneath.
    if (filter_) filter_->drawBeneath(*this, painter, state);
    render(painter, state);
}

double DisplayObject::getProperty(std::string_view name) const {
    if (name == "x") return x();
    if (name == "y") return y();
    if (name == "pivotX") return pivotX_;
    if (name == "pivotY") return pivotY_;
    if (name == "scaleX") return scaleX_;
    if (name == "scaleY") return scaleY_;
    // Reads the horizontal scale alone, although writing "scale" sets both: an object mirrored
    // only horizontally reads as negative.
    if (name == "scale") return scaleX_;
    if (name == "rotation") return rotation();
    if (name == "alpha") return alpha_;
    if (name == "width") return width();
    if (name == "height") return height();
    return std::numeric_limits<double>::quiet_NaN();
}

void DisplayObject::setProperty(std::string_view name, double value) {
    // These writes skip the virtual setters but still go through setGeometry, without which the
    // kept matrix and the parent's kept quad would go stale. Alpha, width and height use their
    // setters for the clamping and the conversion to a scale.
    if (name == "x") setGeometry(x_, value);
    else if (name == "y") setGeometry(y_, value);
    else if (name == "pivotX") setGeometry(pivotX_, value);
    else if (name == "pivotY") setGeometry(pivotY_, value);
    else if (name == "scaleX") setGeometry(scaleX_, value);
    else if (name == "scaleY") setGeometry(scaleY_, value);
    else if (name == "scale") {
        setGeometry(scaleX_, value);
        setGeometry(scaleY_, value);
    }
    else if (name == "rotation") setGeometry(rotation_, value);
    else if (name == "alpha") setAlpha(value);
    else if (name == "width") setWidth(value);
    else if (name == "height") setHeight(value);
}

// Null at the top of the tree. The conversion to EventDispatcher needs the full container type,
// which the header only declares.
EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

}  // namespace platform
