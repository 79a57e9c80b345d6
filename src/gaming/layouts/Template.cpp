/*
 * Puts a list of layout slots in front of a sprite, so that a child's place in the sprite decides
 * how it is laid out. Slots are appended first; adding a child then looks up the slot with the
 * child's index and passes that slot's records to the sprite along with the child. The children
 * live in the sprite, and the slots hold nothing but records. The remaining calls go straight
 * through to the sprite, so laying out, measuring or moving the template does so to the sprite.
 */
#include "gaming/layouts/Template.hpp"

#include "gaming/components/Sprite.hpp"

#include <stdexcept>

namespace gaming {

Template::Template(std::shared_ptr<Sprite> container) : container_(std::move(container)) {
    // Checks the member, as the parameter is already empty after the move. The forwarding methods
    // use the pointer without a test, so a null one has to be stopped here.
    if (!container_) throw std::invalid_argument("A template needs a container");
}

void Template::addPlaceHolder(const Layouts& layouts) {
    auto slot = std::make_shared<PlaceHolder>();
    // The manager answered by the slot is inert, so its result is dropped.
    slot->addLayout(layouts);
    placeHolders.push_back(std::move(slot));
}

// Answers a copy of the list, so a slot changed later does not alter a list already handed out.
// Both add methods ask here, which lets a subclass choose the records by overriding this one
// method.
Layouts Template::getElementLayouts(std::size_t index) const {
    return index < placeHolders.size() ? placeHolders[index]->getLayoutArray() : Layouts{};
}

void Template::addElement(const std::shared_ptr<IVisualElement>& element, const Layouts&) {
    // Read before the child goes in, so the count is the index the child will take: with two
    // children present, the new one gets slot 2, or no records if there are only two slots.
    const std::size_t index = container_->numChildren();
    container_->addElementAt(element, index, getElementLayouts(index));
}

void Template::addElementAt(const std::shared_ptr<IVisualElement>& element, std::size_t index, const Layouts&) {
    // Only the new child gets records here; children already in the sprite are not given those of
    // another slot when their index shifts.
    container_->addElementAt(element, index, getElementLayouts(index));
}

std::shared_ptr<IVisualElement> Template::removeElement(const std::shared_ptr<IVisualElement>& element) {
    return container_->removeElement(element);
}
std::shared_ptr<IVisualElement> Template::removeElementAt(std::size_t index) {
    return container_->removeElementAt(index);
}
std::size_t Template::numChildren() const { return container_->numChildren(); }
void Template::layoutChildren() { container_->layoutChildren(); }
const std::shared_ptr<ILayoutContext>& Template::layoutContext() { return container_->layoutContext(); }
void Template::setLayoutContext(std::shared_ptr<ILayoutContext> context) {
    container_->setLayoutContext(std::move(context));
}

void Template::layout() { container_->layout(); }
ILayoutManager& Template::addLayout(const Layouts& layouts) { return container_->addLayout(layouts); }
ILayoutManager& Template::removeLayout(LayoutFunc layoutFunc) { return container_->removeLayout(layoutFunc); }
Layouts Template::getLayouts() const { return container_->getLayouts(); }
LayoutPtr Template::getLayout(LayoutFunc layoutFunc) const { return container_->getLayout(layoutFunc); }
void Template::setLayoutValue(LayoutFunc layoutFunc, double value, const std::optional<std::string>& units) {
    container_->setLayoutValue(layoutFunc, value, units);
}
const std::shared_ptr<ILayoutContext>& Template::parentContext() const { return container_->parentContext(); }

double Template::x() const { return container_->x(); }
double Template::y() const { return container_->y(); }
double Template::width() const { return container_->width(); }
double Template::height() const { return container_->height(); }
double Template::pivotX() const { return container_->pivotX(); }
double Template::pivotY() const { return container_->pivotY(); }
void Template::setX(double value) { container_->setX(value); }
void Template::setY(double value) { container_->setY(value); }
void Template::setWidth(double value) { container_->setWidth(value); }
void Template::setHeight(double value) { container_->setHeight(value); }
void Template::setPivotX(double value) { container_->setPivotX(value); }
void Template::setPivotY(double value) { container_->setPivotY(value); }
void Template::setActualPosition(double x, double y) { container_->setActualPosition(x, y); }
void Template::setActualSize(double width, double height) { container_->setActualSize(width, height); }
void Template::setActualPivots(double pivotX, double pivotY) { container_->setActualPivots(pivotX, pivotY); }

}  // namespace gaming
