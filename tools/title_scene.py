#!/usr/bin/env python3
"""Writes the start-up screens: TitleScene.json (the title's boards and the grid of 24 levels),
GameWonScene.json and WinGameScene.json (after the last level), LevelSelectScene.json (the
portrait level list), WorldSelectScene.json (the grid in pages, a scene of its own) and
HelpScene.json (the help as a scene of its own).

The grids' focus neighbours follow from the layout, so the script writes them
rather than a person keeping 24 buttons' four lists in step by hand. The
options dialog is the level's, without its restart and quit buttons.

  tools/title_scene.py            # rewrite the scenes
  tools/title_scene.py --check    # exit 1 when a scene differs from this script
"""

import argparse
import copy
import json
import os
import sys

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SCENES = os.path.join(ASSETS, "scenes")
LEVELS, COLUMNS = 24, 6
CELL_X = 0.5
BUTTON_SCALE = 0.9  # a cell keeps its stars and score clear of its neighbours

CYAN, PALE, WHITE, GOLD = "#5fd7ff", "#9fc4ff", "#eef6ff", "#ffd34d"


def text(name, content, pos, size, color=WHITE, order=24, anchor="MiddleCenter", extra=None):
    t = {"type": "TextMesh", "text": content, "characterSize": 0.1, "fontSize": size, "font": "DejaVuSans-Bold",
         "anchor": anchor, "alignment": "Center" if anchor == "MiddleCenter" else "Left", "color": color,
         "sortingLayerName": "UI", "sortingOrder": order}
    if extra:
        t.update(extra)
    return {"name": name, "layer": 5, "position": pos, "components": [t]}


def sprite(name, image, pos, scale=1.0, order=21, color=None, active=True):
    s = {"type": "SpriteRenderer", "sprite": image, "sortingLayerName": "UI", "sortingOrder": order}
    if color:
        s["color"] = color
    o = {"name": name, "layer": 5, "position": pos, "scale": [scale, scale, 1], "components": [s]}
    if not active:
        o["active"] = False
    return o


def wide_button(name, label, pos, tabbing, scale=None):
    b = {"type": "GenericButton", "mLabel": label}
    b.update(tabbing)
    o = {"name": name, "template": "UiWideButton", "position": pos, "components": [b]}
    if scale:
        o["scale"] = [scale, scale, 1]
    return o


def round_button(name, label, pos, scale=0.7, component="GenericButton", size=10, tabbing=None):
    """A round icon button with a short label (a letter or an arrow)."""
    button = {"type": component}
    button.update(tabbing or {})
    return {
        "name": name, "layer": 5, "position": pos, "scale": [scale, scale, 1],
        "components": [
            {"type": "SpriteRenderer", "sprite": "button_round", "sortingLayerName": "UI", "sortingOrder": 21},
            {"type": "BoxCollider2D", "size": [0.4, 0.4]},
            button,
        ],
        "children": [
            sprite("Highlighter", "button_round_highlight", [0, 0, 0], 1.0, 22),
            sprite("DownState", "button_round_pressed", [0, 0, 0], 1.0, 23),
            text("Text", label, [0, -0.005, 0], size),
        ],
    }


HELP_PAGES = [
    ("HOW TO FLY",
     "ARROWS, WASD OR STICK   move the ship\n"
     "SPACE, Z OR PAD A   fire\n"
     "P OR START   pause\n"
     "ESCAPE   options: restart or quit the level\n"
     "HOLD THE MOUSE OR A FINGER   fly there and fire"),
    ("ARM YOUR SHIP",
     "Enemies drop pods: fly through them.\n"
     "Orange pods are weapons, green ones mend the hull,\n"
     "blue ones raise a shield, red ones are smart bombs.\n"
     "Gold coins add to your score and your purse."),
    ("THE LEVELS",
     "Each level ends with a gunship. Win a level to open the next.\n"
     "Stars rate how well you flew; the grid keeps your best.\n"
     "A locked level whose previous level is beaten\n"
     "can be bought with the coins you have collected."),
]
# What a television's remote or a pad does instead of the keyboard and mouse.
HELP_PAGES_TV = [
    "STICK OR ARROWS   move the ship\n"
    "A OR OK   fire\n"
    "START   pause\n"
    "B OR BACK   options: restart or quit the level",
]
PAGE_SPACING = 6.0  # pages off to the side stay out of view even at 21:9


