#!/usr/bin/env python3
"""Writes assets/scenes/Level12.json: LevelBase plus the course of level 12.

Sector 12 is the ice crown, the end of world 2 and its hardest level: every
kind of the world at its toughest, lancers in every wave, a gatekeeper gunship
that holds the scroll at the midpoint (it ends nothing: only the last boss
does), a cruiser after it, and the dreadnought at its strongest guarding the
way to world 3.

  tools/level12_course.py            # rewrite the scene
  tools/level12_course.py --check    # exit 1 when the scene differs from this script

The clock, the hardness, the triggers and the scene file are tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import Course, GROUND_Y, ICE, WALKER_Y, route  # noqa: E402

c = Course(12, hp=1.8, fire=1.5, bullets=1.25)
x, foe = c.x, c.foe

c.ground(c.world, [(1.4, "rock_1"), (3.1, "rock_2"), (5.8, "rock_1"), (7.6, "rock_2"), (10.2, "rock_1"),
                   (12.8, "rock_2"), (15.1, "rock_1"), (17.9, "rock_2"), (20.4, "rock_1"), (23.6, "rock_2"),
                   (26.3, "rock_1")], length=36, rock_colour=ICE)

c.opening("SECTOR 12  -  THE ICE CROWN", "#e0f8ff")

# Wave 1: lancers over the guns, seekers and drones.
foe("EnemyGunTurret", x(3) + 0.15, GROUND_Y)
for n, y in enumerate([0.55, -0.35]):
    foe("EnemyLancer", x(3.5) + 0.17 + 0.35 * n, y, stationDepth=0.5 + 0.5 * n)
for t, y in [(5, 0.3), (5.6, -0.6), (6.2, 0.65)]:
    foe("EnemySeeker", x(t) + 0.13, y)
for n, y in enumerate([0.4, -0.1]):
    foe("EnemyDrone", x(7) + 0.12 + 0.2 * n, y, **({"shouldGiveUpgrade": True} if n else {}))
c.drop("Twin", x(7.5), "Twin", (0.3, 0.2))

# Wave 2: interceptors on routes, a walker pair, a wall flying by.
for n, y in enumerate([0.6, -0.5]):
    start = x(9 + n) + 0.15
    foe("EnemyPathed", start, y, more=route(start, y, [(1.0, -0.6), (1.0, 1.0), (1.2, -0.2), (2.0, 0.5)]))
for t in (10, 11):
    foe("EnemyWalker", x(t) + 0.1, WALKER_Y)
c.formation("FormationWall", 1, x(12) + 0.3, 0.1, shouldCameraStopScrolling=False)
foe("EnemyTurret", x(13) + 0.15, -0.81)
c.drop("Spread Pod", x(14), "SpreadPod", (0.3, -0.25))

# Wave 3: the gatekeeper gunship holds the scroll; a lancer and mines with it.
c.text("Trigger Gatekeeper Text", x(15.5), "THE GATEKEEPER - IT HOLDS THE CROWN GATE", "#ffd34d", 2.5,
       eventSound="popup_open")
GATE_T, GATE_DELAY = 17, 5
wx = c.x(GATE_T) + 0.55
c.held(GATE_T + GATE_DELAY, 14)
c.enemy("EnemyBoss1", 0, wx, 0.0, name="Gatekeeper", hp=70, scoreValue=6000, messageToSendUponDeath="",
        stopScrollingDelay=GATE_DELAY, shootDelayMax=80)
c.drop("Blast", wx - 0.4, "Blast", (0.3, 0.0))
foe("EnemyLancer", wx + 0.4, -0.5, stationDepth=1.6)
for n, (y, speed) in enumerate([(0.75, 0.3), (-0.7, 0.27)]):
    foe("EnemyMine", wx + 0.8 + 0.5 * n, y, speed=speed)

c.checkpoint(37, [0.88, 0.95, 1, 1])

# Wave 4: bouncers, hunters and a breeder; a carrier with a lancer pair.
for n, y in enumerate([0.5, -0.45]):
    foe("EnemyBouncer", x(39) + 0.1 + 0.3 * n, y)
foe("EnemyHunter", x(39.5) + 0.11, 0.2)
foe("EnemyBreeder", x(40.5) + 0.2, 0.35, shouldGiveUpgrade=True)
foe("EnemyGuarded", x(42) + 0.3, -0.15)
for n, y in enumerate([0.65, -0.55]):
    foe("EnemyLancer", x(43) + 0.17 + 0.3 * n, y, stationDepth=0.45 + 0.5 * n)
c.drop("Missile", x(44), "Missile", (0.3, 0.3))

# Wave 5: the cruiser holds the scroll with a column and fighters.
hx = c.cruiser(46, 0.1, seconds=10, swing=0.4)
c.column(1, hx + 1.0, -0.35)
for n, y in enumerate([0.6, -0.3]):
    foe("EnemyFighter", hx + 1.6 + 0.4 * n, y, goUp=y < 0)

# Wave 6: a last trio, bombers and sine flyers.
c.formation("FormationTrio", 2, x(62) + 0.3, 0.2, shouldCameraStopScrolling=False)
foe("EnemyBomber", x(63) + 0.24, -0.35, targetXPos=-1.4, goUp=True, targetYPos=0.3, speed=0.5,
    shouldGiveUpgrade=True)
for t, y in [(64, 0.45), (64.8, -0.25)]:
    foe("EnemyWaver", x(t) + 0.16, y, goUp=y < 0)
foe("EnemyLancer", x(65.5) + 0.17, 0.4)
c.drop("Side Orbs", x(66), "SideOrbs", (0.3, -0.2))

c.boss_warning(67, "WARNING!  CROWN DREADNOUGHT APPROACHING")

c.boss("EnemyBoss2", 73, hp=165, score=18000, shootDelayMax=66, actionDelayMax=78)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level12_course.py"))
