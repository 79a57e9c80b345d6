/*
 * Lowers a spider on a thread and kills it when a finger's step crosses that thread. The drop
 * redraws the thread on each update, and the cut test reads the thread's current bounds, so what
 * is drawn is what can be cut. Touches are heard on the whole game screen while the spider is on
 * the stage, and they count only when cutEnabled_ is set and the game is not paused. The number of
 * cuts is kept on the screen, where its spiders share it.
 */
#include "game/play/enemies/Spider1View.hpp"

#include "game/play/GameFactory.hpp"
#include "game/play/GameView.hpp"
#include "game/play/HiveView.hpp"
#include "game/play/TouchListening.hpp"
#include "game/play/help/HelpView4.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/effects/Move.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"

#include "pindra/async/Future.hpp"

#include "platform/core/Runtime.hpp"

#include <algorithm>
#include <cmath>

namespace game {

using gaming::$height;
using gaming::$width;
using gaming::$x;
using gaming::$y;
using gaming::AnimationBase;
using gaming::Move;
using gaming::Quad;

namespace {

// In design units placed as the background: the line the spiders drop from, above the blossoms,
// and the narrow band of it where they start.
constexpr double ENTRY_X = 370;
constexpr double ENTRY_SPREAD = 20;
constexpr double ENTRY_Y = 620;

}  // namespace

Spider1View::Spider1View(GameView* game)
    : Spider1View(game, {GameFactory::SPIDER1, GameTextures().spider1(), DEFAULT_FRAME_RATE, 5000, 30, nullptr}) {}

Spider1View::Spider1View(GameView* game, Kind kind)
    : EnemyKindView(game, std::move(kind)), thread_(std::make_shared<Quad>(THREAD_COLOR)) {
    thread_->setAlpha(THREAD_ALPHA);
    // A picture only: a touch on it belongs to whatever lies beneath.
    thread_->setTouchable(false);
    // Above the touch area, under the picture, on the spider's centre line.
    addElementAt(thread_, 1, {$x(SIZE_INCH / 2).inch(), $y(0), $width(1), $height(0)});

    // The touches come from the game screen, not from the spider, so the listener has to go when
    // the spider leaves the stage; otherwise a spider off the field would go on testing for cuts.
    stageListeners_.emplace_back(addEventListener(platform::DisplayEvent::ADDED_TO_STAGE,
                                                  [this](platform::Event&) { listenForCuts(); }));
    stageListeners_.emplace_back(addEventListener(platform::DisplayEvent::REMOVED_FROM_STAGE,
                                                  [this](platform::Event&) { screenTouches_.remove(); }));
}

void Spider1View::go() {
    EnemyView::go();
    enterAt(ENTRY_X + ENTRY_SPREAD * platform::Runtime::current().random(), ENTRY_Y, false);
    redrawThread();
    auto drop = std::make_shared<Move>(shared_from_this(), moveDuration(), AnimationBase::NONE, game().hive().y());
    walkToTheHive(drop);
    drop->tween()->onUpdate = [this] { redrawThread(); };
    // Set before the help is arranged, whose hold clears it again while help 4 is unlearned. In
    // the other order the thread could be cut during the wait.
    cutEnabled_ = true;
    arrangeHelp<HelpView4>(HELP_DELAY);
}

void Spider1View::hit() {
    setLife(0);
    stopWalk();
    kill();
    game().model().gameMissions().verifyMissionsSpiderKiller();
    sounds.playSpider();
}

void Spider1View::kill() {
    // Stopped before the thread is cleared, since one more update of the drop would draw it again.
    stopWalk();
    thread_->setLayoutValue(&$height, 0);
    EnemyView::kill();
}

bool Spider1View::isCut(const platform::Touch& touch) const {
    const platform::Rectangle thread = thread_->getBounds(&game());
    return linesCross(touch.getPreviousLocation(&game()), touch.getLocation(&game()), thread.x, thread.y,
                      thread.y + thread.height);
}

bool Spider1View::linesCross(platform::Point p1, platform::Point p2, double x, double y1, double y2) {
    const double angle = std::atan2(p1.y - p2.y, p2.x - p1.x);
    const double crossing = p1.y - std::sin(angle) * (x - p1.x);
    // All bounds are strict, so a step that only touches the line with an end, or runs straight
    // down along it, is no cut. A level step from (0, 100) to (40, 100) crosses x = 20 at 100 and
    // cuts a thread reaching from 50 to 150.
    return y1 < crossing && crossing < y2 && std::min(p1.x, p2.x) < x && x < std::max(p1.x, p2.x);
}

void Spider1View::onArrival() {
    HiveView& hive = game().hive();
    hive.setHoney(hive.honey() - honey());
    release();
    sounds.playRemoveHoney();
}

void Spider1View::helpStepDone(bool shown) {
    // After a shown help the flag stays false: the help calls hit directly, which does not look at
    // it.
    if (!shown) cutEnabled_ = true;
}

void Spider1View::redrawThread() {
    // From the entry line down to the spider's centre.
    const double dropped = positionY() - game().acpxToPixelsY(ENTRY_Y);
    // The thread is a child of the spider, so its top is given relative to it. With a drop of 300
    // and a spider 80 high, the thread is 300 long and starts at 40 - 300 = -260, which puts its
    // lower end at 40.
    thread_->setLayoutValue(&$height, dropped);
    thread_->setLayoutValue(&$y, height() / 2 - dropped);
}

void Spider1View::listenForCuts() {
    screenTouches_ = listenToTouches(game(), [this](platform::TouchEvent& event) { cutBy(event); });
}

void Spider1View::cutBy(platform::TouchEvent& event) {
    if (!cutEnabled_ || game().model().pause().value()) return;
    for (const platform::Touch* touch : event.getTouches(&game(), platform::TouchPhase::Moved)) {
        if (!isCut(*touch)) continue;
        hit();
        countCut();
    }
}

void Spider1View::countCut() {
    GameView& screen = game();
    // Only the first cut of a batch schedules the report; later ones just raise the number. Three
    // cuts before the next frame give one report of 3.
    if (++screen.spiderWebCount != 1) return;
    pindra::Future::nextFrame()->then(
        [screen = std::weak_ptr<GameView>(std::dynamic_pointer_cast<GameView>(screen.shared_from_this()))] {
            // The callback holds the screen weakly, so a screen gone by the next frame is not kept
            // alive or touched.
            const auto game = screen.lock();
            if (!game) return;
            game->model().gameMissions().verifyMissionsSpiderWeb(game->spiderWebCount);
            game->spiderWebCount = 0;
        });
}

}  // namespace game
