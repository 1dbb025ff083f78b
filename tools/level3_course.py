#!/usr/bin/env python3
"""Writes assets/scenes/Level3.json: LevelBase plus the course of level 3.

Sector 3 crosses the burning drift of world 1, a step above level 2: hunters
that chase the ship, drifters and bouncers, breeders, a column, a heavy cruiser
that holds the scroll until it is destroyed, a shielded carrier, and the
gunship of level 1 back with thicker armour.

  tools/level3_course.py            # rewrite the scene
  tools/level3_course.py --check    # exit 1 when the scene differs from this script

The clock, the triggers and the scene file are tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import Course, GROUND_Y, START_EDGE, WALKER_Y  # noqa: E402

c = Course(3)
x, foe = c.x, c.foe
EMBER = [1, 0.72, 0.62, 1]  # scorched rocks

c.ground(1, [(1.2, "rock_1"), (2.9, "rock_1"), (5.1, "rock_2"), (7.7, "rock_1"), (9.6, "rock_2"), (12.4, "rock_1"),
             (14.0, "rock_2"), (17.3, "rock_1"), (19.9, "rock_2"), (22.6, "rock_1"), (25.5, "rock_2")],
         length=32, rock_colour=EMBER)

# ---- the course ---------------------------------------------------------------------------
# The music trigger is wide, so the detector finds it at once on any screen up to 21:9.
c.music("Trigger Music", 2.95, "level_1", 0.8, size=(1.5, 0.1))
c.text("Trigger Sector Text", x(1.8), "SECTOR 3  -  THE BURNING DRIFT", "#ffb13b", 3)

# Wave 1: hunters close in on the ship, drifters climb, scouts cross.
for t, y in [(3, 0.45), (4.2, -0.35), (5.4, 0.1)]:
    foe("EnemyHunter", x(t) + 0.11, y)
for t, y in [(6.5, -0.6), (7.2, -0.2), (7.9, -0.7)]:
    foe("EnemyScout", x(t) + 0.13, y, goUp=True, targetYPos=0.3)
for t, y in [(8.5, 0.6), (9.2, 0.25), (9.9, 0.65)]:
    foe("EnemyScout", x(t) + 0.13, y, **({"shouldGiveUpgrade": True} if t == 9.9 else {}))
c.drop("Lance", x(11), "Lance", (0.3, -0.15))

# Wave 2: a breeder, the ground guns, a column of darts, sine flyers.
foe("EnemyBreeder", x(12.5) + 0.2, 0.3, script="EnemyBreedScript", shouldGiveUpgrade=True)
foe("EnemyGunTurret", x(13.5) + 0.15, GROUND_Y)
foe("EnemyWalker", x(14.5) + 0.1, WALKER_Y)
c.drop("Spread Pod", x(15.5), "SpreadPod", (0.3, 0.35))
c.column(1, x(16.5) + 0.2, -0.2)
foe("EnemyTurret", x(18) + 0.15, -0.81)
foe("EnemyWaver", x(19) + 0.16, 0.4)
foe("EnemyWaver", x(19.8) + 0.16, -0.35)
foe("EnemyWalker", x(20.2) + 0.1, WALKER_Y)
c.drop("Side Barrier", x(21), "SideBarrier", (0.3, -0.25))

c.trigger("Trigger Checkpoint", x(22), {"setCheckpoint": True, "checkpointPosition": round(x(22) - START_EDGE, 2),
                                        "setLevel": True})
c.trigger("Trigger Tint", x(23), {"shouldTintBackground": True, "backgroundTintColor": [1, 0.82, 0.7, 1]})
c.text("Trigger Cruiser Text", x(24), "HEAVY CRUISER - THE SCROLL HOLDS UNTIL IT FALLS", "#ffd34d", 2.5)

# Wave 3: the heavy cruiser wakes at the edge, is carried into view for its
# stopScrollingDelay and then holds the scroll until it is destroyed; bouncers
# keep the ship moving meanwhile.
hx = c.cruiser(26, 0.2)
for n, y in enumerate([0.5, -0.5]):
    foe("EnemySeeker", hx + 0.5 + 0.3 * n, y)

for n, y in enumerate([0.55, -0.45]):
    foe("EnemyDrone", hx + 1.4 + 0.3 * n, y)

# Wave 4: a shielded carrier with a wall formation, seekers, the missile pod.
foe("EnemyGuarded", x(43) + 0.3, -0.1, script="EnemyProtectedBySubsScript", shouldGiveUpgrade=True)
c.add({"name": "Formation 1", "template": "FormationWall", "position": [round(x(44.5) + 0.3, 3), 0.1, 0]})
c.drop("Missile", x(45.5), "Missile", (0.3, 0.3))
for t, y in [(46, 0.6), (46.6, -0.5), (47.2, 0.3)]:
    foe("EnemySeeker", x(t) + 0.13, y)
foe("EnemyWalker", x(47.5) + 0.1, WALKER_Y)
c.drop("Rear Gun", x(48.5), "RearGun", (0.3, -0.3))

# Wave 5: a hunter behind a breeder, two bombers and a late column.
foe("EnemyBreeder", x(49.5) + 0.2, -0.3, script="EnemyBreedScript")
foe("EnemyHunter", x(50) + 0.11, 0.5)
for t, y in [(50.5, 0.65), (51, -0.6)]:
    foe("EnemyScout", x(t) + 0.13, y)
foe("EnemyBomber", x(51.5) + 0.24, 0.4, targetXPos=-1.2, shouldGiveUpgrade=True)
foe("EnemyBomber", x(52.5) + 0.24, -0.4, targetXPos=-1.5, goUp=True, targetYPos=0.35, speed=0.5)
c.column(2, x(53.5) + 0.2, 0.25)
c.drop("Spread", x(54), "Spread", (0.3, 0.1))

# The end: the level music gives way to the boss music and the warning.
c.boss_warning(55, "WARNING!  EMBER GUNSHIP APPROACHING")

# Level 1's gunship, more heavily armoured.
c.boss("EnemyBoss1", 61, hp=125, score=8000)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level3_course.py"))
