#pragma once

#include "gaming/components/IVisualContainer.hpp"
#include "gaming/layouts/PlaceHolder.hpp"

#include <memory>
#include <vector>

namespace gaming {

class Sprite;

// Stands in front of a sprite and gives each child added through it the records of its index,
// whatever the caller passes. Everything else is the sprite's.
class Template : public IVisualContainer {
public:
    explicit Template(std::shared_ptr<Sprite> container);

    const std::shared_ptr<Sprite>& container() const { return container_; }
    std::vector<std::shared_ptr<PlaceHolder>> placeHolders;
    void addPlaceHolder(const Layouts& layouts);

    // The caller's layouts are ignored: the index decides.
    void addElement(const std::shared_ptr<IVisualElement>& element, const Layouts& layouts = {}) override;
    void addElementAt(const std::shared_ptr<IVisualElement>& element, std::size_t index,
                      const Layouts& layouts = {}) override;
    std::shared_ptr<IVisualElement> removeElement(const std::shared_ptr<IVisualElement>& element) override;
    std::shared_ptr<IVisualElement> removeElementAt(std::size_t index) override;
    std::size_t numChildren() const override;
    void layoutChildren() override;
    const std::shared_ptr<ILayoutContext>& layoutContext() override;
    void setLayoutContext(std::shared_ptr<ILayoutContext> context) override;

    void layout() override;
    ILayoutManager& addLayout(const Layouts& layouts) override;
    ILayoutManager& removeLayout(LayoutFunc layoutFunc) override;
    Layouts getLayouts() const override;
    LayoutPtr getLayout(LayoutFunc layoutFunc) const override;
    void setLayoutValue(LayoutFunc layoutFunc, double value,
                        const std::optional<std::string>& units = std::nullopt) override;
    const std::shared_ptr<ILayoutContext>& parentContext() const override;

    double x() const override;
    double y() const override;
    double width() const override;
    double height() const override;
    double pivotX() const override;
    double pivotY() const override;
    void setX(double value) override;
    void setY(double value) override;
    void setWidth(double value) override;
    void setHeight(double value) override;
    void setPivotX(double value) override;
    void setPivotY(double value) override;
    // Always 0; a template is never turned.
    double rotation() const override { return 0; }
    void setRotation(double) override {}
    void setActualPosition(double x, double y) override;
    void setActualSize(double width, double height) override;
    void setActualPivots(double pivotX, double pivotY) override;

protected:
    // The records of the slot at the index, none past the last slot.
    virtual Layouts getElementLayouts(std::size_t index) const;

private:
    std::shared_ptr<Sprite> container_;
};

}  // namespace gaming
