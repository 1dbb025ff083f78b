#!/usr/bin/env python3
"""Writes assets/scenes/Level2.json: LevelBase plus the course of level 2.

Sector 2 crosses the rock shoals of world 1. It asks a little more than
level 1: seekers that turn towards the ship, sine flyers firing fans, gun
turrets and walkers on the ground, a formation, a column on a path and a
guarded carrier in a scroll hold, then the dreadnought. The flak cannon
is met here first.

  tools/level2_course.py            # rewrite the scene
  tools/level2_course.py --check    # exit 1 when the scene differs from this script

The clock, the triggers and the scene file are tools/course.py's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import Course, GROUND_Y, START_EDGE, WALKER_Y  # noqa: E402

c = Course(2)
x, foe = c.x, c.foe

c.ground(1, [(1.6, "rock_2"), (3.9, "rock_1"), (6.3, "rock_2"), (8.8, "rock_1"), (11.0, "rock_2"),
             (13.7, "rock_1"), (16.2, "rock_2"), (18.5, "rock_1"), (21.4, "rock_2"), (24.0, "rock_1")],
         length=30)

# ---- the course ---------------------------------------------------------------------------
# The music trigger is wide, so the detector finds it at once on any screen up to 21:9.
c.music("Trigger Music", 2.95, "level_1", 0.8, size=(1.5, 0.1))
c.text("Trigger Sector Text", x(1.8), "SECTOR 2  -  THE ROCK SHOALS", "#9fe8ff", 3)

# Wave 1: seekers turn towards the ship, sine flyers fire fans.
for t, y in [(3, 0.5), (3.8, -0.3), (5, 0.2), (6, -0.55)]:
    foe("EnemySeeker", x(t) + 0.13, y)
foe("EnemyWaver", x(7.5) + 0.16, 0.35)
foe("EnemyWaver", x(8.5) + 0.16, -0.25, script="Enemy3Script", shouldGiveUpgrade=True)
for t, y in [(9.5, 0.6), (10, -0.1), (10.5, 0.3)]:
    foe("EnemyScout", x(t) + 0.13, y)

# Wave 2: the ground wakes up; a trio flies in; the flak cannon is handed out.
foe("EnemyGunTurret", x(12) + 0.15, GROUND_Y)
foe("EnemyWalker", x(13) + 0.1, WALKER_Y)
c.add({"name": "Formation 1", "template": "FormationTrio", "position": [round(x(14) + 0.3, 3), 0.25, 0],
       "components": [{"type": "Enemy1GroupScript", "shouldCameraStopScrolling": False}]})
c.text("Trigger Flak Text", x(15), "FLAK CANNON AHEAD", "#ffd34d", 2.5, eventSound="star")
c.drop("Flak", x(16.5), "Flak", (0.3, 0.1))
foe("EnemyGunTurret", x(17.5) + 0.15, GROUND_Y)
for t, y in [(18, 0.55), (19, -0.4)]:
    foe("EnemyFighter", x(t) + 0.16, y, goUp=y < 0)
foe("EnemyWalker", x(19.5) + 0.1, WALKER_Y)
c.drop("Seeker", x(20.5), "Seeker", (0.3, 0.35))

c.trigger("Trigger Checkpoint", x(22), {"setCheckpoint": True, "checkpointPosition": round(x(22) - START_EDGE, 2),
                                        "setLevel": True})
c.trigger("Trigger Tint", x(23), {"shouldTintBackground": True, "backgroundTintColor": [0.75, 0.9, 1, 1]})
c.text("Trigger Carrier Text", x(24), "SHIELDED CARRIER - BREAK ITS GUARDS", "#ffd34d", 2.5)

# Wave 3: the scroll holds while a guarded carrier and two interceptors on
# routes cross the view; mines drift in.
HOLD_T = 26.5
hold_x = c.hold(HOLD_T, 9)
c.drop("Blast", hold_x, "Blast", (0.3, 0.0))
foe("EnemyGuarded", hold_x + 0.3, 0.05, script="EnemyProtectedBySubsScript", shouldGiveUpgrade=True)
for n, y in enumerate([0.6, -0.6]):
    start = hold_x + 0.2 + 0.4 * n
    foe("EnemyPathed", start, y, more=[{"type": "WaypointFollower", "waypoints": [
        [round(start - 1.2, 3), -y * 0.5, 0], [round(start - 2.4, 3), y, 0], [round(start - 3.6, 3), -y * 0.3, 0],
        [round(start - 5.6, 3), y * 0.2, 0]]}])
for n, (y, speed) in enumerate([(0.75, 0.3), (0.1, 0.26), (-0.55, 0.34)]):
    foe("EnemyMine", hold_x + 0.07 + 0.5 * n, y, speed=speed)

# Wave 4: a column of darts on its path, sine flyers, turrets and a walker.
c.column(1, x(37) + 0.2, 0.25)
c.drop("Napalm", x(38.5), "Napalm", (0.3, -0.2))
foe("EnemyWaver", x(39) + 0.16, -0.3)
foe("EnemyWaver", x(40) + 0.16, 0.45)
foe("EnemyWalker", x(40) + 0.1, WALKER_Y)
foe("EnemyWalker", x(41.5) + 0.1, WALKER_Y)
c.drop("Side Blades", x(42.5), "SideBlades", (0.3, 0.3))
for t, y in [(43, 0.6), (43.6, 0.2), (44.2, -0.2), (44.8, -0.6)]:
    foe("EnemySeeker", x(t) + 0.13, y)

# Wave 5: a wall formation and two bombers with an escort.
c.add({"name": "Formation 2", "template": "FormationWall", "position": [round(x(46) + 0.3, 3), 0.0, 0],
       "components": [{"type": "Enemy1GroupScript", "shouldCameraStopScrolling": False}]})
foe("EnemyBomber", x(48) + 0.24, 0.45, targetXPos=-1.0, shouldGiveUpgrade=True)
foe("EnemyBomber", x(49.5) + 0.24, -0.35, targetXPos=-1.4, goUp=True, targetYPos=0.3, speed=0.5)
for t, y in [(49, 0.7), (50, -0.6)]:
    foe("EnemyScout", x(t) + 0.13, y)
foe("EnemyWalker", x(51) + 0.1, WALKER_Y)
c.drop("Twin", x(52), "Twin", (0.3, 0.15))

# The end: the level music gives way to the boss music and the warning.
c.boss_warning(53, "WARNING!  BELT DREADNOUGHT APPROACHING")

# The boss wakes as its hull touches the right edge, fires as the camera carries
# it into view for its stopScrollingDelay, then holds the scroll until it dies.
c.boss("EnemyBoss2", 59, hp=80, score=7000)

if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level2_course.py"))
