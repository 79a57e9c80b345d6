#include "gaming/layouts/LayoutManager.hpp"

#include "gaming/components/IVisualElement.hpp"
#include "gaming/layouts/BasicLayoutContext.hpp"
#include "gaming/layouts/LayoutBase.hpp"

#include <algorithm>
#include <limits>

namespace gaming {

namespace {
constexpr double UNCHANGED = std::numeric_limits<double>::quiet_NaN();

void eraseRecordsOf(Layouts& layouts, LayoutFunc layoutFunc) {
    std::erase_if(layouts, [&](const LayoutPtr& record) { return record->getGlobalFunc() == layoutFunc; });
}
}  // namespace

void LayoutManager::addLayouts(const Layouts& layouts) {
    auto next = std::make_shared<Layouts>(*layouts_);
    for (const auto& record : layouts) {
        if (!record) continue;
        eraseRecordsOf(*next, record->getGlobalFunc());
        next->push_back(record);
    }
    std::stable_sort(next->begin(), next->end(),
                     [](const LayoutPtr& a, const LayoutPtr& b) { return a->getOrder() < b->getOrder(); });
    replaceLayouts(std::move(next));
}

void LayoutManager::removeLayout(LayoutFunc layoutFunc) {
    auto next = std::make_shared<Layouts>(*layouts_);
    eraseRecordsOf(*next, layoutFunc);
    replaceLayouts(std::move(next));
}

void LayoutManager::replaceLayouts(std::shared_ptr<const Layouts> next) {
    if (runningPasses_ > 0) replacedDuringPasses_.push_back(std::move(layouts_));
    layoutsOnlyWriteTheTarget_ = std::all_of(next->begin(), next->end(), [](const LayoutPtr& record) {
        return record->onlyWritesTheTarget();
    });
    layouts_ = std::move(next);
}

const LayoutPtr* LayoutManager::find(LayoutFunc layoutFunc) const {
    auto it = std::find_if(layouts_->begin(), layouts_->end(),
                           [&](const LayoutPtr& record) { return record->getGlobalFunc() == layoutFunc; });
    return it == layouts_->end() ? nullptr : &*it;
}

LayoutPtr LayoutManager::getLayout(LayoutFunc layoutFunc) const {
    const LayoutPtr* record = find(layoutFunc);
    return record ? *record : nullptr;
}

void LayoutManager::setLayoutValue(LayoutFunc layoutFunc, double value, const std::optional<std::string>& units) {
    // Not copied: a tween's every step comes here, and the record is only written before the pass.
    if (const LayoutPtr* record = find(layoutFunc)) {
        (*record)->setValue(value);
    } else if (layoutFunc) {
        const LayoutRecord made = layoutFunc(value);
        addLayouts({units ? made.withUnits(*units) : LayoutPtr(made)});
    }
    layout();  // only once the element has a parent context
}

void LayoutManager::layout() {
    const std::shared_ptr<ILayoutContext>& parent = element_.parentContext();
    if (!parent) return;
    // Records that only write the pass's target cannot replace the parent's context meanwhile; for
    // any other record the pass holds on to it.
    const std::shared_ptr<ILayoutContext> held = layoutsOnlyWriteTheTarget_ ? nullptr : parent;
    const ILayoutContext* context = parent.get();
    // The pass measures the element unturned. Most are never turned, and leaving an unturned one
    // as it is spares two calls on every pass.
    const double rotation = element_.rotation();
    const bool turned = rotation != 0;
    if (turned) element_.setRotation(0);
    // A record that may change the element meanwhile must still see the size the pass began with.
    if (layoutsOnlyWriteTheTarget_) {
        size_.beginLazily(element_);
    } else {
        size_.begin(element_);
    }
    target_.reset(element_.x(), element_.y(), size_, element_.pivotX(), element_.pivotY());
    own_.begin(*context);
    {
        // The list as the pass began; one replaced meanwhile is kept until the last pass ends.
        const Layouts& records = *layouts_;
        struct Running {
            LayoutManager& manager;
            explicit Running(LayoutManager& m) : manager(m) { ++manager.runningPasses_; }
            ~Running() {
                if (--manager.runningPasses_ == 0) manager.replacedDuringPasses_.clear();
            }
        } running(*this);
        for (const auto& record : records) record->layout(*context, target_, own_);
    }

    // What the pass left unwritten is not read: a size not yet measured stays so.
    element_.setActualPosition(target_.xChanged() ? target_.x() : UNCHANGED, target_.yChanged() ? target_.y() : UNCHANGED);
    element_.setActualSize(target_.widthChanged() ? target_.width() : UNCHANGED,
                           target_.heightChanged() ? target_.height() : UNCHANGED);
    element_.setActualPivots(target_.pivotXChanged() ? target_.pivotX() : UNCHANGED,
                             target_.pivotYChanged() ? target_.pivotY() : UNCHANGED);
    if (turned) element_.setRotation(rotation);
}

}  // namespace gaming
