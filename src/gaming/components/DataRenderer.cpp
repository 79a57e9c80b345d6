/*
 * Keeps a container filled with one renderer per list element. Each list announcement, and each
 * change of recipe or function, leads to render(), which sets the old renderers aside, lets one of
 * two strategies pick or make the new ones, then prepares and adds them in list order. Both
 * strategies must leave exactly one renderer per element, since render() pairs them by index.
 */
#include "gaming/components/DataRenderer.hpp"

#include <algorithm>
#include <stdexcept>

namespace gaming {

DataRenderer::DataRenderer(std::shared_ptr<IVisualContainer> container) : container_(std::move(container)) {
    if (!container_) throw std::invalid_argument("A data renderer needs a container");
}

DataRenderer::~DataRenderer() {
    // The listener captures this, so it must not stay bound to a list that outlives the renderer.
    if (dataProvider_) dataProvider_->unbindListener(listener_);
}

void DataRenderer::setDataProvider(std::shared_ptr<BindableArray> list) {
    if (dataProvider_) dataProvider_->unbindListener(listener_);
    listener_.reset();
    dataProvider_ = std::move(list);
    // Even an empty list counts as present, so binding itself causes the first render.
    if (dataProvider_) listener_ = dataProvider_->bindListener([this](const BindingEvent&) { render(); });
}

void DataRenderer::setItemRendererFunction(ItemRendererFunction function) {
    if (!function && !itemRendererFunction_) return;
    itemRendererFunction_ = std::move(function);
    render();
}

void DataRenderer::takeOut(const RendererPtr& renderer) {
    container_->removeElement(renderer);
    renderer->release();
}

void DataRenderer::render() {
    if (!makeRenderer_ && !itemRendererFunction_) return;
    Renderers recycled;
    recycled.swap(renderers_);
    const Value::List list = dataProvider_ ? dataProvider_->value() : Value::List{};
    if (itemRendererFunction_)
        renderWithFunction(list, recycled);
    else
        renderWithFactory(list, recycled);
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        // Prepared before insertion, because adding may run the layout pass at once.
        renderers_[i]->prepare(list[i]);
        // No records: a template container supplies them.
        container_->addElement(renderers_[i]);
    }
}

void DataRenderer::renderWithFactory(const Value::List& list, Renderers& recycled) {
    const std::size_t n = list.size(), r = recycled.size();
    for (std::size_t i = 0; i < std::max(n, r); ++i) {
        // Reused renderers leave the container too, so that adding them again restores list order.
        // With 3 old renderers and 2 elements, the first two are reused and the third is only
        // taken out.
        if (i < r) takeOut(recycled[i]);
        if (i < n) renderers_.push_back(i < r ? recycled[i] : makeRenderer_());
    }
}

void DataRenderer::renderWithFunction(const Value::List& list, Renderers& recycled) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The function sees only renderers not yet chosen: from [A, B], taking A for element 0
        // leaves [B] for element 1, so the index counts elements, not recycled renderers.
        RendererPtr renderer = itemRendererFunction_(recycled, i);
        if (!renderer) throw std::logic_error("An item renderer function gave no renderer");
        const auto found = std::find(recycled.begin(), recycled.end(), renderer);
        if (found != recycled.end()) {
            recycled.erase(found);
            takeOut(renderer);
        }
        renderers_.push_back(std::move(renderer));
    }
    for (const auto& left : recycled) takeOut(left);
    recycled.clear();
}

}  // namespace gaming
