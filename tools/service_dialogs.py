#!/usr/bin/env python3
"""Writes the templates of the platform-service dialogs: the consent dialog
(assets/templates/GDPRDialogController.json) and the local game service's
board (assets/templates/GameServicesBoard.json).

They are drawn over whatever screen opened them, so every sprite and text sits
in one band of sorting orders above the screens' own (which stay below 50),
and the buttons are spelled out here rather than copied from UiWideButton.

  tools/service_dialogs.py            # rewrite the templates
  tools/service_dialogs.py --check    # exit 1 when a template differs from this script
"""

import argparse
import json
import os
import sys

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "templates")
CYAN, PALE, WHITE, GOLD = "#5fd7ff", "#9fc4ff", "#eef6ff", "#ffd34d"
BASE = 70


def text(name, content, pos, size, color=WHITE, order=4, anchor="MiddleCenter", extra=None):
    align = {"MiddleCenter": "Center", "MiddleLeft": "Left", "MiddleRight": "Right"}[anchor]
    t = {"type": "TextMesh", "text": content, "characterSize": 0.1, "fontSize": size, "font": "DejaVuSans-Bold",
         "anchor": anchor, "alignment": align, "color": color,
         "sortingLayerName": "UI", "sortingOrder": BASE + order}
    if extra:
        t.update(extra)
    return {"name": name, "layer": 5, "position": pos, "components": [t]}


def sprite(name, image, pos, scale, order, color=None):
    s = {"type": "SpriteRenderer", "sprite": image, "sortingLayerName": "UI", "sortingOrder": BASE + order}
    if color:
        s["color"] = color
    return {"name": name, "layer": 5, "position": pos,
            "scale": scale if isinstance(scale, list) else [scale, scale, 1], "components": [s]}


def button(name, label, pos, tabbing, scale=0.62, size=12):
    b = {"type": "GenericButton"}
    b.update(tabbing)
    return {"name": name, "layer": 5, "position": pos, "scale": [scale, scale, 1],
            "components": [{"type": "SpriteRenderer", "sprite": "button_wide", "sortingLayerName": "UI",
                            "sortingOrder": BASE + 5},
                           {"type": "BoxCollider2D", "size": [1.2, 0.28]}, b],
            "children": [sprite("Highlighter", "button_wide_highlight", [0, 0, 0], 1, 6),
                         sprite("DownState", "button_wide_pressed", [0, 0, 0], 1, 7),
                         text("Text", label, [0, -0.005, 0], size, WHITE, 8)]}


def dim():
    # Covers any window shape and takes the clicks meant for what lies behind.
    return {"name": "BlackArea", "layer": 5, "position": [0, 0, 0.05], "scale": [12, 6, 1],
            "components": [{"type": "SpriteRenderer", "sprite": "ui_fader", "color": "#03060fc0",
                            "sortingLayerName": "UI", "sortingOrder": BASE},
                           {"type": "BoxCollider2D", "size": [1, 1]}]}


def consent_dialog():
    p1 = "GDPRDialogController/GDPRDialog1/"
    p2 = "GDPRDialogController/GDPRDialog2/"
    page1 = {"name": "GDPRDialog1", "layer": 5, "active": False, "components": [{"type": "GDPRDialog"}],
             "children": [
                 sprite("Panel", "dialog_panel", [0, 0, 0], 0.92, 1),
                 text("TitleText", "YOUR DATA, YOUR CHOICE", [0, 0.66, 0], 12, CYAN),
                 text("Text", "Starlane is free because it shows ads. May our ad partners\n"
                              "use data about your device to choose ads that suit you?\n\n"
                              "Either way you see the same number of ads, and you can\n"
                              "change your answer at any time from the title screen.",
                      [0, 0.18, 0], 7, WHITE, extra={"lineSpacing": 1.45}),
                 button("YesButton", "YES, PERSONALISE", [-0.52, -0.42, 0],
                        {"tabbingRight": [p1 + "NoButton"], "tabbingDown": [p1 + "LearnMoreButton"]}, size=9),
                 button("NoButton", "NO, THANKS", [0.5, -0.42, 0],
                        {"tabbingLeft": [p1 + "YesButton"], "tabbingDown": [p1 + "LearnMoreButton"]}, size=10),
                 button("LearnMoreButton", "LEARN MORE", [0, -0.72, 0], {"tabbingUp": [p1 + "YesButton"]},
                        scale=0.42),
             ]}
    page2 = {"name": "GDPRDialog2", "layer": 5, "active": False, "components": [{"type": "GDPRDialog"}],
             "children": [
                 sprite("Panel", "dialog_panel", [0, 0, 0], 0.92, 1),
                 text("TitleText", "NON-PERSONALISED ADS", [0, 0.66, 0], 12, GOLD),
                 text("Text", "You will still see ads, but they will not be chosen\n"
                              "using data about you or your device.\n\n"
                              "Is that all right?",
                      [0, 0.2, 0], 7, WHITE, extra={"lineSpacing": 1.45}),
                 button("AgreeButton", "AGREE", [0.5, -0.5, 0], {"tabbingLeft": [p2 + "BackButton"]}),
                 button("BackButton", "BACK", [-0.5, -0.5, 0], {"tabbingRight": [p2 + "AgreeButton"]}),
             ]}
    return {"name": "GDPRDialogController", "layer": 5, "position": [0, 0, -0.4],
            # PolicyLink hears "Learn more" and opens the ads page, wherever the dialog shows.
            "components": [{"type": "GDPRDialogController"}, {"type": "ButtonController"},
                           {"type": "GDPRDialogScreen"}, {"type": "PolicyLink"}],
            "children": [dim(), page1, page2]}


def services_board():
    b = "GameServicesBoard/"
    return {"name": "GameServicesBoard", "layer": 5, "position": [0, 0, -0.4],
            "components": [{"type": "ButtonController"},
                           {"type": "GameServicesBoard", "activeButton": b + "CloseButton"}],
            "children": [
                dim(),
                sprite("Panel", "dialog_panel", [0, 0, 0], 0.92, 1),
                text("Title", "BEST SCORES", [0, 0.7, 0], 13, CYAN),
                text("Scores", "", [0, 0.08, 0], 7, WHITE, extra={"lineSpacing": 1.3}),
                text("Rows", "", [-1.05, 0.08, 0], 6, WHITE, anchor="MiddleLeft", extra={"lineSpacing": 1.35}),
                text("States", "", [1.05, 0.08, 0], 6, GOLD, anchor="MiddleRight", extra={"lineSpacing": 1.35}),
                button("SwitchButton", "AWARDS", [-0.82, -0.68, 0],
                       {"tabbingRight": [b + "CloseButton"]}),
                button("CloseButton", "CLOSE", [0, -0.68, 0],
                       {"tabbingLeft": [b + "SwitchButton"], "tabbingRight": [b + "SignOutButton"]}),
                button("SignOutButton", "SIGN OUT", [0.82, -0.68, 0], {"tabbingLeft": [b + "CloseButton"]}),
            ]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    same = True
    for name, content in (("GDPRDialogController", consent_dialog()), ("GameServicesBoard", services_board())):
        path = os.path.join(TEMPLATES, name + ".json")
        out = json.dumps(content, indent=1) + "\n"
        if args.check:
            with open(path) as f:
                if f.read() != out:
                    print(f"{name}.json differs from tools/service_dialogs.py", file=sys.stderr)
                    same = False
        else:
            with open(path, "w") as f:
                f.write(out)
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
