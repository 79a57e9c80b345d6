#pragma once

#include "gaming/binding/BindableTypes.hpp"

#include "platform/storage/Record.hpp"

#include <memory>
#include <string>

namespace game {

class MissionBase;

// Who hears of a mission reaching its threshold (the game model).
class IMissionCompletion {
public:
    virtual ~IMissionCompletion() = default;
    virtual void completeMission(const std::shared_ptr<MissionBase>& mission) = 0;
};

// A graded, lasting goal. The gameplay reports to it through `verify`; its progress in the current
// game stays in memory until `update` folds it into the stored value at the end of the game.
class MissionBase : public std::enable_shared_from_this<MissionBase> {
public:
    MissionBase(double completeValue, std::string title, std::string description, std::string completeText,
                unsigned priority);
    virtual ~MissionBase() = default;
    MissionBase(const MissionBase&) = delete;
    MissionBase& operator=(const MissionBase&) = delete;

    // Locale placeholders, localised where shown.
    const std::string& title() const { return title_; }
    const std::string& description() const { return description_; }
    const std::string& completeText() const { return completeText_; }
    // The grade within its group; also the sort key of the list of all missions.
    unsigned priority() const { return priority_; }

    gaming::BindableBoolean& completed() { return completed_; }
    const gaming::BindableBoolean& completed() const { return completed_; }
    gaming::BindableNumber& savedValue() { return savedValue_; }
    const gaming::BindableNumber& savedValue() const { return savedValue_; }

    double completeValue() const { return completeValue_; }
    // The progress of the current game; not a number until the first report.
    double newValue() const { return newValue_; }

    // A report from the gameplay; completes the mission once its progress reaches the threshold.
    virtual void verify(double value);
    // The end of a game: the game's progress becomes the stored value of an open mission.
    virtual void update();
    // `data` is the mission's own entry ("completed", "savedValue").
    virtual void load(const platform::Record& data);
    virtual void save(platform::Record& data) const;
    // What is left to do, as shown in the missions list, or "-".
    virtual std::string remaining() const = 0;

    // Announces the completion; the registry sets the listener when the mission joins it.
    void complete();
    void setCompletionListener(IMissionCompletion* listener) { completionListener_ = listener; }

protected:
    // The progress after a report of `value` in this game.
    virtual double progressAfter(double value) = 0;
    // Forgets what the current game counted.
    virtual void resetGame() {}
    // Threshold minus stored value while open, "-" once completed.
    std::string remainingToThreshold() const;

private:
    std::string title_;
    std::string description_;
    std::string completeText_;
    unsigned priority_;
    double completeValue_;
    double newValue_;
    gaming::BindableBoolean completed_{false};
    gaming::BindableNumber savedValue_{0};
    IMissionCompletion* completionListener_ = nullptr;
};

// The value of a mission bindable: a mission, or none.
class BindableMission : public gaming::Bindable {
public:
    explicit BindableMission(std::shared_ptr<MissionBase> mission = nullptr) : Bindable(gaming::Value(std::move(mission))) {}
    std::shared_ptr<MissionBase> value() const { return getValue().asObject<MissionBase>(); }
    void setValue(std::shared_ptr<MissionBase> mission) { Bindable::setValue(gaming::Value(std::move(mission))); }
};

}  // namespace game
