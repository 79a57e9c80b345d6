/*
 * Holds the game's settings, records and mission registry, and moves them to and from a stored
 * record. The constructor fills the missions and a provisional start date; load then replaces what
 * the record contains and uses defaults or present values for the rest. save writes the same keys
 * back. Muting and the locale also act outside the model, on the audio mixer and the locale
 * manager.
 */
#include "game/model/GameModel.hpp"

#include "game/model/missions/MissionCatalogue.hpp"

#include "gaming/core/SingletonLocator.hpp"
#include "gaming/locale/LocaleManager.hpp"

#include "pindra/Pindra.hpp"
#include "pindra/audio/AudioMixer.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Runtime.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

// These keys are part of the stored data: after a rename, values saved under the old name are no
// longer found.
constexpr const char* MUTE_SOUNDS = "muteSounds";
constexpr const char* BEST_TIME = "bestTime";
constexpr const char* LOCALE = "locale";
constexpr const char* USER_RATED_APPLICATION = "userRatedApplication";
constexpr const char* START_DATE = "startDate";

}  // namespace

// The registry gets this while the model is still being built; its constructor only keeps the
// pointer.
GameModel::GameModel() : Model(PATH), gameMissions_(this) {
    buildMissionCatalogue(gameMissions_);
    startDate_ = today();
}

std::shared_ptr<GameModel> GameModel::getInstance() { return gaming::SingletonLocator::getInstance<GameModel>(); }

void GameModel::setMuteSounds(bool mute) {
    // The setting is kept before the audio is looked up, so it holds even when there is no mixer
    // yet.
    muteSounds_ = mute;
    if (!pindra::Pindra::hasCurrent()) return;
    const auto& mixer = pindra::Pindra::current().audioMixer();
    if (!mixer) return;
    const double volume = mute ? 0 : 1;
    mixer->setSfxVolume(volume);
    mixer->fadeMusic(volume, MUSIC_FADE_SECONDS);
}

// Reading changes the state: an extra call, even just to look, shifts the turn of the next one.
bool GameModel::interstitialToShowOnMenu() { return interstitialCounter_++ % 2 == 1; }

// The range test comes first and keeps the index within 0 to 6.
bool GameModel::helpShowed(int overlay) const {
    return overlay >= 1 && overlay <= HELP_OVERLAY_COUNT && helpShowed_[overlay - 1];
}

void GameModel::setHelpShowed(int overlay, bool showed) {
    if (overlay >= 1 && overlay <= HELP_OVERLAY_COUNT) helpShowed_[overlay - 1] = showed;
}

void GameModel::completeMission(const std::shared_ptr<MissionBase>& mission) {
    currentCompletedMission_.setValue(mission);
}

std::string GameModel::getTimeString(double value) {
    // Not a number, and anything no clock can show, reads as no time.
    if (!std::isfinite(value) || value < 0) return "00:00";
    const auto minutes = static_cast<long long>(value / 60000);
    // Whole seconds, with the fraction dropped: 125900 ms gives 2 minutes and 125 % 60 = 5, so
    // "02:05".
    const auto seconds = static_cast<long long>(value / 1000) % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
    return text;
}

std::string GameModel::utcDate(double wallClockMs) {
    using namespace std::chrono;
    // floor goes to the start of the day even before the epoch: -1000 ms gives 19691231, where
    // truncation would give 19700101.
    const sys_days day = floor<days>(sys_time<milliseconds>(milliseconds(static_cast<long long>(wallClockMs))));
    const year_month_day date(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

std::string GameModel::today() { return utcDate(platform::Runtime::current().wallClockMs()); }

std::string GameModel::helpKey(int overlay) { return "help" + std::to_string(overlay) + "Showed"; }

bool GameModel::knownLocale(const std::string& code) {
    return gaming::LocaleManager::getInstance()->bundle(code) != nullptr;
}

void GameModel::load(const platform::Record& data) {
    // Goes through the setter so that the mixer follows the stored setting.
    setMuteSounds(data.getBool(MUTE_SOUNDS).value_or(false));
    // A missing best time becomes not a number, which getTimeString shows as "00:00".
    bestTime_.setValue(data.getNumber(BEST_TIME).value_or(std::nan("")));
    const auto storedLocale = data.getText(LOCALE);
    const bool localeRead = storedLocale && knownLocale(*storedLocale);
    if (localeRead) {
        locale_ = *storedLocale;
    } else if (storedLocale) {
        platform::logWarn("Stored locale \"" + *storedLocale + "\" is not a registered locale: kept " +
                          locale_.value_or("none"));
    }
    for (int overlay = 1; overlay <= HELP_OVERLAY_COUNT; ++overlay) {
        setHelpShowed(overlay, data.getBool(helpKey(overlay)).value_or(false));
    }
    userRatedApplication_ = data.getBool(USER_RATED_APPLICATION).value_or(false);
    gameMissions_.load(data);
    // Put in force only after the help flags and missions are loaded, so code reacting to the
    // change finds those values in place.
    if (localeRead) gaming::LocaleManager::getInstance()->setLocale(*locale_);
    const auto storedDate = data.getText(START_DATE);
    // A missing or empty date counts as a first run and becomes today.
    startDate_ = storedDate && !storedDate->empty() ? *storedDate : today();
}

void GameModel::save(platform::Record& data) {
    data.setBool(MUTE_SOUNDS, muteSounds_);
    data.setNumber(BEST_TIME, bestTime_.value());
    if (locale_) {
        data.setText(LOCALE, *locale_);
    } else {
        // Without a chosen locale the key is removed, so that an older value in the record does
        // not come back on the next load.
        data.remove(LOCALE);
    }
    for (int overlay = 1; overlay <= HELP_OVERLAY_COUNT; ++overlay) data.setBool(helpKey(overlay), helpShowed(overlay));
    data.setBool(USER_RATED_APPLICATION, userRatedApplication_);
    gameMissions_.save(data);
    data.setText(START_DATE, startDate_);
}

}  // namespace game