def help_board():
    board = "HelpBoard/"
    pages = []
    for i, (title, body) in enumerate(HELP_PAGES):
        pages.append({"name": str(i + 1), "tag": "Item", "layer": 5, "position": [i * PAGE_SPACING, 0, 0],
                      "children": [text("Title", title, [0, 0.72, 0], 13, CYAN),
                                   text("Text", body, [0, 0.16, 0], 7, WHITE, extra={"lineSpacing": 1.5}),
                                   text("PageNumber", "%d / %d" % (i + 1, len(HELP_PAGES)), [0, -0.36, 0], 7, PALE)]})
    return {
        "name": "HelpBoard", "layer": 5,
        "components": [{"type": "HelpBoardController", "screenController": "ScreenController",
                        "pages": board + "Pages"}],
        "children": [
            sprite("Panel", "dialog_panel", [0, 0, 0], 0.95, 20),
            # The collider spans every page, so a swipe anywhere on the panel turns the page
            # whichever page is showing.
            {"name": "Pages", "layer": 5, "position": [0, 0, 0.05],  # behind the buttons, which take their presses
             "components": [{"type": "BoxCollider2D", "size": [PAGE_SPACING * (len(HELP_PAGES) - 1) + 2.9, 1.4],
                             "offset": [PAGE_SPACING * (len(HELP_PAGES) - 1) / 2, 0.2]},
                            {"type": "SwipingPlane"}],
             "children": pages},
            round_button("PrevButton", "<", [-1.2, -0.66, 0]),
            round_button("NextButton", ">", [1.2, -0.66, 0]),
            wide_button("HomeButton", "BACK", [0, -0.66, 0], {}),
        ],
    }


def info_board():
    return {
        "name": "InfoBoard", "layer": 5, "position": [0, -2.4, 0],  # rises from below when shown
        "components": [{"type": "InfoBoardController", "parentScreenController": "ScreenController",
                        "moreGamesUrl": "", "websiteUrl": ""}],
        "children": [
            sprite("Panel", "dialog_panel", [0, 0, 0], 0.95, 20),
            text("Title", "ABOUT STARLANE", [0, 0.72, 0], 13, CYAN),
            text("Text",
                 "A side-scrolling space shooter in twenty-four levels.\n"
                 "Free software: see LICENSE for the terms.\n\n"
                 "Your progress, coins and settings are saved\n"
                 "on this computer after every level.",
                 [0, 0.18, 0], 7, WHITE, extra={"lineSpacing": 1.5}),
            wide_button("MoreGamesButton", "MORE GAMES", [-0.5, -0.38, 0], {}, scale=0.5),
            wide_button("WebsiteButton", "WEBSITE", [0.5, -0.38, 0], {}, scale=0.5),
            wide_button("HomeButton", "BACK", [0, -0.66, 0], {}),
        ],
    }


def grid_tabbing(n, columns, path, above, last=LEVELS):
    """Focus neighbours of level n in a grid of `columns`; the top row goes up to `above`."""
    row, col = divmod(n - 1, columns)
    tab = {}
    if col > 0:
        tab["tabbingLeft"] = [path + str(n - 1)]
    if col < columns - 1 and n < last:
        tab["tabbingRight"] = [path + str(n + 1)]
    tab["tabbingUp"] = [path + str(n - columns)] if row > 0 else [above]
    if n + columns <= last:
        tab["tabbingDown"] = [path + str(n + columns)]
    return tab


def lower_orders(o, by):
    """Shifts every sorting order in an object tree down, so bars drawn over a scrolled grid hide it."""
    for c in o.get("components", []):
        if "sortingOrder" in c:
            c["sortingOrder"] -= by
    for child in o.get("children", []):
        lower_orders(child, by)
    return o


def world_button(n, pos, tabbing, plane):
    """A level's button: its number, lock, check, stars, best score and the sparks of a bought level."""
    stars = []
    for count in (1, 2, 3):
        xs = [(i - (count - 1) / 2) * 0.13 for i in range(count)]
        stars.append({"name": "EndLevelStar%d" % count, "layer": 5, "active": False,
                      "children": [sprite("Star%d" % i, "ui_star_on", [sx, 0, 0], 0.3, 26) for i, sx in enumerate(xs)]})
    tab = dict(tabbing, mContainerPlane=plane)  # a drag on a button moves the plane under it
    button = round_button(str(n), str(n), pos, BUTTON_SCALE, "WorldButton", 11, tab)
    button["tag"] = "LevelButton"
    button["children"] += [
        sprite("LockIcon", "ui_lock", [0, 0, 0], 0.8, 25),
        sprite("CheckIcon", "ui_check", [0.14, 0.13, 0], 0.55, 26),
        {"name": "Stars", "layer": 5, "position": [0, -0.225, 0], "children": stars},
        text("ScoreText", "", [0, -0.32, 0], 6, PALE),
        # Gold sparks when coins buy the level.
        {"name": "UnlockParticles", "layer": 5,
         "components": [{"type": "ParticleSystem", "sortingLayerName": "UI", "sortingOrder": 27, "sprite": "star_big",
                         "duration": 1.2, "looping": False, "playOnAwake": False, "rate": 0, "bursts": [[0, 24]],
                         "lifetime": [0.5, 1.0], "speed": [0.4, 1.1], "size": [0.05, 0.12],
                         "sizeOverLife": [[0, 1], [1, 0.2]],
                         "colorOverLife": [[0, "#ffffff"], [0.3, "#ffd34d"], [1, "#ff9a3c00"]], "spin": [-200, 200],
                         "material": {"blend": "additive"}}]},
    ]
    return lower_orders(button, GRID_ORDER_DROP)


