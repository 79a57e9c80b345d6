#include "game/qa/AutoPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game::qa {

using platform::Point;

namespace {

// A screen or pop-up is touched once it has stood still this long: its zoom or fade is over.
constexpr double SETTLE_MS = 400;
// Reading a help's sentence before doing what it says.
constexpr double READ_HELP_MS = 300;
// Between two touches a help overlay asks for.
constexpr double HELP_TOUCH_GAP_MS = 500;
// A hold that has not lowered the boss's life by then has missed it.
constexpr double HOLD_BITES_MS = 600;
// The honey on the field that makes the power worth firing.
constexpr double POWER_THREAT = 150;
// Honey below which the blossoms matter more than distant bugs.
constexpr double LOW_HONEY = 60;
// A slide reaches this far past a thread on either side, as a share of an enemy's square.
constexpr double SLIDE_REACH = 0.7;
// A thread shorter than this many pixels is hard to hit.
constexpr double SHORTEST_THREAD = 4;

bool inside(const platform::Rectangle& r, Point p) { return p.x >= r.x && p.x <= r.right() && p.y >= r.y && p.y <= r.bottom(); }

std::string counterText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// The one the player reaches for first: the nearest to `to` for which `wanted` holds.
template <class Things, class Wanted>
auto nearest(const Things& things, Point to, const Wanted& wanted) -> decltype(&*things.begin()) {
    decltype(&*things.begin()) found = nullptr;
    for (const auto& thing : things)
        if (wanted(thing) && (!found || distance(thing.centre, to) < distance(found->centre, to))) found = &thing;
    return found;
}

}  // namespace

AutoPlayer::AutoPlayer(platform::Runtime& runtime, Screen screen, TouchSink touches, Skill skill, std::uint64_t seed)
    : runtime_(runtime),
      screen_(std::move(screen)),
      skill_(skill),
      random_(seed),
      fingers_(std::move(touches), skill.fingers, skill.restMs) {
    // After the frame is drawn: it sees what a person would see on the screen.
    frameHandler_ = runtime_.addPhaseHandler(platform::FramePhase::Render, [this](double) { onFrame(); });
}

AutoPlayer::~AutoPlayer() { runtime_.removePhaseHandler(frameHandler_); }

int AutoPlayer::wavesReached() const { return std::max(best_.wave, game_ ? game_->wave : 0); }
int AutoPlayer::secondsSurvived() const { return std::max(best_.seconds, game_ ? game_->seconds : 0); }

int AutoPlayer::kills(std::string_view kind) const {
    const auto found = kills_.find(kind);
    return found == kills_.end() ? 0 : found->second;
}

std::string AutoPlayer::summary() const {
    std::string line = "autoplay: skill " + std::to_string(skill_.level) + ", games over " +
                       std::to_string(gamesOver_) + ", waves reached " + std::to_string(wavesReached()) +
                       ", time survived " + counterText(secondsSurvived()) + ", kills";
    const char* separator = " ";
    for (const EnemyLore& lore : ENEMY_LORE) {
        line += separator + std::string(lore.kind) + " " + std::to_string(kills(lore.kind));
        separator = ", ";
    }
    return line;
}

void AutoPlayer::onFrame() {
    nowMs_ = runtime_.msSinceLaunch();
    fingers_.step(nowMs_);
    const Sight sight(screen_());
    if (sight.screens() != screens_) {
        screens_ = sight.screens();
        screensSinceMs_ = nowMs_;
    }
    if (sight.field()) remember(*sight.field());
    if (sight.topScreen() == "GameView") {
        playField(*sight.field());
        return;
    }
    // Off the field nothing is held.
    liftHolds();
    playScreens(sight);
}

