#pragma once

#include "game/screens/ScreenView.hpp"

#include "gaming/components/DataRenderer.hpp"
#include "gaming/components/NavigationMap.hpp"

#include <memory>

namespace game {

class GameModel;

// Every mission in a vertically scrolling list that snaps to rows, under a heading that counts
// the completed missions.
class MissionsView : public ScreenView {
public:
    // Of the snapping animation, ms.
    static constexpr double SCROLL_DURATION = 50;
    // Stage pixels a finger moves before the list follows.
    static constexpr double SCROLL_SENSITIVITY = 20;

    MissionsView();

    const std::shared_ptr<gaming::TextField>& missionsTxt() const { return missionsTxt_; }
    const std::shared_ptr<gaming::NavigationMap>& map() const { return map_; }
    const std::unique_ptr<gaming::DataRenderer>& dataRenderer() const { return dataRenderer_; }


private:
    void buildList();
    void refreshHeading();

    std::shared_ptr<GameModel> gameModel_;
    std::shared_ptr<gaming::TextField> missionsTxt_;
    std::shared_ptr<gaming::NavigationMap> map_;
    std::unique_ptr<gaming::DataRenderer> dataRenderer_;
};

}  // namespace game
