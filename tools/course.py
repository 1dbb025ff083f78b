"""The course generator the level scripts share (tools/level1_course.py, ...).

A course is laid out in time. The camera scrolls 0.2 units a second and the
activation detector rides the right edge of the view (x = 2.133 at the start on
a 16:9 screen), so an object placed at x(t) + its half width wakes t seconds in.
A scroll hold stops that clock for its length, which Course.x accounts for once
the hold is declared with Course.hold.

Levels come six to a world; a world has its backdrop (BackgroundWorldN) and its
music ("level_N"). A later level is made harder with Course(n, hp=, fire=,
bullets=): every enemy placed takes its template's hp, fire intervals and shot
speed scaled by those factors (fields given to enemy() win).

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
ICE = [0.72, 0.86, 1, 1]  # rock tint of world 2's frozen moons
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SCENES = os.path.join(ASSETS, "scenes")
LEVELS_PER_WORLD = 6
BULLETS = "Enemy Bullets"  # a level's inactive root of faster shot copies
# Where each level of a world moves the world's landmark from its place in the backdrop:
# (right, up, times as big) by the level's place in its world, so neighbours differ at a glance.
LANDMARK_SHIFTS = [(0, 0, 1), (-0.9, 0.1, 0.7), (0.3, -0.05, 1.2), (-1.8, -0.1, 0.75), (-0.5, 0.05, 1.25),
                   (-0.1, -0.1, 1.4)]
WIDEST_VIEW = 5.69  # the view's width on a 21:9 screen
GUNS = ("EnemyGunTurret", "EnemyTurret")  # enemies that stand where they are placed
COLUMN_HIGHEST = 0.25  # a column's darts climb 0.5 above it: higher, they would fly under the HUD


def world_of(level):
    return (level - 1) // LEVELS_PER_WORLD + 1


def route(start, y, legs):
    """A WaypointFollower entry flying from x `start` at height y: each leg is
    (how far left, the next point's height as a factor of y)."""
    points, px = [], start
    for dx, fy in legs:
        px -= dx
        points.append([round(px, 3), round(y * fy, 3), 0])
    return [{"type": "WaypointFollower", "waypoints": points}]


_templates = {}


def template(name):
    """The template file's object (read once)."""
    if name not in _templates:
        with open(os.path.join(ASSETS, "templates", name + ".json")) as f:
            _templates[name] = json.load(f)
    return _templates[name]


def enemy_component(kind):
    """The template's enemy script entry: the component that carries its hp."""
    for c in template(kind).get("components", []):
        if "hp" in c:
            return c
    return None


def component_of(kind, type_name):
    for c in template(kind).get("components", []):
        if c["type"] == type_name:
            return c
    return None


class Course:
    def __init__(self, level, hp=1.0, fire=1.0, bullets=1.0):
        self.level = level
        self.world = world_of(level)
        self.hp_scale = hp  # enemies' hp x this
        self.fire_scale = fire  # their shots come this many times as often
        self.bullet_scale = bullets  # their single shots fly this many times as fast
        self.bullet_copies = {}  # shot template -> its faster copy under BULLETS
        self.objects = []
        self.holds = []  # (time, seconds, x of the right edge while it holds), in time order
        self.counts = {}  # enemies placed by foe(), by kind
        self.overrides = {}  # object path -> fields the level sets on an object of a template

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

    def enemy(self, kind, n, x, y, script=None, name=None, more=(), **fields):
        """An enemy from its template; `fields` go to its `script` component (by default
        the template's own enemy script), `more` are further component entries (a route
        for its waypoint follower). The course's hardness is applied first."""
        o = {"name": name or "%s %d" % (kind.replace("Enemy", ""), n), "template": kind,
             "position": [round(x, 3), y, 0]}
        own = enemy_component(kind)
        script = script or (own["type"] if own else "EnemyScript")
        fields = dict(self.harder(kind, own), **fields)
        more = list(more)
        fire = component_of(kind, "FireWeaponScript")
        if fire and self.fire_scale != 1 and not any(m.get("type") == "FireWeaponScript" for m in more):
            more.append({"type": "FireWeaponScript", "minTime": round(fire["minTime"] / self.fire_scale, 2),
                         "maxTime": round(fire["maxTime"] / self.fire_scale, 2)})
        components = ([dict({"type": script}, **fields)] if fields else []) + more
        if components:
            o["components"] = components
        return self.add(o)

    def harder(self, kind, own):
        """The fields that make an enemy of `kind` as hard as this course asks."""
        out = {}
        if not own:
            return out
        if self.hp_scale != 1:
            out["hp"] = max(1, int(round(own["hp"] * self.hp_scale)))
        shot = own.get("enemyBulletTemplate", {}).get("template")
        if shot and self.bullet_scale != 1 and not template(shot).get("children"):
            out["enemyBulletTemplate"] = self.faster_shot(shot)
        return out

    def faster_shot(self, shot):
        """The path of this level's copy of a single-shot template, its speed scaled.
        The copies wait under an inactive root; a launched shot switches itself on."""
        if not self.bullet_copies:
            self.add({"name": BULLETS, "active": False, "children": []})
        if shot not in self.bullet_copies:
            weapon = component_of(shot, "PlayerWeaponScript")
            root = next(o for o in self.objects if o["name"] == BULLETS)
            root["children"].append({"name": shot, "template": shot, "components": [
                {"type": "PlayerWeaponScript", "speed": round(weapon["speed"] * self.bullet_scale, 3)}]})
            self.bullet_copies[shot] = BULLETS + "/" + shot
        return self.bullet_copies[shot]

    def cruiser(self, t, y, carried=4.5, seconds=10, swing=0.3):
        """The heavy cruiser: it wakes at the edge t seconds in, is carried into view
        for `carried` seconds and then holds the scroll until it is destroyed (about
        `seconds` for a fair pilot); a smart bomb is handed out as it arrives. It
        patrols a loop `swing` above and below y in the right of the held view from
        the moment it wakes. Returns the right edge's x when it woke."""
        hx = self.x(t)
        self.held(t + carried, seconds)
        edge = hx + SCROLL_SPEED * carried  # the right edge while it holds
        route = [[round(edge - 0.7, 3), round(y + swing, 3), 0], [round(edge - 1.3, 3), y, 0],
                 [round(edge - 0.7, 3), round(y - swing, 3), 0], [round(edge - 1.0, 3), y, 0]]
        self.enemy("EnemyHeavy", 1, hx + 0.4, y, name="Cruiser", stopScrollingDelay=carried,
                   more=[{"type": "WaypointFollower", "waypoints": route}])
        self.drop("Blast", hx + 0.1, "Blast", (0.3, 0.0))
        return hx

    def foe(self, kind, x, y, **more):
        """enemy() numbered in the order of its kind, so names stay unique."""
        self.counts[kind] = self.counts.get(kind, 0) + 1
        return self.enemy(kind, self.counts[kind], x, y, **more)

    def column(self, n, x, y):
        """A column of darts at height y; its path climbs 0.5 above that."""
        if y > COLUMN_HIGHEST:
            raise ValueError("Column %d at %.2f: its darts would fly under the HUD (at most %.2f)" %
                             (n, y, COLUMN_HIGHEST))
        return self.add({"name": "Column %d" % n, "template": "EnemyColumn", "position": [round(x, 3), y, 0]})

    def formation(self, kind, n, x, y, **fields):
        """A formation from its template; `fields` go to its group script."""
        o = {"name": "Formation %d" % n, "template": kind, "position": [round(x, 3), y, 0]}
        if fields:
            o["components"] = [dict({"type": "Enemy1GroupScript"}, **fields)]
        return self.add(o)

    def opening(self, words, colour):
        """The world's music (its trigger wide, so the detector finds it at once on
        any screen up to 21:9) and the sector text that names the level."""
        self.music("Trigger Music", 2.95, "level_%d" % self.world, 0.8, size=(1.5, 0.1))
        self.text("Trigger Sector Text", self.x(1.8), words, colour, 3)

    def checkpoint(self, t, tint):
        """The midpoint: a restart after a lost life begins here; the backdrop takes `tint`."""
        x = self.x(t)
        self.trigger("Trigger Checkpoint", x, {"setCheckpoint": True, "checkpointPosition": round(x - START_EDGE, 2),
                                               "setLevel": True})
        self.trigger("Trigger Tint", self.x(t + 1), {"shouldTintBackground": True, "backgroundTintColor": tint})

    def boss(self, kind, t, hp, score, **fields):
        """The level's boss: it wakes as its hull touches the right edge t seconds in,
        fires as the camera carries it into view and then holds the scroll until it dies."""
        half_width = component_of(kind, "BoxCollider2D")["size"][0] / 2
        fields = dict({"stopScrollingDelay": 6.5}, **fields)
        self.clear_arena(self.x(t) + SCROLL_SPEED * fields["stopScrollingDelay"])
        return self.enemy(kind, 0, self.x(t) + half_width, 0.0, name="Boss", hp=hp, scoreValue=score, **fields)

    def clear_arena(self, right):
        """A ground gun never moves: one standing in the view where the boss holds the
        scroll (right edge `right`, on the widest screen) would fire through the whole fight."""
        left = right - WIDEST_VIEW
        guns = [o["name"] for o in self.objects if o.get("template") in GUNS and o["position"][0] > left - 0.2]
        if guns:
            raise ValueError("Level %d: %s would stand in the boss's arena (x > %.2f)" % (self.level, ", ".join(guns),
                                                                                           left - 0.2))

    def ground(self, world, rocks, length=26, rock_colour=None):
        """The world's backdrop template, the walkable ground's collider and rocks on it.

        rocks: (x, "rock_1" | "rock_2") pairs; the ground tiles are the template's. The
        world's landmark stands in a place of the level's own (LANDMARK_SHIFTS)."""
        backdrop = "BackgroundWorld%d" % world
        self.add({"name": "Background", "template": backdrop})
        far = next(k for k in template(backdrop)["children"] if k["name"] == "Far")
        landmark = next(k for k in far["children"] if k["name"] == "Landmark")
        dx, dy, grow = LANDMARK_SHIFTS[(self.level - 1) % LEVELS_PER_WORLD]
        if (dx, dy, grow) != (0, 0, 1):
            x, y, z = landmark["position"]
            self.overrides["Background/Far/Landmark"] = {
                "position": [round(x + dx, 3), round(y + dy, 3), z], "scale": round(landmark["scale"] * grow, 3)}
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
        tail = ['  ]']
        if self.overrides:
            tail = ['  ],', '  "override": {', ",\n".join("    %s: %s" % (json.dumps(k), json.dumps(v))
                                                  for k, v in self.overrides.items()), '  }']
        return "\n".join(['{', '  "include": ["LevelBase"],', '  "objects": [', ",\n".join(lines)] + tail +
                         ['}']) + "\n"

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
