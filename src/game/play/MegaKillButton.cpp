/*
 * Charges a power with game time, draws the charge as a ring of small quads behind the face and
 * fires on a tap once it is full. Clock ticks reach advanceTime, which raises ready_ and has
 * updateRing place the segments now due. A full charge adds the glow and, if help 7 has not been
 * shown yet, starts the delayed calls that bring it up. Firing goes through restart, which clears
 * all this; restart is also what puts the button on the game clock.
 */
#include "game/play/MegaKillButton.hpp"

#include "game/play/GameView.hpp"
#include "game/play/Pictures.hpp"
#include "game/play/TouchListening.hpp"
#include "game/play/help/HelpView7.hpp"
#include "game/textures/GameTextures.hpp"

#include "gaming/layouts/LayoutFunctions.hpp"

#include "platform/display/GlowFilter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

using gaming::$height;
using gaming::$pivotX;
using gaming::$pivotY;
using gaming::$width;
using gaming::$x;
using gaming::$y;
using gaming::Image;
using gaming::Quad;

namespace {

struct RingPoint {
    double x;
    double y;
};

// Segment i sits at i degrees; with y growing downwards the ring grows clockwise.
RingPoint ringPoint(int index) {
    const double angle = index * std::numbers::pi / 180;
    return {MegaKillButton::CENTRE + MegaKillButton::RADIUS * std::cos(angle),
            MegaKillButton::CENTRE + MegaKillButton::RADIUS * std::sin(angle)};
}

}  // namespace

MegaKillButton::MegaKillButton(GameView& game)
    : game_(game), face_(std::make_shared<Image>(picture(GameTextures().megaKillButton()))) {
    addElement(face_);
    touchListener_ = listenToTouches(*this, [this](platform::TouchEvent& event) { touchHandler(event); });
}

MegaKillButton::~MegaKillButton() = default;

void MegaKillButton::restart() {
    // With -1 no segment counts as placed, so updateRing at the end puts segment 0 up at once, at
    // zero charge.
    lastSegment_ = -1;
    face_->setFilter(nullptr);
    ready_ = 0;
    game_.clock()->add(std::dynamic_pointer_cast<MegaKillButton>(shared_from_this()));
    releaseHelp(help_);
    game_.cancel(pendingHelp_);
    // A pending help had switched touches off; with the help cancelled, helpStep would no longer
    // switch them back on.
    setTouchable(true);
    for (const auto& quad : segments_) quad->removeFromParent();
    updateRing();
}

void MegaKillButton::advanceTime(double seconds) {
    // A full charge stops here, so the glow and the help are set up once per charge and not on
    // every tick.
    if (ready_ >= FULL) return;
    ready_ = std::min(FULL, ready_ + seconds);
    updateRing();
}

void MegaKillButton::touchHandler(platform::TouchEvent& event) {
    if (game_.model().pause().value()) return;
    // Restarting sets ready_ to 0 and so ends the loop: two fingers landing in one event fire the
    // power once.
    for (std::size_t n = event.getTouches(this, platform::TouchPhase::Began).size(); n > 0 && ready_ >= FULL; --n) {
        sounds_.playMegaKill();
        game_.megaKill();
        restart();
        game_.model().gameMissions().verifyMissionsBeeQueen();
    }
}

void MegaKillButton::updateRing() {
    if (ready_ <= FULL) {
        // 25 s of charge gives 90, a quarter of the ring. A full charge gives 360, whose place is
        // that of segment 0 again.
        const int last = static_cast<int>(std::floor(ready_ / FULL * MAX_COUNT));
        // Goes on from the last placed segment, so a long tick fills in each one it passed over.
        for (int index = lastSegment_ + 1; index <= last; ++index) {
            const RingPoint at = ringPoint(index);
            auto quad = segment(index);
            addElementAt(quad, 0, {$x(at.x).rcpx(), $y(at.y).rcpx()});
        }
        lastSegment_ = last;
    }
    if (ready_ < FULL) return;
    face_->setFilter(std::make_shared<platform::GlowFilter>(GLOW_COLOR, 1, 2));
    if (!game_.model().helpShowed(HelpView7::NUMBER) && !pendingHelp_ && !help_) {
        pendingHelp_ = game_.clock()->delayCall([this] { helpStep(); }, HELP_DELAY);
        // A tap before the help is up would fire the power, and the restart would cancel the help.
        setTouchable(false);
    }
}

std::shared_ptr<Quad> MegaKillButton::segment(int index) {
    // Grows the list in order up to the index asked for, so a quad's position in it is its segment
    // number and its rotation stays right on reuse.
    while (static_cast<int>(segments_.size()) <= index) {
        const int next = static_cast<int>(segments_.size());
        auto quad = std::make_shared<Quad>(0xFFFFFF);
        quad->setBlendMode(platform::BlendMode::None);
        quad->setTouchable(false);
        // Centred on its point of the ring, so that half of it shows outside the face; a quad is a
        // unit square scaled to its size, so its middle is at 0.5.
        quad->addLayout({$width(SEGMENT_SIZE).rcpx(), $height(SEGMENT_SIZE).rcpx(), $pivotX(0.5), $pivotY(0.5)});
        // Along the ring: towards the next segment's place.
        const RingPoint at = ringPoint(next);
        const RingPoint following = ringPoint(next + 1);
        quad->setRotation(std::atan2(following.y - at.y, following.x - at.x));
        segments_.push_back(std::move(quad));
    }
    return segments_[static_cast<std::size_t>(index)];
}

void MegaKillButton::helpStep() {
    pendingHelp_.reset();
    // The help waits for an enemy to be on the field; until then this step books itself again and
    // the button stays untouchable.
    if (!game_.containsEnemy()) {
        pendingHelp_ = game_.clock()->delayCall([this] { helpStep(); }, HELP_RETRY);
        return;
    }
    help_ = std::make_shared<HelpView7>(game_);
    help_->show(std::dynamic_pointer_cast<MegaKillButton>(shared_from_this()));
    setTouchable(true);
}

}  // namespace game
