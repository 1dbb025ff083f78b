#!/usr/bin/env python3
"""Writes assets/scenes/Level18.json: LevelBase plus the course of level 18.

Sector 18 dives to the heart of the red giant, the end of world 3 and its
hardest level: every kind of the world comes back at once, a trio opens, two
cruisers hold the scroll, and the crescent warden makes its last stand with
its thickest armour and five-shot volleys.

  tools/level18_course.py            # rewrite the scene
  tools/level18_course.py --check    # exit 1 when the scene differs from this script

The table is tools/late_course.py's; the clock, the triggers and the scene file tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from late_course import Level, rocks  # noqa: E402

lv = Level(18, "THE HEART OF THE GIANT", "#ff4f3c", rocks(18), [1, 0.58, 0.45, 1])
lv.course([
    (3, "trio", 0.1),
    (3.2, "drop", "Twin", -0.3),
    (10, "EnemyHunter", [0.5, -0.45], {"gap": 0.8}),
    (11, "EnemyScout", [0.65, -0.25], {"weave": True}),
    (12, "EnemyPathed", [0.5], [(1.0, -0.6), (1.0, 1.0), (1.2, -0.2), (2.0, 0.5)], {"upgrade": 0}),
    (12.5, "EnemyPulsar", [-0.3]),
    (13, "EnemyGunTurret", 1),
    (13.5, "drop", "Seeker", 0.25),
    (14.5, "column", -0.2),
    (16, "EnemyBreeder", [0.3]),
    (17, "EnemyFighter", [0.6, -0.55], {"weave": True}),
    (18.5, "cruiser", -0.2, "MAGMA CRUISER", ["EnemySeeker", "EnemyFighter"]),
    (35, "checkpoint", [1, 0.7, 0.58, 1]),
    (36, "EnemyGuarded", [0.2], {"upgrade": 0}),
    (37, "EnemySeeker", [0.6, -0.6], {"gap": 0.4}),
    (38, "drop", "Lance", -0.2),
    (39, "EnemyWalker", 2),
    (39.5, "EnemyWaver", [0.45, -0.3], {"gap": 0.7}),
    (40, "EnemyPulsar", [0.4]),
    (41, "wall", 0.0),
    (42, "EnemyPulsar", [-0.45]),
    (42.5, "drop", "Side Orbs", 0.3),
    (45, "cruiser", 0.2, "CORE CRUISER", ["EnemyHunter", "EnemySeeker", "EnemyFighter"]),
    (61.5, "EnemyBomber", [0.45, -0.4], {"gap": 1.0, "targetXPos": -1.3, "upgrade": 0}),
    (62.5, "drop", "Missile", 0.0),
    (63.5, "column", 0.25),
    (64, "EnemyPulsar", [-0.1]),
    (65, "EnemyDrone", [0.5, 0.0, -0.5], {"gap": 0.25}),
])
c = lv.end(67, "WARNING!  THE WARDEN'S LAST STAND", "EnemyWarden", hp=210, score=16000,
           shootDelayMax=95, volleyShots=5, volleyGap=9, sweepSeconds=5, sweepHeight=0.6)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level18_course.py"))
