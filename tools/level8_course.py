#!/usr/bin/env python3
"""Writes assets/scenes/Level8.json: LevelBase plus the course of level 8.

Sector 8 crosses the glacier canyons of world 2: the ground is crowded with
guns and walkers, lancers hold station above them, a trio holds the scroll
early and a cruiser late, and level 1's gunship comes back armoured for the
cold.

  tools/level8_course.py            # rewrite the scene
  tools/level8_course.py --check    # exit 1 when the scene differs from this script

The clock, the hardness, the triggers and the scene file are tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import Course, GROUND_Y, ICE, WALKER_Y  # noqa: E402

c = Course(8, hp=1.4, fire=1.25, bullets=1.15)
x, foe = c.x, c.foe

c.ground(c.world, [(1.3, "rock_1"), (2.8, "rock_1"), (4.9, "rock_2"), (7.3, "rock_1"), (9.1, "rock_2"),
                   (11.9, "rock_1"), (13.5, "rock_2"), (16.8, "rock_1"), (19.2, "rock_2"), (22.1, "rock_1"),
                   (25.0, "rock_2")], length=34, rock_colour=ICE)

c.opening("SECTOR 8  -  THE GLACIER CANYONS", "#8fd0ff")

# Wave 1: guns and walkers along the canyon floor, drones above.
for t in (3, 5.5):
    foe("EnemyGunTurret", x(t) + 0.15, GROUND_Y)
for t in (3.8, 5.3):
    foe("EnemyWalker", x(t) + 0.1, WALKER_Y)
for n, y in enumerate([0.55, 0.1]):
    foe("EnemyDrone", x(4) + 0.12 + 0.25 * n, y)
foe("EnemyLancer", x(6) + 0.17, 0.5)
foe("EnemyTurret", x(7) + 0.15, -0.81)
c.drop("Lance", x(7.5), "Lance", (0.3, 0.25))

# Wave 2: a trio holds the scroll; a lancer watches over it.
TRIO_T = 9
c.formation("FormationTrio", 1, x(TRIO_T) + 0.3, 0.1)
c.held(TRIO_T + 1.5, 5)  # its own hold, released early when the trio falls
c.drop("Twin", x(TRIO_T) + 0.1, "Twin", (0.3, -0.3))
foe("EnemyLancer", x(TRIO_T) + 0.7, -0.4, stationDepth=0.45)

# Wave 3: fighters in pairs, a breeder, sine flyers.
for t, y in [(16, 0.55), (16, -0.4), (17.5, 0.3)]:
    foe("EnemyFighter", x(t) + 0.16, y, goUp=y < 0)
foe("EnemyBreeder", x(18.5) + 0.2, 0.35, shouldGiveUpgrade=True)
foe("EnemyWaver", x(19.5) + 0.16, -0.25, goUp=True)
foe("EnemyWalker", x(20) + 0.1, WALKER_Y)
c.drop("Side Barrier", x(20.5), "SideBarrier", (0.3, 0.2))

c.checkpoint(22, [0.72, 0.86, 1, 1])

# Wave 4: two lancers at different depths and seekers slipping past them.
for n, (y, depth) in enumerate([(0.6, 0.55), (-0.45, 1.0)]):
    foe("EnemyLancer", x(24 + n) + 0.17, y, stationDepth=depth)
for t, y in [(25.5, 0.2), (26, -0.6), (26.5, 0.65)]:
    foe("EnemySeeker", x(t) + 0.13, y)
foe("EnemyGunTurret", x(27) + 0.15, GROUND_Y)
c.column(1, x(28) + 0.2, -0.2)
c.drop("Missile", x(29), "Missile", (0.3, 0.3))

c.text("Trigger Cruiser Text", x(30), "ICE BREAKER - THE SCROLL HOLDS UNTIL IT FALLS", "#ffd34d", 2.5)

# Wave 5: the cruiser holds the scroll with hunters; mines drift across.
hx = c.cruiser(32, 0.0, swing=0.4)
foe("EnemyHunter", hx + 0.9, 0.55)
foe("EnemyHunter", hx + 1.7, -0.5)
for n, (y, speed) in enumerate([(0.7, 0.3), (-0.6, 0.27)]):
    foe("EnemyMine", hx + 1.3 + 0.4 * n, y, speed=speed)

# Wave 6: bombers over the guns, a lancer and a last wall.
foe("EnemyBomber", x(48) + 0.24, 0.45, targetXPos=-1.1, shouldGiveUpgrade=True)
foe("EnemyWalker", x(48.5) + 0.1, WALKER_Y)
foe("EnemyLancer", x(49.5) + 0.17, -0.3)
c.formation("FormationWall", 2, x(51) + 0.3, 0.1, shouldCameraStopScrolling=False)
foe("EnemyBomber", x(52) + 0.24, -0.4, targetXPos=-1.5, goUp=True, targetYPos=0.3, speed=0.5)
c.drop("Rear Gun", x(53), "RearGun", (0.3, -0.2))

c.boss_warning(55, "WARNING!  GLACIER GUNSHIP APPROACHING")

c.boss("EnemyBoss1", 61, hp=160, score=13000, shootDelayMax=78, actionDelayMax=90)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level8_course.py"))
