"""The backdrops of the four worlds (levels 1-6, 7-12, 13-18, 19-24).

Each world has a sky (three dark tones of one hue, opaque), a far strip of haze with its
landmark body, a mid strip of silhouettes on the horizon, a ground tile and a drifting prop.
Strips repeat mirrored, so their two ends need not match each other. Everything stays darker
and less saturated than the ship, enemies and shots.
"""
import math
import random

from svglib import *
from palette import SPACE, NEBULA, E_OUT

WORLDS = {
    1: dict(sky=SPACE, haze=[NEBULA[1], NEBULA[0], NEBULA[2]], knots=['#8a64d0', '#3f9ac0'],
            sil=['#1a1530', '#241d40', '#4a4078'], accent='#8a64d0',
            ground=dict(crust='#6b5f9a', rim='#8f86c8', body=['#3a3358', '#2a2444', '#16122a'])),
    2: dict(sky=['#04121a', '#082232', '#0f3346'], haze=['#1c5a6e', '#16485a', '#2a6a70'],
            knots=['#5fb8c8', '#6fd0b0'], sil=['#0a1e2a', '#10303e', '#3e7a90'], accent='#7fd8e8',
            ground=dict(crust='#5a8aa6', rim='#9cc6da', body=['#2a4a60', '#1c3448', '#0c1a28'])),
    3: dict(sky=['#0f0609', '#1e0c16', '#2e1420'], haze=['#4a1c2a', '#3a1622', '#5a2a24'],
            knots=['#a0503a', '#8a3a48'], sil=['#160a10', '#22101a', '#6a3030'], accent='#e8452c',
            ground=dict(crust='#7a4a52', rim='#a87070', body=['#3a2028', '#2a161c', '#160a10'])),
    4: dict(sky=['#050b0c', '#0a1618', '#11232a'], haze=['#1a3a3a', '#16302e', '#24484a'],
            knots=['#4aa090', '#3a8aa0'], sil=['#0a1418', '#112228', '#3a6a70'], accent='#7ac8b0',
            ground=dict(crust='#4a6a70', rim='#8ab0b0', body=['#26383e', '#1a2a30', '#0c161a'])),
}


def sky(n, w):
    W, H = 430, 240
    defs = [vgrad('sky', [(0, w['sky'][0]), (0.55, w['sky'][1]), (1, w['sky'][2])])]
    write(f'sky_{n}', W, H, [rect(0, 0, W, H, fill='url(#sky)')], defs,
          f'Sky for world {n}, the size of the view (4.30 x 2.40 units), opaque: stretch to fill')


def far(n, w):
    """Haze and faint stars in the upper part of the view, 2.40 x 1.20 units.

    Kept to half the view's width: much wider images crash SDL's software renderer."""
    W, H = 240, 120
    rng = random.Random(100 + n)
    body = []
    for i in range(4):
        x = 30 + i * 60 + rng.uniform(-12, 12)
        y = rng.uniform(45, 80)
        col = w['haze'][i % 3]
        body.append(soft_glow(x, y, rng.uniform(45, 70), rng.uniform(16, 30), col, op=rng.uniform(0.3, 0.45),
                              rot=rng.uniform(-12, 12), mid=0.45))
    for i in range(2):
        x, y = rng.uniform(50, 190), rng.uniform(50, 75)
        body.append(soft_glow(x, y, rng.uniform(20, 34), rng.uniform(7, 11), w['knots'][i % 2], op=0.2,
                              rot=rng.uniform(-20, 20), mid=0.35))
    if n == 2:  # aurora curtains: tall soft veils, no hard strokes
        for i in range(4):
            x = 30 + i * 60 + rng.uniform(-10, 10)
            body.append(soft_glow(x, rng.uniform(40, 56), rng.uniform(9, 14), rng.uniform(30, 40), w['knots'][1],
                                  op=round(rng.uniform(0.12, 0.2), 2), rot=rng.uniform(-10, 10), mid=0.5))
    if n == 3:  # drifting ash
        for _ in range(13):
            body.append(circle(rng.uniform(8, 232), rng.uniform(20, 110), rng.uniform(0.6, 1.4), fill='#c07050',
                               opacity=round(rng.uniform(0.15, 0.4), 2)))
    if n == 4:  # a far lattice of girders
        for i in range(3):
            x = i * 80
            body.append(line(x, 96, x + 40, 30, stroke=w['sil'][2], stroke_width=0.8, stroke_opacity=0.16))
            body.append(line(x + 40, 30, x + 80, 96, stroke=w['sil'][2], stroke_width=0.8, stroke_opacity=0.16))
        body.append(line(0, 96, 240, 96, stroke=w['sil'][2], stroke_width=1.2, stroke_opacity=0.2))
        body.append(line(0, 30, 240, 30, stroke=w['sil'][2], stroke_width=0.8, stroke_opacity=0.14))
    for _ in range(15):
        body.append(circle(rng.uniform(4, 236), rng.uniform(6, 114), rng.uniform(0.4, 1.0), fill='#e6ecff',
                           opacity=round(rng.uniform(0.25, 0.7), 2)))
    write(f'far_{n}', W, H, body, [], f'Far strip of world {n}: haze and faint stars, 2.40 x 1.20 units, '
          'repeats mirrored in x')


