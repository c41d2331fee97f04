#!/usr/bin/env python3
"""Writes the front-end scenes: scenes/splash.json (build index 0),
scenes/menu.json (build index 1, also "mainmenu" and "PlayScreen1"),
scenes/load.json and scenes/loading.json (the loading screens that go back to
the menu). These files are made by this script: edit it, run it, commit both.
It also writes tests/scenes/tables/menus.json, the game's numbers this script
repeats from the game's code (the colour shop's prices, the level that opens
the savanna, the machine modes' level count), which a test compares with the code.

    tools/scenes/make_menus.py             # writes the four scenes and the tables
    tools/scenes/make_menus.py --check     # lists each committed file that differs; exit 1 if any
    tools/scenes/make_menus.py --root DIR  # writes (or checks) them under DIR instead

The colour shop dresses the material "crocodile" with the textures skin0 to
skin4, the same as the hunt's (scenelib.SKINS): a World keeps one asset per
name, so the skin chosen in the shop is the one the hunt's crocodile wears.

Layout: the interface's reference is 1280 x 720, y up, x and y the bottom-left
corner of each element. The menu's 3D stage (the crocodile on show in the
shop) stands at the origin, its camera 7 m in front of it.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenelib import (obj, comp, bind, shape, rect, text, image, button, layer,  # noqa: E402
                      WHITE, GOLD, DARK, RED, GREEN, INK)
import scenelib  # noqa: E402

TABLES = "tests/scenes/tables/menus.json"

# The web pages of the main menu and the cross-promotions: scene data, https only.
STORE_URL = "https://crocgame.example/store/croc-hunt"
MAKER_URL = "https://crocgame.example/store/maker"
PRIVACY_URL = "https://crocgame.example/privacy"
PROMOTIONS = [
    ("Truck Rush", "https://crocgame.example/store/truck-rush", [0.7, 0.33, 0.05, 1]),
    ("Crane Master", "https://crocgame.example/store/crane-master", [0.15, 0.36, 0.75, 1]),
]
ICONS = [
    ("Farm Days", "https://crocgame.example/store/farm-days", [0.35, 0.7, 0.25, 1]),
    ("Park It", "https://crocgame.example/store/park-it", [0.75, 0.5, 0.85, 1]),
]

BACKDROP = [0.08, 0.22, 0.12, 1]
PANEL = [0.12, 0.3, 0.16, 0.95]
BUTTON = [0.2, 0.55, 0.3, 1]
LOCKED = [0.1, 0.1, 0.1, 0.7]

# The score each paid skin (1 to 4) needs; a buy takes half of it (clrchanger).
SKIN_NEEDS = [1000, 2000, 3000, 4000]

# The highest level open in the village from which the savanna opens (Canvas_handler).
SAVANNA_OPENS_AT = 6


def crocodile_assets():
    """The shop's skins and the crocodile's material, exactly as the hunt declares them."""
    return dict(scenelib.SKINS), dict(scenelib.CROCODILE_MATERIAL)


def clips():
    return {"click": {"length": 0.2}, "tune": {"length": 60}}


# ---------------------------------------------------------------------------
# Build index 0: the splash


def splash():
    return {
        "assets": {},
        "objects": [
            # The first ad manager: it survives every later scene load.
            obj("AdManager", [comp("PelkoAdsTest")]),
            obj("Splash", [comp("AdsScript")]),
            layer("Ui", [
                image("Backdrop", 0, 0, 1280, 720, BACKDROP),
                text("Title", 340, 400, 600, 110, "CROC HUNT", 88, GOLD),
                text("Tagline", 340, 330, 600, 50, "Hungry? The village is full of snacks.", 28, WHITE),
                image("BarBack", 440, 200, 400, 24, DARK),
                obj("Bar", [comp("Image", **rect(440, 200, 400, 24), color=GOLD, fillAmount=0),
                            comp("loadingfill", panelim="Ui/Bar", poi="Ui")]),
            ]),
        ],
    }


# ---------------------------------------------------------------------------
# Build index 1: the menu


def showroom():
    """The 3D stage of the colour shop: the crocodile in the material "crocodile"."""
    model = obj("Crocodile", rotation=[0, 90, 0], children=scenelib.crocodile_shapes())
    marker = obj("Spot", [comp("Renderer", shape="sphere", materials=["spot"]), comp("onoff_script")],
                 position=[0, 2.2, 0], scale=[0.3, 0.3, 0.3])
    return obj("Showroom", active=False, children=[
        shape("Stage", "plane", "stage", scale=[1.2, 1, 0.8]),
        model,
        marker,
    ])


def settings_rows():
    """The settings: the sound switch (SoundOnOff, through Main_Menu), the music's volume and full
    screen (the F5 toggle's)."""
    sound = obj("Sound", [comp("Button", **rect(560, 500, 300, 64), color=BUTTON, onClick=[bind("Menu", "soud")])], [
        text("On", 560, 500, 300, 64, "Sound: on", 28, INK),
        text("Off", 560, 500, 300, 64, "Sound: off", 28, INK, active=False),
    ])
    volume = obj("MusicVolume", [
        comp("Slider", **rect(560, 432, 300, 28), color=GOLD, value=1,
             onValueChanged=[bind("Music", "changed")]),
    ])
    full = button("FullScreen", 560, 340, 300, 64, "Full screen (F5)", [bind("Menu", "toggle")], BUTTON)
    return obj("Rows", children=[
        text("SoundLabel", 320, 500, 220, 64, "Sound", 28, WHITE),
        sound,
        text("MusicLabel", 320, 414, 220, 64, "Music volume", 28, WHITE),
        volume,
        text("ScreenLabel", 320, 340, 220, 64, "Window", 28, WHITE),
        full,
    ])


def start_layer():
    play = obj("Play", [
        comp("Button", **rect(515, 300, 250, 90), color=BUTTON, onClick=[bind("Menu", "play")],
             onDown=[bind("Ui/Start/Play", "ondown")]),
        comp("Image", **rect(515, 300, 250, 90), sprite="play_up"),
        comp("btnimagescrp", a="Ui/Start/Play", image1="play_up", imag2="play_down"),
    ], [
        text("Label", 515, 300, 250, 90, "PLAY", 44, INK),
        obj("Shine", [comp("Image", **rect(515, 290, 250, 8), color=GOLD, fillAmount=0),
                      comp("btnaniccontrol", img1="Ui/Start/Play/Shine")]),
    ])
    # The reward's amount sits inside the button, under its label.
    bonus = button("Bonus", 1010, 40, 230, 80, "Free coins", [bind("Ui/Start/Bonus", "AdVidShow")], GOLD)
    bonus["children"][0]["components"][0]["fields"].update(rect(1010, 78, 230, 40))
    bonus["components"].append(comp("OstrelAdsRewardedButton1", main=True, bonus="Ui/Start/Bonus/Amount"))
    bonus["children"].append(text("Amount", 1010, 42, 230, 34, "0", 24, INK))
    icons = obj("Icons", [comp("adsicons_switch", ads1="Ui/Start/Icons/Icon1", ads2="Ui/Start/Icons/Icon2")], [
        button(f"Icon{i + 1}", 1090, 560, 150, 120, name, [bind(f"Ui/Start/Icons/Icon{i + 1}", "adcall", url)],
               colour)
        for i, (name, url, colour) in enumerate(ICONS)
    ])
    for icon in icons["children"]:
        icon["components"].append(comp("adiconcall"))
        icon["active"] = False
    promos = [obj(f"Ad{i + 1}", [comp("Button", **rect(440, 160, 400, 120), color=colour,
                                      onClick=[bind("Ui/Start/Settings/Promo", "adcall", url)])],
                  [text("Label", 440, 160, 400, 120, f"Play {name}!", 36, WHITE)], active=False)
              for i, (name, url, colour) in enumerate(PROMOTIONS)]
    settings = obj("Settings", active=False, children=[
        # Over the whole start layer: nothing under the panel takes a press while it is open.
        image("Shade", 0, 0, 1280, 720, [0, 0, 0, 0.5]),
        image("Backdrop", 290, 60, 700, 600, PANEL),
        text("Title", 290, 590, 700, 60, "Settings", 40, GOLD),
        settings_rows(),
        text("More", 290, 290, 700, 36, "More games from us", 24, WHITE),
        obj("Promo", [comp("crosspromotion", ads=[f"Ui/Start/Settings/Promo/Ad{i + 1}"
                                                   for i in range(len(PROMOTIONS))])], promos),
        button("Close", 540, 80, 200, 60, "Close", [bind("Menu", "setingback")]),
    ])
    intro = obj("Intro", [comp("imagfilling", img1="Ui/Start/Intro/Left", img2="Ui/Start/Intro/Right")], [
        obj("Left", [comp("Image", **rect(340, 470, 300, 10), color=GOLD, fillAmount=0)]),
        obj("Right", [comp("Image", **rect(640, 470, 300, 10), color=GOLD, fillAmount=0)]),
    ])
    return layer("Start", [
        image("Backdrop", 0, 0, 1280, 720, BACKDROP),
        obj("Title", [comp("Text", **rect(340, 500, 600, 110), text="CROC HUNT", fontSize=88, color=GOLD)]),
        intro,
        play,
        button("Rate", 150, 40, 150, 80, "Rate us", [bind("Menu", "Rate")]),
        button("More", 320, 40, 150, 80, "More games", [bind("Menu", "MoreGames")]),
        button("Privacy", 490, 40, 150, 80, "Privacy", [bind("Menu", "privacy")]),
        button("Setting", 660, 40, 150, 80, "Settings", [bind("Menu", "seting")]),
        button("Quit", 830, 40, 150, 80, "Quit", [bind("Menu", "quite")], RED),
        text("ScoreLabel", 40, 640, 160, 40, "Coins", 28, GOLD),
        text("Score", 200, 640, 200, 40, "0", 28, WHITE),
        bonus,
        icons,
        settings,
    ], sort=1)


# The other games the game chooser offers, three to a row: (button, label, scene, whether
# it has levels). A mode with levels opens its level picker; one without loads its scene.
MACHINE_MODES = [
    ("Bridge", "Bridge Builder", "bridge", False),
    ("TowerCrane", "Tower Crane", "towercrane", True),
    ("CraneYard", "Crane Yard", "crane", False),
    ("Loader", "Loader & Haul", "loader", True),
    ("Roadworks", "Roadworks", "roadworks", True),
    ("Site", "Building Site", "site", True),
    ("Farm", "Farm", "farm", True),
    ("Parking", "Parking", "parking", True),
    ("Racing", "Racing", "PlayScreen", False),
]
MACHINE_COLOUR = [0.85, 0.6, 0.15, 1]


def mode_path(button_name):
    return f"Modes/{button_name}"


def mode_button(index, name, label, levels):
    column, row = index % 3, index // 3
    action = bind(f"Ui/{name}Levels", "open") if levels else bind(mode_path(name), "play")
    return button(name, 150 + 340 * column, 310 - 95 * row, 300, 80, label, [action], MACHINE_COLOUR)


def play_screen():
    modes = [mode_button(i, name, label, levels) for i, (name, label, _, levels) in enumerate(MACHINE_MODES)]
    return layer("PlayScreen", [
        image("Backdrop", 0, 0, 1280, 720, BACKDROP),
        text("Title", 340, 570, 600, 70, "Choose your game", 48, GOLD),
        button("Hunt", 490, 455, 300, 100, "Crocodile Hunt", [bind("Selection", "Envselection")], BUTTON),
        text("Machines", 340, 395, 600, 50, "More games", 32, WHITE),
    ] + modes + [
        button("Back", 40, 40, 160, 60, "Back", [bind("Menu", "TruckbackBtn")]),
    ])


def level_picker_layer(name, title, mode, levels=scenelib.MACHINE_LEVELS):
    """The picker of a mode with levels: a grid of level buttons that load `mode` at
    that level, and Back to the chooser. Every level is open."""
    path = f"Ui/{name}Levels"
    columns = 5
    buttons = [button(f"L{level}", 250 + 170 * ((level - 1) % columns), 440 - 120 * ((level - 1) // columns),
                      130, 100, str(level), [bind(path, "pick", level)], MACHINE_COLOUR)
               for level in range(1, levels + 1)]
    picker = comp("level_picker", mode=mode, picker=path, chooser="Ui/PlayScreen", cover="Ui/Start",
                  loading="Ui/Loading")
    return obj(f"{name}Levels", [comp("UiLayer", enabled=False, sortOrder=4), picker], [
        image("Backdrop", 0, 0, 1280, 720, BACKDROP),
        text("Title", 340, 570, 600, 70, title, 48, GOLD),
    ] + buttons + [
        button("Back", 40, 40, 160, 60, "Back", [bind(path, "back")]),
    ])


def mode_launchers():
    """The modes without levels: each loads its scene, and the menu opens on the
    chooser when the player comes back from it."""
    return obj("Modes", children=[
        obj(name, [comp("level_picker", mode=scene, chooser="Ui/PlayScreen", cover="Ui/Start")])
        for name, _, scene, levels in MACHINE_MODES if not levels
    ])


def environment_layer():
    env2 = button("Env2", 720, 280, 360, 200, "Savanna", [bind("Selection", "env2")], [0.8, 0.7, 0.4, 1])
    env2["children"].append(image("LockMark", 720, 280, 360, 200, LOCKED))
    return layer("Environment", [
        image("Backdrop", 0, 0, 1280, 720, BACKDROP),
        text("Title", 340, 570, 600, 70, "Where to hunt?", 48, GOLD),
        button("Env1", 200, 280, 360, 200, "Village", [bind("Selection", "env1")], [0.35, 0.6, 0.25, 1]),
        env2,
        text("Notice", 340, 180, 600, 60, f"Open level {SAVANNA_OPENS_AT} of the village to hunt here", 30, RED, active=False),
        button("Back", 40, 40, 160, 60, "Back", [bind("Selection", "Envselectionback")]),
    ], enabled=False, sort=2)


def crocodile_layer():
    shop = "Ui/Crocodile/Shop"
    buys = []
    for k, need in enumerate(SKIN_NEEDS, start=1):
        buy = button(f"Buy{k}", 650, 80, 300, 80, f"Buy {need // 2} (needs {need})",
                     [bind(shop, f"purchase{k}")], GOLD)
        buy["active"] = False
        buys.append(buy)
    return layer("Crocodile", [
        # The stage shows through this layer: its texts stand on panels.
        image("TitleBack", 340, 570, 600, 70, scenelib.PANEL_DARK),
        image("ScoreBack", 30, 635, 380, 50, scenelib.PANEL_DARK),
        text("Title", 340, 570, 600, 70, "Pick your crocodile", 48, GOLD),
        button("Left", 120, 310, 110, 110, "<", [bind(shop, "left")]),
        button("Right", 1050, 310, 110, 110, ">", [bind(shop, "right")]),
        button("Select", 330, 80, 300, 80, "Select", [bind("Selection", "crocselect")], GREEN),
    ] + buys + [
        text("ScoreLabel", 40, 640, 160, 40, "Coins", 28, GOLD),
        text("Score", 200, 640, 200, 40, "0", 28, WHITE),
        button("Back", 40, 40, 160, 60, "Back", [bind("Selection", "crocback")]),
        obj("Shop", [comp("clrchanger", a1="skin0", a2="skin1", a3="skin2", a4="skin3", a5="skin4",
                          RockMat="crocodile", left1="Ui/Crocodile/Left", right1="Ui/Crocodile/Right",
                          select="Ui/Crocodile/Select", score1="Ui/Crocodile/Buy1", score2="Ui/Crocodile/Buy2",
                          score3="Ui/Crocodile/Buy3", score4="Ui/Crocodile/Buy4", scor="Ui/Crocodile/Score",
                          scor1="Ui/Start/Score", cli="Click")]),
    ], enabled=False, sort=3)


def level_panel(env, op):
    """Ten level buttons of one environment; levels 2 to 10 start locked."""
    buttons = []
    for level in range(1, 11):
        x = 150 + 210 * ((level - 1) % 5)
        y = 400 - 170 * ((level - 1) // 5)
        b = button(f"L{level}", x, y, 140, 120, str(level), [bind("Ui/Level/Panels", op, level)], BUTTON)
        if level > 1:
            b["components"][0]["fields"]["interactable"] = False
            # A pale cover under the number: a locked level reads as a blank tile, its number still dark on it.
            b["children"].insert(0, image("Lock", x, y, 140, 120, [0.8, 0.8, 0.8, 0.9]))
        buttons.append(b)
    # Marks level 1 until level 2 opens; then Lvl clears its material and it turns to the backdrop's colour.
    badge = obj("Badge", [comp("Image", **rect(150, 525, 140, 34), color=[1, 1, 1, 1], material="badge_new",
                               hitTarget=False)],
                [text("Label", 150, 525, 140, 34, "Start here", 22, INK)])
    return obj(f"ENV{env}", active=False, children=buttons + [badge])


def level_layer():
    env1, env2 = "Ui/Level/ENV1", "Ui/Level/ENV2"
    lvl = comp("Lvl",
               loading="Ui/Loading",
               btn=[f"{env1}/L{n}" for n in range(2, 11)],
               loc=[f"{env1}/L{n}/Lock" for n in range(2, 11)],
               btn1=[f"{env2}/L{n}" for n in range(2, 11)],
               loc1=[f"{env2}/L{n}/Lock" for n in range(2, 11)],
               button="Click",
               ENV1=env1,
               ENV2=env2,
               lvl1=f"{env1}/Badge",
               lvl11=f"{env2}/Badge",
               adspanel="Ui/Level/AdsPanel")
    hint = obj("Hint", [comp("instructionscript", a=["Ui/Level/Hint/Arrow", "Ui/Level/Hint/Bubble",
                                                     "Ui/Level/Hint/Glow"])], [
        image("Arrow", 385, 530, 10, 40, GOLD),
        obj("Bubble", children=[
            image("Backdrop", 250, 575, 420, 60, DARK),
            text("Words", 260, 580, 300, 50, "Level 2 is open: tap it!", 26, WHITE),
            button("Ok", 570, 582, 90, 46, "OK", [bind("Ui/Level/Hint", "cli")]),
        ]),
        # The glow marks level 2 and lets the tap through to its button.
        obj("Glow", [comp("Image", **rect(355, 395, 150, 130), color=[1, 0.82, 0.2, 0.35], hitTarget=False)]),
        button("Help", 1160, 600, 80, 80, "?", [bind("Ui/Level/Hint", "cli11")]),
    ])
    # Both rows of a panel fit the screen, so the scrollbar is not shown and takes no finger;
    # scrollbarvalue still keeps its position.
    scroll = obj("Scroll", [comp("Scrollbar", enabled=False, **rect(1210, 60, 30, 480), color=[1, 1, 1, 0.4],
                                 size=0.4),
                            comp("scrollbarvalue")])
    return layer("Level", [
        image("Backdrop", 0, 0, 1280, 720, BACKDROP),
        text("Title", 340, 570, 600, 70, "Pick a level", 48, GOLD),
        obj("Panels", [lvl]),
        # Environment 1's panel binds ENV2_Level, which writes LevelNumber, the key
        # the hunt reads for environment 1; environment 2's binds ENV1_Level (LevelNumber1).
        level_panel(1, "ENV2_Level"),
        level_panel(2, "ENV1_Level"),
        scroll,
        hint,
        text("AdsPanel", 340, 10, 600, 40, "Getting the level ready...", 26, WHITE, active=False),
        button("Back", 40, 40, 160, 60, "Back", [bind("Selection", "back")]),
        # levelbackBtn only closes this layer; Home goes on to the start layer.
        button("Home", 40, 120, 160, 60, "Home", [bind("Menu", "levelbackBtn"), bind("Menu", "TruckbackBtn")]),
    ], enabled=False, sort=4)


def loading_layer():
    return layer("Loading", [
        image("Backdrop", 0, 0, 1280, 720, [0.05, 0.1, 0.05, 1]),
        text("Text", 440, 380, 400, 60, "Loading...", 44, WHITE),
        image("BarBack", 390, 300, 500, 26, DARK),
        obj("Bar", [comp("Image", **rect(390, 300, 500, 26), color=GOLD, fillAmount=0),
                    comp("loadingfill", panelim="Ui/Loading/Bar", poi="Ui/Loading")]),
    ], enabled=False, sort=6)


def quit_layer():
    return layer("QuitAsk", [
        image("Backdrop", 340, 200, 600, 320, PANEL),
        text("Question", 340, 420, 600, 60, "Leave the game?", 40, WHITE),
        button("Yes", 400, 260, 200, 80, "Yes", [bind("Menu", "YesBtn")], RED),
        button("No", 680, 260, 200, 80, "No", [bind("Menu", "NoBtn")], GREEN),
    ], enabled=False, sort=5)


def menu():
    textures, materials = crocodile_assets()
    materials.update({
        "stage": {"color": [0.3, 0.45, 0.25, 1]},
        "spot": {"color": [1, 0.9, 0.3, 1]},
        "badge_new": {"color": [1, 0.3, 0.2, 1]},
    })
    return {
        "assets": {
            "textures": textures,
            "materials": materials,
            "sprites": {"play_up": {"color": BUTTON}, "play_down": {"color": [0.15, 0.4, 0.2, 1]}},
            "clips": clips(),
            "models": scenelib.models("crocodile"),
        },
        "objects": [
            obj("Click", [comp("AudioSource", clip="click")]),
            obj("Music", [comp("AudioSource", clip="tune", loop=True), comp("BackAudio"),
                          comp("MusicVolume", slider="Ui/Start/Settings/Rows/MusicVolume", music="Music")]),
            obj("Menu", [
                comp("Main_Menu",
                     StartCanvas="Ui/Start",
                     LevelCanvas="Ui/Level",
                     QuitCanvas="Ui/QuitAsk",
                     LoadingCanvas="Ui/Loading",
                     crocodilecancvas="Ui/Crocodile",
                     button="Click",
                     soundon="Ui/Start/Settings/Rows/Sound/On",
                     soundoff="Ui/Start/Settings/Rows/Sound/Off",
                     SettingPanel="Ui/Start/Settings",
                     startcanvas="Ui/Start/Intro",  # the intro bars fill once; the title stays for Back
                     lvlcanvas="Ui/Level",
                     env="Showroom",
                     storeUrl=STORE_URL,
                     makerUrl=MAKER_URL,
                     privacyUrl=PRIVACY_URL),
                comp("FullScreenOption"),
            ]),
            obj("Sun", [comp("Light", intensity=1)], rotation=[50, 30, 0]),
            obj("ShopCam", [comp("Camera", fieldOfView=45)], position=[0, 1.8, -5.5], rotation=[12, 0, 0]),
            showroom(),
            obj("Ui", children=[
                play_screen(),
                start_layer(),
                environment_layer(),
                crocodile_layer(),
                level_layer(),
            ] + [level_picker_layer(name, f"{label}: pick a level", scene)
                 for name, label, scene, levels in MACHINE_MODES if levels] + [
                quit_layer(),
                loading_layer(),
            ]),
            # After the menu in scene order, as the pickers are: coming back from a mode,
            # they open their layer after the menu has opened its start layer.
            mode_launchers(),
            # After the level panel in scene order: the panel's start raises lockNumb
            # from the level just won before the environment lock reads it.
            obj("Selection", [comp("Canvas_handler",
                                   button="Click",
                                   LevelCanvas="Ui/Level",
                                   playscreen="Ui/PlayScreen",
                                   Envcanvas="Ui/Environment",
                                   Crocodile="Ui/Crocodile",
                                   lockbtn="Ui/Environment/Env2/LockMark",
                                   ins="Ui/Environment/Notice")]),
        ],
    }


# ---------------------------------------------------------------------------
# The loading screens: "load" (the hunt's main-menu button) and "Loading" (the
# end scene's menu button); both go back to build index 1 after 6 s.


def loading_scene(title):
    return {
        "assets": {},
        "objects": [
            obj("Loader", [comp("loadingscene")]),
            layer("Ui", [
                image("Backdrop", 0, 0, 1280, 720, [0.05, 0.1, 0.05, 1]),
                text("Title", 340, 420, 600, 80, title, 56, GOLD),
                obj("Slider", [comp("Slider", **rect(390, 300, 500, 26), color=GOLD, value=0, hitTarget=False),
                               comp("mainmenuslider", mainSlider="Ui/Slider")]),
                obj("Dots", [comp("Image", **rect(540, 240, 200, 16), color=WHITE, fillAmount=0)]),
                obj("Glow", [comp("Image", **rect(540, 220, 200, 8), color=GOLD, fillAmount=0),
                             comp("imgflng2", panelim="Ui/Dots", img2="Ui/Glow", poi="Ui")]),
                obj("Tip", [comp("Image", **rect(490, 120, 300, 60), color=WHITE), comp("imgcolorch", imga="Ui/Tip")],
                    [text("Words", 490, 120, 300, 60, "Tip: sprint to lunge!", 26, [0, 0, 0, 1])]),
            ]),
        ],
    }


def scenes():
    return {
        "splash.json": splash(),
        "menu.json": menu(),
        "load.json": loading_scene("Back to the menu..."),
        "loading.json": loading_scene("Loading..."),
    }


def tables():
    """The numbers this script shares with the game's code, for the test that compares them."""
    return {
        "about": "Written by tools/scenes/make_menus.py with the menu scenes: what they repeat from the game's code",
        "skinNeeds": SKIN_NEEDS,
        "skinTakes": [need // 2 for need in SKIN_NEEDS],
        "savannaOpensAt": SAVANNA_OPENS_AT,
        "machineLevels": scenelib.MACHINE_LEVELS,
    }


def files():
    return {**{f"scenes/{name}": value for name, value in scenes().items()}, TABLES: tables()}


if __name__ == "__main__":
    sys.exit(scenelib.main(__doc__, __file__, files))
