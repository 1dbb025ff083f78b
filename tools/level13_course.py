#!/usr/bin/env python3
"""Writes assets/scenes/Level13.json: LevelBase plus the course of level 13.

Sector 13 opens world 3 under the red giant: cinders drift over scorched
ground, hunters and drifters rise from the ash, the first ember pulsars
throw rings of fire, a trio holds the scroll, a cinder cruiser guards the
middle, and the crescent warden, met here for the first time, waits at the
gate.

  tools/level13_course.py            # rewrite the scene
  tools/level13_course.py --check    # exit 1 when the scene differs from this script

The table is tools/late_course.py's; the clock, the triggers and the scene file tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from late_course import Level, rocks  # noqa: E402

lv = Level(13, "THE CINDER GATE", "#ff9a3c", rocks(13), [1, 0.7, 0.58, 1])
lv.course([
    (3, "EnemyHunter", [0.45, -0.35, 0.1], {"gap": 1.1}),
    (6.5, "EnemyDrifter", [-0.6, -0.2, -0.7], {"gap": 0.7}),
    (8.5, "EnemyScout", [0.6, 0.25, 0.65], {"upgrade": -1, "weave": True}),
    (10.5, "drop", "Twin", -0.15),
    (11, "EnemyDrone", [0.45, -0.05], {"gap": 0.3}),
    (12, "trio", 0.1),
    (12.2, "drop", "Side Orbs", 0.35),
    (19.5, "EnemyGunTurret", 1),
    (20, "EnemyWaver", [0.45, -0.3], {"gap": 0.8, "upgrade": 0}),
    (21.5, "EnemyWalker", 2),
    (22, "EnemyPulsar", [0.35]),
    (23, "column", 0.2),
    (24, "drop", "Lance", -0.25),
    (24.5, "EnemyDrone", [0.5, -0.5], {"gap": 0.3}),
    (25, "checkpoint", [1, 0.8, 0.68, 1]),
    (28, "cruiser", 0.2, "CINDER CRUISER", ["EnemyBouncer", "EnemyBouncer"]),
    (45, "EnemyBreeder", [0.3], {"upgrade": 0}),
    (46, "EnemySeeker", [0.6, -0.5, 0.25]),
    (47.5, "drop", "Missile", 0.3),
    (48.5, "wall", -0.05),
    (50, "EnemyWalker", 1),
    (51, "EnemyBomber", [0.45], {"targetXPos": -1.2, "upgrade": 0}),
    (52.5, "EnemyMine", [(0.7, 0.3), (-0.4, 0.34)]),
    (53, "EnemyPulsar", [-0.1]),
    (53.5, "drop", "Spread", 0.1),
    (54.5, "EnemyFighter", [0.5, -0.4], {"weave": True}),
])
c = lv.end(57, "WARNING!  CRESCENT WARDEN AT THE GATE", "EnemyWarden", hp=180, score=12000,
           shootDelayMax=120, volleyShots=3, sweepSeconds=7)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level13_course.py"))
