/*
 * Shows one mission at a time in a row whose parts are built once and refilled for each new
 * mission. prepare() drops the bindings to the former mission, takes the new one and binds to its
 * completion and saved value; a change in either runs update(), which rewrites all texts and the
 * picture. Separately, each new position or size makes the row decide again whether it can be
 * seen.
 */
#include "game/screens/MissionItemRenderer.hpp"

#include "game/model/missions/MissionBase.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"

namespace game {

using gaming::$height;
using gaming::$left;
using gaming::$top;
using gaming::$vCenter;
using gaming::$width;
using gaming::BindingEvent;
using gaming::Button;
using gaming::TextField;
using gaming::Value;

MissionItemRenderer::MissionItemRenderer() {
    setTouchable(false);
    addLayout({$width(WIDTH).rcpx(), $height(HEIGHT).rcpx()});

    // Layout of a row, 620 x 120 design units:
    //   status picture  90 x 90 at the left, centred in the height
    //   title           from 110 to the right end, top 6, 44 high
    //   description     top 50, 34 high
    //   progress        top 84, 32 high
    const MenuTextures menu;
    const auto open = orBlank(menu.missionOpen());
    // The same picture serves as raised and pressed state, because the button is only a status
    // sign here.
    statusBtn_ = std::make_shared<Button>(open, "", open);
    statusBtn_->setTouchable(false);
    addElement(statusBtn_, designBox(90, 90, {$left(5).rcpx(), $vCenter(0)}));
    // The three texts are placeholders until the first update(). Their lines meet without overlap:
    // 6 + 44 = 50, 50 + 34 = 84, and the last ends at 84 + 32 = 116 of 120.
    titleTxt_ = addLine("Title", 80, 6, 44);
    descriptionTxt_ = addLine("Description", 60, 50, 34);
    toCompleteTxt_ = addLine("Remaining", 60, 84, 32);
}

MissionItemRenderer::~MissionItemRenderer() { unbindMission(); }

std::shared_ptr<TextField> MissionItemRenderer::addLine(const char* initial, double fontSize, double top,
                                                        double height) {
    auto line = addText(initial, fontSize, designBox(WIDTH - 110, height, {$left(110).rcpx(), $top(top).rcpx()}));
    line->setBold(true);
    line->setHAlign(platform::HAlign::Left);
    line->setWordWrap(false);
    return line;
}

// The old mission must be unbound before mission_ is replaced, as its listeners can be removed
// only through it. Data without a mission leaves the row unbound and its parts untouched.
void MissionItemRenderer::prepare(const Value& data) {
    unbindMission();
    mission_ = data.asObject<MissionBase>();
    if (!mission_) return;
    // A binding calls at once only for a value that is present (not false, not 0): shown here.
    completedListener_ = mission_->completed().bindListener([this](const BindingEvent&) { update(); });
    savedValueListener_ = mission_->savedValue().bindListener([this](const BindingEvent&) { update(); });
    // Needed for a fresh mission: with completion false and a saved value of 0 neither binding has
    // called yet.
    update();
}

// The listeners hold a bare pointer to this row, so they must be gone before it is destroyed.
void MissionItemRenderer::unbindMission() {
    if (!mission_) return;
    mission_->completed().unbindListener(completedListener_);
    mission_->savedValue().unbindListener(savedValueListener_);
    completedListener_.reset();
    savedValueListener_.reset();
}

// Reads mission_ without a check, so it may run only while a mission is set.
void MissionItemRenderer::update() {
    const bool completed = mission_->completed().value();
    titleTxt_->setText(mission_->title());
    descriptionTxt_->setText(mission_->description());
    toCompleteTxt_->setText(completed ? "${mission_completed}"
                                      : "${mission_remaining_to_complete} " + mission_->remaining());
    const MenuTextures menu;
    const auto status = orBlank(completed ? menu.missionCompleted() : menu.missionOpen());
    statusBtn_->setUpState(status);
    statusBtn_->setDownState(status);
}

void MissionItemRenderer::setActualPosition(double x, double y) {
    ScreenView::setActualPosition(x, y);
    updateVisibility();
}

void MissionItemRenderer::setActualSize(double width, double height) {
    ScreenView::setActualSize(width, height);
    updateVisibility();
}

// Compares the row with its parent's height, both edges exclusive. In a list 600 high, a row 120
// high is hidden at y = -120 and at y = 600, but shown at -119 and 599. Without a suitable parent
// the visibility stays as it is.
void MissionItemRenderer::updateVisibility() {
    const auto* list = dynamic_cast<const IVisualElement*>(parent());
    if (!list) return;
    setVisible(y() + height() > 0 && y() < list->height());
}

}  // namespace game
