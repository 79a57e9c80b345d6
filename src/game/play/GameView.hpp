#pragma once

#include "game/model/GameModel.hpp"
#include "game/play/GameFactory.hpp"
#include "game/play/PollenArt.hpp"
#include "game/sounds/GameSoundBundle.hpp"

#include "gaming/binding/Bindable.hpp"
#include "gaming/components/Button.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/components/TextField.hpp"
#include "gaming/effects/IAnimation.hpp"

#include "platform/animation/AnimationClock.hpp"
#include "platform/core/Timer.hpp"
#include "platform/events/EventDispatcher.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

class BlossomView;
class EnemyManager;
class HiveView;
class MegaKillButton;

// The game screen: the meadow with the hive and six blossoms, the time and wave counters, the
// pause and power buttons, short centred notices, the pool of characters and the wave scheduler.
// Built once; each time it enters the stage a new game starts, and leaving the stage ends it.
// Everything that must stop with a pause runs on its own clock, which runs only while a game runs
// unpaused.
class GameView : public gaming::Sprite {
public:
    // Ground enemies go in at this child index: above the background, under the hive.
    static constexpr std::size_t GROUND_LAYER = 1;
    static constexpr double MUSIC_VOLUME_IN_PLAY = 0.4;
    static constexpr double SCORE_SWITCH_DELAY_MS = 2000;

    GameView();
    ~GameView() override;

    // The game clock: every walk, death, delayed call and per-tick object of the game.
    const std::shared_ptr<platform::AnimationClock>& clock() const { return clock_; }
    GameFactory& factory() { return *factory_; }
    HiveView& hive() { return *hive_; }
    // Webs cut in the current frame.
    unsigned spiderWebCount = 0;

    // The hive ran out of honey: the game stops, "game over" shows, and 2000 ms of real time later
    // the score screen follows. The screen then stays paused until it leaves the stage.
    void gameOver();
    // A wave's spawning begins: the wave label and a notice on the game clock.
    void showWave(int num);
    // A centred notice that grows in and fades out over two seconds of the given clock.
    void notify(const std::string& text, const std::shared_ptr<platform::AnimationClock>& clock);
    // The queen-bee power: every enemy on the screen dies, bosses lose life instead.
    void megaKill();
    bool containsEnemy() const;

    // Milliseconds played in this game, pauses not counted.
    double currentTime() const { return currentTime_; }

    GameModel& model() { return *model_; }
    PollenArt& pollenArt() { return *pollenArt_; }
    EnemyManager& enemyManager() { return *enemyManager_; }
    MegaKillButton& megaKillButton() { return *megaKillButton_; }
    const std::vector<std::shared_ptr<BlossomView>>& blossoms() const { return blossoms_; }
    gaming::Button& pauseButton() { return *pauseButton_; }
    gaming::TextField& timeLabel() { return *timeLabel_; }
    gaming::TextField& waveLabel() { return *waveLabel_; }
    gaming::TextField& noticeLabel() { return *noticeLabel_; }

    // Takes a pending call off the game clock, if there is one, and forgets it.
    void cancel(std::shared_ptr<platform::DelayedCall>& call);

    // Design units to pixels of this screen: scaled without shift ("rcpx"), and placed as the
    // background art is ("acpx").
    double rcpxToPixels(double value);
    double acpxToPixelsX(double value);
    double acpxToPixelsY(double value);

private:
    void buildHeadUpDisplay();
    void buildBlossoms();
    void startGame();
    void endGame();
    void onPauseChanged(bool paused);
    void pauseGame();
    void resumeGame();
    void onMissionCompleted(const std::shared_ptr<MissionBase>& mission);
    void setCurrentTime(double value);
    void celebrateBestTime();
    void startTimeUpdate();
    void stopTimeUpdate();
    void setMusicVolume(double volume);
    void removeNotice();
    // Every character child, from the last child to the first.
    template <class Fn>
    void forEachCharacter(Fn fn);

    GameSoundBundle sounds_;
    std::shared_ptr<GameModel> model_;
    std::shared_ptr<platform::AnimationClock> clock_;
    std::unique_ptr<PollenArt> pollenArt_;
    std::unique_ptr<GameFactory> factory_;
    std::shared_ptr<HiveView> hive_;
    std::shared_ptr<gaming::Button> pauseButton_;
    std::shared_ptr<gaming::TextField> timeLabel_;
    std::shared_ptr<MegaKillButton> megaKillButton_;
    std::vector<std::shared_ptr<BlossomView>> blossoms_;
    std::shared_ptr<gaming::TextField> noticeLabel_;
    std::shared_ptr<gaming::TextField> waveLabel_;
    std::unique_ptr<EnemyManager> enemyManager_;

    double currentTime_ = 0;
    double startTime_ = 0;
    bool scoreImproved_ = false;
    bool running_ = false;
    bool over_ = false;
    std::shared_ptr<gaming::IAnimation> notice_;
    std::shared_ptr<gaming::IAnimation> celebration_;
    bool timeUpdating_ = false;
    std::shared_ptr<platform::Timer> scoreTimer_;

    gaming::BindingListener pauseListener_;
    gaming::BindingListener missionListener_;
    platform::ScopedListener frameListener_;
    std::vector<platform::ScopedListener> listeners_;
};

}  // namespace game