# The grid: one row of six levels per world under the world's name. Four worlds are taller than
# the band between the bars, so the plane scrolls; its collider is twice the content high because
# the plane springs back once its lower edge (origin - half the collider) rises above the bottom bar.
WORLDS = LEVELS // COLUMNS
SECTION_Y, WORLD_TITLE_Y, WORLD_ROW_Y = 0.74, -0.12, -0.44  # a best score keeps clear of the next name
TOP_BAR_H, BOTTOM_BAR_H = 0.4, 0.22
GRID_CONTENT_H = -(WORLD_ROW_Y - (WORLDS - 1) * SECTION_Y) + 0.36
GRID_ORDER_DROP = 10  # level buttons under the bars' backings (order 19) and buttons (21 and up)


def bar_backing(h, y=0.0):
    """A dark strip across the whole window (wide enough for 21:9) that hides what scrolls under it."""
    return sprite("Backing", "ui_fader", [0, y, 0.02], 1.0, 19, color="#070b1af2") | {"scale": [6, h, 1]}


def grid_bars(header, hints_tv, hints_touch, home_tabbing):
    """The bars above and below a grid: the header and a back button on top, hints below."""
    def backing(h, y):
        return bar_backing(h, y)
    top = {"name": "WorldScrollingPlaneTopBar", "layer": 5, "position": [0, 1.2, 0],
           "components": [{"type": "BoxCollider2D", "enabled": False, "size": [3.4, TOP_BAR_H],
                           "offset": [0, -TOP_BAR_H / 2]}],
           "children": [backing(TOP_BAR_H, -TOP_BAR_H / 2),
                        text("HeaderText", header, [0, -0.2, 0], 13, CYAN),
                        wide_button("HomeButton", "BACK", [-1.25, -0.2, 0], home_tabbing, scale=0.45)]}
    bottom = {"name": "WorldScrollingPlaneBottomBar", "layer": 5, "position": [0, -1.2 + BOTTOM_BAR_H / 2, 0],
              "components": [{"type": "BoxCollider2D", "enabled": False, "size": [3.4, BOTTOM_BAR_H]}],
              "children": [backing(BOTTOM_BAR_H, 0),
                           text("TV", hints_tv, [0, 0, 0], 6, PALE),
                           text("NonTV", hints_touch, [0, 0, 0], 6, PALE)]}
    return top, bottom


def title_grid_buttons():
    plane = "LevelSelectBoard/WorldScrollingPlane"
    buttons = []
    for n in range(1, LEVELS + 1):
        row, col = divmod(n - 1, COLUMNS)
        x = (col - (COLUMNS - 1) / 2) * CELL_X
        y = WORLD_ROW_Y - row * SECTION_Y
        tab = grid_tabbing(n, COLUMNS, plane + "/", "LevelSelectBoard/WorldScrollingPlaneTopBar/HomeButton")
        buttons.append(world_button(n, [x, y, -0.05], tab, plane))
    return buttons


def world_titles():
    titles = []
    for w in range(WORLDS):
        y = WORLD_TITLE_Y - w * SECTION_Y
        first = w * COLUMNS + 1
        titles.append(text("World%d" % (w + 1), "WORLD %d   LEVELS %d TO %d" % (w + 1, first, first + COLUMNS - 1),
                           [-1.5, y, 0], 7, GOLD, 14, anchor="MiddleLeft"))
    return titles


def options_dialog():
    with open(os.path.join(ASSETS, "scenes", "LevelBase.json")) as f:
        base = json.load(f)
    dialog = copy.deepcopy(next(o for o in base["objects"] if o["name"] == "OptionsDialog"))
    dialog["children"] = [c for c in dialog["children"] if c["name"] not in ("RestartButton", "QuitButton")]
    for c in dialog["children"]:
        if c["name"] == "CloseButton":
            c["position"][0] = 0
            c["components"][0] = {"type": "GenericButton", "mLabel": "CLOSE",
                                  "tabbingUp": ["OptionsDialog/FullscreenToggle"]}
    return dialog


