from svglib import *
from palette import *


def sky():
    W, H = 430, 240  # the whole view; the sky stretches it to fit
    defs = [vgrad('sky', [(0, SPACE[0]), (0.55, SPACE[1]), (1, SPACE[2])])]
    write('sky_1', W, H, [rect(0, 0, W, H, fill='url(#sky)')], defs,
          'Sky for world 1, the size of the view (4.30 x 2.40 units): stretch to fill')


def stars():
    body = [soft_glow(2, 2, 2, 2, '#dfe9ff', op=0.8, mid=0.5), circle(2, 2, 0.6, fill='#ffffff')]
    write('star_small', 4, 4, body, [], 'Far star particle, 0.04 units')
    body = [soft_glow(6, 6, 6, 6, '#a9c8ff', op=0.55),
            poly(star_points(6, 6, 5.6, 0.7, 4, -90), fill='#e6f0ff', opacity=0.9),
            poly(star_points(6, 6, 2.6, 0.6, 4, -45), fill='#e6f0ff', opacity=0.6),
            circle(6, 6, 1.1, fill='#ffffff')]
    write('star_big', 12, 12, body, [], 'Near star particle (sparkle), 0.12 units')


def nebula():
    W, H = 480, 270
    rng = random.Random(3)
    body = []
    clouds = [(150, 140, 150, 80, NEBULA[1], 0.45, -12), (300, 120, 170, 70, NEBULA[0], 0.5, 8),
              (360, 170, 110, 60, NEBULA[2], 0.45, -20), (110, 110, 90, 50, NEBULA[2], 0.35, 25),
              (240, 150, 120, 45, '#5a3a9a', 0.3, -5), (200, 100, 70, 35, '#6a4aa8', 0.22, 15),
              (330, 140, 60, 30, '#2f7090', 0.25, -10)]
    for (x, y, rx, ry, col, op, rot) in clouds:
        body.append(soft_glow(x, y, rx, ry, col, op=op, rot=rot, mid=0.45))
    # brighter knots inside the clouds
    for (x, y, rx, ry, col, op, rot) in ((175, 130, 45, 22, '#8a64d0', 0.22, -20), (285, 118, 40, 18, '#8a64d0', 0.18, 10),
                                         (350, 165, 32, 16, '#3f9ac0', 0.22, -25), (120, 118, 26, 14, '#3f9ac0', 0.16, 30)):
        body.append(soft_glow(x, y, rx, ry, col, op=op, rot=rot, mid=0.35))
    for _ in range(22):
        x, y = rng.uniform(60, 420), rng.uniform(60, 210)
        r = rng.uniform(0.5, 1.2)
        body.append(circle(x, y, r, fill='#e6dcff', opacity=round(rng.uniform(0.35, 0.8), 2)))
    write('nebula_1', W, H, body, [], 'Nebula, far parallax, 4.80 x 2.70 units; soft edges fade to nothing')


def band(cx, cy, r, y0, y1):
    """Part of a disc between two horizontal lines (no clipping needed)."""
    def xs(y):
        h = max(0.0, r * r - (y - cy) ** 2)
        return math.sqrt(h)
    a, b = xs(y0), xs(y1)
    return (f'M{f(cx - a)} {f(y0)} L{f(cx + a)} {f(y0)} A{r} {r} 0 0 1 {f(cx + b)} {f(y1)} '
            f'L{f(cx - b)} {f(y1)} A{r} {r} 0 0 1 {f(cx - a)} {f(y0)} Z')


