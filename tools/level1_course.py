#!/usr/bin/env python3
"""Writes assets/scenes/Level1.json: LevelBase plus the course of level 1.

The course is laid out in time. The camera scrolls 0.2 units a second and the
activation detector rides the right edge of the view (x = 2.133 at the start on
a 16:9 screen), so a ship placed at edge(t) + its half width wakes t seconds in.
Scroll holds stop that clock, which is why the stretch after the hold of wave 3
uses after(t).

  tools/level1_course.py            # rewrite the scene
  tools/level1_course.py --check    # exit 1 when the scene differs from this script

Edit the course here rather than in the JSON: the boss's start and its route
are worked out from the timeline (tools/course.py keeps the clock).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course import Course, START_EDGE  # noqa: E402

c = Course(1)
edge = c.x
add, trigger, text, enemy = c.add, c.trigger, c.text, c.enemy

# ---- backdrop: world 1's layers (tools/backdrop_templates.py); the ground here is only its collider ----
c.ground(1, [(1.3, "rock_1"), (3.4, "rock_2"), (4.9, "rock_1"), (7.2, "rock_2"), (8.0, "rock_1"), (10.4, "rock_2"),
             (11.5, "rock_1"), (14.2, "rock_2"), (16.9, "rock_1"), (19.3, "rock_2")])

# ---- the course ---------------------------------------------------------------------------
# The music trigger is wide, so the detector finds it at once on any screen up to 21:9.
trigger("Trigger Music", 2.95, {"setMusic": True, "music": "level_1", "musicLoop": True, "musicVolume": 0.8},
        size=(1.5, 0.1))
text("Trigger Sector Text", edge(1.8), "SECTOR 1  -  THE OUTER BELT", "#5fd7ff", 3)

# Wave 1: scouts swoop in, dive and leave; two drones cross.
for n, (t, y) in enumerate([(3, 0.55), (4, 0.2), (5, 0.65), (6, 0.3), (7, 0.5)]):
    enemy("EnemyScout", n + 1, edge(t) + 0.13, y, **({"shouldGiveUpgrade": True} if n == 4 else {}))
for n, (t, y) in enumerate([(9, -0.25), (10, 0.1)]):
    enemy("EnemyDrone", n + 1, edge(t) + 0.12, y)

# The pickup goes right of the detector, which wakes it a moment later.
text("Trigger Upgrade Text", edge(11), "WEAPON UPGRADE AHEAD", "#ff8a3d", 2.5, eventSound="star")
trigger("Trigger Drop Twin", edge(12.5), {"setUpgrade": True, "upgradePosition": [0.3, 0.15],
                                          "upgradePool": "ObjectPools Container/ObjectPool PickupTwin"})

# Wave 2: fighters fan their shots, turrets on the ground, two late scouts.
for n, (t, y, up, drop) in enumerate([(14, 0.1, True, False), (15, -0.45, True, False),
                                      (17, 0.35, False, True), (18, -0.2, True, False)]):
    fields = {"goUp": up}
    if not up:
        fields["targetYPos"] = -0.5
    if drop:
        fields["shouldGiveUpgrade"] = True
    enemy("EnemyFighter", n + 1, edge(t) + 0.16, y, **fields)
enemy("EnemyTurret", 1, edge(16) + 0.15, -0.81)  # pivot 0.13 above the surface
enemy("EnemyTurret", 2, edge(20.5) + 0.15, -0.81)
for n, (t, y) in enumerate([(19.5, 0.6), (20.5, -0.05)]):
    enemy("EnemyScout", 6 + n, edge(t) + 0.13, y)

# Each weapon of the arsenal is met once in the level, in a lull between waves,
# the main guns from the weakest to the strongest.
trigger("Trigger Drop Lance", edge(19), {"setUpgrade": True, "upgradePosition": [0.3, -0.25],
        "upgradePool": "ObjectPools Container/ObjectPool PickupLance"})
trigger("Trigger Drop Spread Pod", edge(21.2), {"setUpgrade": True, "upgradePosition": [0.3, 0.35],
        "upgradePool": "ObjectPools Container/ObjectPool PickupSpreadPod"})
trigger("Trigger Drop Side Blades", edge(25), {"setUpgrade": True, "upgradePosition": [0.3, -0.3],
        "upgradePool": "ObjectPools Container/ObjectPool PickupSideBlades"})

trigger("Trigger Checkpoint", edge(22), {"setCheckpoint": True, "checkpointPosition": round(edge(22) - START_EDGE, 2),
                                         "setLevel": True})
trigger("Trigger Tint", edge(23), {"shouldTintBackground": True, "backgroundTintColor": [0.85, 0.72, 1, 1]})
text("Trigger Formation Text", edge(24), "FORMATION INBOUND - HOLD POSITION", "#ffd34d", 2.5)

# Wave 3: the scroll holds 8 s while heavier ships come in. Their left edges reach
# the detector before the trigger does, so they wake just before it stops.
HOLD_T, HOLD_SECONDS = 26.5, 8
hold_x = edge(HOLD_T)
c.hold(HOLD_T, HOLD_SECONDS)
# A smart bomb for the crowd of the hold.
trigger("Trigger Drop Blast", hold_x + 0.12, {"setUpgrade": True, "upgradePosition": [0.3, 0.0],
        "upgradePool": "ObjectPools Container/ObjectPool PickupBlast"})
enemy("EnemyBomber", 1, hold_x + 0.2, 0.45, targetXPos=-1.0, shouldGiveUpgrade=True)
enemy("EnemyBomber", 2, hold_x + 0.2, -0.35, targetXPos=-1.6, goUp=True, targetYPos=0.3, speed=0.5)
enemy("EnemyMine", 1, hold_x + 0.07, 0.75, speed=0.25)
enemy("EnemyMine", 2, hold_x + 0.07, 0.05, speed=0.32)
enemy("EnemyMine", 3, hold_x + 0.07, -0.6, speed=0.28)
enemy("EnemyScout", 8, hold_x + 0.1, 0.15, speed=0.6, targetXPos=-2.2)

after = c.x  # the same clock, named for the stretch after the hold


trigger("Trigger Drop Napalm", after(35), {"setUpgrade": True, "upgradePosition": [0.3, 0.25],
        "upgradePool": "ObjectPools Container/ObjectPool PickupNapalm"})

trigger("Trigger Drop Side Orbs", after(36.5), {"setUpgrade": True, "upgradePosition": [0.3, 0.3],
        "upgradePool": "ObjectPools Container/ObjectPool PickupSideOrbs"})
trigger("Trigger Drop Spread", after(40), {"setUpgrade": True, "upgradePosition": [0.3, -0.3],
        "upgradePool": "ObjectPools Container/ObjectPool PickupSpread"})

# Wave 4: scouts from the top and the bottom, a fighter pair, a drone trio, turrets.
for n, (t, y, up) in enumerate([(36, -0.5, True), (37, 0.6, False), (38, -0.3, True), (39, 0.45, False)]):
    fields = {"goUp": up, "targetYPos": 0.5 if up else -0.5}
    if n == 2:
        fields["shouldGiveUpgrade"] = True
    enemy("EnemyScout", 9 + n, after(t) + 0.13, y, **fields)
enemy("EnemyTurret", 3, after(37.5) + 0.15, -0.81)
enemy("EnemyFighter", 5, after(41) + 0.16, 0.25, goUp=False, targetYPos=-0.5)
enemy("EnemyFighter", 6, after(42) + 0.16, -0.3, goUp=True)
for n, y in enumerate([-0.5, 0.0, 0.5]):
    enemy("EnemyDrone", 3 + n, after(44) + 0.12 + 0.15 * n, y)
enemy("EnemyTurret", 4, after(45) + 0.15, -0.81)

text("Trigger Missile Text", after(45.5), "MISSILES ONLINE", "#ff8a3d", 2, eventSound="star")
trigger("Trigger Drop Missile", after(47), {"setUpgrade": True, "upgradePosition": [0.3, -0.2],
                                            "upgradePool": "ObjectPools Container/ObjectPool PickupMissile"})

trigger("Trigger Drop Seeker", after(48.5), {"setUpgrade": True, "upgradePosition": [0.3, 0.3],
        "upgradePool": "ObjectPools Container/ObjectPool PickupSeeker"})

# Wave 5: one more bomber with an escort.
enemy("EnemyBomber", 3, after(49) + 0.24, 0.2, targetXPos=-1.3)
enemy("EnemyScout", 13, after(50) + 0.13, 0.65)
enemy("EnemyScout", 14, after(50.5) + 0.13, -0.45, goUp=True, targetYPos=0.5)
enemy("EnemyMine", 4, after(52) + 0.1, 0.3, speed=0.3)

trigger("Trigger Drop Flak", after(51.5), {"setUpgrade": True, "upgradePosition": [0.3, 0.1],
        "upgradePool": "ObjectPools Container/ObjectPool PickupFlak"})

trigger("Trigger Drop Side Barrier", after(53), {"setUpgrade": True, "upgradePosition": [0.3, -0.1],
        "upgradePool": "ObjectPools Container/ObjectPool PickupSideBarrier"})

trigger("Trigger Drop Rear Gun", after(55), {"setUpgrade": True, "upgradePosition": [0.3, 0.2],
        "upgradePool": "ObjectPools Container/ObjectPool PickupRearGun"})

# The end: the level music gives way to the boss music and the warning.
c.boss_warning(54, "WARNING!  HEAVY GUNSHIP APPROACHING")

# The boss: it wakes as its hull touches the right edge, keeps firing as the
# camera carries it into view for HOLD_DELAY seconds, then holds the scroll and
# cycles its heights in full view until it dies; its death ends the level.
HOLD_DELAY = 7.0        # its stopScrollingDelay
BOSS_HALF_WIDTH = 0.55  # half the collider it had before its art was drawn smaller; kept, so Level1 plays as recorded
meet_t = 60.5
add({"name": "Boss", "template": "EnemyBoss1", "position": [round(after(meet_t) + BOSS_HALF_WIDTH, 3), 0.0, 0],
     "components": [{"type": "EnemyBossScript", "stopScrollingDelay": HOLD_DELAY}]})


if __name__ == "__main__":
    sys.exit(c.main(sys.argv[1:], "level1_course.py"))
