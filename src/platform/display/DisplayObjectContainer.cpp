/*
 * Keeps an ordered list of shared children, each with a raw pointer back to its parent, and runs
 * tree edits, event broadcasts, hit tests and drawing over it. An edit of the list first goes
 * through childrenChanging, which gives live snapshots their own copy and drops the kept drawing
 * list. Adding and removing dispatch events whose listeners may edit the same tree, so positions
 * and parents are checked again afterwards. Drawing follows the kept list and falls back to a
 * plain walk once that list is no longer current.
 */
#include "platform/display/DisplayObjectContainer.hpp"

#include "platform/display/Quad.hpp"
#include "platform/render/Painter.hpp"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {
// Recurses together with collectSubtree, which calls back here for each child. The object must
// already be owned by a shared_ptr, or shared_from_this throws.
void collect(DisplayObject& object, std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (auto* container = object.asContainer()) {
        container->collectSubtree(out);
    } else {
        out.push_back(object.shared_from_this());
    }
}
}  // namespace

void broadcastEvent(DisplayObject& root, const std::string& type) {
    // Holding shared pointers keeps each object alive until the last dispatch. An object that a
    // listener removes meanwhile still gets the event, and one added meanwhile does not.
    std::vector<std::shared_ptr<DisplayObject>> objects;
    collect(root, objects);
    for (const auto& object : objects) {
        Event event(type);
        object->dispatchEvent(event);
    }
}

// Children may outlive the container when others share them, so their raw parent pointers are
// cleared here. No removal events are dispatched.
DisplayObjectContainer::~DisplayObjectContainer() {
    detachSnapshots();
    for (auto& child : children_) {
        child->parent_ = nullptr;
        child->keptAs_ = KeptAs::Not;
    }
}

// Must run before the edit, not after it: snapshots have to copy the old order, and the kept
// entries are matched to children_ by index.
void DisplayObjectContainer::childrenChanging() {
    detachSnapshots();
    keptChildren_.drop();
}

void DisplayObjectContainer::detachSnapshots() {
    for (ChildrenSnapshot* snapshot = snapshots_; snapshot != nullptr; snapshot = snapshot->next_)
        snapshot->copy_ = children_;
    // The snapshots now have copies, so later edits need not visit them. Their destructors rely on
    // copy_ being set to know they are off this list.
    snapshots_ = nullptr;
}

ChildrenSnapshot::ChildrenSnapshot(DisplayObjectContainer& container)
    : container_(container), next_(container.snapshots_) {
    container.snapshots_ = this;
}

ChildrenSnapshot::~ChildrenSnapshot() {
    if (copy_) return;  // no longer on the container's list
    // `link` is the address of the pointer that leads to the current entry, so the head and a
    // middle entry are unlinked the same way.
    for (ChildrenSnapshot** link = &container_.snapshots_; *link != nullptr; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            return;
        }
    }
}

void DisplayObjectContainer::collectSubtree(std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(shared_from_this());
    for (const auto& child : children_) collect(*child, out);
}

void DisplayObjectContainer::collectListeners(const std::string& type, std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (hasEventListener(type)) out.push_back(shared_from_this());
    for (const auto& child : children_) {
        // A container is entered even when it has no listener itself, since objects below it may
        // have one.
        if (auto* container = child->asContainer()) {
            container->collectListeners(type, out);
        } else if (child->hasEventListener(type)) {
            out.push_back(child);
        }
    }
}

void DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    // A child already here only moves, and its last valid index is one less than the size.
    // Re-adding the first of three children gives 3 - 1 = 2.
    const std::size_t end = children_.size() - (child && child->parent_ == this ? 1 : 0);
    addChildAt(std::move(child), end);
}

void DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index) {
    if (!child) throw std::invalid_argument("Cannot add an empty child");
    // `contains` walks up from this container, so it finds the child when that is this container
    // or an ancestor. Accepting it would close a loop that parent walks never leave.
    if (auto* asContainer = child->asContainer(); asContainer && asContainer->contains(this))
        throw std::invalid_argument("A container cannot be added to itself or to one of its children");
    if (child->parent_ == this) {
        setChildIndex(child.get(), index);
        return;
    }
    // Checked before the child leaves its old parent, so a bad index throws with nothing changed.
    if (index > children_.size()) throw std::out_of_range("Child index out of range");
    const auto self = weak_from_this().lock();  // listeners may drop this container meanwhile
    child->removeFromParent();
    // The old parent's listeners may have changed this container.
    index = std::min(index, children_.size());
    childrenChanging();
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->parent_ = this;
    Event added(DisplayEvent::ADDED, true);
    child->dispatchEvent(added);
    // A listener of ADDED may have moved the child elsewhere, so the stage event goes out only if
    // it is still here.
    if (isOnStage() && child->parent_ == this) broadcastEvent(*child, DisplayEvent::ADDED_TO_STAGE);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    const int index = getChildIndex(child);
    return index < 0 ? nullptr : removeChildAt(static_cast<std::size_t>(index));
}

