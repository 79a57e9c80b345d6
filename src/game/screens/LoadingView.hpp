#pragma once

#include "game/screens/ScreenView.hpp"

#include <memory>
#include <string>

namespace platform {
class Timer;
}

namespace game {

// A black screen with "Loading" and a cycle of dots, while assets load. Each instance keeps its
// own dots between showings.
class LoadingView : public ScreenView {
public:
    static constexpr double TICK_MS = 500;
    static constexpr std::int64_t TICK_COUNT = 2147483647;
    static constexpr double FONT_SIZE = 80;

    LoadingView();
    ~LoadingView() override;

    const std::string& dots() const { return dots_; }
    // Made at the first showing.
    const std::shared_ptr<gaming::TextField>& loadingMessage() const { return loadingMessage_; }


private:
    void entered();
    void tick();
    void showMessage();

    std::string dots_ = ".";
    std::shared_ptr<platform::Timer> timer_;
    std::shared_ptr<gaming::TextField> loadingMessage_;
};

}  // namespace game