def service_buttons(board):
    """The bottom row: privacy and the consent choice on the left, the game service on the right.
    The manager shows either SIGN IN or SCORES and AWARDS, so those share the corner."""
    def small(name, label, x, tabbing):
        return wide_button(name, label, [x, -1.02, 0], tabbing, scale=0.42)
    up = {"tabbingUp": [board + "QuitButton"]}
    return [
        small("PrivacyPolicyButton", "PRIVACY", -1.3, dict(up, tabbingRight=[board + "GDPRButton"])),
        small("GDPRButton", "AD CHOICES", -0.75, dict(up, tabbingLeft=[board + "PrivacyPolicyButton"],
                                                      tabbingRight=[board + "LoginGameServiceButton",
                                                                    board + "LeaderboardButton"])),
        small("LoginGameServiceButton", "SIGN IN", 1.3, dict(up, tabbingLeft=[board + "GDPRButton"])),
        small("LeaderboardButton", "SCORES", 0.75, dict(up, tabbingLeft=[board + "GDPRButton"],
                                                        tabbingRight=[board + "AchievementButton"])),
        small("AchievementButton", "AWARDS", 1.3, dict(up, tabbingLeft=[board + "LeaderboardButton"])),
    ]


def game_services():
    # The run's game-services manager and the desktop's local service; a later
    # copy (FirstScene holds one too) hands this scene's buttons to the live one.
    return {"name": "GameServices",
            "components": [{"type": "LocalGameServicesProxy"}, {"type": "GameServicesManager"}]}


def screen_basics(controller, fields, extra_components=()):
    """Camera, backdrop, sound and music, and the screen's controller: what every screen scene holds."""
    screen = {"type": controller, "musicAudioClip": "title"}
    screen.update(fields)
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -2],
         "components": [{"type": "Camera", "orthographicSize": 1.2, "nearClipPlane": 0.3, "farClipPlane": 5,
                         "backgroundColor": "#070b1a"}],
         # The backdrop's strips measure against the camera's bounds, as in a level.
         "children": [{"name": "GameBgrBounds", "position": [0, 0, 4.5],
                       "components": [{"type": "BoxCollider2D", "enabled": False, "isTrigger": True,
                                       "size": [4.3, 2.4]}]}]},
        {"name": "Stars", "template": "BackgroundWorld1"},
        {"name": "SoundFxManager",
         "components": [{"type": "AudioSource", "playOnAwake": False},
                        {"type": "SoundFxManager", "popupOpenSound": "popup_open", "joystickNavSound": "joystick_nav",
                         "buttonClickSound": "button_click", "menuSlidingSound": "menu_sliding",
                         "scoreSound": "score_tick"}]},
        {"name": "MusicManager",
         "components": [{"type": "AudioSource", "playOnAwake": False, "loop": True},
                        {"type": "MusicManager", "defaultMusicAudioClip": ["title"]}]},
        {"name": "ScreenController", "components": list(extra_components) + [screen]},
        # Hands the screen back to the keys' focus after the pointer was used.
        {"name": "Util", "components": [{"type": "Util"}]},
    ]


def game_won_scene():
    objects = screen_basics("GameWonScreenController", {"activeButton": "BackButton", "moreGamesUrl": "",
                                                        "twitterUrl": "", "facebookUrl": ""},
                            [{"type": "ButtonController"}]) + [
        sprite("Panel", "dialog_panel", [0, 0, 0], 0.95, 20),
        text("Title", "ALL LANES CLEAR", [0, 0.7, 0], 16, GOLD),
        text("Text", "You have flown all twenty-four levels\nand beaten every gunship on the way.\n\n"
             "Go back and earn the stars you missed,\nor beat your best scores.",
             [0, 0.16, 0], 7, WHITE, extra={"lineSpacing": 1.5}),
        wide_button("MoreGamesButton", "MORE GAMES", [0, -0.38, 0], {}, scale=0.5),
        wide_button("BackButton", "TITLE", [-0.5, -0.66, 0], {"tabbingRight": ["QuitButton"]}, scale=0.55),
        wide_button("QuitButton", "QUIT", [0.5, -0.66, 0], {"tabbingLeft": ["BackButton"]}, scale=0.55),
    ]
    return {"objects": objects}


# Pages lie far enough apart that the next one's first column stays out of
# sight even in a 21:9 window (half the view 2.8 wide).
PAGE_LEVELS, PAGE_COLUMNS, PAGE_W = 10, 5, 4.4
PAGE_CELL_X, PAGE_ROW_Y, PAGE_CELL_Y = 0.56, -0.62, 0.72


