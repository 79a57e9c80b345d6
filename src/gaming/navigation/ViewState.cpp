/*
 * Makes a state's screen through its view class and remembers the latest one, at registration or
 * on request depending on the creation policy.
 */
#include "gaming/navigation/ViewState.hpp"

#include "gaming/components/Sprite.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

namespace gaming {

ViewState::ViewState(ViewClass viewClass, bool popUp, std::string name, pindra::AssetStatePtr assetState,
                     std::string creaionPolicy)
    : viewClass_(std::move(viewClass)),
      popUp_(popUp),
      name_(std::move(name)),
      assetState_(std::move(assetState)),
      creaionPolicy_(std::move(creaionPolicy)) {
    // Runs in the body because getView() reads the members initialised above.
    if (creaionPolicy_ == CreationPolicy::INIT) getView();
}

std::shared_ptr<Sprite> ViewState::getView() {
    // Under NOCACHE each call replaces view_, so view() refers to the newest screen only.
    if (view_ && creaionPolicy_ != CreationPolicy::NOCACHE) return view_;
    if (!viewClass_) return nullptr;
    auto view = viewClass_();
    if (view && view->getLayouts().empty()) view->addLayout({$width(100).pct(), $height(100).pct()});
    view_ = std::move(view);
    return view_;
}

}  // namespace gaming
