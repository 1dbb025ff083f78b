#!/usr/bin/env python3
"""Writes assets/scenes/Level21.json: LevelBase plus the course of level 21.

Sector 21 weaves between the broken spokes of world 4: interceptors fly
long routes through the wreckage, columns of darts come from high and low,
mines drift in the gaps, a spoke cruiser holds the scroll, and the citadel
fights again with a quicker spiral.

  tools/level21_course.py            # rewrite the scene
  tools/level21_course.py --check    # exit 1 when the scene differs from this script

The table is tools/late_course.py's; the clock, the triggers and the scene file tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from late_course import Level, rocks  # noqa: E402

lv = Level(21, "THE BROKEN SPOKES", "#c9a0ff", rocks(21), [0.82, 0.78, 0.92, 1])
lv.course([
    (3, "EnemyPathed", [0.6, -0.55, 0.1], [(0.8, -1.0), (1.0, 1.0), (1.0, -1.0), (2.5, 0.2)], {"gap": 0.8}),
    (5.5, "column", 0.25),
    (6, "EnemyJavelin", [0.0]),
    (7, "drop", "Twin", -0.2),
    (7.5, "EnemyScout", [0.6, 0.1, -0.5], {"weave": True}),
    (9, "column", -0.4),
    (10.5, "EnemySeeker", [0.5, -0.5], {"gap": 0.5, "upgrade": 0}),
    (12, "EnemyGunTurret", 1),
    (12.5, "drop", "Seeker", 0.3),
    (13.5, "EnemyPathed", [-0.5, 0.5], [(1.2, 0.2), (1.0, -1.0), (2.6, 0.4)], {"gap": 0.7}),
    (15, "EnemyFighter", [0.6, -0.6], {"weave": True}),
    (16, "EnemyJavelin", [0.45, -0.45]),
    (16.5, "EnemyBreeder", [0.3]),
    (17, "EnemyPulsar", [-0.35]),
    (17.5, "drop", "Side Blades", -0.25),
    (18.5, "checkpoint", [0.9, 0.82, 1, 1]),
    (22, "cruiser", 0.1, "SPOKE CRUISER", ["EnemySeeker", "EnemyHunter", "EnemyFighter", "EnemySeeker"]),
    (39, "column", 0.0),
    (40.5, "EnemyPathed", [0.55, -0.5], [(1.0, -0.6), (1.0, 1.0), (1.2, -0.2), (2.0, 0.5)], {"gap": 0.6}),
    (41, "EnemyJavelin", [-0.2]),
    (41.5, "EnemyPulsar", [0.4]),
    (42, "drop", "Missile", 0.3),
    (43, "trio", -0.1),
    (43.2, "drop", "Napalm", -0.35),
    (50.5, "EnemyBomber", [0.45], {"targetXPos": -1.2, "upgrade": 0}),
    (51.5, "EnemyWaver", [0.3, -0.3], {"gap": 0.5}),
    (52.5, "EnemyWalker", 1),
    (53, "EnemyPulsar", [-0.4]),
    (54, "column", 0.25),
])
c = lv.end(56, "WARNING!  THE CITADEL SPINS UP", "EnemyCitadel", hp=225, score=16500,
           shootDelayMax=92, actionDelayMax=92, spiralArms=6, spiralDelay=30, spiralTurn=13,
           spiralBulletTemplate=lv.faster("EnemyBulletSpiral"))

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level21_course.py"))
