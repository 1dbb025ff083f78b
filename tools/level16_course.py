#!/usr/bin/env python3
"""Writes assets/scenes/Level16.json: LevelBase plus the course of level 16.

Sector 16 threads the slag canyons of world 3: mine fields drift down the
canyon, two shielded carriers bring their guards, breeders spit from the walls,
a slag cruiser holds the scroll, and the dreadnought of world 1 blocks the
canyon's end.

  tools/level16_course.py            # rewrite the scene
  tools/level16_course.py --check    # exit 1 when the scene differs from this script

The table is tools/late_course.py's; the clock, the triggers and the scene file tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from late_course import Level, rocks  # noqa: E402

lv = Level(16, "THE SLAG CANYONS", "#e8603c", rocks(16), [0.85, 0.6, 0.55, 1])
lv.course([
    (3, "EnemyMine", [(0.7, 0.3), (0.25, 0.36), (-0.2, 0.27), (-0.65, 0.33)]),
    (4.5, "EnemyScout", [0.55, -0.5, 0.2], {"weave": True}),
    (5.5, "EnemyPulsar", [0.4]),
    (6.5, "EnemyGuarded", [0.1], {"upgrade": 0}),
    (7.5, "drop", "Twin", -0.3),
    (9, "EnemyBreeder", [-0.3]),
    (10, "EnemyDrifter", [-0.6, -0.25], {"gap": 0.6}),
    (11.5, "EnemyGunTurret", 1),
    (12, "EnemyWaver", [0.45], {"upgrade": 0}),
    (13, "drop", "Flak", 0.25),
    (14, "column", -0.2),
    (15.5, "EnemyMine", [(0.6, 0.34), (-0.1, 0.3)]),
    (16.5, "EnemySeeker", [0.6, 0.1, -0.5], {"gap": 0.5}),
    (18.5, "drop", "Side Orbs", -0.2),
    (19.5, "checkpoint", [0.92, 0.72, 0.66, 1]),
    (23, "cruiser", 0.25, "SLAG CRUISER", ["EnemySeeker", "EnemyHunter", "EnemyFighter"]),
    (40, "EnemyGuarded", [-0.15], {"upgrade": 0}),
    (41, "EnemyFighter", [0.6, -0.55], {"weave": True}),
    (42.5, "drop", "Lance", 0.25),
    (43.5, "EnemyBreeder", [0.3]),
    (44, "EnemyWalker", 2),
    (44.5, "EnemyPulsar", [-0.35]),
    (45.5, "trio", 0.0),
    (45.7, "drop", "Missile", -0.35),
    (53, "EnemyBomber", [0.45, -0.4], {"gap": 1.1, "targetXPos": -1.25}),
    (54, "EnemyWalker", 1),
    (55, "column", 0.25),
    (56, "EnemyWaver", [0.5, -0.5], {"gap": 0.6}),
])
c = lv.end(58, "WARNING!  SLAG DREADNOUGHT APPROACHING", "EnemyBoss2", hp=195, score=13500,
           shootDelayMax=76, actionDelayMax=80)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level16_course.py"))