void AutoPlayer::playScreens(const Sight& sight) {
    const std::string_view top = sight.topScreen();
    if (game_ && (top == "ScoreView" || top == "MenuView")) endGame();
    if (nowMs_ - screensSinceMs_ < SETTLE_MS) return;
    std::optional<Point> button;
    if (top == "MenuView") {
        button = sight.picture(top, {"PlayUpButton"});
    } else if (top == "LocalePopUpView") {
        button = sight.picture(top, {"LanguageEngUpButton", "LanguageEngActiveButton"});
    } else if (top == "ExitPopUpView" || top == "RatePopUpView") {
        button = sight.picture(top, {"CancelUpButton"});
    } else if (top == "PausePopUpView") {
        button = sight.picture(top, {"ContinueUpButton"});
    } else if (top == "ScoreView") {
        button = sight.picture(top, {"RestartUpButton"});
    }
    const auto finger = fingers_.free(nowMs_);
    if (!button || !finger) return;
    fingers_.tap(*finger, *button);
    // Whatever the press leads to, it is given time to show.
    screensSinceMs_ = nowMs_;
}

void AutoPlayer::endGame() {
    ++gamesOver_;
    best_.wave = std::max(best_.wave, game_->wave);
    best_.seconds = std::max(best_.seconds, game_->seconds);
    game_.reset();
}

void AutoPlayer::remember(const SeenField& field) {
    if (!game_) {
        game_ = GameSeen{};
        enemies_.clear();
        pollenSinceMs_.clear();
        blossomTappedMs_.clear();
    }
    if (field.wave) game_->wave = std::max(game_->wave, *field.wave);
    if (field.seconds) game_->seconds = *field.seconds;

    std::map<SeenId, Enemy> seen;
    for (const SeenEnemy& enemy : field.enemies) {
        Enemy memory{};
        memory.firstSeenMs = nowMs_;
        memory.lore = enemy.lore;
        if (const auto known = enemies_.find(enemy.id); known != enemies_.end() && known->second.lore == enemy.lore &&
                                                        !(known->second.dead && !enemy.dying))
            memory = std::move(known->second);
        if (enemy.dying && !memory.dead) {
            memory.dead = true;
            ++kills_[enemy.lore->kind];
        }
        std::erase_if(memory.tapsLandingMs, [&](double landing) { return landing <= nowMs_; });
        seen.emplace(enemy.id, std::move(memory));
    }
    enemies_ = std::move(seen);

    std::map<SeenId, double> pollen;
    for (const SeenBlossom& blossom : field.blossoms) {
        if (!blossom.pollen) {
            blossomTappedMs_.erase(blossom.id);
            continue;
        }
        const auto since = pollenSinceMs_.find(blossom.id);
        pollen.emplace(blossom.id, since == pollenSinceMs_.end() ? nowMs_ : since->second);
    }
    pollenSinceMs_ = std::move(pollen);
}

void AutoPlayer::playField(const SeenField& field) {
    if (field.help != help_) {
        help_ = field.help;
        helpSinceMs_ = nowMs_;
        // A help stops the game: the fingers come off to do what it says.
        if (help_ != 0) liftHolds();
    }
    keepHolding(field);
    if (field.help != 0) {
        playHelp(field);
        return;
    }
    if (firePower(field)) return;
    defend(field);
}

void AutoPlayer::liftHolds() {
    for (int finger = 0; finger < fingers_.count(); ++finger)
        if (fingers_.holding(finger)) fingers_.lift(finger, nowMs_);
}

void AutoPlayer::keepHolding(const SeenField& field) {
    for (int finger = 0; finger < fingers_.count(); ++finger) {
        const SeenId held = fingers_.holding(finger);
        if (!held) continue;
        const auto boss = std::find_if(field.enemies.begin(), field.enemies.end(),
                                       [&](const SeenEnemy& e) { return e.id == held; });
        if (boss == field.enemies.end() || boss->dying) {
            fingers_.lift(finger, nowMs_);
            continue;
        }
        Enemy& memory = enemies_.at(held);
        // A hold that has not bitten by then has missed; one pressed for a help that is still up
        // has missed the boss the help points at.
        if (nowMs_ - fingers_.heldSinceMs(finger) > HOLD_BITES_MS && (field.help != 0 || boss->life >= memory.lifeWhenHeld)) {
            fingers_.lift(finger, nowMs_);
            memory.retryMs = nowMs_ + skill_.reactionMs;
            continue;
        }
        if (boss->life < memory.lifeWhenHeld) memory.lifeWhenHeld = 2;  // it bites: keep on
        fingers_.follow(finger, boss->centre);
    }
}

