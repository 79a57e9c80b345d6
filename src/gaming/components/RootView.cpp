/*
 * Gives the root sprite a centred layout context, whose host is the element passed in, else the
 * global application, else the root itself.
 */
#include "gaming/components/RootView.hpp"

#include "gaming/core/GameApplication.hpp"
#include "gaming/core/GameGlobals.hpp"
#include "gaming/layouts/BasicLayoutContext.hpp"

namespace gaming {

RootView::RootView(IVisualElement* application) {
    IVisualElement* host = application;
    if (!host) host = GameGlobals::gameApplication();
    if (!host) host = this;
    setLayoutContext(std::make_shared<BasicLayoutContext>(host, "center", "center"));
}

}  // namespace gaming
