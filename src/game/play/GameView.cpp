/*
 * Runs the game from the moment the screen enters the stage until it leaves, on children that are
 * built once and reused. Pausing goes through the model: a change of its pause value reaches
 * onPauseChanged(), which takes the game clock off the global clock or puts it back. While time
 * runs, a frame listener feeds the elapsed time to setCurrentTime(), which updates the label, the
 * best-time check and the survival missions. running_ and over_ decide which of these changes
 * still count, so the order in which they are set matters.
 */
#include "game/play/GameView.hpp"

#include "game/consts/ViewStates.hpp"
#include "game/play/BlossomView.hpp"
#include "game/play/EnemyManager.hpp"
#include "game/play/EnemyView.hpp"
#include "game/play/HiveView.hpp"
#include "game/play/MegaKillButton.hpp"
#include "game/play/Pictures.hpp"
#include "game/play/RetiredEffects.hpp"
#include "game/play/TextStyle.hpp"
#include "game/popups/MissionCompletedPopUpView.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/components/Image.hpp"
#include "gaming/effects/Fade.hpp"
#include "gaming/effects/Parallel.hpp"
#include "gaming/effects/Scale.hpp"
#include "gaming/effects/Sequence.hpp"
#include "gaming/layouts/BasicLayoutContext.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/navigation/ViewStateEvent.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/audio/AudioMixer.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/trace/Trace.hpp"

#include <cmath>
#include <utility>

