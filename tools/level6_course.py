#!/usr/bin/env python3
"""Writes assets/scenes/Level6.json: LevelBase plus the course of level 6.

Sector 6 is the rim of the belt and the end of world 1, the hardest of its
levels: every kind of the world comes back tougher and quicker, two trios and
a wall come in turn, a cruiser holds the scroll in the middle and a second one
near the end, and the dreadnought of level 2 guards the way out with its
thickest armour so far.

  tools/level6_course.py            # rewrite the scene
  tools/level6_course.py --check    # exit 1 when the scene differs from this script

The clock, the hardness, the triggers and the scene file are tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import Course, GROUND_Y, WALKER_Y  # noqa: E402

c = Course(6, hp=1.25, fire=1.15, bullets=1.1)
x, foe = c.x, c.foe
RIM = [0.86, 0.8, 0.95, 1]  # the rocks in the rim's violet light

c.ground(c.world, [(1.1, "rock_2"), (3.0, "rock_1"), (4.6, "rock_2"), (6.9, "rock_1"), (9.2, "rock_2"),
                   (11.8, "rock_1"), (13.9, "rock_2"), (16.4, "rock_1"), (18.8, "rock_2"), (21.7, "rock_1"),
                   (24.2, "rock_2"), (27.3, "rock_1")], length=35, rock_colour=RIM)

c.opening("SECTOR 6  -  THE RIM OF THE BELT", "#c9a0ff")

# Wave 1: a trio flies in at once; scouts in pairs cross above and below it.
c.formation("FormationTrio", 1, x(3.5) + 0.3, 0.3, shouldCameraStopScrolling=False)
for t, y in [(4.5, 0.7), (4.5, -0.6), (6, 0.55), (6, -0.35)]:
    foe("EnemyScout", x(t) + 0.13, y, goUp=y < 0, targetYPos=0.4 if y < 0 else -0.4)
foe("EnemyDrone", x(7.5) + 0.12, 0.1, shouldGiveUpgrade=True)
c.drop("Twin", x(8), "Twin", (0.3, -0.15))

# Wave 2: ground guns under sine flyers and seekers.
foe("EnemyGunTurret", x(9.5) + 0.15, GROUND_Y)
foe("EnemyWaver", x(10) + 0.16, 0.45)
foe("EnemyWaver", x(10.8) + 0.16, -0.2, goUp=True)
foe("EnemyWalker", x(11.5) + 0.1, WALKER_Y)
for t, y in [(12, 0.6), (12.5, -0.45), (13, 0.15)]:
    foe("EnemySeeker", x(t) + 0.13, y)
foe("EnemyTurret", x(14) + 0.15, -0.81)
c.drop("Seeker", x(14.5), "Seeker", (0.3, 0.35))
foe("EnemyBreeder", x(15.5) + 0.2, -0.25)
foe("EnemyFighter", x(16.5) + 0.16, 0.5, goUp=False, targetYPos=-0.5, shouldGiveUpgrade=True)

# Wave 3: the first cruiser holds the scroll with bouncers and a hunter.
c.text("Trigger Cruiser Text", x(17.5), "RIM CRUISER - THE SCROLL HOLDS UNTIL IT FALLS", "#ffd34d", 2.5)
hx = c.cruiser(19, 0.25, swing=0.3)
for n, y in enumerate([0.6, -0.45]):
    foe("EnemySeeker", hx + 0.6 + 0.4 * n, y)
foe("EnemyHunter", hx + 1.4, -0.2)

c.checkpoint(34, [0.88, 0.8, 1, 1])

# Wave 4: a shielded carrier behind a wall; mines drift through.
c.formation("FormationWall", 2, x(36) + 0.3, -0.05, shouldCameraStopScrolling=False)
foe("EnemyGuarded", x(37.5) + 0.3, 0.2, shouldGiveUpgrade=True)
for n, (y, speed) in enumerate([(0.75, 0.3), (-0.25, 0.34), (-0.7, 0.26)]):
    foe("EnemyMine", x(38) + 0.1 + 0.45 * n, y, speed=speed)
c.drop("Napalm", x(39), "Napalm", (0.3, -0.25))
c.column(1, x(40) + 0.2, -0.25)
for t, y in [(41, -0.65), (41.5, -0.3)]:
    foe("EnemyScout", x(t) + 0.13, y, goUp=True, targetYPos=0.3)
foe("EnemyWalker", x(42) + 0.1, WALKER_Y)
c.drop("Side Barrier", x(42.5), "SideBarrier", (0.3, 0.3))

# Wave 5: a second trio holds the scroll; bombers follow it.
TRIO_T = 44
c.formation("FormationTrio", 3, x(TRIO_T) + 0.3, -0.15)
c.held(TRIO_T + 1.5, 5)  # its own hold, released early when the trio falls
c.drop("Flak", x(TRIO_T) + 0.1, "Flak", (0.3, 0.25))
foe("EnemyBomber", x(51) + 0.24, 0.45, targetXPos=-1.1, shouldGiveUpgrade=True)
foe("EnemyBomber", x(52) + 0.24, -0.4, targetXPos=-1.5, goUp=True, targetYPos=0.3, speed=0.5)
foe("EnemyHunter", x(52.5) + 0.11, 0.6)
c.column(2, x(53.5) + 0.2, 0.25)
c.drop("Spread Pod", x(54), "SpreadPod", (0.3, -0.1))
for t, y in [(55, 0.5), (55.6, -0.5)]:
    foe("EnemyFighter", x(t) + 0.16, y, goUp=y < 0)

c.boss_warning(57, "WARNING!  RIM DREADNOUGHT APPROACHING")

# The dreadnought of level 2 with its thickest armour and quicker moves.
c.boss("EnemyBoss2", 63, hp=120, score=11000, shootDelayMax=84, actionDelayMax=90)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level6_course.py"))
