#pragma once

#include "game/screens/ScreenView.hpp"

#include "gaming/binding/Bindable.hpp"
#include "gaming/components/IItemRenderer.hpp"

#include <memory>

namespace game {

class MissionBase;

// One row of the missions list: the status picture, the title, the description and what is left
// to do, following the mission's completion and stored progress. It takes no touches, so a drag
// on it scrolls the list; it hides itself while outside the list's height.
class MissionItemRenderer : public ScreenView, public gaming::IItemRenderer {
public:
    static constexpr double WIDTH = 620;
    static constexpr double HEIGHT = 120;

    MissionItemRenderer();
    ~MissionItemRenderer() override;

    void prepare(const gaming::Value& data) override;
    void release() override {}
    void setActualPosition(double x, double y) override;
    void setActualSize(double width, double height) override;

    const std::shared_ptr<MissionBase>& mission() const { return mission_; }
    const std::shared_ptr<gaming::Button>& statusBtn() const { return statusBtn_; }
    const std::shared_ptr<gaming::TextField>& titleTxt() const { return titleTxt_; }
    const std::shared_ptr<gaming::TextField>& descriptionTxt() const { return descriptionTxt_; }
    const std::shared_ptr<gaming::TextField>& toCompleteTxt() const { return toCompleteTxt_; }


private:
    std::shared_ptr<gaming::TextField> addLine(const char* initial, double fontSize, double top, double height);
    void unbindMission();
    void update();
    void updateVisibility();

    std::shared_ptr<MissionBase> mission_;
    std::shared_ptr<gaming::Button> statusBtn_;
    std::shared_ptr<gaming::TextField> titleTxt_;
    std::shared_ptr<gaming::TextField> descriptionTxt_;
    std::shared_ptr<gaming::TextField> toCompleteTxt_;
    gaming::BindingListener completedListener_;
    gaming::BindingListener savedValueListener_;
};

}  // namespace game
