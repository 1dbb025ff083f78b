"""The course generator the level scripts share (tools/level1_course.py, ...).

A course is laid out in time. The camera scrolls 0.2 units a second and the
activation detector rides the right edge of the view (x = 2.133 at the start on
a 16:9 screen), so an object placed at x(t) + its half width wakes t seconds in.
A scroll hold stops that clock for its length, which Course.x accounts for once
the hold is declared with Course.hold.

A level script builds a Course, adds its objects and ends with
`sys.exit(course.main(sys.argv[1:]))`, which writes assets/scenes/LevelN.json or,
with --check, exits 1 when the scene file differs from the script.
"""

import argparse
import json
import os

SCROLL_SPEED = 0.2   # PlayerScript camScrollSpeedX in LevelBase
START_EDGE = 2.133   # right edge of the view at camera x = 0 (orthographic size 1.2, 16:9)
POOLS = "ObjectPools Container/ObjectPool "
GROUND_Y = -0.79   # where gun turrets stand on the walkable surface at -0.94
WALKER_Y = -0.78   # where walkers stand on it
SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes")


class Course:
    def __init__(self, level):
        self.level = level
        self.objects = []
        self.holds = []  # (time, seconds, x of the right edge while it holds), in time order
        self.counts = {}  # enemies placed by foe(), by kind

    # ---- time and place ----------------------------------------------------------------------

    def x(self, t):
        """Right edge of the view t seconds into the level (scroll holds included)."""
        for hold_t, seconds, hold_x in reversed(self.holds):
            if t >= hold_t + seconds:
                return hold_x + SCROLL_SPEED * (t - hold_t - seconds)
            if t >= hold_t:
                return hold_x
        return START_EDGE + SCROLL_SPEED * t

    def hold(self, t, seconds, offset=0.12):
        """A trigger that stops the scroll for `seconds` once the detector reaches it.

        Its right-of-edge offset is part of where the level resumes; returns its x."""
        x = self.x(t) + offset
        self.trigger("Trigger Hold" + ("" if not self.holds else " %d" % (len(self.holds) + 1)), x,
                     {"pauseScreenScrollTime": seconds})
        return self.held(t, seconds, x)

    def held(self, t, seconds, x=None):
        """A hold made by an enemy that stops the scroll itself, `seconds` being about
        how long a fair pilot takes over it: the course after it is timed from there."""
        x = self.x(t) if x is None else x
        self.holds.append((t, seconds, x))
        return x

    # ---- objects -----------------------------------------------------------------------------

    def add(self, o):
        self.objects.append(o)
        return o

    def trigger(self, name, x, fields, size=(0.1, 0.1)):
        return self.add({"name": name, "position": [round(x, 3), 0.0, 0],
                         "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": list(size)},
                                        dict({"type": "EventScript"}, **fields)]})

    def text(self, name, x, words, colour, duration, **more):
        return self.trigger(name, x, dict({"setText": True, "text": words, "textDuration": duration,
                                           "textColor": colour, "textSize": more.pop("size", 0.06),
                                           "textPosition": [0, 0.62]}, **more))

    def music(self, name, x, clip, volume, size=(0.1, 0.1), **more):
        return self.trigger(name, x, dict({"setMusic": True, "music": clip, "musicLoop": True,
                                           "musicVolume": volume}, **more), size=size)

    def boss_warning(self, t, words):
        """The end of a level: its music fades at t, the boss music starts 2 s later and
        the warning blinks (a blinking text ends hidden, so it is the level's last text)."""
        self.trigger("Trigger Music Stop", self.x(t), {"stopMusic": True, "musicFadeOut": True})
        self.music("Trigger Boss Music", self.x(t + 2), "boss", 0.85, musicDelay=0.5)
        self.text("Trigger Boss Text", self.x(t + 2.5), words, "#ff4f7a", 3, size=0.065, shouldBlinkText=True,
                  eventSound="popup_open")

    def drop(self, name, x, pickup, at):
        """A trigger that hands out the pickup of "ObjectPool Pickup<pickup>" at `at` from the view's centre."""
        return self.trigger("Trigger Drop " + name, x, {"setUpgrade": True, "upgradePosition": list(at),
                                                         "upgradePool": POOLS + "Pickup" + pickup})

    def enemy(self, kind, n, x, y, script="EnemyScript", name=None, more=(), **fields):
        """An enemy from its template; `fields` go to its `script` component, `more`
        are further component entries (a route for its waypoint follower)."""
        o = {"name": name or "%s %d" % (kind.replace("Enemy", ""), n), "template": kind,
             "position": [round(x, 3), y, 0]}
        components = ([dict({"type": script}, **fields)] if fields else []) + list(more)
        if components:
            o["components"] = components
        return self.add(o)

    def cruiser(self, t, y, carried=4.5, seconds=10):
        """The heavy cruiser: it wakes at the edge t seconds in, is carried into view
        for `carried` seconds and then holds the scroll until it is destroyed (about
        `seconds` for a fair pilot); a smart bomb is handed out as it arrives.
        Returns the right edge's x when it woke."""
        hx = self.x(t)
        self.held(t + carried, seconds)
        self.enemy("EnemyHeavy", 1, hx + 0.4, y, name="Cruiser", stopScrollingDelay=carried)
        self.drop("Blast", hx + 0.1, "Blast", (0.3, 0.0))
        return hx

    def foe(self, kind, x, y, **more):
        """enemy() numbered in the order of its kind, so names stay unique."""
        self.counts[kind] = self.counts.get(kind, 0) + 1
        return self.enemy(kind, self.counts[kind], x, y, **more)

    def ground(self, world, rocks, length=26, rock_colour=None):
        """The world's backdrop template, the walkable ground's collider and rocks on it.

        rocks: (x, "rock_1" | "rock_2") pairs; the ground tiles are the template's."""
        self.add({"name": "Background", "template": "BackgroundWorld%d" % world})
        self.add({"name": "Ground", "tag": "Ground", "layer": 9, "position": [0, -1.05, 0.5],
                  "children": [{"name": "Surface", "tag": "Ground", "layer": 9,
                                "position": [round(length / 2 - 2.7, 3), -0.045, 0],
                                "components": [{"type": "BoxCollider2D", "size": [length, 0.31]}]}]})
        for n, (x, image) in enumerate(rocks):
            # Pivots sit 0.11 (rock_1) and 0.07 (rock_2) above the walkable surface at -0.94.
            renderer = {"type": "SpriteRenderer", "sprite": image, "sortingOrder": 1}
            if rock_colour:
                renderer["color"] = rock_colour
            self.add({"name": "Rock %d" % n, "position": [x, -0.83 if image == "rock_1" else -0.87, 0.4],
                      "scale": [1 if n % 2 else -1, 1, 1], "components": [renderer]})

    # ---- the scene file ----------------------------------------------------------------------

    def render(self):
        lines = []
        for o in self.objects:
            if "children" in o and "template" not in o:
                head = dict(o)
                kids = head.pop("children")
                s = "    " + json.dumps(head)[:-1] + ', "children": [\n'
                s += ",\n".join("      " + json.dumps(k) for k in kids) + "\n    ]}"
                lines.append(s)
            else:
                lines.append("    " + json.dumps(o))
        return "\n".join(['{', '  "include": ["LevelBase"],', '  "objects": [', ",\n".join(lines), '  ]',
                          '}']) + "\n"

    def main(self, argv, script):
        name = "Level%d.json" % self.level
        p = argparse.ArgumentParser(description="Writes assets/scenes/%s from %s." % (name, script))
        p.add_argument("--check", action="store_true", help="only compare with the scene file")
        a = p.parse_args(argv)
        path = os.path.join(SCENES, name)
        out = self.render()
        if a.check:
            try:
                with open(path) as f:
                    same = f.read() == out
            except OSError as e:
                print("%s: %s" % (name, e))
                return 1
            print("%s is %s" % (name, "up to date" if same else "out of date: run tools/%s" % script))
            return 0 if same else 1
        with open(path, "w") as f:
            f.write(out)
        return 0
