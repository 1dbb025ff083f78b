#!/usr/bin/env python3
"""Writes assets/scenes/Level22.json: LevelBase plus the course of level 22.

Sector 22 crosses the signal array of world 4: its dishes hide ground
guns and walkers, seekers home in on the ship, shielded carriers and breeders
answer the signal, a relay cruiser holds the scroll, and the gunship of world
1, rebuilt by the station, guards the array.

  tools/level22_course.py            # rewrite the scene
  tools/level22_course.py --check    # exit 1 when the scene differs from this script

The table is tools/late_course.py's; the clock, the triggers and the scene file tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from late_course import Level, rocks  # noqa: E402

lv = Level(22, "THE SIGNAL ARRAY", "#5fd7ff", rocks(22), [0.7, 0.82, 0.9, 1])
lv.course([
    (3, "EnemySeeker", [0.6, 0.0, -0.6], {"gap": 0.5}),
    (4.5, "EnemyGunTurret", 2),
    (5, "EnemyWaver", [0.45], {"upgrade": 0}),
    (6.5, "drop", "Twin", 0.25),
    (7.5, "EnemyGuarded", [-0.1]),
    (8.5, "EnemySeeker", [0.5, -0.5], {"gap": 0.4}),
    (9, "EnemyJavelin", [0.4]),
    (10, "EnemyWalker", 2),
    (10.5, "EnemyBreeder", [0.35], {"upgrade": 0}),
    (12, "drop", "Side Orbs", -0.25),
    (13, "column", 0.0),
    (14.5, "EnemyTurret", 1),
    (15, "EnemyHunter", [0.55, -0.45], {"gap": 0.8}),
    (16, "EnemyJavelin", [-0.3, 0.3]),
    (17, "EnemyDrone", [0.6, 0.2, -0.2, -0.6], {"gap": 0.2}),
    (18, "drop", "Lance", 0.3),
    (19, "checkpoint", [0.78, 0.9, 1, 1]),
    (22.5, "cruiser", -0.15, "RELAY CRUISER", ["EnemySeeker", "EnemyHunter", "EnemyFighter"]),
    (39.5, "EnemyGuarded", [0.25], {"upgrade": 0}),
    (40.5, "EnemySeeker", [0.6, -0.6, 0.0], {"gap": 0.4}),
    (42, "drop", "Missile", -0.2),
    (43, "wall", -0.05),
    (44, "EnemyJavelin", [0.5]),
    (44.5, "EnemyWalker", 1),
    (45, "EnemyFighter", [0.55, -0.5], {"weave": True}),
    (46, "EnemyPulsar", [-0.45]),
    (46.5, "trio", 0.15),
    (46.7, "drop", "Rear Gun", -0.3),
    (54, "EnemyBomber", [0.45, -0.4], {"gap": 1.0, "targetXPos": -1.25}),
    (55, "column", -0.3),
])
c = lv.end(57, "WARNING!  ARRAY GUNSHIP APPROACHING", "EnemyBoss1", hp=230, score=17000, shootDelayMax=66,
           actionDelayMax=70)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level22_course.py"))
