/*
 * Gives the three bundles typed accessors, so that callers pick a drawing by method instead of by
 * string. Each class hands its bundle value, and a crop alignment where it has a background, to
 * the base, which registers the matching catalogue rows. Region accessors look their name up in
 * the atlas on each call and return null if atlas or region is absent, so a misspelt string shows
 * up at run time, not at compile time. Backgrounds are textures of their own and come through
 * singleTexture; animations come through textureList.
 */
#pragma once

#include "game/textures/GameTextureBundle.hpp"

namespace game {

// The menu-side screens' atlas.
class MenuTextures final : public GameTextureBundle {
public:
    // No crop alignment is passed: the catalogue has no single texture for Menu, so regTextures
    // does not use the value.
    MenuTextures() : GameTextureBundle(ArtBundle::Menu) {}

    // The string has to equal the name of a catalogue row that belongs to Menu; region looks only
    // in this bundle's atlas, so a drawing of another bundle is not found here.
    Region gameName() const { return region("GameName"); }
    Region twitterUpButton() const { return region("TwitterUpButton"); }
    Region twitterDownButton() const { return region("TwitterDownButton"); }
    Region soundOnUpButton() const { return region("SoundOnUpButton"); }
    Region soundOnDownButton() const { return region("SoundOnDownButton"); }
    Region soundOffUpButton() const { return region("SoundOffUpButton"); }
    Region soundOffDownButton() const { return region("SoundOffDownButton"); }
    Region playUpButton() const { return region("PlayUpButton"); }
    Region playDownButton() const { return region("PlayDownButton"); }
    Region moreUpButton() const { return region("MoreUpButton"); }
    Region moreDownButton() const { return region("MoreDownButton"); }
    Region missionsUpButton() const { return region("MissionsUpButton"); }
    Region missionsDownButton() const { return region("MissionsDownButton"); }
    Region missionOpen() const { return region("MissionOpen"); }
    Region missionCompleted() const { return region("MissionCompleted"); }
    Region languageUpButton() const { return region("LanguageUpButton"); }
    Region languageUaUpButton() const { return region("LanguageUaUpButton"); }
    Region languageUaActiveButton() const { return region("LanguageUaActiveButton"); }
    Region languageRuUpButton() const { return region("LanguageRuUpButton"); }
    Region languageRuActiveButton() const { return region("LanguageRuActiveButton"); }
    Region languageEngUpButton() const { return region("LanguageEngUpButton"); }
    Region languageEngActiveButton() const { return region("LanguageEngActiveButton"); }
    Region languageDownButton() const { return region("LanguageDownButton"); }
    Region facebookUpButton() const { return region("FacebookUpButton"); }
    Region facebookDownButton() const { return region("FacebookDownButton"); }
    Region creditsUpButton() const { return region("CreditsUpButton"); }
    Region creditsDownButton() const { return region("CreditsDownButton"); }
    Region backUpButton() const { return region("BackUpButton"); }
    Region backDownButton() const { return region("BackDownButton"); }
};

// The atlas every screen shares, and the menu-side background cropped to the stage from its top.
class CommonTextures final : public GameTextureBundle {
public:
    // The alignment is handed on when the background is registered, next to the fixed horizontal
    // one, center.
    CommonTextures() : GameTextureBundle(ArtBundle::Common, "top") {}

    // Not an atlas region: MenuBackground is registered as a separate texture, 768 by 1360, and
    // fetched by its drawing kind.
    std::shared_ptr<platform::ConcreteTexture> menuBackground() const { return singleTexture(); }

    Region yourScore() const { return region("YourScore"); }
    Region restartUpButton() const { return region("RestartUpButton"); }
    Region restartDownButton() const { return region("RestartDownButton"); }
    Region menuUpButton() const { return region("MenuUpButton"); }
    Region menuDownButton() const { return region("MenuDownButton"); }
    Region advMarrowmoot() const { return region("AdvMarrowmoot"); }
    Region advOmbrel() const { return region("AdvOmbrel"); }
    Region advTazzle() const { return region("AdvTazzle"); }
    Region advQuindle() const { return region("AdvQuindle"); }
    Region dialogBackground() const { return region("DialogBackground"); }
    Region confirmUpButton() const { return region("ConfirmUpButton"); }
    Region confirmDownButton() const { return region("ConfirmDownButton"); }
    Region cancelUpButton() const { return region("CancelUpButton"); }
    Region cancelDownButton() const { return region("CancelDownButton"); }
};

// The game and score screens' atlas, the characters' animation frames, and the game background
// cropped to the stage from its bottom.
class GameTextures final : public GameTextureBundle {
public:
    GameTextures() : GameTextureBundle(ArtBundle::Game, "bottom") {}

    std::shared_ptr<platform::ConcreteTexture> gameBackground() const { return singleTexture(); }
    // This method and the next two are named differently from their drawings, so search for the
    // strings when tracing them: MegaKillUpButton, TimeWaveLabel and HiveState1.
    Region megaKillButton() const { return region("MegaKillUpButton"); }
    Region timeWaveBackground() const { return region("TimeWaveLabel"); }
    Region hive() const { return region("HiveState1"); }

    // The four small pictures are as wide as their counterparts in CommonTextures but 100 high
    // instead of 380. They sit in this atlas, so it is GameTextures that must be loaded for them.
    Region advMarrowmootSmall() const { return region("AdvMarrowmootSmall"); }
    Region advOmbrelSmall() const { return region("AdvOmbrelSmall"); }
    Region advTazzleSmall() const { return region("AdvTazzleSmall"); }
    Region advQuindleSmall() const { return region("AdvQuindleSmall"); }
    Region endOfGame() const { return region("EndOfGame"); }
    Region pauseUpButton() const { return region("PauseUpButton"); }
    Region pauseDownButton() const { return region("PauseDownButton"); }
    Region continueUpButton() const { return region("ContinueUpButton"); }
    Region continueDownButton() const { return region("ContinueDownButton"); }
    Region helpHand() const { return region("HelpHand"); }
    Region helpBackground() const { return region("HelpBackground"); }
    Region blossom() const { return region("Blossom"); }
    Region blossom2() const { return region("Blossom2"); }
    // The pollen emitter's particle.
    Region pollenStar() const { return region("PollenStar"); }

    // Animation frames in display order; each call builds a new list.
    TextureList bee() const { return textureList("bee"); }
    // Accessor and drawing numbers differ: bug1 gives BugState1 to BugState4, 58 by 39.25, and
    // bug2 gives Bug1State1 to Bug1State4, 63.75 by 43.75. The flying bugs and the spiders follow
    // the same pattern.
    TextureList bug1() const { return textureList("bug1"); }
    TextureList bug2() const { return textureList("bug2"); }
    TextureList flyBug1() const { return textureList("flyBug1"); }
    TextureList flyBug2() const { return textureList("flyBug2"); }
    // Eight entries from five regions: states 2, 3 and 4 occur twice, so changing one of those
    // drawings alters two steps of the animation.
    TextureList caterpillar() const { return textureList("caterpillar"); }
    TextureList spider1() const { return textureList("spider1"); }
    TextureList spider2() const { return textureList("spider2"); }
    // Resolves to BocekucusState1 to BocekucusState4, while boss2 takes HornetState1 to
    // HornetState4.
    TextureList boss1() const { return textureList("boss1"); }
    TextureList boss2() const { return textureList("boss2"); }
};

}  // namespace game
