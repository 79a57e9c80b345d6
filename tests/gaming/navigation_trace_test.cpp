/*
 * Sends switch and pop-up requests to a navigator and checks the JSON lines that a trace session
 * writes for them. The fixture registers two screens and a pop-up and collects the session's
 * output in a string stream. The test compares the complete list, so an extra line fails it just
 * as a missing one does.
 */
#include "navigation_fixture.hpp"

#include "platform/trace/Trace.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <sstream>

using namespace gaming;
using namespace gaming::navigation_test;
using ::testing::ElementsAre;

namespace {

class NavigationTrace : public NavigatorTest {
protected:
    NavigationTrace() {
        navigator->addView(viewClass<MenuScreen>(), "menu", menuState);
        navigator->addView(viewClass<GameScreen>(), "game", gameState);
        navigator->addPopUpView(viewClass<PausePopUp>(), "pause", gameState);
    }
    // The lines without their time and frame.
    std::vector<std::string> traced() const {
        std::vector<std::string> out;
        std::istringstream in(text.str());
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            j.erase("ms");
            j.erase("frame");
            // nlohmann::json keeps object keys sorted, so the dump reads by, event, from, to
            // whatever order the line was written in.
            out.push_back(j.dump());
        }
        return out;
    }

    // Declared before the session that writes into it, and so destroyed after it.
    std::ostringstream text;
    platform::TraceSession session{text};
};

}  // namespace

TEST_F(NavigationTrace, SwitchesAndPopUpsAreTracedWithWhatAskedForThem) {
    request(ViewStateEvent::SWITCH_TO_STATE, "menu");
    request(ViewStateEvent::SWITCH_TO_STATE, "game");
    request(ViewStateEvent::OPEN_POPUP, "pause");
    request(ViewStateEvent::BACK);  // closes the pop-up
    // No view has this name: this request and the next leave no line, and seven requests give
    // four.
    request(ViewStateEvent::SWITCH_TO_STATE, "nowhere");
    request(ViewStateEvent::CLOSE_POPUP, "nowhere");
    request(ViewStateEvent::CLOSE_POPUP, "pause");  // already closed: nothing to trace
    EXPECT_THAT(traced(),
                ElementsAre(R"({"by":"switchToState","event":"viewStateSwitched","from":"","to":"menu"})",
                            R"({"by":"switchToState","event":"viewStateSwitched","from":"menu","to":"game"})",
                            R"({"by":"openPoPup","event":"popUpOpened","to":"pause"})",
                            R"({"event":"popUpClosed","name":"pause"})"));
}
