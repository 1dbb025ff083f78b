#!/usr/bin/env python3
"""Writes assets/scenes/Level11.json: LevelBase plus the course of level 11.

Sector 11 crosses the white abyss of world 2 at speed: waves come close on
each other's heels with little ground to hide over, lancers hold station in
threes, two trios hold the scroll, and the dreadnought returns faster and
more heavily armoured.

  tools/level11_course.py            # rewrite the scene
  tools/level11_course.py --check    # exit 1 when the scene differs from this script

The clock, the hardness, the triggers and the scene file are tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import Course, GROUND_Y, ICE, route  # noqa: E402

c = Course(11, hp=1.7, fire=1.4, bullets=1.22)
x, foe = c.x, c.foe

c.ground(c.world, [(2.0, "rock_2"), (5.5, "rock_1"), (9.5, "rock_2"), (13.0, "rock_1"), (17.5, "rock_2"),
                   (21.0, "rock_1"), (25.0, "rock_2")], length=34, rock_colour=ICE)

c.opening("SECTOR 11  -  THE WHITE ABYSS", "#d8f6ff")

# Wave 1: scouts in a stream, then three lancers at three depths.
for n, (t, y) in enumerate([(3, 0.6), (3.4, 0.3), (3.8, 0.0), (4.2, -0.3), (4.6, -0.6)]):
    foe("EnemyScout", x(t) + 0.13, y, **({"shouldGiveUpgrade": True} if n == 2 else {}))
for n, y in enumerate([0.6, 0.0, -0.5]):
    foe("EnemyLancer", x(6) + 0.17 + 0.3 * n, y, stationDepth=0.45 + 0.4 * n, stationTime=5)
c.drop("Spread", x(7), "Spread", (0.3, -0.2))

# Wave 2: the first trio holds the scroll; interceptors on routes behind it.
TRIO_T = 9
c.formation("FormationTrio", 1, x(TRIO_T) + 0.3, 0.15)
c.held(TRIO_T + 1.5, 5)  # its own hold, released early when the trio falls
c.drop("Lance", x(TRIO_T) + 0.1, "Lance", (0.3, 0.3))
for n, y in enumerate([0.55, -0.5]):
    start = x(15 + n) + 0.15
    foe("EnemyPathed", start, y, more=route(start, y, [(0.9, -0.7), (1.1, 1.0), (1.0, -0.4), (2.2, 0.6)]))
foe("EnemyGunTurret", x(16.5) + 0.15, GROUND_Y)
for t, y in [(17, 0.45), (17.8, -0.35)]:
    foe("EnemyWaver", x(t) + 0.16, y, goUp=y < 0)
c.drop("Missile", x(18.5), "Missile", (0.3, -0.3))

c.checkpoint(20, [0.85, 0.95, 1, 1])

# Wave 3: hunters and bouncers through a mine field, a breeder.
for n, (y, speed) in enumerate([(0.7, 0.33), (0.15, 0.28), (-0.45, 0.36)]):
    foe("EnemyMine", x(22) + 0.1 + 0.35 * n, y, speed=speed)
for t, y in [(22.5, 0.5), (23.5, -0.4)]:
    foe("EnemyHunter", x(t) + 0.11, y)
for n, y in enumerate([0.35, -0.25]):
    foe("EnemyBouncer", x(24.5) + 0.1 + 0.3 * n, y)
foe("EnemyBreeder", x(25.5) + 0.2, 0.3, shouldGiveUpgrade=True)
c.drop("Rear Gun", x(26.5), "RearGun", (0.3, 0.2))

# Wave 4: the second trio holds the scroll with a lancer pair over it.
TRIO2_T = 28
c.formation("FormationTrio", 2, x(TRIO2_T) + 0.3, -0.15)
c.held(TRIO2_T + 1.5, 6)
c.drop("Blast", x(TRIO2_T) + 0.1, "Blast", (0.3, 0.0))
for n, y in enumerate([0.65, -0.55]):
    foe("EnemyLancer", x(TRIO2_T) + 0.6 + 0.3 * n, y, stationDepth=0.4 + 0.6 * n)

# Wave 5: a column, a wall, bombers and a carrier in quick order.
c.column(1, x(36) + 0.2, 0.25)
c.formation("FormationWall", 3, x(37.5) + 0.3, -0.05, shouldCameraStopScrolling=False)
foe("EnemyBomber", x(39) + 0.24, 0.45, targetXPos=-1.1, shouldGiveUpgrade=True)
foe("EnemyGuarded", x(40.5) + 0.3, -0.2)
foe("EnemyBomber", x(41.5) + 0.24, -0.4, targetXPos=-1.5, goUp=True, targetYPos=0.3, speed=0.5)
c.drop("Side Barrier", x(42), "SideBarrier", (0.3, 0.35))
for t, y in [(43, 0.6), (43.5, -0.5), (44, 0.1)]:
    foe("EnemyDrifter", x(t) + 0.1, y)
foe("EnemyHunter", x(45) + 0.11, 0.3)

c.boss_warning(47, "WARNING!  ABYSS DREADNOUGHT APPROACHING")

c.boss("EnemyBoss2", 53, hp=150, score=16000, shootDelayMax=70, actionDelayMax=80)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level11_course.py"))
