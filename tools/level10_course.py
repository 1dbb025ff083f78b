#!/usr/bin/env python3
"""Writes assets/scenes/Level10.json: LevelBase plus the course of level 10.

Sector 10 runs along the cryo works of world 2: lancers guard a line of ground
guns, two cruisers hold the scroll one after the other, sine flyers and
fighters cross between them, and level 1's gunship comes back with its
thickest armour yet.

  tools/level10_course.py            # rewrite the scene
  tools/level10_course.py --check    # exit 1 when the scene differs from this script

The clock, the hardness, the triggers and the scene file are tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import Course, GROUND_Y, ICE, WALKER_Y  # noqa: E402

c = Course(10, hp=1.6, fire=1.35, bullets=1.2)
x, foe = c.x, c.foe

c.ground(c.world, [(1.2, "rock_1"), (3.5, "rock_2"), (5.2, "rock_1"), (7.9, "rock_2"), (10.3, "rock_1"),
                   (12.2, "rock_2"), (14.9, "rock_1"), (17.6, "rock_2"), (20.0, "rock_1"), (22.9, "rock_2"),
                   (25.7, "rock_1")], length=34, rock_colour=ICE)

c.opening("SECTOR 10  -  THE CRYO WORKS", "#a8e4ff")

# Wave 1: a line of ground guns under two lancers; fighters.
for t in (3, 5.5, 8):
    foe("EnemyGunTurret", x(t) + 0.15, GROUND_Y)
for n, y in enumerate([0.6, 0.05]):
    foe("EnemyLancer", x(3.5) + 0.17 + 0.4 * n, y, stationDepth=0.5 + 0.5 * n)
for t, y in [(5, 0.45), (6.5, -0.3)]:
    foe("EnemyFighter", x(t) + 0.16, y, goUp=y < 0)
c.drop("Twin", x(7), "Twin", (0.3, 0.3))

# Wave 2: the first cruiser, with sine flyers.
c.text("Trigger Cruiser Text", x(8), "TWIN CRUISERS - THE SCROLL HOLDS UNTIL EACH FALLS", "#ffd34d", 2.5)
hx = c.cruiser(10, 0.3, seconds=9, swing=0.3)
foe("EnemyWaver", hx + 0.8, -0.3, goUp=True)
foe("EnemyWaver", hx + 1.5, 0.55)

# Wave 3: walkers, a column and a breeder after the hold.
foe("EnemyWalker", x(25) + 0.1, WALKER_Y)
c.column(1, x(25.5) + 0.2, 0.25)
foe("EnemyWalker", x(26.5) + 0.1, WALKER_Y)
foe("EnemyBreeder", x(27) + 0.2, -0.2, shouldGiveUpgrade=True)
foe("EnemyLancer", x(28) + 0.17, 0.5)
c.drop("Napalm", x(28.5), "Napalm", (0.3, -0.2))

for t, y in [(29, 0.6), (29.5, -0.45), (30, 0.2)]:
    foe("EnemyScout", x(t) + 0.13, y, goUp=y < 0, targetYPos=0.4 if y < 0 else -0.4)
for n, y in enumerate([0.35, -0.15]):
    foe("EnemyDrone", x(30.5) + 0.12 + 0.2 * n, y)

c.checkpoint(31, [0.75, 0.88, 1, 1])

# Wave 4: the second cruiser, low, with hunters and a mine field.
hx = c.cruiser(34, -0.2, seconds=9, swing=0.35)
foe("EnemyHunter", hx + 0.8, 0.6)
for n, (y, speed) in enumerate([(0.75, 0.3), (0.35, 0.25), (-0.7, 0.32)]):
    foe("EnemyMine", hx + 1.2 + 0.4 * n, y, speed=speed)
foe("EnemyHunter", hx + 2.2, -0.5)

# Wave 5: a trio and seekers, the guarded carrier, a last lancer pair.
c.formation("FormationTrio", 1, x(48) + 0.3, 0.25, shouldCameraStopScrolling=False)
for t, y in [(49, -0.5), (49.5, 0.65)]:
    foe("EnemySeeker", x(t) + 0.13, y)
foe("EnemyGuarded", x(50.5) + 0.3, -0.15, shouldGiveUpgrade=True)
c.drop("Seeker", x(51), "Seeker", (0.3, 0.35))
for n, y in enumerate([0.55, -0.45]):
    foe("EnemyLancer", x(52) + 0.17 + 0.3 * n, y, stationDepth=0.45 + 0.5 * n)
foe("EnemyBomber", x(53) + 0.24, 0.4, targetXPos=-1.3)
c.drop("Side Blades", x(54), "SideBlades", (0.3, -0.1))

c.boss_warning(56, "WARNING!  CRYO GUNSHIP APPROACHING")

c.boss("EnemyBoss1", 62, hp=175, score=15000, shootDelayMax=72, actionDelayMax=85)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level10_course.py"))
