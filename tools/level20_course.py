#!/usr/bin/env python3
"""Writes assets/scenes/Level20.json: LevelBase plus the course of level 20.

Sector 20 slips through the silent hangars of world 4: turrets on every
deck, walkers between them, shielded carriers waiting in the bays, two trios
that hold the scroll, and the crescent warden, far from its giant, guarding
the last hangar.

  tools/level20_course.py            # rewrite the scene
  tools/level20_course.py --check    # exit 1 when the scene differs from this script

The table is tools/late_course.py's; the clock, the triggers and the scene file tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from late_course import Level, rocks  # noqa: E402

lv = Level(20, "THE SILENT HANGARS", "#9fc4ff", rocks(20), [0.72, 0.76, 0.88, 1])
lv.course([
    (3, "EnemyTurret", 1),
    (3.5, "EnemyWalker", 2),
    (4, "EnemyScout", [0.6, 0.2], {"weave": True}),
    (4.5, "EnemyJavelin", [-0.2]),
    (5.5, "EnemyGunTurret", 2),
    (6, "drop", "Spread", 0.3),
    (7, "trio", 0.25),
    (7.2, "drop", "Twin", -0.3),
    (14.5, "EnemyGuarded", [0.0], {"upgrade": 0}),
    (15.5, "EnemyDrone", [0.6, -0.6], {"gap": 0.3}),
    (16.5, "EnemyTurret", 1),
    (17, "EnemyWaver", [0.5, -0.35], {"gap": 0.7}),
    (18, "EnemyJavelin", [0.5]),
    (18.5, "drop", "Side Barrier", 0.2),
    (19.5, "checkpoint", [0.8, 0.84, 1, 1]),
    (21, "trio", -0.1),
    (21.2, "drop", "Missile", 0.35),
    (28.5, "EnemyWalker", 2),
    (29, "EnemyHunter", [0.55, -0.4], {"gap": 0.8}),
    (30.5, "column", 0.25),
    (32, "EnemyGuarded", [0.2]),
    (33, "EnemyWalker", 1),
    (33.5, "EnemySeeker", [0.6, -0.55], {"gap": 0.5, "upgrade": 1}),
    (34.5, "EnemyJavelin", [0.4, -0.4]),
    (35, "drop", "Lance", -0.2),
    (36, "wall", 0.05),
    (37.5, "EnemyBomber", [-0.4], {"targetXPos": -1.5, "goUp": True, "targetYPos": 0.3}),
    (38.5, "EnemyWalker", 1),
    (39, "EnemyFighter", [0.55, -0.5], {"weave": True}),
    (40.5, "EnemyBreeder", [0.3], {"upgrade": 0}),
    (41.5, "EnemyMine", [(0.6, 0.3), (-0.1, 0.34), (-0.6, 0.3)]),
    (42.5, "EnemyJavelin", [0.1]),
    (43, "column", -0.3),
])
c = lv.end(45, "WARNING!  A WARDEN GUARDS THE HANGARS", "EnemyWarden", hp=220, score=15500,
           shootDelayMax=95, volleyShots=5, volleyGap=8, sweepSeconds=5, sweepHeight=0.6)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level20_course.py"))
