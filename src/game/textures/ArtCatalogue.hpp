#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The three texture bundles of the game; splash-only drawings belong to none of them.
enum class ArtBundle { Menu, Common, Game, None };

// How a drawing reaches the screen.
enum class ArtRole {
    AtlasMember,    // a region of its bundle's atlas
    SingleTexture,  // its bundle's full-screen background, cropped to the stage
    SplashOnly,     // drawn directly on the classic layer by a splash, never a texture
};

// One vector drawing: its name (the region name too), the group its kind lives in ("buttons",
// "characters" or "" for the root) and its design size in design pixels, fractions kept.
struct ArtEntry {
    std::string_view name;
    std::string_view group;
    double width;
    double height;
    ArtBundle bundle;
    ArtRole role;
    // Set for a drawing kept beside what it belongs to rather than under "textures/".
    std::string_view file = {};

    // The drawing's file below the assets root, e.g. "textures/buttons/PlayUpButton.svg".
    std::string path() const;
};

// A texture list of the game atlas: the regions of an animation, in display order.
struct ArtAnimation {
    std::string_view accessor;  // "bug1", "caterpillar", ...
    std::span<const std::string_view> frames;
};

class ArtCatalogue {
public:
    // Every drawing: the atlas members of each bundle in registration order, each bundle's single
    // texture after its members, then the splash-only drawings.
    static std::span<const ArtEntry> all();

    // None when no drawing has that name.
    static const ArtEntry* find(std::string_view name);

    // The atlas members of a bundle, in registration order.
    static std::vector<const ArtEntry*> atlasMembers(ArtBundle bundle);

    // The bundle's single full-screen texture, or none.
    static const ArtEntry* singleTexture(ArtBundle bundle);

    // "MenuTextures", "CommonTextures", "GameTextures"; empty for `ArtBundle::None`.
    static std::string_view atlasId(ArtBundle bundle);

    // "/textures/MenuTextures.xml" and so on; empty for `ArtBundle::None`.
    static std::string descriptorPath(ArtBundle bundle);

    // The texture lists of `GameTextures`, each a list of regions of its atlas.
    static std::span<const ArtAnimation> animations();

    static constexpr ArtBundle atlasBundles[] = {ArtBundle::Menu, ArtBundle::Common, ArtBundle::Game};
};

}  // namespace game