def world_select_scene():
    """The grid as a scene of its own: pages of ten levels that a swipe, the arrows or the keys turn.
    The level buttons are the plane's own children (the focus list takes them from there), the
    pages are marker children "Anchor1".. at each page's centre that the pager centres on."""
    plane = "WorldScrollingPlane"
    pages = (LEVELS + PAGE_LEVELS - 1) // PAGE_LEVELS
    children = []
    for p in range(pages):
        first, last = p * PAGE_LEVELS + 1, min((p + 1) * PAGE_LEVELS, LEVELS)
        children.append({"name": "Anchor%d" % (p + 1), "tag": "Item", "layer": 5, "position": [p * PAGE_W, 0, 0],
                         "children": [text("Title", "LEVELS %d TO %d" % (first, last), [0, -0.14, 0], 8, GOLD, 14)]})
    for n in range(1, LEVELS + 1):
        p, i = divmod(n - 1, PAGE_LEVELS)
        row, col = divmod(i, PAGE_COLUMNS)
        x = p * PAGE_W + (col - (PAGE_COLUMNS - 1) / 2) * PAGE_CELL_X
        y = PAGE_ROW_Y - row * PAGE_CELL_Y
        # Neighbours within the page; the first and last column lead on to the next and previous page.
        first = p * PAGE_LEVELS + 1
        page_n = n - first + 1
        page_last = min(LEVELS, first + PAGE_LEVELS - 1) - first + 1
        tab = grid_tabbing(page_n, PAGE_COLUMNS, "", "HomeButton", page_last)
        tab = {k: [plane + "/" + str(int(v[0]) + first - 1) if v[0].isdigit() else "WorldScrollingPlaneTopBar/" + v[0]]
               for k, v in tab.items()}
        if col == PAGE_COLUMNS - 1 and n + PAGE_LEVELS - PAGE_COLUMNS + 1 <= LEVELS:
            tab["tabbingRight"] = [plane + "/" + str(n + PAGE_LEVELS - PAGE_COLUMNS + 1)]
        if col == 0 and p > 0:
            tab["tabbingLeft"] = [plane + "/" + str(n - PAGE_LEVELS + PAGE_COLUMNS - 1)]
        children.append(world_button(n, [x, y, -0.05], tab, plane))
    top_bar, bottom_bar = grid_bars("CHOOSE A LEVEL", "ARROWS CHOOSE    RETURN PLAYS    ESCAPE GOES BACK",
                                    "SWIPE FOR MORE LEVELS    TAP A LEVEL TO PLAY",
                                    {"tabbingDown": [plane + "/1"]})
    screen = {"activeButton": plane + "/1", "cantPlayLevelDialog": "CantPlayLevelDialog", "swipingPlane": plane,
              "headerText": "WorldScrollingPlaneTopBar/HeaderText"}
    objects = screen_basics("WorldSelectScreenController", screen, [{"type": "ButtonController"}]) + [
        top_bar,
        {"name": plane, "layer": 5, "position": [0, 1.2 - TOP_BAR_H, 0.05],
         "components": [{"type": "BoxCollider2D", "size": [PAGE_W * pages, 1.9], "offset": [PAGE_W * (pages - 1) / 2, -0.95]},
                        {"type": "WorldSelectSwipingPlane"}],
         "children": children},
        bottom_bar,
        # Beside the page, clear of its outer columns and inside the view's edge.
        round_button("PrevButton", "<", [-1.48, 1.2 - TOP_BAR_H + PAGE_ROW_Y - PAGE_CELL_Y / 2, 0], 0.65, size=12),
        round_button("NextButton", ">", [1.48, 1.2 - TOP_BAR_H + PAGE_ROW_Y - PAGE_CELL_Y / 2, 0], 0.65, size=12),
        cant_play_dialog(),
    ]
    return {"objects": objects}


HELP_TITLE_H, HELP_BAR_H, HELP_PAGES_H = 0.4, 0.36, 1.6


