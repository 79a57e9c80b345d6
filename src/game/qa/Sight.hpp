#pragma once

#include "game/qa/Lore.hpp"
#include "game/qa/SeenId.hpp"

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Geometry.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::qa {

// How far apart two points of the stage are, in pixels.
inline double distance(platform::Point a, platform::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One enemy as the player sees it.
struct SeenEnemy {
    SeenId id;
    const EnemyLore* lore;
    platform::Point centre;  // of its square, in stage pixels
    double size;             // the side of its square
    bool dying;              // its picture stood still: it is falling away
    double life;             // as its bar shows, 0 to 1; 1 while it shows none
    std::optional<platform::Rectangle> thread;  // a spider's thread
};

struct SeenBlossom {
    SeenId id;
    platform::Point centre;
    double size;
    bool pollen;
};

// The game screen as the player sees it.
struct SeenField {
    std::vector<SeenEnemy> enemies;
    std::vector<SeenBlossom> blossoms;
    platform::Point hive;
    std::optional<double> honey;               // what the hive's label shows
    std::optional<platform::Rectangle> power;  // the power button's face
    bool powerCharged = false;                 // its ring is closed
    int help = 0;                              // the help overlay up, 0 for none
    std::optional<platform::Point> hand;       // where the help's hand points
    std::optional<int> wave;
    std::optional<int> seconds;                // what the time counter shows
    std::vector<platform::Rectangle> buttons;  // not to be touched by chance
};

// One look at the GPU layer, the way a tree dump shows it: the screens on the main view by class,
// the pictures of buttons by atlas region, and on the game screen its enemies, blossoms, power
// button, help overlays and counters. Valid for the frame it was taken in.
class Sight {
public:
    // A full power ring: segment 0 to 360, the last covering the first.
    static constexpr std::size_t FULL_RING = 361;

    // What `stage` shows; nothing before the GPU layer exists.
    explicit Sight(const platform::DisplayObject* stage);

    // The screens, the pop-up cover and the pop-ups on the main view, bottom first, by class.
    const std::vector<std::string>& screens() const { return screens_; }
    std::string_view topScreen() const { return screens_.empty() ? std::string_view() : screens_.back(); }
    // The centre of the first picture of one of the regions, inside the topmost screen of class
    // `screen`; none when it shows none.
    std::optional<platform::Point> picture(std::string_view screen, std::initializer_list<std::string_view> regions) const;
    const std::optional<SeenField>& field() const { return field_; }

private:
    void lookAtField(const platform::DisplayObject& game);

    std::vector<std::string> screens_;
    std::vector<const platform::DisplayObject*> screenObjects_;
    std::optional<SeenField> field_;
};

// The class of the object as the tree shows it ("MenuView", "Image").
const std::string& typeOf(const platform::DisplayObject& object);

}  // namespace game::qa