def planet():
    S = 140
    c, r = 70, 44
    defs = [erg('pl', c - 14, c - 16, r * 1.5, r * 1.5, [(0, '#5a6aa4'), (0.45, '#3e4284'), (1, '#1e1a4c')]),
            erg('shadow', c - 18, c - 20, r * 1.75, r * 1.75, [(0, SPACE[0], 0), (0.55, SPACE[0], 0),
                                                              (1, SPACE[0], 0.85)]),
            lg('ring', c - 64, 0, c + 64, 0, [(0, '#8fa6d8', 0.15), (0.5, '#b9c8ee', 0.55), (1, '#8fa6d8', 0.2)],
               user=True)]
    tilt = 'rotate(-16 70 70)'
    ring_back = path(f'M{c - 64} {c} A64 15 0 0 1 {c + 64} {c}', fill='none', stroke='url(#ring)',
                     stroke_width=5, transform=tilt)
    ring_back2 = path(f'M{c - 56} {c} A56 12 0 0 1 {c + 56} {c}', fill='none', stroke='#9fb0e0', stroke_width=1.2,
                      opacity=0.3, transform=tilt)
    body = [ring_glow(c, c, r, 5, '#7fa8e8', op=0.28), ring_back, ring_back2,
            circle(c, c, r, fill='url(#pl)')]
    bands = [(-30, -22, '#8a94d0', 0.25), (-12, -4, '#2e2a6a', 0.3), (2, 7, '#7a86c8', 0.2),
             (14, 24, '#2e2a6a', 0.25), (30, 36, '#6a74b8', 0.2)]
    body.append(g([path(band(c, c, r, c + y0, c + y1), fill=col, opacity=op) for (y0, y1, col, op) in bands],
                  transform=tilt))
    body.append(circle(c, c, r, fill='url(#shadow)'))
    body.append(path(f'M{c - 36} {c - 18} C{c - 30} {c - 34} {c - 14} {c - 42} {c + 2} {c - 43}', fill='none',
                     stroke='#c6d4ff', stroke_width=1.6, stroke_linecap='round', opacity=0.35))
    body.append(path(f'M{c + 64} {c} A64 15 0 0 1 {c - 64} {c}', fill='none', stroke='url(#ring)', stroke_width=5,
                     transform=tilt))
    body.append(path(f'M{c + 56} {c} A56 12 0 0 1 {c - 56} {c}', fill='none', stroke='#9fb0e0', stroke_width=1.2,
                     opacity=0.3, transform=tilt))
    write('planet_1', S, S, body, defs, 'Ringed planet, far parallax, 1.40 x 1.40 units (planet 0.88 across)')


def ground_profile(x):
    # periodic over the 64 px tile so neighbours meet at the same height
    return 9 + 2.2 * math.sin(2 * math.pi * x / 64 + 0.4) + 1.3 * math.sin(2 * math.pi * 3 * x / 64 + 1.1) \
        + 0.6 * math.sin(2 * math.pi * 7 * x / 64)


def ground():
    W, H = 64, 40
    xs = [i * 2 for i in range(33)]
    top = [(x, ground_profile(x)) for x in xs]
    defs = [vgrad('gnd', [(0, G_BODY), (0.4, G_MID), (1, G_DEEP)])]
    body = [path(pts_path(top + [(64, 40), (0, 40)]), fill='url(#gnd)')]
    # strata: darker bands that follow the surface
    for dy, op, col in ((9, 0.5, G_DEEP), (18, 0.45, G_DEEP)):
        pts = [(x, y + dy + 1.4 * math.sin(x / 6.0 + dy)) for x, y in top]
        body.append(polyline(pts, fill='none', stroke=col, stroke_width=1.4, opacity=op))
    # lit crust along the top edge (light from the top left)
    crust = [(x, y + 1.8) for x, y in top]
    body.append(path(pts_path(top + list(reversed(crust))), fill=G_TOP))
    body.append(polyline(top, fill='none', stroke=G_RIM, stroke_width=0.8, opacity=0.9))
    # pebbles and pits; none cross the side edges so tiles join cleanly
    rng = random.Random(8)
    for _ in range(9):
        x = rng.uniform(4, 60)
        y = ground_profile(x) + rng.uniform(5, 26)
        r = rng.uniform(0.8, 2.2)
        body.append(ellipse(x, y, r * 1.4, r, fill=G_DEEP, opacity=0.6))
        body.append(path(f'M{f(x - r * 1.1)} {f(y - r * 0.3)} A{f(r * 1.4)} {f(r)} 0 0 1 {f(x + r * 1.1)} {f(y - r * 0.3)}',
                         fill='none', stroke=G_TOP, stroke_width=0.5, opacity=0.6))
    write('ground_tile', W, H, body, defs,
          'Rocky ground tile, 0.64 x 0.40 units, repeats in x (also mirrored); surface 0.06-0.13 below its top')