void AutoPlayer::playHelp(const SeenField& field) {
    if (nowMs_ - helpSinceMs_ < skill_.reactionMs + READ_HELP_MS || nowMs_ < nextHelpTouchMs_) return;
    const auto finger = fingers_.free(nowMs_);
    if (!finger) return;
    const Point hand = field.hand.value_or(field.hive);
    auto enemyTaken = [&](EnemyLore::Way way) {
        return nearest(field.enemies, hand, [&](const SeenEnemy& e) { return !e.dying && e.lore->way == way; });
    };
    switch (field.help) {
        case 1:
            if (const auto* blossom = nearest(field.blossoms, hand, [](const SeenBlossom& b) { return b.pollen; })) {
                fingers_.tap(*finger, aim(blossom->centre, blossom->size));
                blossomTappedMs_[blossom->id] = nowMs_;
            }
            break;
        case 2:
        case 3:
            if (const auto* bug = enemyTaken(EnemyLore::Way::Tap)) tapEnemy(field, *finger, *bug);
            break;
        case 4:
            if (const auto* spider = enemyTaken(EnemyLore::Way::Cut); spider && spider->thread) cut(*finger, *spider);
            break;
        case 5: {
            // Anywhere on the field will do: the middle of the meadow, clear of the buttons.
            const Point middle{runtime_.stageWidth() / 2.0, runtime_.stageHeight() * 0.45};
            fingers_.tap(*finger, middle);
            break;
        }
        case 6:
            if (const auto* boss = enemyTaken(EnemyLore::Way::Hold)) hold(*finger, *boss);
            break;
        case 7:
            if (field.power) fingers_.tap(*finger, aim({field.power->x + field.power->width / 2,
                                                         field.power->y + field.power->height / 2},
                                                        field.power->width / 2));
            break;
        default: break;
    }
    nextHelpTouchMs_ = nowMs_ + HELP_TOUCH_GAP_MS;
}

bool AutoPlayer::firePower(const SeenField& field) {
    if (!skill_.usesPower || !field.powerCharged || !field.power || nowMs_ < nextPowerMs_) return false;
    double threat = 0;
    for (const SeenEnemy& enemy : field.enemies)
        if (!enemy.dying) threat += enemy.lore->honey;
    const auto finger = fingers_.free(nowMs_);
    if (threat < POWER_THREAT || !finger) return false;
    const platform::Rectangle& face = *field.power;
    fingers_.tap(*finger, aim({face.x + face.width / 2, face.y + face.height / 2}, face.width / 2));
    // While it cannot be pressed yet (its help is on the way) it is tried again later.
    nextPowerMs_ = nowMs_ + 1000;
    return true;
}

