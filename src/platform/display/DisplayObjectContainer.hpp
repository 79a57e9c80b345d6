#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/display/KeptChildren.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class ChildrenSnapshot;

// Ordered children, drawn first to last (the last on top) and touched last to first.
class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // A child that has a parent leaves it first. Adding the container to itself or to one of its
    // descendants throws std::invalid_argument; an index past the end throws std::out_of_range.
    void addChild(std::shared_ptr<DisplayObject> child);
    void addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index);
    // Return the child, or none when it is not a child of this container.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(std::size_t index);
    void removeChildren();

    std::size_t numChildren() const { return children_.size(); }
    std::shared_ptr<DisplayObject> getChildAt(std::size_t index) const;
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // −1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, std::size_t index);
    // True for the container itself and everything below it.
    bool contains(const DisplayObject* object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // A rectangle in the container's coordinates outside which nothing of it is drawn or touched.
    // Clips nest: inside another clipped container the intersection applies.
    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> rect) { clipRect_ = rect; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter, const RenderState& state) override;

    DisplayObjectContainer* asContainer() override { return this; }

    // This container and every object below it, parents before children.
    void collectSubtree(std::vector<std::shared_ptr<DisplayObject>>& out);
    // The same, of those that listen to events of that type.
    void collectListeners(const std::string& type, std::vector<std::shared_ptr<DisplayObject>>& out);

protected:
    // Draws every visible child; the place for a container's own render pass to call.
    void renderChildren(Painter& painter, const RenderState& state);
    // The children's hit test, last child first.
    DisplayObject* hitTestChildren(Point local);

private:
    friend class ChildrenSnapshot;
    friend class DisplayObject;
    // Hands each snapshot still reading the live list a copy of it, before the list changes.
    void detachSnapshots();
    // Before the list of children changes.
    void childrenChanging();
    // The walk without the kept list, from the child at `from` on.
    void visitChildren(Painter& painter, const RenderState& state, std::size_t from);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    KeptChildren keptChildren_;
    std::optional<Rectangle> clipRect_;
    ChildrenSnapshot* snapshots_ = nullptr;
};

// The children of a container as they stand when it is made, for a walk that calls out for each
// child (a child's layout may add or remove children, or drop the child). Copying the list for
// every walk cost more than the walk itself, so a snapshot reads the live list until the first
// change while it lives, which hands it a copy of the list as it was first. Lives on the stack
// of the walk; the container outlives it.
class ChildrenSnapshot {
public:
    explicit ChildrenSnapshot(DisplayObjectContainer& container);
    ~ChildrenSnapshot();
    ChildrenSnapshot(const ChildrenSnapshot&) = delete;
    ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;

    std::size_t size() const { return list().size(); }
    // Each child stays alive for as long as the snapshot lives.
    DisplayObject* operator[](std::size_t index) const { return list()[index].get(); }

private:
    friend class DisplayObjectContainer;
    const std::vector<std::shared_ptr<DisplayObject>>& list() const { return copy_ ? *copy_ : container_.children_; }

    DisplayObjectContainer& container_;
    std::optional<std::vector<std::shared_ptr<DisplayObject>>> copy_;
    ChildrenSnapshot* next_ = nullptr;  // the container's other snapshots on the live list
};

// Dispatches a fresh event of that type (not bubbling) on every object of the subtree. The
// objects are collected first, so changes to the tree made by listeners do not disturb it.
void broadcastEvent(DisplayObject& root, const std::string& type);

}  // namespace platform
