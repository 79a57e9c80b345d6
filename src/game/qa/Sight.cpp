/*
 * Takes one look at the display tree and turns it into plain facts the player can act on. The
 * constructor finds the shown main view, lists its shown children as screens and, for a game
 * screen, reads the field: enemies, blossoms, labels, buttons and help. Objects are recognised by
 * class name, texture name or label text, and hidden ones are passed over at these levels. Screens
 * are kept as bare pointers that picture searches later, so a Sight is good only while the tree it
 * looked at stays unchanged.
 */
#include "game/qa/Sight.hpp"

#include "platform/core/ClassName.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/TextField.hpp"

#include <charconv>
#include <cmath>
#include <typeindex>
#include <unordered_map>

namespace game::qa {

namespace {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::Point;
using platform::Rectangle;

const std::vector<std::shared_ptr<DisplayObject>>& childrenOf(const DisplayObject& object) {
    // A shared empty list, so that the returned reference stays valid for an object that is no
    // container.
    static const std::vector<std::shared_ptr<DisplayObject>> none;
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    return container ? container->children() : none;
}

bool shown(const DisplayObject& object) { return object.visible() && object.alpha() > 0; }

Rectangle boundsOf(const DisplayObject& object) { return object.getBounds(nullptr); }
Point centreOf(const Rectangle& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

std::string_view regionOf(const DisplayObject& object) {
    if (const auto* image = dynamic_cast<const platform::Image*>(&object); image && image->texture())
        return image->texture()->name();
    return {};
}

// Depth first, the first shown object for which `matches` holds.
template <class Matches>
const DisplayObject* findShown(const DisplayObject& object, const Matches& matches) {
    // A hidden object hides its whole subtree, even children that are themselves visible.
    if (!shown(object)) return nullptr;
    if (matches(object)) return &object;
    for (const auto& child : childrenOf(object))
        if (const DisplayObject* found = findShown(*child, matches)) return found;
    return nullptr;
}

// The number at the end of the text ("Wave 12"); none when it ends otherwise.
std::optional<int> trailingNumber(std::string_view text) {
    std::size_t start = text.size();
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
    int value = 0;
    // No digits at the end, or a number too large for an int, gives none. For "Wave 12" the scan
    // stops at index 5 and 12 is read.
    if (start == text.size() || std::from_chars(text.data() + start, text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

// The seconds of a counter that ends in "MM:SS"; none for any other text.
std::optional<int> counterSeconds(std::string_view text) {
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const auto seconds = trailingNumber(text);
    const auto minutes = trailingNumber(text.substr(0, colon));
    // Exactly two characters must follow the colon. "02:35" gives 2 * 60 + 35 = 155, while "2:5"
    // gives none.
    if (!seconds || !minutes || text.size() - colon != 3) return std::nullopt;
    return *minutes * 60 + *seconds;
}

// An enemy's or a blossom's square: the smallest of its see-through touch areas.
std::optional<Rectangle> squareOf(const DisplayObject& object) {
    std::optional<Rectangle> square;
    for (const auto& child : childrenOf(object)) {
        // Only direct children with an alpha of 0 count as touch areas; without one there is no
        // square, and lookAtField leaves the object out.
        if (!dynamic_cast<const platform::Quad*>(child.get()) || child->alpha() > 0) continue;
        const Rectangle r = boundsOf(*child);
        if (!square || r.width < square->width) square = r;
    }
    return square;
}

// The green share of a life bar: its second quad against its first.
double lifeShown(const DisplayObject& bar) {
    const auto& quads = childrenOf(bar);
    if (quads.size() < 2) return 1;
    const double full = boundsOf(*quads[0]).width;
    // A green quad 10 wide over a full one of 40 gives 0.25. A bar with no width or fewer than two
    // children reads as full life.
    return full > 0 ? boundsOf(*quads[1]).width / full : 1;
}

SeenEnemy lookAtEnemy(const std::shared_ptr<DisplayObject>& enemy, const EnemyLore& lore, const Rectangle& square) {
    // Starts as alive, with full life and no thread; the children below correct this where they
    // show otherwise.
    SeenEnemy seen{SeenId(enemy), &lore, centreOf(square), square.width, false, 1, std::nullopt};
    for (const auto& child : childrenOf(*enemy)) {
        if (const auto* clip = dynamic_cast<const platform::MovieClip*>(child.get())) {
            // A stopped clip is the sign of dying; with several clips, the last one decides.
            seen.dying = !clip->isPlaying();
        } else if (typeOf(*child) == "LifeView") {
            // While the bar is hidden, life stays at 1.
            if (shown(*child)) seen.life = lifeShown(*child);
        } else if (lore.way == EnemyLore::Way::Cut && dynamic_cast<const platform::Quad*>(child.get()) &&
                   child->alpha() > 0) {
            // The thread is the spider's visible quad; the alpha test above keeps its see-through
            // touch areas from being taken for it.
            seen.thread = boundsOf(*child);
        }
    }
    return seen;
}

}  // namespace

const std::string& typeOf(const DisplayObject& object) {
    // Each class name is worked out once and then looked up by the object's dynamic type.
    // References into this map survive later insertions, so the returned name stays valid.
    static std::unordered_map<std::type_index, std::string> names;
    const std::type_index type(typeid(object));
    auto found = names.find(type);
    if (found == names.end()) found = names.emplace(type, platform::className(object)).first;
    return found->second;
}

Sight::Sight(const DisplayObject* stage) {
    if (!stage) return;
    const DisplayObject* main = findShown(*stage, [](const DisplayObject& o) { return typeOf(o) == "MainView"; });
    if (!main) return;
    for (const auto& child : childrenOf(*main)) {
        if (!shown(*child)) continue;
        // screens_ and screenObjects_ grow together: the same index in both means the same screen,
        // which picture relies on.
        screens_.push_back(typeOf(*child));
        screenObjects_.push_back(child.get());
        if (screens_.back() == "GameView") lookAtField(*child);
    }
}

std::optional<Point> Sight::picture(std::string_view screen, std::initializer_list<std::string_view> regions) const {
    // Goes from the last child back, so of two screens with the same name the later one is
    // searched. If the picture is not there, the answer is none and the earlier screen is not
    // tried.
    for (std::size_t i = screens_.size(); i-- > 0;) {
        if (screens_[i] != screen) continue;
        const DisplayObject* found = findShown(*screenObjects_[i], [&](const DisplayObject& o) {
            const std::string_view region = regionOf(o);
            // The order of the wanted names does not matter: the first match in tree order is
            // taken.
            for (const std::string_view wanted : regions)
                if (region == wanted) return true;
            return false;
        });
        return found ? std::optional(centreOf(boundsOf(*found))) : std::nullopt;
    }
    return std::nullopt;
}

void Sight::lookAtField(const DisplayObject& game) {
    SeenField field;
    // Gathered first and matched after the loop, since a particle can come before its blossom
    // among the children.
    std::vector<Point> pollen;
    for (const auto& child : childrenOf(game)) {
        if (!shown(*child)) continue;
        const std::string& type = typeOf(*child);
        if (const EnemyLore* lore = loreOf(type)) {
            if (const auto square = squareOf(*child)) field.enemies.push_back(lookAtEnemy(child, *lore, *square));
        } else if (type == "BlossomView") {
            if (const auto square = squareOf(*child))
                field.blossoms.push_back({SeenId(child), centreOf(*square), square->width, false});
        } else if (type == "Particle") {
            pollen.push_back(centreOf(boundsOf(*child)));
        } else if (type == "HiveView") {
            field.hive = centreOf(boundsOf(*child));
            for (const auto& part : childrenOf(*child))
                if (const auto* label = dynamic_cast<const platform::TextField*>(part.get()))
                    field.honey = trailingNumber(label->text());
        } else if (type == "MegaKillButton") {
            std::size_t segments = 0;
            for (const auto& part : childrenOf(*child)) {
                if (dynamic_cast<const platform::Quad*>(part.get())) ++segments;
                if (!regionOf(*part).empty()) field.power = boundsOf(*part);
            }
            // The ring counts as charged once at least FULL_RING of the button's direct children
            // are quads.
            field.powerCharged = segments >= FULL_RING;
            field.buttons.push_back(boundsOf(*child));
        } else if (type == "Button") {
            field.buttons.push_back(boundsOf(*child));
        } else if (type.rfind("HelpView", 0) == 0) {
            // Matches any class name starting with "HelpView": "HelpView3" gives 3, and a name
            // without a number at its end gives 0.
            field.help = trailingNumber(type).value_or(0);
        } else if (regionOf(*child) == "HelpHand") {
            const Rectangle hand = boundsOf(*child);
            // The corner of the hand's bounds with the least x and y, not their centre as for
            // enemies and blossoms.
            field.hand = Point{hand.x, hand.y};
        } else if (const auto* label = dynamic_cast<const platform::TextField*>(child.get())) {
            // The counter has to be tried before the wave: "02:35" also ends in a number and would
            // otherwise be read as wave 35.
            if (const auto seconds = counterSeconds(label->text())) {
                field.seconds = seconds;
            } else if (const auto wave = trailingNumber(label->text())) {
                // When several labels end in a number, the largest is taken as the wave.
                field.wave = std::max(field.wave.value_or(0), *wave);
            }
        }
    }
    // Pollen sparkles around its blossom.
    for (const Point& at : pollen) {
        SeenBlossom* nearest = nullptr;
        for (SeenBlossom& blossom : field.blossoms)
            if (!nearest || distance(at, blossom.centre) < distance(at, nearest->centre)) nearest = &blossom;
        // The nearest blossom counts only within its own square's width: at a size of 80, a
        // particle 60 away marks it and one 80 away does not.
        if (nearest && distance(at, nearest->centre) < nearest->size) nearest->pollen = true;
    }
    field_ = std::move(field);
}

}  // namespace game::qa