def help_scene():
    """The help as a scene of its own: a title bar, the pages on a pager, a bar of buttons below.
    The screen lays the three out against the view; each page has a "TV" text for a remote or pad."""
    bar = "ScrollingPlaneBottomBar/"
    pages = []
    for i, (title, body) in enumerate(HELP_PAGES):
        tv_body = HELP_PAGES_TV[i] if i < len(HELP_PAGES_TV) else body
        pages.append({"name": str(i + 1), "tag": "Item", "layer": 5, "position": [i * PAGE_SPACING, 0, 0],
                      "children": [text("Title", title, [0, 0.58, 0], 12, GOLD),
                                   text("NonTV", body, [0, 0.08, 0], 7, WHITE, extra={"lineSpacing": 1.5}),
                                   text("TV", tv_body, [0, 0.08, 0], 7, WHITE, extra={"lineSpacing": 1.5}),
                                   text("PageNumber", "%d / %d" % (i + 1, len(HELP_PAGES)), [0, -0.56, 0], 7, PALE)]})
    span = PAGE_SPACING * (len(HELP_PAGES) - 1)
    thanks = cant_play_dialog()
    thanks["name"] = "ThanksDialog"
    thanks["components"][1] = {"type": "MessageDialogController", "activeButton": "ThanksDialog/CloseButton"}
    thanks["children"][1] = text("Title", "THANK YOU", [0, 0.4, -0.2], 12, GOLD, 43)
    thanks["children"][2] = text("Text", "for flying Starlane.", [0, 0.05, -0.2], 7, WHITE, 43)
    objects = screen_basics("HelpScreenController", {"thanksDialog": "ThanksDialog", "moreGamesUrl": "",
                                                     "activeButton": bar + "BackButton"},
                            [{"type": "ButtonController"}]) + [
        {"name": "TitlePlane", "layer": 5, "position": [0, 1.2 - HELP_TITLE_H / 2, 0],
         "components": [{"type": "BoxCollider2D", "enabled": False, "size": [3.4, HELP_TITLE_H]}],
         "children": [bar_backing(HELP_TITLE_H), text("Title", "HOW TO PLAY", [0, 0, 0], 14, CYAN)]},
        # The collider spans every page, so a swipe anywhere turns the page whichever one shows.
        {"name": "HelpScrollingPlane", "layer": 5, "position": [0, 1.2 - HELP_TITLE_H - HELP_PAGES_H / 2, 0.05],
         "components": [{"type": "BoxCollider2D", "size": [span + 3.2, HELP_PAGES_H], "offset": [span / 2, 0]},
                        {"type": "SwipingPlane"}],
         "children": pages},
        {"name": "ScrollingPlaneBottomBar", "layer": 5, "position": [0, -1.2 + HELP_BAR_H / 2, 0],
         "components": [{"type": "BoxCollider2D", "enabled": False, "size": [3.4, HELP_BAR_H]}],
         "children": [bar_backing(HELP_BAR_H),
                      round_button("PrevButton", "<", [-1.2, 0, 0], 0.6, size=11),
                      wide_button("BackButton", "BACK", [0, 0, 0], {}, scale=0.55),
                      round_button("NextButton", ">", [1.2, 0, 0], 0.6, size=11),
                      wide_button("ThanksButton", "THANKS", [-0.65, 0, 0], {}, scale=0.4),
                      wide_button("MoreGamesButton", "MORE GAMES", [0.65, 0, 0], {}, scale=0.4)]},
        thanks,
    ]
    return {"objects": objects}


def win_game_scene():
    """The plainer screen after the last level: a word of thanks and the way back."""
    objects = screen_basics("WinGameScreenController", {"activeButton": "ScrollingPlaneBottomBar/BackButton"},
                            [{"type": "ButtonController"}]) + [
        sprite("Panel", "dialog_panel", [0, 0.12, 0], 0.9, 20),
        text("Title", "YOU WON!", [0, 0.72, 0], 18, GOLD),
        text("Text", "Every lane is clear and every gunship is down.\n"
             "Thank you for flying with us.", [0, 0.2, 0], 7, WHITE, extra={"lineSpacing": 1.5}),
        {"name": "Sparks", "layer": 5, "position": [0, 0.72, 0],
         "components": [{"type": "ParticleSystem", "sortingLayerName": "UI", "sortingOrder": 27, "sprite": "star_big",
                         "duration": 2, "looping": True, "playOnAwake": True, "rate": 14,
                         "lifetime": [0.6, 1.2], "speed": [0.2, 0.6], "size": [0.04, 0.09],
                         "sizeOverLife": [[0, 1], [1, 0.2]],
                         "colorOverLife": [[0, "#ffffff"], [0.3, "#ffd34d"], [1, "#ff9a3c00"]],
                         "material": {"blend": "additive"}}]},
        {"name": "ScrollingPlaneBottomBar", "layer": 5, "position": [0, -1.2 + HELP_BAR_H / 2, 0],
         "components": [{"type": "BoxCollider2D", "enabled": False, "size": [3.4, HELP_BAR_H]}],
         "children": [bar_backing(HELP_BAR_H), wide_button("BackButton", "TITLE", [0, 0, 0], {}, scale=0.55)]},
    ]
    return {"objects": objects}


LIST_COLUMNS, LIST_CELL_X, LIST_CELL_Y = 4, 0.38, 0.29
LIST_ROWS = (LEVELS + LIST_COLUMNS - 1) // LIST_COLUMNS
# The screen puts the plane's middle between the bars, so the rows are laid out about the plane's
# origin; a cell (a button of radius 0.124 over its score) reaches a little further down than up.
LIST_PLANE_H, LIST_CELL_LIFT = 2.0, 0.053


