#!/usr/bin/env python3
"""Writes assets/scenes/Level7.json: LevelBase plus the course of level 7.

Sector 7 opens world 2, the frozen moons. The lancers are met here first:
they hold a station inside the right edge and aim their bolts at the ship.
Around them come the kinds of world 1, a little tougher than in level 6; a
shielded carrier holds the scroll in the middle, and the dreadnought returns
in the ice.

  tools/level7_course.py            # rewrite the scene
  tools/level7_course.py --check    # exit 1 when the scene differs from this script

The clock, the hardness, the triggers and the scene file are tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import Course, GROUND_Y, ICE, WALKER_Y, route  # noqa: E402

c = Course(7, hp=1.3, fire=1.2, bullets=1.12)
x, foe = c.x, c.foe

c.ground(c.world, [(1.6, "rock_2"), (3.9, "rock_1"), (6.3, "rock_2"), (8.8, "rock_1"), (11.0, "rock_2"),
                   (13.7, "rock_1"), (16.2, "rock_2"), (18.5, "rock_1"), (21.4, "rock_2"), (24.0, "rock_1")],
         length=32, rock_colour=ICE)

c.opening("SECTOR 7  -  THE FROZEN REACHES", "#9fe8ff")

# Wave 1: seekers, then the first lancer with a warning of its aimed bolts.
for t, y in [(3, 0.5), (3.8, -0.3), (4.6, 0.15)]:
    foe("EnemySeeker", x(t) + 0.13, y)
c.text("Trigger Lancer Text", x(5.5), "LANCERS - THEIR BOLTS FIND YOU", "#ffd34d", 2.5, eventSound="popup_open")
foe("EnemyLancer", x(6.5) + 0.17, 0.4)
for t, y in [(8, 0.6), (8.6, -0.45)]:
    foe("EnemyScout", x(t) + 0.13, y, goUp=y < 0, targetYPos=0.4 if y < 0 else -0.4)
c.drop("Twin", x(9), "Twin", (0.3, -0.1))

# Wave 2: the ground wakes under sine flyers; a second lancer low down.
foe("EnemyGunTurret", x(11) + 0.15, GROUND_Y)
foe("EnemyWaver", x(11.5) + 0.16, 0.4)
foe("EnemyWalker", x(12.5) + 0.1, WALKER_Y)
foe("EnemyLancer", x(13) + 0.17, -0.35, shouldGiveUpgrade=True)
foe("EnemyWaver", x(14) + 0.16, -0.2, goUp=True)
for n, y in enumerate([0.55, -0.5]):
    start = x(15 + n) + 0.15
    foe("EnemyPathed", start, y, more=route(start, y, [(1.0, -0.6), (1.0, 1.0), (1.2, -0.2), (2.0, 0.5)]))
c.drop("Spread", x(16.5), "Spread", (0.3, 0.3))
c.formation("FormationTrio", 1, x(18) + 0.3, 0.2, shouldCameraStopScrolling=False)

c.checkpoint(21, [0.78, 0.9, 1, 1])
c.text("Trigger Carrier Text", x(23), "SHIELDED CARRIER - BREAK ITS GUARDS", "#ffd34d", 2.5)

# Wave 3: the scroll holds while a carrier and two lancers fight; mines drift in.
hold_x = c.hold(25, 10)
c.drop("Blast", hold_x, "Blast", (0.3, 0.0))
foe("EnemyGuarded", hold_x + 0.3, 0.05, shouldGiveUpgrade=True)
for n, y in enumerate([0.6, -0.5]):
    foe("EnemyLancer", hold_x + 0.3 + 0.5 * n, y, stationDepth=0.5 + 0.5 * n)
for n, (y, speed) in enumerate([(0.75, 0.3), (-0.15, 0.26)]):
    foe("EnemyMine", hold_x + 0.07 + 0.6 * n, y, speed=speed)

# Wave 4: a column, bouncers and drifters, a ground gun.
c.column(1, x(37) + 0.2, 0.25)
c.drop("Napalm", x(38), "Napalm", (0.3, -0.2))
for n, y in enumerate([0.45, -0.35]):
    foe("EnemyBouncer", x(39) + 0.1 + 0.35 * n, y)
for t, y in [(40, -0.65), (40.5, -0.3)]:
    foe("EnemyDrifter", x(t) + 0.1, y)
foe("EnemyWalker", x(41) + 0.1, WALKER_Y)
foe("EnemyLancer", x(42) + 0.17, 0.5)
c.drop("Side Blades", x(43), "SideBlades", (0.3, 0.3))

# Wave 5: a wall and two bombers with seekers at their flanks.
c.formation("FormationWall", 2, x(45) + 0.3, 0.0, shouldCameraStopScrolling=False)
foe("EnemyBomber", x(47) + 0.24, 0.45, targetXPos=-1.0, shouldGiveUpgrade=True)
foe("EnemyBomber", x(48.5) + 0.24, -0.35, targetXPos=-1.4, goUp=True, targetYPos=0.3, speed=0.5)
for t, y in [(48, 0.7), (49, -0.6)]:
    foe("EnemySeeker", x(t) + 0.13, y)
foe("EnemyWalker", x(50) + 0.1, WALKER_Y)
c.drop("Seeker", x(51), "Seeker", (0.3, 0.15))

c.boss_warning(53, "WARNING!  FROST DREADNOUGHT APPROACHING")

c.boss("EnemyBoss2", 59, hp=125, score=12000, shootDelayMax=82, actionDelayMax=88)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level7_course.py"))