namespace game {

using gaming::$bottom;
using gaming::$hCenter;
using gaming::$height;
using gaming::$pivotX;
using gaming::$pivotY;
using gaming::$right;
using gaming::$top;
using gaming::$width;
using gaming::$x;
using gaming::$y;
using gaming::AnimationBase;
using gaming::AnimationList;
using gaming::BasicLayoutContext;
using gaming::BindingEvent;
using gaming::Button;
using gaming::Fade;
using gaming::Image;
using gaming::Parallel;
using gaming::Scale;
using gaming::Sequence;
using gaming::ViewStateEvent;

namespace {

constexpr double NOTICE_MS = 2000;
constexpr double NOTICE_HALF_MS = 1000;
constexpr double NOTICE_SMALL = 0.2;
constexpr double NOTICE_LARGE = 1.2;
constexpr double CELEBRATION_SCALE = 1.2;
constexpr double CELEBRATION_MS = 2000;
constexpr double CELEBRATION_SETTLE_MS = 100;

struct BlossomPlace {
    bool second;  // `blossom2`
    double x;
    double y;
};

// In creation order, in design units placed as the background.
constexpr BlossomPlace BLOSSOMS[] = {
    {false, 75, 554}, {false, 278, 580}, {false, 152, 640}, {true, 520, 460}, {true, 612, 530}, {true, 715, 505},
};

double deviceTimeMs() { return platform::Runtime::current().msSinceLaunch(); }

// Returns the effect it was given, so that an easing can be set inside an AnimationList.
std::shared_ptr<AnimationBase> eased(std::shared_ptr<AnimationBase> effect, const char* easing) {
    effect->setTransition(easing);
    return effect;
}

}  // namespace

GameView::GameView()
    : model_(GameModel::getInstance()),
      clock_(std::make_shared<platform::AnimationClock>()),
      pollenArt_(std::make_unique<PollenArt>()) {
    setLayoutContext(std::make_shared<BasicLayoutContext>(this, "center", "bottom"));
    // Both model handlers return at once while running_ is false, so they can be bound before the
    // children they use exist.
    pauseListener_ = model_->pause().bindListener([this](const BindingEvent& event) {
        onPauseChanged(event.data().asBool());
    });
    missionListener_ = model_->currentCompletedMission().bindListener([this](const BindingEvent& event) {
        onMissionCompleted(event.data().asObject<MissionBase>());
    });
    factory_ = std::make_unique<GameFactory>(*this);

    GameTextures textures;
    auto background = std::make_shared<Image>(picture(textures.gameBackground()));
    background->setBlendMode(platform::BlendMode::None);
    // The background must be the first child and the hive the second. GROUND_LAYER is index 1, so
    // a ground enemy added there pushes the hive up and ends up between the two.
    addElement(background);

    hive_ = std::make_shared<HiveView>(*this);
    // Keeps the hive from taking touches meant for ground enemies that walk beneath it.
    hive_->setTouchable(false);
    addElement(hive_, {$x(50).pct(), $bottom(45).acpx()});

    buildHeadUpDisplay();
    buildBlossoms();

    // Not added to the screen here: notify() does that when there is something to show.
    noticeLabel_ = makeLabel("", 100);
    noticeLabel_->setFilter(std::make_shared<platform::GlowFilter>(TextStyle::COLOR, 0.5, 0.5));

    waveLabel_ = makeLabel("", 100);
    waveLabel_->setHAlign(platform::HAlign::Left);
    addElement(waveLabel_, {$x(33).rcpx(), $y(80).rcpx(), $width(200).rcpx(), $height(46).rcpx()});

    enemyManager_ = std::make_unique<EnemyManager>(*this);

    // Connected last, when everything startGame() uses has been built.
    listeners_.emplace_back(addEventListener(platform::DisplayEvent::ADDED_TO_STAGE,
                                             [this](platform::Event&) { startGame(); }));
    listeners_.emplace_back(addEventListener(platform::DisplayEvent::REMOVED_FROM_STAGE,
                                             [this](platform::Event&) { endGame(); }));
}

GameView::~GameView() {
    // The handlers capture this, and the model is shared and can outlive the screen.
    model_->pause().unbindListener(pauseListener_);
    model_->currentCompletedMission().unbindListener(missionListener_);
    if (running_) endGame();
    // endGame() clears the timer itself, but gameOver() does not check running_, so one may be
    // pending without a running game. Its callback uses this and must not fire after the screen is
    // gone.
    if (scoreTimer_) scoreTimer_->stop();
}

void GameView::buildHeadUpDisplay() {
    GameTextures textures;
    pauseButton_ = std::make_shared<Button>(picture(textures.pauseUpButton()), "", picture(textures.pauseDownButton()),
                                            sounds_.getAudio(GameSoundBundle::CLICK));
    addElement(pauseButton_, {$right(15).rcpx(), $top(15).rcpx()});
    // The button only asks for the pause popup; the game itself stops when the model's pause value
    // turns true.
    listeners_.emplace_back(pauseButton_->addEventListener(platform::DisplayEvent::TRIGGERED, [this](platform::Event&) {
        ViewStateEvent event(ViewStateEvent::OPEN_POPUP, ViewStates::PAUSE);
        dispatchEvent(event);
    }));

    addElement(std::make_shared<Image>(picture(textures.timeWaveBackground())), {$x(10).rcpx(), $y(10).rcpx()});

    // x 133 less the pivot of 100 puts the left edge at 33, in line with the wave label.
    timeLabel_ = makeLabel("${time} 00:00", 64);
    timeLabel_->setHAlign(platform::HAlign::Left);
    // Pivoted near its middle, so the celebration grows it about that point.
    addElement(timeLabel_, {$x(133).rcpx(), $y(53).rcpx(), $width(200).rcpx(), $height(50).rcpx(),
                            $pivotX(100).rcpx(), $pivotY(25).rcpx()});

    megaKillButton_ = std::make_shared<MegaKillButton>(*this);
    addElement(megaKillButton_, {$hCenter(0), $bottom(15).rcpx()});
}

void GameView::buildBlossoms() {
    GameTextures textures;
    for (const BlossomPlace& place : BLOSSOMS) {
        auto texture = picture(place.second ? textures.blossom2() : textures.blossom());
        auto blossom = std::make_shared<BlossomView>(*this, std::move(texture));
        // Added before the push_back below, which moves the pointer away.
        addElement(blossom, {$x(place.x).acpx(), $y(place.y).acpx()});
        blossoms_.push_back(std::move(blossom));
    }
}

// Clears what an earlier game left before anything new starts, then sets the flags and the time,
// and lifts the pause last. After a game over the model is still paused, so that last step calls
// resumeGame() while this method runs, and it needs the state to be complete by then.
void GameView::startGame() {
    clock_->purge();
    megaKillButton_->restart();
    spiderWebCount = 0;
    model_->helpPause().setValue(false);
    for (const auto& blossom : blossoms_) blossom->restart();
    forEachCharacter([](ICharacter& character) { character.release(); });
    platform::Runtime::current().globalClock().add(clock_);
    if (!model_->muteSounds()) setMusicVolume(MUSIC_VOLUME_IN_PLAY);
    enemyManager_->clear();
    enemyManager_->start();
    scoreImproved_ = false;
    // Must be false before the pause is lifted below, or onPauseChanged() would ignore the change.
    over_ = false;
    waveLabel_->setText("${wave} 0");
    hive_->setHoney(HiveView::START_HONEY);
    // Changes of pause and completed missions are acted on from here.
    running_ = true;
    startTimeUpdate();
    // Must be set before the pause is lifted: resumeGame() works out the start time again from
    // currentTime_, which has to be 0 by then and not the last game's time.
    startTime_ = deviceTimeMs();
    setCurrentTime(0);
    platform::trace::emit("gameStarted");
    model_->pause().setValue(false);
}

void GameView::endGame() {
    // Comes first, so that a pause change or a mission completed during the steps below, such as
    // by updateMissions(), is ignored.
    running_ = false;
    clock_->purge();
    if (!model_->muteSounds()) setMusicVolume(1);
    stopTimeUpdate();
    startTime_ = 0;
    platform::Runtime::current().globalClock().remove(clock_.get());
    // Sends the enemies still on the screen back to their pools, ready for the next game.
    forEachCharacter([](ICharacter& character) { character.release(); });
    for (const auto& blossom : blossoms_) blossom->clear();
    model_->gameMissions().updateMissions();
    // Leaving the screen within the 2000 ms after a game over drops the pending switch to the
    // score screen.
    if (scoreTimer_) scoreTimer_->stop();
    scoreTimer_.reset();
    removeNotice();
}

void GameView::onPauseChanged(bool paused) {
    if (!running_) return;
    if (paused) {
        // Taken for a finished game too: gameOver() stops play through this same path.
        pauseGame();
    } else if (!over_) {
        // Once the game is over, lifting the pause does not bring it back to life.
        resumeGame();
    }
}

void GameView::pauseGame() {
    platform::trace::emit("gamePaused", [&](platform::TraceLine& line) {
        line.add("byHelp", model_->helpPause().value()).add("over", over_);
    });
    forEachCharacter([](ICharacter& character) { character.pauseSound(); });
    // Off the global clock, the game clock gets no ticks. Nothing is purged, so walks, deaths and
    // delayed calls go on from where they stood.
    platform::Runtime::current().globalClock().remove(clock_.get());
    // currentTime_ keeps the value of the last frame, which resumeGame() builds on.
    stopTimeUpdate();
    enemyManager_->pause();
}

void GameView::resumeGame() {
    // At a game's start its time already runs: that unpausing is no resume.
    if (!timeUpdating_) platform::trace::emit("gameResumed");
    forEachCharacter([](ICharacter& character) { character.resumeSound(); });
    platform::Runtime::current().globalClock().add(clock_);
    // Moves the start forward by the length of the pause. Paused at 30000 ms played and resumed at
    // device time 50000, the start becomes 20000, so a frame at 50016 shows 30016.
    startTime_ = deviceTimeMs() - currentTime_;
    startTimeUpdate();
    enemyManager_->start();
}

void GameView::gameOver() {
    if (over_) return;  // once per game, however many thefts reach zero
    // Set before the pause value, so that the pause trace reports the game as over and a later
    // unpausing is ignored.
    over_ = true;
    platform::trace::emit("gameOver", [&](platform::TraceLine& line) {
        line.add("time", currentTime_).add("wave", enemyManager_->wave());
    });
    model_->pause().setValue(true);
    // The pause has just taken the game clock away, so a notice on that clock would not move; the
    // global clock keeps running.
    notify("${game_over}", platform::Runtime::current().globalClockPtr());
    model_->currentTime().setValue(currentTime_);
    // A timer rather than a delayed call on the game clock, which is stopped by now. It is kept in
    // scoreTimer_ so that endGame() can stop it.
    scoreTimer_ = platform::setTimeout(SCORE_SWITCH_DELAY_MS, [this] {
        scoreTimer_.reset();
        ViewStateEvent event(ViewStateEvent::SWITCH_TO_STATE, ViewStates::SCORE);
        dispatchEvent(event);
    });
}

void GameView::showWave(int num) {
    const std::string text = "${wave} " + std::to_string(num);
    waveLabel_->setText(text);
    // On the game clock, so a pause freezes the wave notice halfway and it finishes after the game
    // resumes.
    notify(text, clock_);
    model_->gameMissions().verifyMissionsWave(num);
}

void GameView::notify(const std::string& text, const std::shared_ptr<platform::AnimationClock>& clock) {
    noticeLabel_->setText(text);
    // One label serves all notices. If it is still showing, it is only brought to the front, over
    // characters added since.
    if (noticeLabel_->parent() == this) {
        setChildIndex(noticeLabel_.get(), numChildren() - 1);
    } else {
        addElement(noticeLabel_, {$x(50).pct(), $y(50).pct(), $width(200).rcpx(), $height(80).rcpx(),
                                  $pivotX(100).rcpx(), $pivotY(40).rcpx()});
    }
    // Must go before the new notice starts: on completion the old one would take the label away
    // while the new text is showing.
    retire(std::move(notice_));
    // Fade and Scale take the end value before the start value: this half goes from alpha 0 to 1
    // and from scale 0.2 to 1.2, and the second half goes back. The halves must add up to
    // NOTICE_MS (1000 + 1000 = 2000).
    auto grow = std::make_shared<Parallel>(
        nullptr, AnimationBase::NONE,
        AnimationList{std::make_shared<Fade>(nullptr, NOTICE_HALF_MS, 1, 0),
                      std::make_shared<Scale>(nullptr, NOTICE_HALF_MS, NOTICE_LARGE, NOTICE_SMALL)});
    auto shrink = std::make_shared<Parallel>(
        nullptr, AnimationBase::NONE,
        AnimationList{eased(std::make_shared<Fade>(nullptr, NOTICE_HALF_MS, 0, 1), "easeIn"),
                      eased(std::make_shared<Scale>(nullptr, NOTICE_HALF_MS, NOTICE_SMALL, NOTICE_LARGE), "easeIn")});
    auto notice = std::make_shared<Sequence>(noticeLabel_, NOTICE_MS, AnimationList{grow, shrink});
    notice->setClock(clock);
    notice->onComplete([this] { noticeLabel_->removeFromParent(); });
    notice_ = notice;
    notice_->play();
}

void GameView::removeNotice() {
    retire(std::move(notice_));
    noticeLabel_->removeFromParent();
}

void GameView::megaKill() {
    sounds_.playHit();
    // A copy of the list, since a strike may add or remove children. It is walked from the topmost
    // child down.
    const auto children = this->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto enemy = std::dynamic_pointer_cast<EnemyView>(*it)) enemy->strikeWithPower();
    }
}

