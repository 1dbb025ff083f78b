#!/usr/bin/env python3
"""Writes assets/scenes/Level14.json: LevelBase plus the course of level 14.

Sector 14 crosses the ash dunes of world 3: walkers and ground guns line
the dunes under sine flyers, two columns of darts cut across, an ash cruiser
holds the scroll, and the gunship of world 1 returns, heavier than ever.

  tools/level14_course.py            # rewrite the scene
  tools/level14_course.py --check    # exit 1 when the scene differs from this script

The table is tools/late_course.py's; the clock, the triggers and the scene file tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from late_course import Level, rocks  # noqa: E402

lv = Level(14, "THE ASH DUNES", "#ffb13b", rocks(14), [0.9, 0.72, 0.62, 1])
lv.course([
    (3, "EnemyWalker", 2),
    (3.5, "EnemyWaver", [0.5, 0.1], {"gap": 0.9}),
    (5.5, "EnemyGunTurret", 1),
    (6, "EnemyScout", [0.65, 0.3, -0.1], {"weave": True}),
    (7.5, "drop", "Spread", 0.2),
    (8.5, "column", 0.25),
    (9, "EnemyPulsar", [0.0]),
    (10, "EnemyTurret", 1),
    (10.5, "EnemyDrifter", [-0.55, -0.15], {"gap": 0.6}),
    (12, "EnemyFighter", [0.55, -0.35], {"weave": True, "upgrade": 1}),
    (13.5, "EnemyWalker", 2),
    (14, "drop", "Rear Gun", -0.2),
    (15, "column", -0.25),
    (16.5, "EnemyGunTurret", 2),
    (17, "EnemyHunter", [0.55, -0.4], {"gap": 1.0}),
    (19, "drop", "Side Barrier", 0.3),
    (20, "checkpoint", [0.95, 0.82, 0.72, 1]),
    (24, "cruiser", -0.1, "ASH CRUISER", ["EnemyHunter", "EnemyMine", "EnemyBouncer"]),
    (41, "EnemyGuarded", [0.15], {"upgrade": 0}),
    (42, "EnemySeeker", [0.65, -0.55], {"gap": 0.5}),
    (43.5, "drop", "Lance", -0.3),
    (44, "EnemyWalker", 2),
    (45, "EnemyWaver", [0.4, -0.3, 0.2], {"gap": 0.7, "goUp": True}),
    (46.5, "EnemyPulsar", [0.45]),
    (47.5, "wall", 0.1),
    (49, "EnemyBomber", [0.45, -0.4], {"gap": 1.2, "targetXPos": -1.3, "upgrade": 0}),
    (50.5, "EnemyWalker", 1),
    (51, "drop", "Twin", 0.0),
    (52, "EnemyDrone", [0.6, 0.2, -0.2, -0.6], {"gap": 0.25}),
    (54, "EnemyScout", [0.5, -0.5], {"weave": True}),
])
c = lv.end(56, "WARNING!  ASH GUNSHIP APPROACHING", "EnemyBoss1", hp=185, score=12500, shootDelayMax=80,
           actionDelayMax=85)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level14_course.py"))