def skyline(rng, W, base, kind):
    """Top edge of the mid strip's silhouette, left to right."""
    pts = []
    x = 0
    if kind == 'towers':
        while x < W:
            w = rng.uniform(10, 26)
            h = rng.uniform(18, 62)
            pts += [(x, base - h), (min(W, x + w), base - h)]
            x += w
            gap = rng.uniform(0, 8)
            pts += [(min(W, x), base - 8), (min(W, x + gap), base - 8)]
            x += gap
        return pts
    while x <= W:
        if kind == 'spires':
            y = base - 10 - rng.uniform(0, 14)
            pts.append((x, y))
            if rng.random() < 0.22 and x + 16 < W:
                pts.append((x + 8, base - rng.uniform(34, 58)))
                x += 16
        elif kind == 'ridges':
            y = base - 26 - 18 * math.sin(x / 41 + 0.6) - 9 * math.sin(x / 13) - rng.uniform(0, 4)
            pts.append((x, y))
        else:  # mesas
            y = base - 22 - 14 * math.sin(x / 37) - rng.uniform(0, 3)
            if rng.random() < 0.16 and x + 40 < W:
                top_y = base - rng.uniform(40, 52)
                pts += [(x + 11, top_y), (x + 25, top_y)]
                x += 36
                y = base - 22 - 14 * math.sin(x / 37)
            pts.append((x, y))
        x += 8
    pts[-1] = (W, pts[-1][1])
    return pts


def mid(n, w):
    """Silhouettes on the horizon, 2.56 x 0.90 units; the bottom runs under the ground strip."""
    W, H = 256, 90
    rng = random.Random(200 + n)
    kind = {1: 'mesas', 2: 'spires', 3: 'ridges', 4: 'towers'}[n]
    defs = [vgrad('sil', [(0, w['sil'][1]), (1, w['sil'][0])])]
    top = skyline(rng, W, H, kind)
    body = [path(pts_path(top + [(W, H), (0, H)]), fill='url(#sil)')]
    body.append(polyline(top, fill='none', stroke=w['sil'][2], stroke_width=1, stroke_opacity=0.3,
                         stroke_linejoin='round'))
    if n == 3:  # lava seams glowing low in the ridges
        for _ in range(5):
            x = rng.uniform(20, 236)
            body.append(soft_glow(x, H - 10, rng.uniform(14, 26), 6, w['accent'], op=0.28, mid=0.4))
    if n == 4:  # lit windows
        for _ in range(40):
            x, y = rng.uniform(4, 252), rng.uniform(40, 86)
            body.append(rect(x, y, 1.6, 1.2, fill=rng.choice([w['accent'], '#ffd34d']),
                             opacity=round(rng.uniform(0.25, 0.6), 2)))
    write(f'mid_{n}', W, H, body, defs, f'Mid strip of world {n}: horizon silhouettes, 2.56 x 0.90 units, '
          'repeats mirrored in x')


def ground_profile(x):
    return 9 + 2.2 * math.sin(2 * math.pi * x / 64 + 0.4) + 1.3 * math.sin(2 * math.pi * 3 * x / 64 + 1.1) \
        + 0.6 * math.sin(2 * math.pi * 7 * x / 64)


