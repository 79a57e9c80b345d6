#include "game/play/GameView.hpp"

namespace game {

GameView::GameView() = default;

}  // namespace game
