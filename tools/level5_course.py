#!/usr/bin/env python3
"""Writes assets/scenes/Level5.json: LevelBase plus the course of level 5.

Sector 5 runs through the mining wastes near the end of world 1: enemies take
more hits and fire more often than in level 4, mine fields drift across the
view, interceptors fly routes over ground guns, a trio and then a cruiser hold
the scroll, and level 1's gunship returns with heavier armour and a faster gun.

  tools/level5_course.py            # rewrite the scene
  tools/level5_course.py --check    # exit 1 when the scene differs from this script

The clock, the hardness, the triggers and the scene file are tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import Course, GROUND_Y, WALKER_Y, route  # noqa: E402

c = Course(5, hp=1.15, fire=1.1, bullets=1.05)
x, foe = c.x, c.foe
DUST = [0.95, 0.88, 0.78, 1]  # the rocks under the mines' dust

c.ground(c.world, [(1.4, "rock_1"), (3.2, "rock_2"), (5.5, "rock_1"), (7.4, "rock_1"), (9.9, "rock_2"), (12.1, "rock_1"),
             (14.8, "rock_2"), (17.0, "rock_1"), (19.6, "rock_2"), (22.3, "rock_1"), (25.1, "rock_2"),
             (28.0, "rock_1")], length=35, rock_colour=DUST)

c.opening("SECTOR 5  -  THE MINING WASTES", "#ffc27a")

# Wave 1: a mine field drifts in with scouts diving through it, then drones.
for n, (y, speed) in enumerate([(0.7, 0.3), (0.2, 0.36), (-0.35, 0.27), (-0.7, 0.33)]):
    foe("EnemyMine", x(3) + 0.1 + 0.35 * n, y, speed=speed)
for t, y, up in [(4, 0.6, False), (4.7, -0.5, True), (5.4, 0.3, False)]:
    foe("EnemyScout", x(t) + 0.13, y, goUp=up, targetYPos=0.5 if up else -0.5)
for n, y in enumerate([0.45, -0.05, -0.55]):
    foe("EnemyDrone", x(7) + 0.12 + 0.2 * n, y, **({"shouldGiveUpgrade": True} if n == 1 else {}))
c.drop("Spread", x(8), "Spread", (0.3, 0.25))

# Wave 2: interceptors fly routes over the ground guns and a walker.
for n, y in enumerate([0.55, -0.5]):
    start = x(10 + n) + 0.15
    foe("EnemyPathed", start, y, more=route(start, y, [(1.0, -0.6), (1.0, 1.0), (1.2, -0.2), (2.0, 0.5)]))
foe("EnemyGunTurret", x(11) + 0.15, GROUND_Y)
foe("EnemyWalker", x(12) + 0.1, WALKER_Y)
foe("EnemyTurret", x(13.5) + 0.15, -0.81)
for t, y in [(14, 0.5), (14.6, -0.2)]:
    foe("EnemyFighter", x(t) + 0.16, y, goUp=y < 0)
c.drop("Missile", x(15), "Missile", (0.3, -0.3))

# Wave 3: a trio holds the scroll while seekers slip past it.
TRIO_T = 17
c.formation("FormationTrio", 1, x(TRIO_T) + 0.3, -0.1)
c.held(TRIO_T + 1.5, 5)  # its own hold, released early when the trio falls
c.drop("Side Orbs", x(TRIO_T) + 0.1, "SideOrbs", (0.3, 0.3))
for n, y in enumerate([0.65, -0.6]):
    foe("EnemySeeker", x(TRIO_T) + 0.5 + 0.3 * n, y)

c.checkpoint(24, [0.95, 0.85, 0.75, 1])
c.text("Trigger Cruiser Text", x(25), "ORE HAULER - THE SCROLL HOLDS UNTIL IT FALLS", "#ffd34d", 2.5)

# Wave 4: the cruiser holds the scroll; hunters and mines press the ship.
hx = c.cruiser(27, 0.15, swing=0.35)
foe("EnemySeeker", hx + 0.8, -0.5)
foe("EnemySeeker", hx + 1.6, 0.55)
for n, y in enumerate([0.7, -0.2]):
    foe("EnemyFighter", hx + 1.1 + 0.5 * n, y, goUp=y < 0)

# Wave 5: a breeder, bouncers, a column of darts and sine flyers.
foe("EnemyBreeder", x(44) + 0.2, 0.3, shouldGiveUpgrade=True)
for n, y in enumerate([0.5, -0.4]):
    foe("EnemyScout", x(45) + 0.13 + 0.3 * n, y)
c.drop("Twin", x(46), "Twin", (0.3, -0.2))
c.column(1, x(47) + 0.2, 0.25)
foe("EnemyWaver", x(48.5) + 0.16, -0.3)
foe("EnemyWaver", x(49.2) + 0.16, 0.4, shouldGiveUpgrade=True)
foe("EnemyWalker", x(50) + 0.1, WALKER_Y)
c.drop("Rear Gun", x(51), "RearGun", (0.3, 0.3))

# Wave 6: a wall, bombers and drifters climbing under them.
c.formation("FormationWall", 2, x(52) + 0.3, 0.05, shouldCameraStopScrolling=False)
foe("EnemyBomber", x(53.5) + 0.24, 0.45, targetXPos=-1.2, shouldGiveUpgrade=True)
for t, y in [(54, -0.65), (54.6, -0.3)]:
    foe("EnemyScout", x(t) + 0.13, y, goUp=True, targetYPos=0.3)
foe("EnemyBomber", x(55.2) + 0.24, -0.4, targetXPos=-1.5, goUp=True, targetYPos=0.3, speed=0.5)
c.drop("Lance", x(56), "Lance", (0.3, 0.0))

c.boss_warning(57, "WARNING!  MINING GUNSHIP APPROACHING")

# Level 1's gunship, heavier and quicker on the trigger.
c.boss("EnemyBoss1", 63, hp=140, score=9500, shootDelayMax=88)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level5_course.py"))
