"""The level table the scripts of worlds 3 and 4 share (tools/level13_course.py ...).

A level there is written as a table: where it is, its colours, its rocks, and
its course as steps in time order, each a tuple (seconds, what, ...):

  (t, "EnemyScout", [0.5, -0.2])         a line of that kind, one per height, `gap` s apart
  (t, "EnemyWalker", 2)                  ground kinds take a count: they stand on the ground, spaced apart
  (t, "EnemyMine", [(0.6, 0.3), ...])    mines take (height, speed) pairs and drift in together
  (t, "EnemyPathed", [0.5], legs)        interceptors fly a route of (dx, height factor) legs
  (t, "drop", "Lance", y)                a pickup handed out at height y
  (t, "column", y) / (t, "wall", y)      a column of darts / a wall formation
  (t, "trio", y)                         a trio that holds the scroll while it attacks
  (t, "cruiser", y, "NAME", [escort kinds])  the heavy cruiser's hold, escorts round it
  (t, "checkpoint", tint)                the midpoint and the backdrop's tint

Steps are taken in time order. A last dict in a step gives options: "gap", "upgrade" (which one of the line
drops an upgrade), "weave" (lines cross the view diagonally) and fields for the
enemies' scripts. How hard a level is comes from its number (hardness()); the
clock, the triggers and the scene file are tools/course.py's.
"""

from course import Course, GROUND_Y, WALKER_Y, component_of

GROUND = {"EnemyGunTurret": GROUND_Y, "EnemyWalker": WALKER_Y, "EnemyTurret": -0.81}
# Seconds between ground enemies of a line: guns stand a clear gap apart, walkers a step.
GROUND_GAP = {"EnemyGunTurret": 2.5, "EnemyWalker": 1.5, "EnemyTurret": 2.5}
TRIO_HOLD = 5  # about how long a fair pilot takes over a trio that holds the scroll
BOSS_DELAY = 6  # seconds from the boss warning to the boss's wake


def hardness(level):
    """hp, fire and shot speed factors: world 2's end grows on by a step a level."""
    k = level - 12
    return dict(hp=round(1.55 + 0.05 * k, 2), fire=round(1.3 + 0.03 * k, 2), bullets=round(1.2 + 0.02 * k, 2))


def half_width(kind):
    box = component_of(kind, "BoxCollider2D")
    return box["size"][0] / 2 if box else 0.15


class Level:
    def __init__(self, n, place, colour, rocks, rock_colour, length=36):
        self.c = Course(n, **hardness(n))
        self.c.ground(self.c.world, rocks, length=length, rock_colour=rock_colour)
        self.c.opening("SECTOR %d  -  %s" % (n, place), colour)
        self.columns = 0
        self.formations = 0
        self.drops = {}

    def course(self, steps):
        # In time order: a hold changes where everything after it is placed.
        for step in sorted(steps, key=lambda s: s[0]):
            step = list(step)
            opts = step.pop() if isinstance(step[-1], dict) else {}
            t, what, args = step[0], step[1], step[2:]
            if what.startswith("Enemy"):
                self.enemies(t, what, *args, **opts)
            else:
                getattr(self, what)(t, *args, **opts)

    # ---- the steps ---------------------------------------------------------------------------

    def enemies(self, t, kind, where, legs=None, gap=0.6, upgrade=None, weave=False, **fields):
        c = self.c
        if kind in GROUND:
            where = [GROUND[kind]] * where
            gap = max(gap, GROUND_GAP[kind])
        for i, y in enumerate(where):
            more = dict(fields)
            if kind == "EnemyMine":
                y, more["speed"] = y
                x = c.x(t) + 0.1 + 0.35 * i
            else:
                x = c.x(t + gap * i) + half_width(kind)
            if weave:
                more.update(goUp=y < 0, targetYPos=0.45 if y < 0 else -0.45)
            if upgrade is not None and i == upgrade % len(where):
                more["shouldGiveUpgrade"] = True
            if legs:
                more["more"] = [{"type": "WaypointFollower", "waypoints": route(x, y, legs)}]
            c.foe(kind, x, y, **more)

    def drop(self, t, pickup, y):
        self.drops[pickup] = self.drops.get(pickup, 0) + 1
        name = pickup + ("" if self.drops[pickup] == 1 else " %d" % self.drops[pickup])
        self.c.drop(name, self.c.x(t), pickup.replace(" ", ""), (0.3, y))

    def column(self, t, y):
        self.columns += 1
        self.c.column(self.columns, self.c.x(t) + 0.2, y)

    def formation(self, kind, t, y, **fields):
        self.formations += 1
        self.c.formation(kind, self.formations, self.c.x(t) + 0.3, y, **fields)

    def wall(self, t, y):
        self.formation("FormationWall", t, y, shouldCameraStopScrolling=False)

    def trio(self, t, y):
        self.formation("FormationTrio", t, y)
        self.c.held(t + 1.5, TRIO_HOLD)  # its own hold, released early when the trio falls

    def cruiser(self, t, y, name, escorts=()):
        c = self.c
        c.text("Trigger Cruiser Text", c.x(t - 2), name + " - THE SCROLL HOLDS UNTIL IT FALLS", "#ffd34d", 2.5)
        hx = c.cruiser(t, y, swing=0.3)
        for i, kind in enumerate(escorts):
            ey = [0.6, -0.5, 0.15, -0.2][i % 4]
            c.foe(kind, hx + 0.6 + 0.4 * i, ey)

    def checkpoint(self, t, tint):
        self.c.checkpoint(t, tint)

    # ---- the end -----------------------------------------------------------------------------

    def end(self, t, warning, boss, hp, score, **fields):
        """The boss warning t seconds in and the boss BOSS_DELAY s later; writes the scene."""
        self.c.boss_warning(t, warning)
        self.c.boss(boss, t + BOSS_DELAY, hp=hp, score=score, **fields)
        return self.c

    def faster(self, shot):
        """This level's copy of a single-shot template at its shot speed, for a boss's own fields."""
        return self.c.faster_shot(shot)


def route(start, y, legs):
    """A waypoint route from `start`: legs of (dx, height factor) after the last point."""
    points, px = [], start
    for dx, fy in legs:
        px -= dx
        points.append([round(px, 3), round(y * fy, 3), 0])
    return points


def rocks(seed, length=36):
    """Rocks along the ground, a level's own spacing from its seed."""
    out, x, k = [], 1.0 + (seed % 5) * 0.15, seed
    while x < length - 8:
        k = (k * 1103515245 + 12345) % 2147483648
        out.append((round(x, 1), "rock_1" if k % 3 else "rock_2"))
        x += 1.6 + (k % 1000) / 1000.0 * 1.4
    return out
