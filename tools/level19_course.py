#!/usr/bin/env python3
"""Writes assets/scenes/Level19.json: LevelBase plus the course of level 19.

Sector 19 opens world 4 at the outer docks of the ring station: satellites
drift past the cranes, interceptors patrol the berths, the station's javelins
aim and dash at the ship for the first time, a trio holds the scroll, a dock
cruiser guards the middle, and the pinwheel citadel, met here for the first
time, spins out of its berth.

  tools/level19_course.py            # rewrite the scene
  tools/level19_course.py --check    # exit 1 when the scene differs from this script

The table is tools/late_course.py's; the clock, the triggers and the scene file tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from late_course import Level, rocks  # noqa: E402

lv = Level(19, "THE OUTER DOCKS", "#b48cff", rocks(19), [0.78, 0.8, 0.92, 1])
lv.course([
    (3, "EnemySeeker", [0.55, -0.25], {"gap": 1.0}),
    (4, "EnemyJavelin", [0.3]),
    (5, "EnemyPathed", [0.5, -0.5], [(1.0, -0.6), (1.0, 1.0), (1.2, -0.2), (2.0, 0.5)], {"gap": 0.8}),
    (7, "drop", "Twin", -0.3),
    (8, "trio", 0.1),
    (8.2, "drop", "Side Orbs", 0.35),
    (15.5, "EnemyGunTurret", 1),
    (16, "EnemyWalker", 1),
    (16.5, "EnemyWaver", [0.45, -0.3], {"gap": 0.7, "upgrade": 0}),
    (18, "column", 0.2),
    (19, "drop", "Seeker", 0.35),
    (20, "EnemyTurret", 1),
    (20.5, "EnemyScout", [-0.6, -0.2], {"gap": 0.5}),
    (21, "EnemyJavelin", [0.5, -0.4]),
    (21.5, "EnemyPulsar", [0.1]),
    (22, "checkpoint", [0.85, 0.8, 1, 1]),
    (26, "cruiser", -0.1, "DOCK CRUISER", ["EnemyHunter", "EnemySeeker", "EnemyFighter"]),
    (43, "EnemyBreeder", [0.35], {"upgrade": 0}),
    (44, "EnemyGuarded", [-0.2]),
    (45.5, "drop", "Rear Gun", 0.3),
    (46.5, "EnemySeeker", [0.6, -0.5, 0.2], {"gap": 0.5}),
    (47.5, "EnemyJavelin", [0.0]),
    (48, "EnemyWalker", 1),
    (49, "drop", "Lance", -0.2),
    (50, "wall", 0.0),
    (52.5, "EnemyPulsar", [-0.5]),
    (51.5, "EnemyBomber", [0.45, -0.4], {"gap": 1.0, "targetXPos": -1.2, "upgrade": 0}),
    (53, "EnemyWaver", [0.3]),
    (54, "column", -0.3),
    (54.5, "drop", "Spread", 0.2),
])
c = lv.end(57, "WARNING!  PINWHEEL CITADEL UNDOCKING", "EnemyCitadel", hp=215, score=15000,
           shootDelayMax=100, actionDelayMax=100, spiralArms=5, spiralDelay=34, spiralTurn=12,
           spiralBulletTemplate=lv.faster("EnemyBulletSpiral"))

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level19_course.py"))
