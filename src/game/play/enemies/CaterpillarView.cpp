#include "game/play/enemies/CaterpillarView.hpp"

#include "game/play/GameFactory.hpp"
#include "game/textures/GameTextures.hpp"

namespace game {

CaterpillarView::CaterpillarView(GameView* game)
    : BugView(game,
              {GameFactory::CATERPILLAR, GameTextures().caterpillar(), 12, 3000, 20, GameSoundBundle::CATERPILLAR_SOUND},
              25, &GameMissions::verifyMissionsGroundBugSmasher) {
    // Only objects on the stage hear the frames.
    frameListener_ = addEventListener(platform::DisplayEvent::ENTER_FRAME,
                                      [this](platform::Event&) { stepWithThePicture(); });
}

void CaterpillarView::go() {
    EnemyView::go();
    crawlToTheHive();
    stepWithThePicture();
}

void CaterpillarView::stepWithThePicture() {
    const auto& walk = this->walk();
    if (!walk) return;
    // Pausing keeps the walk's progress, so it moves on from where it stopped.
    if (clip().currentFrame() < FIRST_MOVING_FRAME) {
        walk->pause();
    } else {
        walk->resume();
    }
}

}  // namespace game
