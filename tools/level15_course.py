#!/usr/bin/env python3
"""Writes assets/scenes/Level15.json: LevelBase plus the course of level 15.

Sector 15 runs through the forge lanes of world 3: interceptors fly their
routes between the furnaces, two trios hold the scroll one after the other,
seekers and breeders crowd the lanes, and the crescent warden comes back with
longer volleys.

  tools/level15_course.py            # rewrite the scene
  tools/level15_course.py --check    # exit 1 when the scene differs from this script

The table is tools/late_course.py's; the clock, the triggers and the scene file tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from late_course import Level, rocks  # noqa: E402

lv = Level(15, "THE FORGE LANES", "#ff7a3c", rocks(15), [1, 0.64, 0.5, 1])
lv.course([
    (3, "EnemyPathed", [0.55, -0.5], [(1.0, -0.6), (1.0, 1.0), (1.2, -0.2), (2.0, 0.5)], {"gap": 1.0}),
    (4.5, "EnemyDrone", [0.2, -0.2], {"gap": 0.3}),
    (6, "EnemySeeker", [0.6, 0.0, -0.6], {"gap": 0.6, "upgrade": 2}),
    (7, "EnemyPulsar", [-0.3]),
    (8, "drop", "Seeker", 0.3),
    (9, "trio", 0.2),
    (9.2, "drop", "Twin", -0.3),
    (16.5, "EnemyBreeder", [-0.25]),
    (17.5, "EnemyPathed", [0.45], [(0.8, -1.0), (1.0, 1.0), (1.0, -1.0), (2.5, 0.2)]),
    (18.5, "EnemyGunTurret", 1),
    (19.5, "drop", "Napalm", -0.2),
    (20.5, "checkpoint", [1, 0.76, 0.62, 1]),
    (22, "trio", -0.15),
    (22.2, "drop", "Side Blades", 0.3),
    (29.5, "EnemyHunter", [0.5, -0.45, 0.1], {"gap": 0.9}),
    (31, "EnemyPulsar", [0.4]),
    (32, "column", 0.1),
    (33.5, "EnemyWalker", 2),
    (34, "EnemyBreeder", [0.35], {"upgrade": 0}),
    (35.5, "drop", "Missile", 0.2),
    (36.5, "EnemyFighter", [0.6, -0.6, 0.2], {"weave": True}),
    (38.5, "EnemyPathed", [-0.5, 0.5], [(1.2, 0.2), (1.0, -1.0), (2.6, 0.4)], {"gap": 0.8}),
    (40, "EnemyWalker", 1),
    (41, "wall", 0.0),
    (42.5, "EnemyMine", [(0.65, 0.32), (0.0, 0.28), (-0.6, 0.34)]),
    (43.5, "drop", "Spread Pod", -0.1),
    (45, "EnemyBomber", [-0.35], {"targetXPos": -1.4, "goUp": True, "targetYPos": 0.3, "upgrade": 0}),
    (46.5, "EnemySeeker", [0.5, -0.4], {"gap": 0.5}),
])
c = lv.end(49, "WARNING!  THE WARDEN RETURNS", "EnemyWarden", hp=190, score=13000,
           shootDelayMax=110, volleyShots=4, volleyGap=10, sweepSeconds=6.5)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level15_course.py"))
