#pragma once

#include "game/model/missions/GameMissions.hpp"
#include "game/model/missions/MissionBase.hpp"

#include "gaming/binding/BindableTypes.hpp"
#include "gaming/model/Model.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace game {

// The game's one stored model and the hub of its shared state: the stored settings and records
// (record "Waxmoor") and the transient state of a run.
class GameModel : public gaming::Model, public IMissionCompletion {
public:
    static constexpr const char* PATH = "Waxmoor";
    static constexpr int HELP_OVERLAY_COUNT = 7;
    // Seconds over which the music follows the sound setting.
    static constexpr double MUSIC_FADE_SECONDS = 0.5;

    // Registers the model (read on the next frame), builds the fifty missions and takes today's
    // UTC date as the start date.
    GameModel();

    static std::shared_ptr<GameModel> getInstance();

    // Eight digits: year, month, day (UTC) of the first run.
    const std::string& startDate() const { return startDate_; }

    bool muteSounds() const { return muteSounds_; }
    // Effects go silent (or loud) at once, the music fades.
    void setMuteSounds(bool mute);

    // Every second reading is true, starting with the second.
    bool interstitialToShowOnMenu();

    // The chosen locale code; none until one was chosen or read.
    const std::optional<std::string>& locale() const { return locale_; }
    void setLocale(std::string code) { locale_ = std::move(code); }

    bool userRatedApplication() const { return userRatedApplication_; }
    void setUserRatedApplication(bool rated) { userRatedApplication_ = rated; }
    // Kept for the run only: the rate pop-up shows at most once per run.
    bool rateEverShowed() const { return rateEverShowed_; }
    void setRateEverShowed(bool showed) { rateEverShowed_ = showed; }

    // The flags help1Showed ... help7Showed: overlay n (1 to 7) taught its action. Other numbers
    // read as false and are not stored.
    bool helpShowed(int overlay) const;
    void setHelpShowed(int overlay, bool showed);

    GameMissions& gameMissions() { return gameMissions_; }

    gaming::BindableBoolean& pause() { return pause_; }
    gaming::BindableBoolean& helpPause() { return helpPause_; }
    // Milliseconds; not a number while there is none.
    gaming::BindableNumber& bestTime() { return bestTime_; }
    gaming::BindableNumber& currentTime() { return currentTime_; }
    BindableMission& currentCompletedMission() { return currentCompletedMission_; }

    void completeMission(const std::shared_ptr<MissionBase>& mission) override;

    // Milliseconds as "mm:ss" (minutes may run past 99); "00:00" for not a number.
    static std::string getTimeString(double value);
    // The UTC date of a wall-clock time in ms since the epoch, as eight digits.
    static std::string utcDate(double wallClockMs);

    void load(const platform::Record& data) override;
    void save(platform::Record& data) override;
    void sleep(platform::Record& data) override { save(data); }
    void wakeUp(const platform::Record& data) override { load(data); }

private:
    static std::string today();
    static std::string helpKey(int overlay);
    // Only a locale the locale manager knows is put in force: any other would leave every text as
    // its raw key.
    static bool knownLocale(const std::string& code);

    std::string startDate_;
    bool muteSounds_ = false;
    unsigned interstitialCounter_ = 0;
    std::optional<std::string> locale_;
    bool userRatedApplication_ = false;
    bool rateEverShowed_ = false;
    std::array<bool, HELP_OVERLAY_COUNT> helpShowed_{};
    GameMissions gameMissions_;
    gaming::BindableBoolean pause_{false};
    gaming::BindableBoolean helpPause_{false};
    gaming::BindableNumber bestTime_;
    gaming::BindableNumber currentTime_;
    BindableMission currentCompletedMission_;
};

}  // namespace game
