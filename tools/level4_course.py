#!/usr/bin/env python3
"""Writes assets/scenes/Level4.json: LevelBase plus the course of level 4.

Sector 4 runs along the derelict orbit of world 1's station, a step above
level 3: every kind met so far comes back in tighter waves, a trio holds the
scroll at the start, a cruiser and a shielded carrier guard the middle, and the
dreadnought of level 2 returns with thicker armour.

  tools/level4_course.py            # rewrite the scene
  tools/level4_course.py --check    # exit 1 when the scene differs from this script

The clock, the triggers and the scene file are tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import Course, GROUND_Y, START_EDGE, WALKER_Y  # noqa: E402

c = Course(4)
x, foe = c.x, c.foe
STEEL = [0.8, 0.82, 0.9, 1]  # the rocks as station wreckage

c.ground(1, [(1.5, "rock_2"), (3.6, "rock_1"), (5.8, "rock_2"), (8.1, "rock_2"), (10.7, "rock_1"), (13.2, "rock_2"),
             (15.9, "rock_1"), (18.6, "rock_2"), (21.0, "rock_1"), (23.8, "rock_2"), (26.6, "rock_1")],
         length=34, rock_colour=STEEL)

# ---- the course ---------------------------------------------------------------------------
# The music trigger is wide, so the detector finds it at once on any screen up to 21:9.
c.music("Trigger Music", 2.95, "level_1", 0.8, size=(1.5, 0.1))
c.text("Trigger Sector Text", x(1.8), "SECTOR 4  -  THE DERELICT ORBIT", "#b48cff", 3)

# Wave 1: seekers and scouts, then a trio that holds the scroll while it attacks.
for t, y in [(3, 0.55), (4.2, -0.25)]:
    foe("EnemySeeker", x(t) + 0.13, y)
for t, y in [(5.2, 0.65), (6, 0.1)]:
    foe("EnemyScout", x(t) + 0.13, y)
TRIO_T = 8
c.add({"name": "Formation 1", "template": "FormationTrio", "position": [round(x(TRIO_T) + 0.3, 3), 0.1, 0]})
c.held(TRIO_T + 1.5, 5)  # its own hold, released early when the trio falls
c.drop("Twin", x(TRIO_T) + 0.1, "Twin", (0.3, -0.3))

# Wave 2: the ground guns with walkers, sine flyers, a column.
foe("EnemyGunTurret", x(15) + 0.15, GROUND_Y)
foe("EnemyWalker", x(15.8) + 0.1, WALKER_Y)
foe("EnemyWaver", x(16.5) + 0.16, 0.45, script="Enemy3Script", shouldGiveUpgrade=True)
foe("EnemyWaver", x(17.2) + 0.16, -0.3)
for t, y in [(17.8, 0.65), (18.4, -0.6)]:
    foe("EnemyScout", x(t) + 0.13, y)
c.column(1, x(18) + 0.2, 0.2)
c.drop("Seeker", x(19), "Seeker", (0.3, 0.35))
foe("EnemyTurret", x(20) + 0.15, -0.81)
foe("EnemyWalker", x(20.8) + 0.1, WALKER_Y)
for t, y in [(21, -0.6), (21.5, -0.2)]:
    foe("EnemyScout", x(t) + 0.13, y, goUp=True, targetYPos=0.3)

c.trigger("Trigger Checkpoint", x(22), {"setCheckpoint": True, "checkpointPosition": round(x(22) - START_EDGE, 2),
                                        "setLevel": True})
c.trigger("Trigger Tint", x(23), {"shouldTintBackground": True, "backgroundTintColor": [0.85, 0.8, 1, 1]})
c.text("Trigger Cruiser Text", x(24), "STATION CRUISER - THE SCROLL HOLDS UNTIL IT FALLS", "#ffd34d", 2.5)

# Wave 3: the cruiser is carried into view and holds the scroll; a hunter and
# mines press the ship meanwhile.
hx = c.cruiser(26, -0.1)
foe("EnemySeeker", hx + 0.9, 0.5)
for n, y in enumerate([0.6, -0.55]):
    foe("EnemyFighter", hx + 1.2 + 0.4 * n, y, goUp=y < 0)

# Wave 4: a breeder and a shielded carrier with seekers; the rear gun.
foe("EnemyBreeder", x(43) + 0.2, 0.35, script="EnemyBreedScript", shouldGiveUpgrade=True)
foe("EnemyGuarded", x(44.5) + 0.3, -0.2, script="EnemyProtectedBySubsScript")
c.drop("Rear Gun", x(45.5), "RearGun", (0.3, 0.3))
for t, y in [(46.5, 0.6), (47, -0.5), (47.5, 0.2)]:
    foe("EnemySeeker", x(t) + 0.13, y)
foe("EnemyWalker", x(48) + 0.1, WALKER_Y)
for n, y in enumerate([0.5, 0.0, -0.5]):
    foe("EnemyDrone", x(49.5) + 0.12 + 0.2 * n, y)
c.drop("Lance", x(49), "Lance", (0.3, -0.2))

# Wave 5: a wall, bombers, bouncers and a last column.
c.add({"name": "Formation 2", "template": "FormationWall", "position": [round(x(50) + 0.3, 3), 0.0, 0]})
foe("EnemyBomber", x(51.5) + 0.24, 0.45, targetXPos=-1.1, shouldGiveUpgrade=True)
foe("EnemyBomber", x(52.5) + 0.24, -0.4, targetXPos=-1.5, goUp=True, targetYPos=0.3, speed=0.5)
foe("EnemyWaver", x(53) + 0.16, 0.3)
c.column(2, x(54) + 0.2, -0.3)
c.drop("Side Orbs", x(54.5), "SideOrbs", (0.3, 0.2))

# The end: the level music gives way to the boss music and the warning.
c.boss_warning(56, "WARNING!  STATION DEFENDER APPROACHING")

# The dreadnought of level 2, more heavily armoured.
c.boss("EnemyBoss2", 62, hp=95, score=9000)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level4_course.py"))