// A dying enemy remains a child until its death animation releases it, so being on the screen is
// not enough to count.
bool GameView::containsEnemy() const {
    for (const auto& child : children()) {
        // One already dying is no longer there to be killed.
        if (const auto* enemy = dynamic_cast<const EnemyView*>(child.get()); enemy && !enemy->killing()) return true;
    }
    return false;
}

void GameView::cancel(std::shared_ptr<platform::DelayedCall>& call) {
    // The caller's pointer is emptied first, while pending keeps the call alive until it is off
    // the clock. An empty pointer makes this a no-op, so cancelling twice does no harm.
    if (const auto pending = std::exchange(call, nullptr)) clock_->remove(pending.get());
}

// Lengths in both directions go through the x conversion, as the height of an enemy's death hop
// does. Positions on the background need one method per axis, because the shift can differ between
// x and y.
double GameView::rcpxToPixels(double value) { return layoutContext()->getValueX(*$x(value).rcpx()); }
double GameView::acpxToPixelsX(double value) { return layoutContext()->getValueX(*$x(value).acpx()); }
double GameView::acpxToPixelsY(double value) { return layoutContext()->getValueY(*$y(value).acpx()); }

void GameView::onMissionCompleted(const std::shared_ptr<MissionBase>& mission) {
    if (!running_ || !mission) return;
    std::make_shared<MissionCompletedPopUpView>(*this, mission)->show();
    sounds_.playMissionCompleted();
}

