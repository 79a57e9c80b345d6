#pragma once

#include "gaming/navigation/CreationPolicy.hpp"

#include "pindra/assets/AssetManager.hpp"

#include <functional>
#include <memory>
#include <string>

namespace gaming {

class Sprite;

// Makes a new screen; the screen class's constructor takes no arguments.
using ViewClass = std::function<std::shared_ptr<Sprite>()>;

template <class View>
ViewClass viewClass() {
    return [] { return std::make_shared<View>(); };
}

// One registered screen: how to make it, whether it is a pop-up, its name in the navigator and
// the asset state its textures and sounds belong to.
class ViewState {
public:
    explicit ViewState(ViewClass viewClass = {}, bool popUp = false, std::string name = {},
                       pindra::AssetStatePtr assetState = nullptr,
                       std::string creaionPolicy = CreationPolicy::ONDEMAND);

    bool popUp() const { return popUp_; }
    const std::string& name() const { return name_; }
    const std::string& creaionPolicy() const { return creaionPolicy_; }
    const pindra::AssetStatePtr& assetState() const { return assetState_; }
    void setAssetState(pindra::AssetStatePtr state) { assetState_ = std::move(state); }

    // The cached screen, made now when there is none; under "nocache" always a new one. A screen
    // without layout records of its own is given 100 % of the container's width and height.
    // None when the state has no screen class.
    std::shared_ptr<Sprite> getView();
    // The screen made last, without making one; none before the first getView().
    const std::shared_ptr<Sprite>& view() const { return view_; }

private:
    ViewClass viewClass_;
    bool popUp_;
    std::string name_;
    pindra::AssetStatePtr assetState_;
    std::string creaionPolicy_;
    std::shared_ptr<Sprite> view_;
};

}  // namespace gaming
