#!/usr/bin/env python3
"""Writes every drawing of the art catalogue as an SVG file.

    atlas-packer --list > catalogue.tsv
    generate.py catalogue.tsv GLYPH_PATHS_TOOL ASSETS_DIR

Also writes the application icon (icon/Waxmoor.svg) and the pollen star (particles/pollen_star.svg);
their PNGs are made with svg-to-png.

The catalogue (name, group, design width and height, file) comes from the game's own table
through the packer, so sizes are never written twice. Fails when a drawing has no painter."""

import os
import sys

import buttons
import characters
import scenes
from svg import Drawing, Letters

FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"


def button(colour, icon):
    def paint(drawing, down):
        buttons.hex_button(drawing, colour, icon(), down)
    return paint


def language(code):
    def paint(drawing, active, letters):
        buttons.hex_button(drawing, "honey" if active else "blue",
                           buttons.icon_letters(code, letters), False)
        if active:
            s = drawing.w
            drawing.add(buttons.circle(s * 0.8, s * 0.2, s * 0.12, "#55B43A", buttons.INK, 4))
            d = (f"M{s * 0.74:.1f} {s * 0.2:.1f} L{s * 0.79:.1f} {s * 0.25:.1f} "
                 f"L{s * 0.86:.1f} {s * 0.15:.1f}")
            drawing.add(buttons.path(d, None, buttons.CREAM, 5))
    return paint


BUTTONS = {
    "Twitter": button("blue", buttons.icon_bird),
    "Facebook": button("blue", buttons.icon_thumb),
    "SoundOn": button("honey", lambda: buttons.icon_speaker(False)),
    "SoundOff": button("honey", lambda: buttons.icon_speaker(True)),
    "Play": button("green", buttons.icon_play),
    "More": button("honey", buttons.icon_star),
    "Missions": button("honey", buttons.icon_trophy),
    "Language": button("honey", buttons.icon_globe),
    "Credits": button("honey", buttons.icon_info),
    "Back": button("honey", buttons.icon_back),
    "Restart": button("honey", buttons.icon_restart),
    "Menu": button("honey", buttons.icon_home),
    "Confirm": button("green", buttons.icon_check),
    "Cancel": button("red", buttons.icon_cross),
    "Pause": button("honey", buttons.icon_pause),
    "Continue": button("green", buttons.icon_play),
}

LANGUAGES = {"Eng": "EN", "Ru": "RU", "Ua": "UA"}


def frame_of(name, stem):
    return int(name[len(stem):]) - 1


def painter(name, letters):
    """The function that paints the named drawing into a Drawing, or None."""
    for stem, paint in BUTTONS.items():
        if name in (f"{stem}UpButton", f"{stem}DownButton"):
            return lambda d: paint(d, name.endswith("DownButton"))
    for stem, code in LANGUAGES.items():
        if name in (f"Language{stem}UpButton", f"Language{stem}ActiveButton"):
            return lambda d: language(code)(d, name.endswith("ActiveButton"), letters)
    frames = {
        "BugState": characters.ladybird,
        "Bug1State": characters.rhino_beetle,
        "CaterpillarState": characters.caterpillar,
        "BocekucusState": characters.horned_boss,
        "FlyBugState": characters.fly,
        "FlyBug1State": characters.wasp,
        "HornetState": characters.hornet_boss,
        "SpiderState": lambda d, f: characters.hanging_spider(d, f, big=False),
        "Spider1State": lambda d, f: characters.hanging_spider(d, f, big=True),
    }
    for stem, paint in frames.items():
        if name.startswith(stem) and name[len(stem):].isdigit():
            return lambda d: paint(d, frame_of(name, stem))
    for game in scenes.GAMES:
        if name == f"Adv{game}":
            return lambda d: scenes.poster(d, game, letters)
        if name == f"Adv{game}Small":
            return lambda d: scenes.poster_small(d, game, letters)
    single = {
        "MissionOpen": lambda d: buttons.mission_mark(d, False),
        "MissionCompleted": lambda d: buttons.mission_mark(d, True),
        "MegaKillUpButton": buttons.queen_badge,
        "BeeState1": characters.bee,
        "HiveState1": characters.hive,
        "Blossom": characters.daisy,
        "Blossom2": characters.wild_rose,
        "GameBackground": scenes.game_background,
        "MenuBackground": scenes.menu_background,
        "DialogBackground": scenes.dialog_background,
        "HelpBackground": scenes.help_background,
        "TimeWaveLabel": scenes.time_wave_label,
        "YourScore": scenes.your_score,
        "EndOfGame": scenes.end_of_game,
        "HelpHand": scenes.help_hand,
        "GameName": lambda d: scenes.game_name(d, letters),
        "LoadingText": lambda d: scenes.loading_text(d, letters),
        "CompanyLogo": lambda d: scenes.company_logo(d, letters),
    }
    return single.get(name)


EXTRAS = {
    "icon/Waxmoor.svg": ("512", "512", scenes.app_icon),
    "particles/pollen_star.svg": ("32", "32", scenes.pollen_star),
}


def write(assets, file, drawing):
    target = os.path.join(assets, file)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8") as out:
        out.write(drawing.svg())


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    catalogue, tool, assets = sys.argv[1:]
    letters = Letters(tool, FONT)
    missing = []
    with open(catalogue, encoding="utf-8") as rows:
        for row in rows:
            name, _group, width, height, file = row.rstrip("\n").split("\t")
            paint = painter(name, letters)
            if paint is None:
                missing.append(name)
                continue
            drawing = Drawing(width, height)
            paint(drawing)
            write(assets, file, drawing)
    for file, (width, height, paint) in EXTRAS.items():
        drawing = Drawing(width, height)
        paint(drawing)
        write(assets, file, drawing)
    if missing:
        sys.exit("no painter for: " + ", ".join(missing))


if __name__ == "__main__":
    main()
