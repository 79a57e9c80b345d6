#pragma once

#include "gaming/binding/BindableTypes.hpp"
#include "gaming/components/IItemRenderer.hpp"
#include "gaming/components/IVisualContainer.hpp"
#include "gaming/core/ClassFactory.hpp"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace gaming {

// Fills a container with one item renderer per element of a bindable list, again whenever the
// list changes, reusing its renderers by position.
class DataRenderer {
public:
    using RendererPtr = std::shared_ptr<IItemRenderer>;
    using Renderers = std::vector<RendererPtr>;
    // (recycled renderers, index) → the renderer of that element.
    using ItemRendererFunction = std::function<RendererPtr(const Renderers&, std::size_t)>;

    explicit DataRenderer(std::shared_ptr<IVisualContainer> container);
    template <class T>
    DataRenderer(std::shared_ptr<IVisualContainer> container, std::shared_ptr<const ClassFactory<T>> itemRenderer)
        : DataRenderer(std::move(container)) {
        setItemRenderer(std::move(itemRenderer));
    }
    ~DataRenderer();
    DataRenderer(const DataRenderer&) = delete;
    DataRenderer& operator=(const DataRenderer&) = delete;

    const std::shared_ptr<IVisualContainer>& container() const { return container_; }

    const std::shared_ptr<BindableArray>& dataProvider() const { return dataProvider_; }
    // Renders at once when there is a list, and again at each of its changes.
    void setDataProvider(std::shared_ptr<BindableArray> list);

    // A different recipe renders at once; the same one again does nothing.
    template <class T>
        requires std::is_base_of_v<IItemRenderer, T>
    void setItemRenderer(std::shared_ptr<const ClassFactory<T>> factory) {
        if (factory.get() == itemRendererIdentity_.get()) return;
        itemRendererIdentity_ = factory;
        makeRenderer_ = nullptr;
        if (factory) makeRenderer_ = [factory] { return RendererPtr(factory->newInstance()); };
        render();
    }
    // Takes precedence over the recipe. Any function counts as a change; none twice does not.
    void setItemRendererFunction(ItemRendererFunction function);

    // In list order.
    const Renderers& renderers() const { return renderers_; }

private:
    void render();
    void renderWithFactory(const Value::List& list, Renderers& recycled);
    void renderWithFunction(const Value::List& list, Renderers& recycled);
    void takeOut(const RendererPtr& renderer);

    std::shared_ptr<IVisualContainer> container_;
    std::shared_ptr<BindableArray> dataProvider_;
    BindingListener listener_;
    std::shared_ptr<const void> itemRendererIdentity_;
    std::function<RendererPtr()> makeRenderer_;
    ItemRendererFunction itemRendererFunction_;
    Renderers renderers_;
};

}  // namespace gaming
