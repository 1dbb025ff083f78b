#!/usr/bin/env python3
"""Writes assets/scenes/Level23.json: LevelBase plus the course of level 23.

Sector 23 reaches the inner ring of world 4, one step from the core: two
trios hold the scroll, interceptors and columns fill the ring's corridors,
mines and bouncers crowd a ring cruiser's hold, and the citadel turns two
spirals earlier than ever.

  tools/level23_course.py            # rewrite the scene
  tools/level23_course.py --check    # exit 1 when the scene differs from this script

The table is tools/late_course.py's; the clock, the triggers and the scene file tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from late_course import Level, rocks  # noqa: E402

lv = Level(23, "THE INNER RING", "#f38af3", rocks(23), [0.86, 0.76, 0.95, 1])
lv.course([
    (3, "trio", 0.2),
    (3.2, "drop", "Twin", -0.3),
    (10, "EnemyPathed", [0.55, -0.5], [(0.8, -1.0), (1.0, 1.0), (1.0, -1.0), (2.5, 0.2)], {"gap": 0.7}),
    (11.5, "column", -0.3),
    (12, "EnemyJavelin", [0.45, -0.45]),
    (13, "EnemyGunTurret", 1),
    (13.5, "EnemyFighter", [0.6, -0.55], {"weave": True, "upgrade": 0}),
    (15, "drop", "Side Blades", 0.3),
    (16, "EnemyMine", [(0.7, 0.32), (-0.7, 0.3)]),
    (16.5, "EnemyPulsar", [0.0]),
    (17.5, "EnemyBreeder", [0.3]),
    (18.5, "column", 0.25),
    (19.5, "checkpoint", [0.95, 0.82, 1, 1]),
    (20.5, "trio", -0.15),
    (20.7, "drop", "Seeker", 0.35),
    (26.5, "EnemyScout", [0.5, 0.0, -0.5], {"weave": True}),
    (27.5, "EnemySeeker", [0.6, -0.6], {"gap": 0.4}),
    (28.5, "EnemyTurret", 1),
    (29, "EnemyJavelin", [0.0]),
    (31, "cruiser", 0.15, "RING CRUISER", ["EnemySeeker", "EnemyFighter", "EnemySeeker", "EnemyFighter"]),
    (48, "EnemyGuarded", [-0.2], {"upgrade": 0}),
    (49, "EnemyPathed", [0.5], [(1.0, -0.6), (1.0, 1.0), (1.2, -0.2), (2.0, 0.5)]),
    (49.5, "EnemyScout", [0.6, -0.6], {"weave": True}),
    (50, "drop", "Missile", 0.25),
    (51, "wall", 0.1),
    (52, "EnemyJavelin", [0.4, -0.3]),
    (52.5, "EnemyBomber", [-0.4], {"targetXPos": -1.5, "goUp": True, "targetYPos": 0.3}),
    (53, "EnemyPulsar", [0.35]),
    (53.5, "EnemyWalker", 2),
    (54, "EnemyWaver", [0.45, -0.3], {"gap": 0.6}),
    (55.5, "column", 0.0),
])
c = lv.end(57.5, "WARNING!  THE CITADEL GUARDS THE RING", "EnemyCitadel", hp=240, score=18000,
           shootDelayMax=86, actionDelayMax=86, spiralArms=6, spiralDelay=27, spiralTurn=14,
           spiralBulletTemplate=lv.faster("EnemyBulletSpiral"))

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level23_course.py"))
