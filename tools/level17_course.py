#!/usr/bin/env python3
"""Writes assets/scenes/Level17.json: LevelBase plus the course of level 17.

Sector 17 flies through the flare crown of world 3, where the giant throws
its flames: fighters and sine flyers weave in pairs, three columns of darts
cross, bombers climb under them, a flare cruiser with hunters holds the
scroll, and the warden fights with faster, longer volleys.

  tools/level17_course.py            # rewrite the scene
  tools/level17_course.py --check    # exit 1 when the scene differs from this script

The table is tools/late_course.py's; the clock, the triggers and the scene file tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from late_course import Level, rocks  # noqa: E402

lv = Level(17, "THE FLARE CROWN", "#ffd34d", rocks(17), [1, 0.78, 0.5, 1])
lv.course([
    (3, "EnemyFighter", [0.55, -0.45], {"weave": True, "gap": 0.5}),
    (4.5, "EnemyWaver", [0.3, -0.3], {"gap": 0.4, "goUp": True}),
    (6, "column", 0.25),
    (7, "drop", "Spread", -0.2),
    (8, "EnemyBomber", [-0.4], {"targetXPos": -1.5, "goUp": True, "targetYPos": 0.3, "upgrade": 0}),
    (9.5, "EnemyFighter", [0.65, -0.6, 0.1], {"weave": True}),
    (11, "column", -0.35),
    (12.5, "EnemyGunTurret", 2),
    (13, "EnemyHunter", [0.5], {"upgrade": 0}),
    (14, "drop", "Side Blades", 0.3),
    (15, "EnemyWaver", [0.5, 0.1, -0.3], {"gap": 0.6}),
    (16, "EnemyPulsar", [0.0]),
    (17, "EnemyDrone", [0.5, 0.0, -0.5], {"gap": 0.2}),
    (18.5, "drop", "Napalm", -0.25),
    (19.5, "checkpoint", [1, 0.86, 0.66, 1]),
    (23, "cruiser", 0.0, "FLARE CRUISER", ["EnemyHunter", "EnemyHunter", "EnemyBouncer"]),
    (40, "column", 0.05),
    (41.5, "EnemyBomber", [0.45, -0.45], {"gap": 1.0, "targetXPos": -1.2, "upgrade": 1}),
    (42.5, "EnemyPulsar", [0.35]),
    (43, "drop", "Missile", 0.3),
    (44, "wall", -0.1),
    (45.5, "EnemyFighter", [0.55, -0.5], {"weave": True}),
    (46.5, "EnemyWalker", 1),
    (47, "EnemySeeker", [0.6, -0.6, 0.0], {"gap": 0.4}),
    (48.5, "drop", "Rear Gun", -0.1),
    (49.5, "EnemyBreeder", [0.25]),
    (50.5, "EnemyWaver", [-0.4, 0.4], {"gap": 0.7, "upgrade": 0}),
    (51, "EnemyDrifter", [-0.6, -0.2], {"gap": 0.5}),
    (52, "EnemyWalker", 2),
])
c = lv.end(54, "WARNING!  THE WARDEN BURNS BRIGHTER", "EnemyWarden", hp=200, score=14000,
           shootDelayMax=100, volleyShots=4, volleyGap=9, sweepSeconds=5.5)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level17_course.py"))
