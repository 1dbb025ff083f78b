#!/usr/bin/env python3
"""Writes assets/scenes/Level24.json: LevelBase plus the course of level 24.

Sector 24 is the core of the ring station and the end of the game: a trio
and a core cruiser guard the way in, every kind met on the journey comes
back at its hardest, a second cruiser holds the scroll before the core, and
the pinwheel citadel fights its last with the thickest armour in the game,
a seven-armed spiral and its quickest fan.

  tools/level24_course.py            # rewrite the scene
  tools/level24_course.py --check    # exit 1 when the scene differs from this script

The table is tools/late_course.py's; the clock, the triggers and the scene file tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from late_course import Level, rocks  # noqa: E402

lv = Level(24, "THE CITADEL CORE", "#ff4f7a", rocks(24), [0.9, 0.72, 0.86, 1])
lv.course([
    (3, "trio", 0.0),
    (3.2, "drop", "Twin", 0.35),
    (8.5, "EnemyScout", [0.55, -0.1, -0.55], {"weave": True}),
    (10, "EnemySeeker", [0.6, -0.6, 0.0], {"gap": 0.4}),
    (11, "EnemyGunTurret", 1),
    (11.5, "EnemyPathed", [0.5, -0.5], [(1.0, -0.6), (1.0, 1.0), (1.2, -0.2), (2.0, 0.5)], {"gap": 0.6}),
    (12.5, "EnemyJavelin", [0.45, -0.45]),
    (13, "drop", "Side Orbs", -0.25),
    (14, "column", 0.25),
    (15, "EnemyBreeder", [-0.3], {"upgrade": 0}),
    (15.5, "EnemyPulsar", [0.45]),
    (16, "EnemyFighter", [0.6, -0.55], {"weave": True}),
    (17.5, "cruiser", 0.2, "CORE CRUISER", ["EnemyHunter", "EnemySeeker", "EnemyFighter"]),
    (33.5, "checkpoint", [1, 0.8, 0.92, 1]),
    (34.5, "EnemyGuarded", [0.2], {"upgrade": 0}),
    (35.5, "EnemyWaver", [0.45, -0.35], {"gap": 0.5}),
    (36.5, "drop", "Lance", -0.2),
    (36, "EnemyPulsar", [-0.45]),
    (37, "EnemyJavelin", [0.3]),
    (37.5, "EnemyWalker", 2),
    (38, "wall", -0.05),
    (39.5, "EnemyMine", [(0.7, 0.33), (0.0, 0.3), (-0.65, 0.34)]),
    (40, "EnemyPulsar", [0.1]),
    (40.5, "column", -0.3),
    (41.5, "drop", "Missile", 0.3),
    (43.5, "cruiser", -0.15, "LAST CRUISER", ["EnemySeeker", "EnemyHunter", "EnemyFighter"]),
    (59, "EnemyPulsar", [-0.1]),
    (60, "EnemyBomber", [0.45, -0.4], {"gap": 1.0, "targetXPos": -1.25, "upgrade": 0}),
    (61, "EnemyDrone", [0.6, 0.2, -0.2, -0.6], {"gap": 0.2}),
    (62, "drop", "Rear Gun", 0.0),
    (62.5, "EnemyJavelin", [0.5, 0.0, -0.5]),
    (63, "EnemyWalker", 1),
    (63.5, "column", 0.1),
])
c = lv.end(65.5, "WARNING!  THE CITADEL CORE AWAKES", "EnemyCitadel", hp=270, score=25000,
           shootDelayMax=80, actionDelayMax=80, spiralArms=7, spiralDelay=24, spiralTurn=15, followSpeed=0.45,
           spiralBulletTemplate=lv.faster("EnemyBulletSpiral"))

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level24_course.py"))