// Events go out while the child is still in the list, so listeners can see its old place. Only
// then is it taken out, at its position by that time: if it was at 2 and a listener removed child
// 0, it is erased at 1. If a listener already took it out, its parent is left as it is.
std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(std::size_t index) {
    if (index >= children_.size()) throw std::out_of_range("Child index out of range");
    std::shared_ptr<DisplayObject> child = children_[index];
    const auto self = weak_from_this().lock();  // listeners may drop this container meanwhile
    Event removed(DisplayEvent::REMOVED, true);
    child->dispatchEvent(removed);
    if (isOnStage()) broadcastEvent(*child, DisplayEvent::REMOVED_FROM_STAGE);
    // Listeners may have moved the child meanwhile.
    const int now = getChildIndex(child.get());
    if (now >= 0) {
        childrenChanging();
        children_.erase(children_.begin() + now);
        child->parent_ = nullptr;
        child->keptAs_ = KeptAs::Not;
    }
    return child;
}

// Removes from the end, so no remaining child shifts, and reads the size again each round because
// listeners may change the list.
void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) removeChildAt(children_.size() - 1);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

// Looks at direct children only; with duplicate names the first in list order wins.
std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& child : children_)
        if (child->name() == name) return child;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// The index is the position after the child was taken out. Moving A to 2 in A, B, C, D leaves B,
// C, D and then gives B, C, A, D.
void DisplayObjectContainer::setChildIndex(const DisplayObject* child, std::size_t index) {
    const int old = getChildIndex(child);
    if (old < 0) throw std::invalid_argument("Not a child of this container");
    if (index >= children_.size()) throw std::out_of_range("Child index out of range");
    childrenChanging();
    auto moved = children_[static_cast<std::size_t>(old)];
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(moved));
}

// Walks up the parents, so the cost is the depth of the object and not the size of this subtree.
// Null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o != nullptr; o = o->parent())
        if (o == this) return true;
    return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    if (children_.empty()) {
        const Point at = transformationMatrixTo(targetSpace).transform({0, 0});
        return {at.x, at.y, 0, 0};
    }
    // Starts from the first child because a union counts even an empty rectangle's corner;
    // starting from a default one would pull the origin into the bounds.
    Rectangle bounds = children_.front()->getBounds(targetSpace);
    for (std::size_t i = 1; i < children_.size(); ++i) bounds = bounds.united(children_[i]->getBounds(targetSpace));
    return bounds;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (clipRect_ && !clipRect_->contains(local)) return nullptr;
    return hitTestChildren(local);
}

DisplayObject* DisplayObjectContainer::hitTestChildren(Point local) {
    // The test comes before the decrement, so the unsigned index ends at zero without wrapping.
    for (std::size_t i = children_.size(); i-- > 0;) {
        DisplayObject& child = *children_[i];
        // The point is carried into the child's coordinates. A child scaled to zero has no inverse
        // and cannot be hit.
        const auto back = child.transformationMatrix().inverted();
        if (!back) continue;
        if (DisplayObject* hit = child.hitTest(back->transform(local))) return hit;
    }
    return nullptr;
}

void DisplayObjectContainer::render(Painter& painter, const RenderState& state) {
    if (!clipRect_) {
        renderChildren(painter, state);
        return;
    }
    // The scissor is an axis-aligned rectangle, so under a rotation it encloses the turned clip
    // instead of following its edges.
    Rectangle clip = state.matrix.transformBounds(*clipRect_);
    const auto enclosing = painter.scissorRectangle();
    if (enclosing) clip = clip.intersection(*enclosing);
    // Quads queued so far belong to the enclosing scissor and must go out before it changes. The
    // later flush does the same for the children before the enclosing scissor returns.
    painter.flush();
    if (clip.isEmpty()) return;
    painter.setScissorRectangle(clip);
    renderChildren(painter, state);
    painter.flush();
    painter.setScissorRectangle(enclosing);
}

// Entry i of the kept list stands for child i. A run of queued quads is drawn in one call and
// skipped as a whole: a run of four from index 0 continues at 4.
void DisplayObjectContainer::renderChildren(Painter& painter, const RenderState& state) {
    keptChildren_.update(children_, painter.context());
    keptChildren_.beginDrawing(state);
    for (std::size_t i = 0; i < keptChildren_.size();) {
        switch (keptChildren_.kind(i)) {
        case KeptChildren::Kind::Quad: {
            const auto run = keptChildren_.queuedFrom(i);
            painter.draw(run);
            i += run.size();
            break;
        }
        case KeptChildren::Kind::Nothing:
            ++i;
            break;
        case KeptChildren::Kind::Visit:
            if (DisplayObject& child = *children_[i]; child.drawsAnything()) child.draw(painter, state);
            // A child's drawing may change what was kept of the others: the rest is drawn as it is now.
            if (!keptChildren_.current()) {
                // Child i has been drawn already, so the plain walk starts after it.
                visitChildren(painter, state, i + 1);
                return;
            }
            ++i;
            break;
        }
    }
}

void DisplayObjectContainer::visitChildren(Painter& painter, const RenderState& state, std::size_t from) {
    // The size is read at each step, since drawing a child may shorten the list.
    for (std::size_t i = from; i < children_.size(); ++i) {
        DisplayObject& child = *children_[i];
        if (child.drawsAnything()) child.draw(painter, state);
    }
}

}  // namespace platform