def level_select_scene():
    plane = "LevelScrollingPlane/"
    buttons = []
    for n in range(1, LEVELS + 1):
        row, col = divmod(n - 1, LIST_COLUMNS)
        tab = grid_tabbing(n, LIST_COLUMNS, plane, "LevelScrollingPlaneTopBar/BackButton")
        x = (col - (LIST_COLUMNS - 1) / 2) * LIST_CELL_X
        y = round(((LIST_ROWS - 1) / 2 - row) * LIST_CELL_Y + LIST_CELL_LIFT, 3)
        b = round_button(str(n), str(n), [x, y, 0], 0.62, "LevelButton", 11, tab)
        b["tag"] = "LevelButton"
        b["children"] += [sprite("LockIcon", "ui_lock", [0, 0, 0], 0.8, 25),
                          text("ScoreText", "", [0, -0.2, 0], 5, PALE)]
        buttons.append(b)
    objects = screen_basics("LevelSelectScreenController",
                            {"activeButton": plane + "1", "cantPlayLevelDialog": "CantPlayLevelDialog"},
                            [{"type": "ButtonController"}]) + [
        {"name": "LevelScrollingPlaneTopBar", "layer": 5, "position": [0, 1.2, 0],
         "components": [{"type": "BoxCollider2D", "enabled": False, "size": [1.7, 0.36]}],
         "children": [text("Title", "LEVELS", [0.2, -0.12, 0], 12, CYAN),
                      round_button("BackButton", "<", [-0.62, -0.12, 0], 0.6, tabbing={"tabbingDown": [plane + "1"]})]},
        {"name": "LevelScrollingPlane", "layer": 5, "position": [0, 0, 0.05],
         "components": [{"type": "BoxCollider2D", "enabled": False, "size": [1.7, LIST_PLANE_H], "offset": [0, 0]}],
         "children": [dict(b, position=[b["position"][0], b["position"][1], -0.05]) for b in buttons]},
        {"name": "LevelScrollingPlaneBottomBar", "layer": 5, "position": [0, -1.2, 0],
         "components": [{"type": "BoxCollider2D", "enabled": False, "size": [1.7, 0.2]}],
         "children": [text("Hint", "LEVELS 13 TO 24 OPEN LATER", [0, 0, 0], 5, PALE)]},
        {"name": "CantPlayLevelDialog", "layer": 5, "position": [0, 0, -0.2],
         "children": [sprite("Panel", "dialog_panel", [0, 0, 0], 0.45, 40),
                      text("Title", "LOCKED", [0, 0.25, 0], 10, GOLD, 43),
                      text("Text", "Finish the open levels first.", [0, 0.05, 0], 5, WHITE, 43),
                      round_button("CloseButton", "OK", [0, -0.22, 0], 0.6, size=8)]},
    ]
    return {"objects": objects}


def cant_play_dialog():
    """Says why a locked level cannot be played yet."""
    return {
        "name": "CantPlayLevelDialog", "layer": 5,
        "components": [{"type": "ButtonController"},
                       {"type": "CantPlayLevelDialogController", "activeButton": "CantPlayLevelDialog/CloseButton"}],
        "children": [
            sprite("Panel", "dialog_panel", [0, 0, -0.2], 0.6, 40),
            text("Title", "LOCKED", [0, 0.4, -0.2], 12, GOLD, 43),
            text("Text", "", [0, 0.05, -0.2], 7, WHITE, 43, extra={"lineSpacing": 1.4}),
            {"name": "CloseButton", "template": "UiWideButton", "position": [0, -0.38, -0.2],
             "components": [{"type": "GenericButton", "mLabel": "OK"}]},
        ],
    }


def cant_login_dialog():
    """Says the game service did not sign the player in (raised only after SIGN IN was pressed)."""
    d = cant_play_dialog()
    d["name"] = "CantLoginToGameServiceslDialog"
    d["components"][1] = {"type": "MessageDialogController",
                          "activeButton": "CantLoginToGameServiceslDialog/CloseButton"}
    d["children"][1] = text("Title", "NOT SIGNED IN", [0, 0.4, -0.2], 12, GOLD, 43)
    d["children"][2] = text("Text", "The game service could not sign you in.\n\nCheck your connection\nand try again.",
                            [0, 0.05, -0.2], 7, WHITE, 43, extra={"lineSpacing": 1.4})
    return d


