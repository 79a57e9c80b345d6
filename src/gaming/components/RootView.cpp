#include "gaming/components/RootView.hpp"

#include "gaming/core/GameApplication.hpp"
#include "gaming/core/GameGlobals.hpp"
#include "gaming/layouts/BasicLayoutContext.hpp"

namespace gaming {

RootView::RootView() : RootView(GameGlobals::gameApplication()) {}

RootView::RootView(IVisualElement* application) {
    setLayoutContext(std::make_shared<BasicLayoutContext>(application, "center", "center"));
}

}  // namespace gaming