void GameView::setCurrentTime(double value) {
    // A time before the start is dropped, and the last value stays.
    if (value < 0) return;
    currentTime_ = value;
    std::string shown = "${time} " + GameModel::getTimeString(value);
    if (shown != timeLabel_->text()) timeLabel_->setText(std::move(shown));  // once a second, not every frame
    const double best = model_->bestTime().value();
    // NaN stands for having no best time yet, and then nothing is celebrated. With a best of
    // 60000, a value of 60000 is not enough but 60001 is; scoreImproved_ keeps it to once per
    // game, though this runs every frame.
    if (!scoreImproved_ && !std::isnan(best) && value > best) celebrateBestTime();
    model_->gameMissions().verifyMissionsSurvive(value);
}

void GameView::celebrateBestTime() {
    scoreImproved_ = true;
    sounds_.playScoreImproved();
    // Grows the time label to 1.2 over 2000 ms and brings it back to 1 in the last 100 ms, so it
    // ends at its normal size.
    auto celebration = std::make_shared<Sequence>(
        timeLabel_, AnimationBase::NONE,
        AnimationList{eased(std::make_shared<Scale>(nullptr, CELEBRATION_MS, CELEBRATION_SCALE), "easeOutElastic"),
                      std::make_shared<Scale>(nullptr, CELEBRATION_SETTLE_MS, 1)});
    // It runs on the global clock, so it goes on through a pause; over, it is dropped.
    celebration->onComplete([this] { retire(std::move(celebration_)); });
    celebration_ = celebration;
    celebration_->play();
}