def rock(name, seed, W, H, note):
    rng = random.Random(seed)
    cx, base = W / 2, H - 1
    pts = []
    n = 9
    for i in range(n + 1):
        a = math.pi + math.pi * i / n
        rx, ry = (W / 2 - 1.5) * rng.uniform(0.85, 1.0), (H - 3) * rng.uniform(0.75, 1.0)
        pts.append((cx + rx * math.cos(a), base + ry * math.sin(a)))
    defs = [vgrad('rk', [(0, '#5a5088'), (0.5, G_BODY), (1, G_DEEP)])]
    body = [path(pts_path(pts), fill='url(#rk)', stroke=E_OUT, stroke_width=1, stroke_linejoin='round')]
    # facets: the upper-left faces catch the light
    top = sorted(pts, key=lambda p: p[1])[0]
    body.append(path(pts_path([pts[1], pts[2], pts[3], top, (top[0] - 1, top[1] + H * 0.45), (pts[1][0] + 2, base - 2)]),
                     fill=G_TOP, opacity=0.55))
    body.append(path(pts_path([top, pts[5], pts[6], (pts[6][0] - 4, base - 3), (top[0] + 1, top[1] + H * 0.5)]),
                     fill=G_MID, opacity=0.45))
    body.append(polyline(pts[1:5], fill='none', stroke=G_RIM, stroke_width=0.8, opacity=0.75, stroke_linecap='round'))
    body.append(path(f'M{f(cx + 2)} {f(base - 4)} L{f(cx + 5)} {f(base - 8)} L{f(cx + 4)} {f(base - 11)}', fill='none',
                     stroke=G_DEEP, stroke_width=0.7, opacity=0.8))
    write(name, W, H, body, defs, note)


def asteroid(name, seed, S, note):
    rng = random.Random(seed)
    c = S / 2
    defs = [erg('ast', c - S * 0.18, c - S * 0.2, S * 0.6, S * 0.6, [(0, '#6e6494'), (0.5, '#463e66'), (1, '#221c38')])]
    outline = blob_path(c, c, S * 0.42, rng, n=8, jitter=0.18)
    body = [path(outline, fill='url(#ast)', stroke=E_OUT, stroke_width=0.9)]
    for (dx, dy, r) in ((-0.12, -0.05, 0.1), (0.14, 0.12, 0.07), (0.02, 0.2, 0.05)):
        x, y, rr = c + dx * S, c + dy * S, r * S
        body.append(circle(x, y, rr, fill='#221c38', opacity=0.7))
        body.append(path(f'M{f(x - rr)} {f(y)} A{f(rr)} {f(rr)} 0 0 1 {f(x + rr * 0.7)} {f(y - rr * 0.7)}', fill='none',
                         stroke='#8a80b0', stroke_width=0.6, opacity=0.7))
    body.append(path(f'M{f(c - S * 0.3)} {f(c - S * 0.1)} C{f(c - S * 0.26)} {f(c - S * 0.26)} {f(c - S * 0.12)} '
                     f'{f(c - S * 0.34)} {f(c + S * 0.02)} {f(c - S * 0.36)}', fill='none', stroke='#9a90c0',
                     stroke_width=0.8, stroke_linecap='round', opacity=0.7))
    write(name, S, S, body, defs, note)


def all_():
    sky()
    stars()
    nebula()
    planet()
    ground()
    rock('rock_1', 4, 36, 24, 'Boulder on the ground, 0.36 x 0.24 units, bottom edge on the surface')
    rock('rock_2', 9, 24, 16, 'Small boulder on the ground, 0.24 x 0.16 units, bottom edge on the surface')
    asteroid('asteroid_1', 2, 30, 'Drifting asteroid, near parallax prop, 0.30 x 0.30 units')
    asteroid('asteroid_2', 6, 18, 'Small drifting asteroid, near parallax prop, 0.18 x 0.18 units')