def ground(n, w):
    W, H = 64, 40
    gc = w['ground']
    b0, b1, b2 = gc['body']
    flat = n == 4
    xs = [i * 2 for i in range(33)]
    top = [(x, 9.0 if flat else ground_profile(x)) for x in xs]
    defs = [vgrad('gnd', [(0, b0), (0.4, b1), (1, b2)])]
    body = [path(pts_path(top + [(64, 40), (0, 40)]), fill='url(#gnd)')]
    if flat:  # riveted plates
        for x in (0, 32):
            body.append(rect(x + 1, 14, 30, 22, fill='none', stroke=b2, stroke_width=1, opacity=0.8))
            for (rx, ry) in ((x + 4, 17), (x + 28, 17), (x + 4, 33), (x + 28, 33)):
                body.append(circle(rx, ry, 0.9, fill=gc['rim'], opacity=0.5))
        body.append(rect(0, 11, 64, 1.2, fill=w['accent'], opacity=0.25))
    else:
        for dy, op in ((9, 0.5), (18, 0.45)):
            pts = [(x, y + dy + 1.4 * math.sin(x / 6.0 + dy)) for x, y in top]
            body.append(polyline(pts, fill='none', stroke=b2, stroke_width=1.4, opacity=op))
    crust = [(x, y + 1.8) for x, y in top]
    body.append(path(pts_path(top + list(reversed(crust))), fill=gc['crust']))
    body.append(polyline(top, fill='none', stroke=gc['rim'], stroke_width=0.8, opacity=0.9))
    rng = random.Random(300 + n)
    if n == 2:  # ice cracks
        for _ in range(4):
            x = rng.uniform(8, 56)
            y = ground_profile(x) + 3
            body.append(polyline([(x, y), (x + rng.uniform(-4, 4), y + 7), (x + rng.uniform(-6, 6), y + 15)],
                                 fill='none', stroke=gc['rim'], stroke_width=0.6, opacity=0.5))
    if n == 3:  # ember cracks, dim
        for _ in range(3):
            x = rng.uniform(8, 56)
            y = ground_profile(x) + rng.uniform(8, 20)
            body.append(polyline([(x - 5, y), (x, y + 2), (x + 5, y - 1)], fill='none', stroke=w['accent'],
                                 stroke_width=0.8, opacity=0.45))
    write(f'ground_tile_{n}', W, H, body, defs,
          f'Ground tile of world {n}, 0.64 x 0.40 units, repeats in x (also mirrored); surface 0.06-0.13 below its top')


def moon_2(w):
    S, c, r = 120, 60, 50
    defs = [erg('body', c - 14, c - 16, r * 1.5, r * 1.5, [(0, '#8fc0d0'), (0.45, '#4a7a90'), (1, '#163040')]),
            erg('shadow', c - 18, c - 20, r * 1.75, r * 1.75, [(0, w['sky'][0], 0), (0.55, w['sky'][0], 0),
                                                              (1, w['sky'][0], 0.85)])]
    body = [ring_glow(c, c, r - 4, 5, '#7fd8e8', op=0.22), circle(c, c, r - 4, fill='url(#body)')]
    rng = random.Random(21)
    for _ in range(7):
        x, y = c + rng.uniform(-30, 26), c + rng.uniform(-30, 30)
        rr = rng.uniform(3, 8)
        body.append(circle(x, y, rr, fill='#163040', opacity=0.35))
    body.append(path(f'M{c - 34} {c + 6} C{c - 12} {c - 4} {c + 8} {c + 18} {c + 36} {c + 8}', fill='none',
                     stroke='#bfe8f0', stroke_width=1.2, opacity=0.3))
    body.append(circle(c, c, r - 4, fill='url(#shadow)'))
    write('moon_2', S, S, body, defs, 'Ice moon, landmark of world 2, far parallax, 1.20 x 1.20 units')


def sun_3(w):
    S, c, r = 160, 80, 40
    defs = [erg('body', c - 8, c - 10, r * 1.3, r * 1.3, [(0, '#c8644a'), (0.6, '#8a3034'), (1, '#4a1420')])]
    body = [soft_glow(c, c, 78, 78, '#8a3034', op=0.35, mid=0.45), circle(c, c, r, fill='url(#body)')]
    rng = random.Random(31)
    for _ in range(6):
        x, y = c + rng.uniform(-26, 22), c + rng.uniform(-26, 26)
        body.append(ellipse(x, y, rng.uniform(4, 9), rng.uniform(2, 4), fill='#4a1420', opacity=0.4))
    body.append(path(f'M{c - 28} {c - 16} C{c - 20} {c - 30} {c - 6} {c - 36} {c + 6} {c - 36}', fill='none',
                     stroke='#e8946a', stroke_width=1.4, stroke_linecap='round', opacity=0.35))
    write('sun_3', S, S, body, defs, 'Dim red giant, landmark of world 3, far parallax, 1.60 x 1.60 units (disc 0.80)')


