/*
 * Carries a mission from gameplay reports to stored progress. A report goes through verify, which
 * asks the subclass for the new progress and, at the threshold, stores it and tells the listener.
 * Until then the progress lives only in newValue_, so update must run at the end of a game to keep
 * it.
 */
#include "game/model/missions/MissionBase.hpp"

#include "platform/trace/Trace.hpp"

#include <cmath>
#include <cstdio>

namespace game {

namespace {

std::string decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

}  // namespace

MissionBase::MissionBase(double completeValue, std::string title, std::string description, std::string completeText,
                         unsigned priority)
    : title_(std::move(title)),
      description_(std::move(description)),
      completeText_(std::move(completeText)),
      priority_(priority),
      completeValue_(completeValue),
      newValue_(std::nan("")) {}

void MissionBase::verify(double value) {
    if (completed_.value()) return;
    newValue_ = progressAfter(value);
    if (newValue_ >= completeValue_) {
        // The flag and the stored value are set before complete(), so the listener meets a
        // finished mission; later reports stop at the check above.
        completed_.setValue(true);
        savedValue_.setValue(newValue_);
        platform::trace::emit("missionCompleted", [&](platform::TraceLine& line) {
            line.add("mission", title_).add("threshold", completeValue_);
        });
        complete();
    }
}

void MissionBase::update() {
    // NaN, held until the first report, fails this comparison, so a game without reports leaves
    // the stored value alone.
    if (!completed_.value() && newValue_ > 0) savedValue_.setValue(newValue_);
    newValue_ = 0;
    resetGame();
}

void MissionBase::load(const platform::Record& data) {
    completed_.setValue(data.getBool("completed").value_or(false));
    // A stored value that is not a finite number would poison every later sum.
    const double saved = data.getNumber("savedValue").value_or(0);
    savedValue_.setValue(std::isfinite(saved) ? saved : 0);
}

void MissionBase::save(platform::Record& data) const {
    data.setBool("completed", completed_.value());
    data.setNumber("savedValue", savedValue_.value());
}

void MissionBase::complete() {
    // shared_from_this needs the mission to be owned by a shared_ptr, as the catalogue's
    // make_shared provides.
    if (completionListener_) completionListener_->completeMission(shared_from_this());
}

std::string MissionBase::remainingToThreshold() const {
    if (completed_.value()) return "-";
    return decimal(completeValue_ - savedValue_.value());
}

}  // namespace game