void GameView::startTimeUpdate() {
    // startGame() starts the updates and then, by lifting the pause, may reach this again through
    // resumeGame(). The flag keeps that second call from adding another listener, and also tells
    // resumeGame() that it is not a real resume.
    if (timeUpdating_) return;
    timeUpdating_ = true;
    frameListener_ = addEventListener(platform::DisplayEvent::ENTER_FRAME,
                                      [this](platform::Event&) { setCurrentTime(deviceTimeMs() - startTime_); });
}

void GameView::stopTimeUpdate() {
    // Cleared together with the listener; left true, it would make the next startTimeUpdate() do
    // nothing and the time would stand still.
    timeUpdating_ = false;
    frameListener_.remove();
}

void GameView::setMusicVolume(double volume) {
    // Does nothing when there is no running application or no mixer. Callers check muteSounds()
    // first, as this method does not.
    if (!pindra::Pindra::hasCurrent()) return;
    if (const auto& mixer = pindra::Pindra::current().audioMixer()) mixer->setMusicVolume(volume);
}

// Visits direct children only, so a character has to be added to the screen itself to be paused,
// resumed or released with the rest. The copied pointers also keep each character alive while fn
// runs on it.
template <class Fn>
void GameView::forEachCharacter(Fn fn) {
    const auto children = this->children();  // a character's release takes it out of the list
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto character = std::dynamic_pointer_cast<ICharacter>(*it)) fn(*character);
    }
}

}  // namespace game