def station_4(w):
    W, H, c = 180, 120, (90, 60)
    cx, cy = c
    body = [soft_glow(cx, cy, 84, 40, w['haze'][2], op=0.3, mid=0.45)]
    body.append(ellipse(cx, cy, 80, 26, fill='none', stroke='#3a6a70', stroke_width=7, opacity=0.9))
    body.append(ellipse(cx, cy, 80, 26, fill='none', stroke='#6a9aa0', stroke_width=1.2, opacity=0.55))
    for i in range(12):
        a = 2 * math.pi * i / 12
        x, y = cx + 80 * math.cos(a), cy + 26 * math.sin(a)
        body.append(line(cx, cy, x, y, stroke='#2a4a50', stroke_width=1.4, opacity=0.7))
        body.append(rect(x - 2, y - 1.5, 4, 3, fill=w['accent'], opacity=0.45))
    body.append(ellipse(cx, cy, 16, 16, fill='#1a3036', stroke='#4a7a80', stroke_width=1.5))
    body.append(ellipse(cx, cy, 5, 5, fill=w['accent'], opacity=0.6))
    write('station_4', W, H, body, [], 'Ring station, landmark of world 4, far parallax, 1.80 x 1.20 units')


def ice_shard():
    S = 26
    defs = [lg('ice', 4, 2, 22, 24, [(0, '#bfe8f0'), (0.5, '#5a9ab0'), (1, '#1c4a60')], user=True)]
    pts = [(13, 1.5), (20, 8), (23.5, 17), (15, 24.5), (6, 21), (2.5, 11)]
    body = [poly(pts, fill='url(#ice)', stroke=E_OUT, stroke_width=0.9, stroke_linejoin='round'),
            poly([(13, 1.5), (15, 12), (2.5, 11)], fill='#dff4fa', opacity=0.35),
            polyline([(13, 1.5), (15, 12), (15, 24.5)], fill='none', stroke='#1c4a60', stroke_width=0.6, opacity=0.7)]
    write('ice_shard', S, S, body, defs, 'Drifting ice shard, world 2 prop, 0.26 x 0.26 units')


def ember_rock():
    S = 26
    rng = random.Random(41)
    defs = [erg('rk', 9, 8, 16, 16, [(0, '#6a4048'), (0.5, '#3a2028'), (1, '#1a0c12')])]
    body = [path(blob_path(13, 13, 10.5, rng, n=8, jitter=0.16), fill='url(#rk)', stroke=E_OUT, stroke_width=0.9),
            polyline([(7, 14), (11, 16), (14, 13), (19, 15)], fill='none', stroke='#c0503a', stroke_width=0.9,
                     opacity=0.6),
            path('M6 9 C8 5 12 4 15 4', fill='none', stroke='#a87070', stroke_width=0.7, opacity=0.6)]
    write('ember_rock', S, S, body, defs, 'Drifting cinder rock, world 3 prop, 0.26 x 0.26 units')


def satellite():
    W, H = 36, 20
    body = [rect(1, 6, 11, 8, fill='#1e3a44', stroke=E_OUT, stroke_width=0.8),
            rect(24, 6, 11, 8, fill='#1e3a44', stroke=E_OUT, stroke_width=0.8),
            line(6.5, 6, 6.5, 14, stroke='#3a6a70', stroke_width=0.5),
            line(29.5, 6, 29.5, 14, stroke='#3a6a70', stroke_width=0.5),
            line(12, 10, 24, 10, stroke='#4a6a70', stroke_width=1),
            rect(14, 5, 8, 10, rx=1.5, fill='#4a6a70', stroke=E_OUT, stroke_width=0.8),
            rect(15, 6, 6, 2, fill='#8ab0b0', opacity=0.5),
            line(18, 5, 18, 1.5, stroke='#8ab0b0', stroke_width=0.6),
            circle(18, 1.5, 0.9, fill='#7ac8b0', opacity=0.7)]
    write('satellite', W, H, body, [], 'Derelict satellite, world 4 prop, 0.36 x 0.20 units')


def all_():
    for n, w in WORLDS.items():
        if n != 1:  # world 1's sky and ground are drawn in world.py
            sky(n, w)
            ground(n, w)
        far(n, w)
        mid(n, w)
    moon_2(WORLDS[2])
    sun_3(WORLDS[3])
    station_4(WORLDS[4])
    ice_shard()
    ember_rock()
    satellite()
