"""The pattern weapons, attached side weapons and napalm bomb: shots, muzzle flashes and pickups."""
import math

from svglib import *
from palette import *
import items

LETTERS = {
    'P': 'M12.4 15 L12.4 7.2 L15.6 7.2 C18.6 7.2 18.6 11.2 15.6 11.2 L12.4 11.2',
    'T': 'M11.8 7.2 L18.2 7.2 M15 7.2 L15 15',
    'B': 'M12.4 15 L12.4 7.2 L15.2 7.2 C17.8 7.2 17.8 10.9 15.2 10.9 L12.4 10.9 '
         'M15.2 10.9 C18.4 10.9 18.4 15 15.2 15 L12.4 15',
    'O': 'M15 7.2 C18.8 7.2 18.8 15 15 15 C11.2 15 11.2 7.2 15 7.2 Z',
    'N': 'M12.2 15 L12.2 7.2 L17.8 15 L17.8 7.2',
    'F': 'M17.8 7.2 L12.6 7.2 L12.6 15 M12.6 10.9 L16.6 10.9',
}


def pod_shot():
    S = 10  # a pod bullet: a bright diamond, reads the same in any flight direction
    body = [soft_glow(5, 5, 5, 5, F_RIM, op=0.85),
            poly([(5, 1.2), (8.8, 5), (5, 8.8), (1.2, 5)], fill=F_RIM),
            poly([(5, 2.8), (7.2, 5), (5, 7.2), (2.8, 5)], fill=F_HOT),
            circle(4.4, 4.3, 0.7, fill='#ffffff')]
    write('shot_pod', S, S, body, [], 'Pod bullet, 0.10 x 0.10 units, any heading')


def seeker_shot():
    W, H = 8, 18  # points up: pattern bullets turn their up axis along the heading
    defs = [hgrad('sbody', [(0, P_WHITE), (1, P_SHADE)]),
            vgrad('strail', [(0, EXH_Y), (0.4, EXH_O, 0.8), (1, EXH_O, 0)])]
    body = [soft_glow(4, 14, 3.2, 4, EXH_O, op=0.7),
            path('M2.8 12.5 L4 17.6 L5.2 12.5 Z', fill='url(#strail)'),
            path('M2.3 10.5 L0.6 12.6 L0.6 10 L2.3 8.4 Z M5.7 10.5 L7.4 12.6 L7.4 10 L5.7 8.4 Z', fill=P_CYAN,
                 stroke=P_OUT, stroke_width=0.45, stroke_linejoin='round'),
            path('M2.4 12 L2.4 4.6 C2.4 3 3.2 1.2 4 0.7 C4.8 1.2 5.6 3 5.6 4.6 L5.6 12 Z', fill='url(#sbody)',
                 stroke=P_OUT, stroke_width=0.5, stroke_linejoin='round'),
            path('M2.45 4.4 C2.5 3 3.2 1.3 4 0.8 C4.8 1.3 5.5 3 5.55 4.4 Z', fill=K_WEAPON),
            line(3.2, 5.4, 3.2, 10.8, stroke='#ffffff', stroke_width=0.45, stroke_linecap='round')]
    write('shot_seeker', W, H, body, defs, 'Seeker missile, 0.08 x 0.18 units, points up (turned to its heading)')


def blade():
    W, H = 36, 8  # an energy blade that rides above or below the ship
    defs = [hgrad('blade', [(0, F_RIM, 0), (0.25, F_RIM, 0.9), (1, F_RIM)]),
            hgrad('bcore', [(0, F_HOT, 0), (0.3, F_HOT), (1, '#ffffff')])]
    body = [soft_glow(20, 4, 16, 4, F_RIM, op=0.6),
            path('M1 4 C8 2.2 22 1 31 1.6 C34 1.8 35.4 3 35.4 4 C35.4 5 34 6.2 31 6.4 C22 7 8 5.8 1 4 Z',
                 fill='url(#blade)'),
            path('M6 4 C12 3 23 2.5 30.5 2.9 C32.4 3 33.4 3.5 33.4 4 C33.4 4.5 32.4 5 30.5 5.1 '
                 'C23 5.5 12 5 6 4 Z', fill='url(#bcore)'),
            circle(32, 4, 1.2, fill='#ffffff')]
    write('shot_blade', W, H, body, defs, 'Side blade, 0.36 x 0.08 units, rides above or below the ship')


def barrier():
    W, H = 14, 42  # an arc of force ahead of the ship, convex to the right
    defs = [hgrad('arc', [(0, F_RIM, 0.2), (0.6, F_RIM, 0.9), (1, '#ffffff')])]
    body = [soft_glow(8, 21, 6.5, 20, F_RIM, op=0.55),
            path('M3 2 C10 8 12 14 12 21 C12 28 10 34 3 40 C7 33 8.4 27 8.4 21 C8.4 15 7 9 3 2 Z',
                 fill='url(#arc)'),
            path('M5.5 7 C9 11.5 10.4 16 10.4 21 C10.4 26 9 30.5 5.5 35', fill='none', stroke='#ffffff',
                 stroke_width=0.8, stroke_linecap='round', opacity=0.85)]
    for y in (9, 21, 33):
        body.append(circle(9.6 if y == 21 else 8, y, 1.1, fill='#ffffff', opacity=0.9))
    write('shot_barrier', W, H, body, defs, 'Side barrier, 0.14 x 0.42 units, an arc ahead of the ship')


