#!/usr/bin/env python3
"""Writes assets/scenes/Level9.json: LevelBase plus the course of level 9.

Sector 9 drifts through the shard storm of world 2: mine fields and drifters
fill the view, interceptors cut across on routes, lancers come in pairs, a
wall holds the scroll in the middle, and the dreadnought returns with more
armour and a quicker gun.

  tools/level9_course.py            # rewrite the scene
  tools/level9_course.py --check    # exit 1 when the scene differs from this script

The clock, the hardness, the triggers and the scene file are tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import Course, GROUND_Y, ICE, WALKER_Y, route  # noqa: E402

c = Course(9, hp=1.5, fire=1.3, bullets=1.18)
x, foe = c.x, c.foe

c.ground(c.world, [(1.5, "rock_2"), (3.3, "rock_2"), (5.7, "rock_1"), (8.2, "rock_2"), (10.6, "rock_1"),
                   (12.9, "rock_2"), (15.4, "rock_1"), (18.1, "rock_2"), (20.7, "rock_1"), (23.3, "rock_2"),
                   (26.2, "rock_1")], length=34, rock_colour=ICE)

c.opening("SECTOR 9  -  THE SHARD STORM", "#b8f0ff")

# Wave 1: a mine field, drifters climbing through it, a lancer pair.
for n, (y, speed) in enumerate([(0.75, 0.32), (0.3, 0.27), (-0.1, 0.35), (-0.55, 0.3)]):
    foe("EnemyMine", x(3) + 0.1 + 0.3 * n, y, speed=speed)
for t, y in [(4, -0.65), (4.6, -0.3), (5.2, -0.6)]:
    foe("EnemyDrifter", x(t) + 0.1, y)
for n, y in enumerate([0.55, -0.3]):
    foe("EnemyLancer", x(6.5) + 0.17 + 0.35 * n, y, stationDepth=0.55 + 0.45 * n)
c.drop("Spread Pod", x(8), "SpreadPod", (0.3, 0.2))

# Wave 2: interceptors weave through the storm; scouts dive.
for n, y in enumerate([0.6, -0.45, 0.15]):
    start = x(10 + 0.8 * n) + 0.15
    foe("EnemyPathed", start, y, more=route(start, y, [(0.8, -0.8), (1.2, 1.0), (1.0, -0.5), (2.2, 0.3)]))
for t, y, up in [(12, 0.65, False), (12.7, -0.5, True)]:
    foe("EnemyScout", x(t) + 0.13, y, goUp=up, targetYPos=0.5 if up else -0.5)
foe("EnemyGunTurret", x(13.5) + 0.15, GROUND_Y)
foe("EnemyWaver", x(14.5) + 0.16, 0.35, shouldGiveUpgrade=True)
c.drop("Flak", x(15.5), "Flak", (0.3, -0.25))

c.checkpoint(18, [0.8, 0.92, 1, 1])
c.text("Trigger Wall Text", x(19.5), "ICE WALL - HOLD POSITION", "#ffd34d", 2.5)

# Wave 3: a wall holds the scroll while mines and a lancer press in.
WALL_T = 21
c.formation("FormationWall", 1, x(WALL_T) + 0.3, 0.05)
c.held(WALL_T + 1.5, 6)
c.drop("Blast", x(WALL_T) + 0.1, "Blast", (0.3, 0.0))
foe("EnemyLancer", x(WALL_T) + 0.8, 0.6, stationDepth=0.4)
for n, (y, speed) in enumerate([(-0.55, 0.28), (0.7, 0.3)]):
    foe("EnemyMine", x(WALL_T) + 0.5 + 0.5 * n, y, speed=speed)

# Wave 4: bouncers, a breeder, hunters.
for n, y in enumerate([0.5, -0.1, -0.5]):
    foe("EnemyBouncer", x(29) + 0.1 + 0.3 * n, y)
foe("EnemyBreeder", x(30.5) + 0.2, -0.2, shouldGiveUpgrade=True)
for t, y in [(31.5, 0.55), (32.5, -0.45)]:
    foe("EnemyHunter", x(t) + 0.11, y)
c.drop("Side Orbs", x(33), "SideOrbs", (0.3, 0.3))
c.column(1, x(34) + 0.2, 0.25)

# Wave 5: a shielded carrier with a lancer pair; seekers.
foe("EnemyGuarded", x(36) + 0.3, -0.05)
for n, y in enumerate([0.65, -0.55]):
    foe("EnemyLancer", x(37) + 0.17 + 0.3 * n, y, stationDepth=0.6 + 0.4 * n)
for t, y in [(38.5, 0.3), (39, -0.2), (39.5, 0.6)]:
    foe("EnemySeeker", x(t) + 0.13, y)
foe("EnemyWalker", x(40) + 0.1, WALKER_Y)
c.drop("Missile", x(41), "Missile", (0.3, -0.15))

# Wave 6: two bombers, drifters and a trio that flies by.
foe("EnemyBomber", x(43) + 0.24, 0.4, targetXPos=-1.2, shouldGiveUpgrade=True)
for t, y in [(43.5, -0.6), (44, -0.3)]:
    foe("EnemyDrifter", x(t) + 0.1, y)
c.formation("FormationTrio", 2, x(45) + 0.3, -0.1, shouldCameraStopScrolling=False)
foe("EnemyBomber", x(46.5) + 0.24, -0.4, targetXPos=-1.5, goUp=True, targetYPos=0.3, speed=0.5)
c.drop("Lance", x(47.5), "Lance", (0.3, 0.1))

c.boss_warning(49, "WARNING!  STORM DREADNOUGHT APPROACHING")

c.boss("EnemyBoss2", 55, hp=135, score=14000, shootDelayMax=76, actionDelayMax=84)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level9_course.py"))
