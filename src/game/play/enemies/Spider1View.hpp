#pragma once

#include "game/play/enemies/EnemyKindView.hpp"

#include "gaming/components/Quad.hpp"

#include "platform/display/Geometry.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/input/Touch.hpp"

#include <memory>

namespace game {

// The first spider: it drops on a thread from a line above the blossoms straight down to the
// hive in 5 s and takes 30 honey. Taps do nothing; a finger sliding across its thread kills it.
// Cuts made before the next frame, by one stroke or several fingers, count together for the web
// missions. The first time, help 4 comes up on it 2 s after it enters and does the cutting.
class Spider1View : public EnemyKindView {
public:
    static constexpr double HELP_DELAY = 2;
    static constexpr double THREAD_ALPHA = 0.5;
    static constexpr std::uint32_t THREAD_COLOR = 0xF4F1E8;

    explicit Spider1View(GameView* game);

    void go() override;
    // A cut: the spider dies, counts for the spider missions and sounds "spider_hit_sound".
    void hit() override;
    // The thread goes with the walk; then the base death.
    void kill() override;
    // Taps do nothing to a spider.
    void touchHandler(platform::TouchEvent& /*event*/) override {}

    // Whether the touch's last step, from its previous to its current position, crosses the thread.
    bool isCut(const platform::Touch& touch) const;
    // Whether the step p1 → p2 crosses the vertical line at `x` strictly between y1 and y2. The
    // height at which the step crosses is taken with the sine of its angle, so a steep step is
    // found to cross nearer its start than it does.
    static bool linesCross(platform::Point p1, platform::Point p2, double x, double y1, double y2);

    bool cutEnabled() const { return cutEnabled_; }
    const gaming::Quad& thread() const { return *thread_; }

protected:
    // The second spider is built on this one, with its own numbers.
    Spider1View(GameView* game, Kind kind);

    const char* killedBy() const override { return "cut"; }
    // The honey goes first, then the spider, and the sound comes last.
    void onArrival() override;
    // While help 4 is on the way the thread cannot be cut; shown, the help cuts it.
    void holdForHelp() override { cutEnabled_ = false; }
    void helpStepDone(bool shown) override;

private:
    void redrawThread();
    void listenForCuts();
    void cutBy(platform::TouchEvent& event);
    // One more web cut in this frame; the frame's cuts are reported together on the next frame.
    void countCut();

    std::shared_ptr<gaming::Quad> thread_;
    bool cutEnabled_ = true;
    platform::ScopedListener screenTouches_;
    std::vector<platform::ScopedListener> stageListeners_;
};

}  // namespace game
