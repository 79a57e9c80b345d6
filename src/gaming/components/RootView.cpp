#include "gaming/components/RootView.hpp"

#include "gaming/core/GameApplication.hpp"
#include "gaming/core/GameGlobals.hpp"
#include "gaming/layouts/BasicLayoutContext.hpp"

namespace gaming {

RootView::RootView() {
    setLayoutContext(std::make_shared<BasicLayoutContext>(GameGlobals::gameApplication(), "center", "center"));
}

}  // namespace gaming
