#!/usr/bin/env python3
"""Prints how hard each level's course is, from the level scripts: a table to
keep the difficulty curve rising smoothly from level to level.

  tools/course_curve.py          # every level
  tools/course_curve.py 13 24    # levels 13 to 24

Columns, for the course up to the boss (scroll holds count at the seconds a
fair pilot takes over them):
  secs      seconds from the start to the boss's wake
  enemies   enemies placed (a formation's or a column's members counted one by one)
  per min   enemies waking a minute
  shots     enemy shots a minute, if each enemy fires for SHOOTING seconds in view
  hp/min    enemy hit points a minute: how much the player has to shoot down
  busiest   the most enemies waking within any BUSY seconds
  boss hp   the boss's hit points
"""

import importlib
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
import course  # noqa: E402

SHOOTING = 6  # seconds an enemy typically fires before it falls or leaves
BUSY = 6
# Shots a second of the kinds that fire without a FireWeaponScript (their own timers).
OWN_FIRE = {"Enemy4Script": 60 / 100.0, "Enemy5Script": 0.5, "EnemyPulsarScript": 8 / 2.4}


def load(level):
    """The level script's Course, built as the script builds it (without writing the scene)."""
    path = os.path.join(TOOLS, "level%d_course.py" % level)
    if not os.path.exists(path):
        raise FileNotFoundError(path)
    return importlib.import_module("level%d_course" % level).c


def fire_rate(components):
    """Shots a second of one enemy from its component entries (template's, then the level's)."""
    fire = {}
    own = None
    for c in components:
        if c["type"] == "FireWeaponScript":
            fire.update(c)
        elif "hp" in c or c["type"] in OWN_FIRE:
            own = own or c["type"]
    if "minTime" in fire:
        shots = (fire.get("minShotsPerBurst", 1) + fire.get("maxShotsPerBurst", 1)) / 2
        return shots / ((fire["minTime"] + fire["maxTime"]) / 2)
    return OWN_FIRE.get(own, 0)


def members(o):
    """(fire rate, hp) of each enemy an object of the course holds."""
    name = o.get("template")
    if not name or not (name.startswith("Enemy") or name.startswith("Formation")):
        return []
    t = course.template(name)
    if not t.get("components") or name.startswith("Formation") or name == "EnemyColumn":
        out = []
        for k in t.get("children", []):
            own = [c for c in k.get("components", []) if "hp" in c]
            if own:
                out.append((fire_rate(k["components"]), own[0]["hp"]))
        return out
    own = course.enemy_component(name)
    if not own:
        return []
    placed = o.get("components", [])
    hp = next((c["hp"] for c in placed if "hp" in c), own["hp"])
    return [(fire_rate(t["components"] + placed), hp)]


def time_at(c, x):
    """The course time at which the view's right edge reaches x."""
    lo, hi = 0.0, 1000.0
    for _ in range(60):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if c.x(mid) < x else (lo, mid)
    return lo


def row(level):
    c = load(level)
    boss = next(o for o in c.objects if o.get("name") == "Boss")
    box = course.component_of(boss["template"], "BoxCollider2D")
    secs = time_at(c, boss["position"][0] - box["size"][0] / 2)
    wakes, shots, hp = [], 0.0, 0
    for o in c.objects:
        if o is boss:
            continue
        for rate, points in members(o):
            wakes.append(time_at(c, o["position"][0] - 0.15))
            shots += rate * SHOOTING
            hp += points
    wakes.sort()
    busiest = max((sum(1 for w in wakes if a <= w < a + BUSY) for a in wakes), default=0)
    boss_hp = next((x["hp"] for x in boss.get("components", []) if "hp" in x),
                   course.enemy_component(boss["template"])["hp"])
    per_min = 60 / secs
    return (level, c.world, secs, len(wakes), len(wakes) * per_min, shots * per_min, hp * per_min, busiest, boss_hp,
            boss["template"])


def main(argv):
    first, last = (int(argv[0]), int(argv[1])) if len(argv) == 2 else (1, 24)
    print("level world  secs enemies per min  shots  hp/min busiest boss hp  boss")
    for n in range(first, last + 1):
        print("%5d %5d %5.0f %7d %7.1f %6.0f %7.0f %7d %7d  %s" % row(n))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