void AutoPlayer::defend(const SeenField& field) {
    struct Candidate {
        const SeenEnemy* enemy;
        const SeenBlossom* blossom;
        double urgency;
    };
    std::vector<Candidate> candidates;
    for (const SeenEnemy& enemy : field.enemies) {
        const Enemy& memory = enemies_.at(enemy.id);
        if (enemy.dying || nowMs_ - memory.firstSeenMs < skill_.reactionMs || nowMs_ < memory.retryMs) continue;
        if (enemy.lore->way == EnemyLore::Way::Cut && (!enemy.thread || enemy.thread->height < SHORTEST_THREAD)) continue;
        if (enemy.lore->way == EnemyLore::Way::Hold) {
            bool held = false;
            for (int finger = 0; finger < fingers_.count(); ++finger) held = held || fingers_.holding(finger) == enemy.id;
            if (held) continue;
        }
        candidates.push_back({&enemy, nullptr, urgency(field, enemy)});
    }
    const double lowHoney = field.honey.value_or(0) < LOW_HONEY ? 5 : 1;
    for (const SeenBlossom& blossom : field.blossoms) {
        if (!blossom.pollen || blossomTappedMs_.count(blossom.id) != 0) continue;
        const auto since = pollenSinceMs_.find(blossom.id);
        if (since == pollenSinceMs_.end() || nowMs_ - since->second < skill_.reactionMs) continue;
        // Worth ten honey, as a bug half a screen from the hive is.
        candidates.push_back({nullptr, &blossom, lowHoney * 10 / (runtime_.stageHeight() / 2.0)});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.urgency > b.urgency; });

    for (const Candidate& candidate : candidates) {
        const auto finger = fingers_.free(nowMs_);
        if (!finger) return;
        if (candidate.blossom) {
            const Point at = aim(candidate.blossom->centre, candidate.blossom->size);
            if (offLimits(field, at)) continue;
            fingers_.tap(*finger, at);
            blossomTappedMs_[candidate.blossom->id] = nowMs_;
            continue;
        }
        const SeenEnemy& enemy = *candidate.enemy;
        switch (enemy.lore->way) {
            case EnemyLore::Way::Tap: {
                // Taps still wanted once those on their way land; several fingers may share a bug.
                const Enemy& memory = enemies_.at(enemy.id);
                const int wanted = static_cast<int>(std::ceil(enemy.life * enemy.lore->taps - 1e-6)) -
                                   static_cast<int>(memory.tapsLandingMs.size());
                for (int n = 0; n < wanted; ++n) {
                    const auto next = n == 0 ? finger : fingers_.free(nowMs_);
                    if (!next) return;
                    tapEnemy(field, *next, enemy);
                }
                break;
            }
            case EnemyLore::Way::Cut: cut(*finger, enemy); break;
            case EnemyLore::Way::Hold: hold(*finger, enemy); break;
        }
    }
}

double AutoPlayer::urgency(const SeenField& field, const SeenEnemy& enemy) const {
    return enemy.lore->honey / (distance(enemy.centre, field.hive) + enemy.size);
}

Point AutoPlayer::aim(Point at, double size) {
    std::normal_distribution<double> spread(0, skill_.aimSpread * size);
    const double width = runtime_.stageWidth(), height = runtime_.stageHeight();
    return {std::clamp(at.x + spread(random_), 1.0, width - 1), std::clamp(at.y + spread(random_), 1.0, height - 1)};
}

bool AutoPlayer::offLimits(const SeenField& field, Point at) const {
    return std::any_of(field.buttons.begin(), field.buttons.end(),
                       [&](const platform::Rectangle& button) { return inside(button, at); });
}

void AutoPlayer::tapEnemy(const SeenField& field, int finger, const SeenEnemy& enemy) {
    const Point at = aim(enemy.centre, enemy.size);
    if (offLimits(field, at)) return;
    fingers_.tap(finger, at);
    enemies_.at(enemy.id).tapsLandingMs.push_back(nowMs_ + 2 * runtime_.frameIntervalMs());
}

void AutoPlayer::cut(int finger, const SeenEnemy& spider) {
    const platform::Rectangle& thread = *spider.thread;
    // Across the middle of the thread, at a height the aim may miss.
    const Point middle = aim({thread.x, thread.y + thread.height / 2}, spider.size);
    const double reach = SLIDE_REACH * spider.size;
    fingers_.slide(finger, {middle.x - reach, middle.y}, {middle.x + reach, middle.y});
    enemies_.at(spider.id).retryMs = nowMs_ + 4 * runtime_.frameIntervalMs();
}

void AutoPlayer::hold(int finger, const SeenEnemy& boss) {
    fingers_.hold(finger, aim(boss.centre, boss.size), boss.id);
    enemies_.at(boss.id).lifeWhenHeld = boss.life;
}

}  // namespace game::qa