def scene():
    board = "TitleBoard/"
    title_board = {
        "name": "TitleBoard", "layer": 5,
        "components": [{"type": "ButtonController"},
                       {"type": "TitleBoardController", "screenController": "ScreenController",
                        "activeButton": board + "PlayButton"}],
        "children": [
            text("Logo", "STARLANE", [0, 0.68, 0], 34, CYAN),
            text("Tagline", "TWENTY-FOUR LEVELS. ONE SHIP.", [0, 0.42, 0], 7, PALE),
            wide_button("PlayButton", "PLAY", [0, 0.13, 0],
                        {"tabbingDown": [board + "HelpButton"], "tabbingUp": [board + "InfoIcon"]}),
            wide_button("HelpButton", "HELP", [0, -0.15, 0],
                        {"tabbingUp": [board + "PlayButton"], "tabbingDown": [board + "OptionsButton"]}),
            wide_button("OptionsButton", "OPTIONS", [0, -0.43, 0],
                        {"tabbingUp": [board + "HelpButton"], "tabbingDown": [board + "QuitButton"]}),
            wide_button("QuitButton", "QUIT", [0, -0.71, 0],
                        {"tabbingUp": [board + "OptionsButton"],
                         "tabbingDown": [board + "LoginGameServiceButton", board + "LeaderboardButton"]}),
            # The corner the service row leaves free, low enough to clear the
            # banner, which grows wider with the window.
            round_button("InfoIcon", "i", [1.4, 0.84, 0], component="InfoButton", size=11,
                         tabbing={"tabbingDown": [board + "PlayButton"], "tabbingLeft": [board + "PlayButton"]}),
        ] + service_buttons(board),
    }
    grid = "LevelSelectBoard/"
    top_bar, bottom_bar = grid_bars("CHOOSE A LEVEL", "ARROWS CHOOSE    RETURN PLAYS    ESCAPE GOES BACK",
                                    "DRAG TO SCROLL    TAP A LEVEL TO PLAY",
                                    {"tabbingDown": [grid + "WorldScrollingPlane/1"]})
    level_board = {
        "name": "LevelSelectBoard", "layer": 5,
        "components": [{"type": "ButtonController"},
                       {"type": "LevelSelectBoardController", "screenController": "ScreenController",
                        "headerText": grid + "WorldScrollingPlaneTopBar/HeaderText",
                        "activeButton": grid + "WorldScrollingPlane/1",
                        "worldScrollingPanel": grid + "WorldScrollingPlane",
                        "cantPlayLevelDialog": "CantPlayLevelDialog"}],
        "children": [
            top_bar,
            # The plane under the grid takes drags that start between or on the buttons; it springs
            # back between its resting top and the bottom bar.
            {"name": "WorldScrollingPlane", "layer": 5, "position": [0, 1.2 - TOP_BAR_H, 0.05],
             "components": [{"type": "BoxCollider2D", "size": [3.4, 2 * (GRID_CONTENT_H + BOTTOM_BAR_H / 2)]},
                            {"type": "ScrollingPlane", "bottomBar": grid + "WorldScrollingPlaneBottomBar"}],
             "children": [{"name": "Anchor1", "tag": "Item", "layer": 5,
                           "children": [text("TotalScore", "", [1.53, WORLD_TITLE_Y, 0], 7, GOLD, 14,
                                             anchor="MiddleRight", extra={"alignment": "Right"})]}]
                         + world_titles() + title_grid_buttons()},
            bottom_bar,
        ],
    }
    cant_play = cant_play_dialog()
    objects = screen_basics("TitleScreenController", {"titleBoard": "TitleBoard",
                                                      "levelSelectBoardController": "LevelSelectBoard",
                                                      "helpBoardController": "HelpBoard",
                                                      "infoBoardController": "InfoBoard",
                                                      "spriteFaderScript": "Fader", "shouldHandlePause": True}) + [
        {"name": "Fader", "layer": 5, "position": [0, 0, -0.5], "scale": [6, 3, 1],
         "components": [{"type": "SpriteRenderer", "sprite": "ui_fader", "color": "#00000000",
                         "sortingLayerName": "UI", "sortingOrder": 90},
                        {"type": "SpriteFaderScript", "targetColor": "#000000ff", "tweenDuration": 0.2,
                         "delayInBetween": 0.35}]},
        title_board, level_board, help_board(), info_board(), options_dialog(), cant_play, cant_login_dialog(),
        game_services(),
    ]
    return {"objects": objects}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    differs = False
    for name, make in (("TitleScene", scene), ("GameWonScene", game_won_scene),
                       ("LevelSelectScene", level_select_scene), ("WorldSelectScene", world_select_scene),
                       ("HelpScene", help_scene), ("WinGameScene", win_game_scene)):
        path = os.path.join(SCENES, name + ".json")
        out = json.dumps(make(), indent=1) + "\n"
        if args.check:
            with open(path) as f:
                if f.read() != out:
                    print("%s.json differs from tools/title_scene.py" % name, file=sys.stderr)
                    differs = True
            continue
        with open(path, "w") as f:
            f.write(out)
    return 1 if differs else 0


if __name__ == "__main__":
    sys.exit(main())