def napalm_bomb():
    W, H = 16, 10  # a canister falling nose down-right; fire colours, it is napalm
    defs = [vgrad('can', [(0, X_WHITE), (0.5, X_YEL), (1, X_ORA)])]
    body = [soft_glow(8, 5, 8, 5, X_ORA, op=0.65),
            path('M2 3.2 L10.5 3.2 C13 3.2 14.6 4 15 5 C14.6 6 13 6.8 10.5 6.8 L2 6.8 Z', fill='url(#can)',
                 stroke=X_DRED, stroke_width=0.6, stroke_linejoin='round'),
            rect(4.6, 3.2, 1.2, 3.6, fill=X_RED),
            path('M2 3.2 L0.6 1.8 L0.6 8.2 L2 6.8 Z', fill=X_RED, stroke=X_DRED, stroke_width=0.5,
                 stroke_linejoin='round'),
            line(7, 4, 11.5, 4, stroke='#ffffff', stroke_width=0.5, stroke_linecap='round')]
    write('shot_napalm', W, H, body, defs, 'Napalm bomb, 0.16 x 0.10 units, flies right and down')


def flak_shell():
    W, H = 16, 10  # a fat shell with a glowing fuse band: it bursts a moment after it leaves the gun
    defs = [vgrad('flak', [(0, P_WHITE), (0.55, P_LIGHT), (1, P_SHADE)])]
    body = [soft_glow(8, 5, 8, 5, K_GOLD, op=0.6),
            path('M1.5 2.6 L10 2.6 C13 2.6 15 3.8 15 5 C15 6.2 13 7.4 10 7.4 L1.5 7.4 Z', fill='url(#flak)',
                 stroke=P_OUT, stroke_width=0.6, stroke_linejoin='round'),
            rect(7.2, 2.6, 1.6, 4.8, fill=K_GOLD),
            rect(3, 2.6, 0.9, 4.8, fill=P_CYAN),
            line(9.6, 3.8, 13, 4.2, stroke='#ffffff', stroke_width=0.5, stroke_linecap='round')]
    write('shot_flak', W, H, body, defs, 'Flak shell, 0.16 x 0.10 units, flies right, bursts into shards')
    S = 8  # a shard of the burst: a hot golden splinter, any heading
    body = [soft_glow(4, 4, 4, 4, K_GOLD, op=0.85),
            poly([(4, 0.8), (5.6, 4), (4, 7.2), (2.4, 4)], fill=K_GOLD),
            poly([(4, 2.2), (4.9, 4), (4, 5.8), (3.1, 4)], fill=F_HOT)]
    write('shot_flak_shard', S, S, body, [], 'Flak shard, 0.08 x 0.08 units, any heading')


def muzzle(name, core, rim, note):
    S = 16  # a four-point flash at the gun, gone within a few frames
    body = [soft_glow(8, 8, 8, 8, rim, op=0.8)]
    for k in range(4):
        a = math.radians(k * 90)
        r1 = 7.6 if k % 2 == 0 else 4.6
        px, py = -math.sin(a) * 1.6, math.cos(a) * 1.6
        body.append(poly([(8 + px, 8 + py), (8 + r1 * math.cos(a), 8 + r1 * math.sin(a)), (8 - px, 8 - py)],
                         fill=rim, opacity=0.9))
    body += [circle(8, 8, 3, fill=core), circle(8, 8, 1.6, fill='#ffffff')]
    write(name, S, S, body, [], note)


def pickups():
    for key, letter, what in (('pod', 'P', 'spread pod'), ('seeker', 'T', 'seeker missiles'),
                              ('blades', 'B', 'side blades'), ('barrier', 'O', 'side barrier'),
                              ('napalm', 'N', 'napalm bombs'), ('flak', 'F', 'flak cannon')):
        items.capsule(f'item_weapon_{key}', K_WEAPON, items.glyph(LETTERS[letter]),
                      f'Weapon pickup: {what}, 0.30 x 0.22 units (capsule 0.24 x 0.16)')


def all_():
    pod_shot()
    seeker_shot()
    blade()
    barrier()
    napalm_bomb()
    flak_shell()
    muzzle('muzzle_player', F_HOT, F_RIM, 'Player muzzle flash, 0.16 x 0.16 units, centred on the gun')
    muzzle('muzzle_napalm', X_YEL, X_ORA, 'Napalm launch flash, 0.16 x 0.16 units')
    pickups()
