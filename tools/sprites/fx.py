from svglib import *
from palette import *


def lobes_layer(lobes, scale, grow, color, rng_seed, op=1.0, jitter=0.2, dy=0.0, cx=0, cy=0):
    """Draw every lobe of a fireball at one tone; inner tones are the same lobes shrunk to the centre."""
    rng = random.Random(rng_seed)
    out = []
    for (lx, ly, lr) in lobes:
        x = cx + lx * grow * scale
        y = cy + ly * grow * scale + dy
        r = lr * grow * scale
        if r < 0.3:
            continue
        out.append(path(blob_path(x, y, r, rng, n=8, jitter=jitter), fill=color, opacity=op))
    return out


def sparks(cx, cy, n, r0, r1, width, seed, color=X_YEL, op=1.0, spread=360, base=0):
    rng = random.Random(seed)
    out = []
    for k in range(n):
        a = math.radians(base + (k + rng.uniform(-0.3, 0.3)) * spread / n)
        ra, rb = r0 * rng.uniform(0.85, 1.1), r1 * rng.uniform(0.85, 1.15)
        out.append(line(cx + ra * math.cos(a), cy + ra * math.sin(a), cx + rb * math.cos(a),
                        cy + rb * math.sin(a), stroke=color, stroke_width=width, stroke_linecap='round',
                        opacity=op))
    return out


def make_lobes(seed, n, spread, rmin, rmax):
    rng = random.Random(seed)
    lobes = [(0, 0, rmax)]
    for k in range(n):
        a = 2 * math.pi * k / n + rng.uniform(-0.3, 0.3)
        d = spread * rng.uniform(0.7, 1.0)
        lobes.append((d * math.cos(a), d * math.sin(a), rng.uniform(rmin, rmax)))
    return lobes


def explosion_set(prefix, S, seed, nlobes, big):
    c = S / 2
    k = S / 64  # everything below is laid out for a 64 px box
    lobes = make_lobes(seed, nlobes, 7.5 * k, 5 * k, 7.5 * k)
    debris = random.Random(seed + 7)
    chunks = [(debris.uniform(0, 2 * math.pi), debris.uniform(0.8, 1.2), debris.uniform(1.0, 1.8) * k)
              for _ in range(7 if big else 0)]
    for t in range(8):
        body = []
        if t == 0:
            body += [soft_glow(c, c, 22 * k, 22 * k, X_YEL, op=0.8),
                     soft_glow(c, c, 12 * k, 12 * k, '#ffffff', op=1.0),
                     poly(star_points(c, c, 20 * k, 2.6 * k, 4, -90), fill='#ffffff', opacity=0.85),
                     poly(star_points(c, c, 11 * k, 2.2 * k, 4, -45), fill=X_WHITE, opacity=0.8),
                     circle(c, c, 6 * k, fill='#ffffff')]
            if big:
                body.append(ring_glow(c, c, 13 * k, 3 * k, '#ffffff', op=0.8))
        elif t <= 3:
            grow = [0, 0.75, 1.0, 1.2][t]
            gr = min(c - 0.5, (14 + 2 * t) * k)
            body.append(soft_glow(c, c, gr, gr, X_ORA, op=[0, 0.6, 0.45, 0.3][t], mid=0.5))
            if t == 3:
                body += lobes_layer(lobes, 1.08, grow, SMOKE_D, seed, op=0.85, cx=c, cy=c, dy=-1 * k)
            body += lobes_layer(lobes, 1.0, grow, X_RED if t > 1 else X_ORA, seed, cx=c, cy=c)
            body += lobes_layer(lobes, 0.78, grow, X_ORA if t > 1 else X_YEL, seed + 1, cx=c, cy=c)
            body += lobes_layer(lobes, [0, 0.55, 0.45, 0.3][t], grow, X_YEL if t > 1 else X_WHITE, seed + 2,
                                cx=c, cy=c)
            if t < 3:
                body.append(circle(c, c, [0, 4.5, 3.2][t] * k, fill='#ffffff', opacity=0.9))
            r0 = [0, 13, 19, 25][t] * k
            body += sparks(c, c, 10 if big else 8, r0, r0 + [0, 6, 5, 3][t] * k, [0, 1.3, 1.1, 0.9][t] * k,
                           seed + 3, op=[0, 1, 0.9, 0.6][t])
            if big and t >= 1:
                rr = [0, 18, 24, 28][t] * k
                body.append(ring_glow(c, c, rr, [0, 3, 3.4, 3.6][t] * k, '#fff3d0', op=[0, 0.8, 0.5, 0.25][t]))
        else:
            # smoke, rising and thinning out, embers inside at first
            u = t - 4
            grow = 1.25 + 0.08 * u
            dy = -1.5 * u * k
            op = [0.95, 0.8, 0.55, 0.3][u]
            body += lobes_layer(lobes, 1.0, grow, [SMOKE_D, SMOKE, SMOKE, SMOKE_L][u], seed, op=op, cx=c, cy=c,
                                dy=dy)
            body += lobes_layer(lobes, 0.7, grow, [SMOKE, SMOKE_L, SMOKE_L, SMOKE_L][u], seed + 1,
                                op=op * 0.7, cx=c - 1.5 * k, cy=c - 1.5 * k, dy=dy)
            if u < 2:
                body += lobes_layer(lobes, [0.35, 0.18][u], grow, [X_RED, X_DRED][u], seed + 2,
                                    op=[0.9, 0.7][u], cx=c, cy=c, dy=dy)
                body.append(soft_glow(c, c + dy, 10 * k, 10 * k, X_ORA, op=[0.4, 0.2][u]))
        if chunks and 1 <= t <= 5:
            for (a, sp, sz) in chunks:
                d = (10 + 3.6 * t) * k * sp
                x, y = c + d * math.cos(a), c + d * math.sin(a) + 0.3 * t * t * k
                body.append(g([poly([(-sz, -sz * 0.5), (sz, -sz * 0.8), (sz * 0.3, sz)],
                                    fill=X_YEL if t < 3 else X_RED, stroke=X_DRED if t < 3 else E_OUT,
                                    stroke_width=0.4 * k, opacity=1 if t < 4 else 0.7)],
                              transform=f'translate({f(x)} {f(y)}) rotate({f(t * 40 + a * 50)})'))
        size = 'big ' if big else ''
        write(f'{prefix}_{t}', S, S, body, [],
              f'{size}Explosion frame {t + 1} of 8, {f(S / 100)} x {f(S / 100)} units: flash, fireball, smoke')


def impacts():
    S = 24
    c = S / 2
    for t in range(4):
        body = []
        if t == 0:
            body += [soft_glow(c, c, 10, 10, F_RIM, op=0.7), soft_glow(c, c, 6, 6, '#ffffff', op=1),
                     poly(star_points(c, c, 9, 1.3, 4, -90), fill='#ffffff'),
                     poly(star_points(c, c, 5, 1, 4, -45), fill=F_HOT), circle(c, c, 2.5, fill='#ffffff')]
        else:
            r0 = [0, 4, 7, 9][t]
            body.append(soft_glow(c, c + t, 6 + 2 * t, 4 + t, SMOKE_L, op=[0, 0.5, 0.45, 0.25][t]))
            rng = random.Random(31)
            for k in range(4):
                body.append(path(blob_path(c + (k - 1.5) * 2.4, c + 1.5 - t * 0.8, 1.8 + t * 0.9, rng, n=6),
                                 fill=SMOKE_L, opacity=[0, 0.6, 0.45, 0.22][t]))
            if t < 3:
                body += sparks(c, c, 7, r0, r0 + [0, 3.5, 2.5][t], [0, 0.75, 0.6][t], 5, color=F_HOT,
                               spread=200, base=-190)
                body.append(circle(c, c, [0, 2.2, 1.2][t], fill='#ffffff', opacity=0.9))
        write(f'impact_{t}', S, S, body, [], f'Shot impact frame {t + 1} of 4, 0.24 x 0.24 units')
    # the bomb variant: a small fiery burst that throws dirt
    S = 40
    c = S / 2
    lobes = make_lobes(77, 5, 4.5, 3, 4.5)
    for t in range(4):
        body = []
        if t == 0:
            body += [soft_glow(c, c, 16, 16, X_YEL, op=0.8), soft_glow(c, c, 8, 8, '#ffffff', op=1),
                     poly(star_points(c, c, 14, 2, 4, -90), fill='#ffffff'), circle(c, c, 4, fill='#ffffff')]
        else:
            grow = [0, 0.9, 1.15, 1.3][t]
            dy = -t * 1.2
            if t < 3:
                body.append(soft_glow(c, c, 14 + 3 * t, 14 + 3 * t, X_ORA, op=0.45))
            body += lobes_layer(lobes, 1.05, grow, SMOKE_D, 77, op=[0, 0.6, 0.8, 0.6][t], cx=c, cy=c, dy=dy)
            if t < 3:
                body += lobes_layer(lobes, 0.9, grow, X_RED, 78, cx=c, cy=c, dy=dy)
                body += lobes_layer(lobes, 0.65, grow, X_ORA, 79, cx=c, cy=c, dy=dy)
                body += lobes_layer(lobes, 0.35, grow, X_YEL, 80, cx=c, cy=c, dy=dy)
            else:
                body += lobes_layer(lobes, 0.6, grow, SMOKE, 78, op=0.5, cx=c, cy=c, dy=dy)
            rng = random.Random(12)
            for k in range(6):
                a = math.radians(-160 + k * 28)
                d = 6 + 4 * t
                x, y = c + d * math.cos(a), c + d * math.sin(a) + 0.5 * t * t
                body.append(circle(x, y, rng.uniform(0.8, 1.4), fill=G_TOP if t < 3 else G_BODY,
                                   opacity=1 if t < 3 else 0.6))
        write(f'impact_bomb_{t}', S, S, body, [], f'Bomb impact frame {t + 1} of 4, 0.40 x 0.40 units')


def burst_frame(t, c, k, core, rim, sparks_n, spread, base, seed, stretch=1.0, points=4, ring=False,
                fire=False, shards=False):
    """One frame of a weapon's impact around (c, c), laid out for a 24 px box scaled by k.

    Frame 0 is the flash; frames 1-3 throw sparks (or shards) into the arc base..base+spread
    (degrees, y down, so negative is up), with an optional shock ring or fireball that
    burns down to smoke. Bright rims on a dark halo keep it readable on any backdrop."""
    body = []
    if t == 0:
        body += [soft_glow(c, c, 11 * k * stretch, 11 * k, rim, op=0.75), soft_glow(c, c, 6 * k, 6 * k, '#ffffff'),
                 poly([(c + (x - c) * stretch, y) for (x, y) in star_points(c, c, 10 * k, 1.3 * k, points, -90)],
                      fill='#ffffff'),
                 poly(star_points(c, c, 5.5 * k, 1.1 * k, points, -90 + 180 / points), fill=core),
                 circle(c, c, 2.6 * k, fill='#ffffff')]
        if fire:
            body.insert(0, soft_glow(c, c, 12 * k, 12 * k, X_ORA, op=0.6))
        return body
    r0 = [0, 4, 7, 9.5][t] * k
    body.append(soft_glow(c, c + t * k, (6 + 2 * t) * k, (4 + t) * k, SMOKE_D, op=[0, 0.45, 0.4, 0.25][t]))
    if ring:
        body.append(ring_glow(c, c, [0, 4.5, 7.5, 10][t] * k, [0, 1.6, 1.4, 1.2][t] * k, rim, op=[0, 0.9, 0.6, 0.3][t]))
    if fire:
        lobes = make_lobes(seed, 4, 2.6 * k, 1.8 * k, 2.8 * k)
        grow = [0, 1.0, 1.25, 1.4][t]
        dy = -t * 0.8 * k
        body += lobes_layer(lobes, 1.05, grow, SMOKE_D if t == 3 else X_RED, seed, op=[0, 0.95, 0.85, 0.6][t],
                            cx=c, cy=c, dy=dy)
        if t < 3:
            body += lobes_layer(lobes, 0.7, grow, X_ORA, seed + 1, cx=c, cy=c, dy=dy)
            body += lobes_layer(lobes, 0.38, grow, X_YEL, seed + 2, cx=c, cy=c, dy=dy)
    if t < 3:
        if shards:
            rng = random.Random(seed)
            for n in range(sparks_n):
                a = math.radians(base + (n + 0.5) * spread / sparks_n + rng.uniform(-8, 8))
                d = r0 + 1.5 * k
                x, y = c + d * math.cos(a), c + d * math.sin(a)
                z = [0, 1.6, 1.2][t] * k
                body.append(poly([(x, y - z), (x + z * 0.7, y), (x, y + z), (x - z * 0.7, y)], fill=rim,
                                 stroke=core, stroke_width=0.35 * k))
        else:
            body += sparks(c, c, sparks_n, r0, r0 + [0, 3.5, 2.5][t] * k, [0, 0.8, 0.6][t] * k, seed, color=core,
                           spread=spread, base=base)
            body += sparks(c, c, max(2, sparks_n // 2), r0 * 0.6, r0 * 0.6 + 2 * k, 0.5 * k, seed + 9, color=rim,
                           spread=spread, base=base, op=0.8)
        body.append(circle(c, c, [0, 2.2, 1.2][t] * k, fill='#ffffff', opacity=0.9))
    return body


# Each weapon leaves its own mark where it hits ground: (sprite prefix, box in px, note,
# core, rim, sparks, arc spread, arc start, extra look).
WEAPON_IMPACTS = [
    ('impact_twin', 28, 'Twin bolt impact: two stacked sparks', F_HOT, P_CYAN, 6, 200, -190, dict(twin=True)),
    ('impact_spread', 30, 'Spread impact: a wide golden fan', '#ffffff', K_GOLD, 9, 220, -200, {}),
    ('impact_lance', 36, 'Lance impact: a violet plasma flare', '#ffffff', K_SPEED, 8, 360, 0,
     dict(stretch=1.8, ring=True)),
    ('impact_missile', 32, 'Missile impact: a small fireball', X_YEL, X_ORA, 7, 200, -190, dict(fire=True)),
    ('impact_rear', 22, 'Rear gun impact: sparks thrown back', F_HOT, P_CYAN, 6, 120, 120, {}),
    ('impact_orb', 28, 'Side orb impact: a shock ring', '#ffffff', P_CYAN, 6, 360, 0, dict(ring=True, points=6)),
    ('impact_pod', 26, 'Pod impact: bright shards', F_HOT, P_CYAN, 6, 200, -190, dict(shards=True)),
    ('impact_seeker', 32, 'Seeker impact: a fireball ringed in smoke', X_YEL, X_ORA, 6, 360, 0,
     dict(fire=True, ring=True)),
    ('impact_blade', 30, 'Blade impact: a shower of grinding sparks', '#ffffff', K_GOLD, 10, 90, -200, {}),
    ('impact_barrier', 30, 'Barrier impact: a rippling arc', '#ffffff', P_CYAN, 5, 160, -170,
     dict(ring=True, points=6, shards=True)),
    ('impact_flak', 30, 'Flak impact: a burst of golden shards', '#ffffff', K_GOLD, 8, 360, 0, dict(shards=True)),
    ('impact_napalm', 40, 'Napalm impact: a splash of fire', X_YEL, X_RED, 8, 180, -180, dict(fire=True)),
]


def weapon_impacts():
    for i, (name, S, note, core, rim, n, spread, base, look) in enumerate(WEAPON_IMPACTS):
        look = dict(look)
        twin = look.pop('twin', False)
        c = S / 2
        for t in range(4):
            if twin:
                k = S / 24 * 0.62
                body = (burst_frame(t, c, k, core, rim, n, spread, base, 40 + i, **look) +
                        [g(burst_frame(t, c, k, core, rim, n, spread, base, 50 + i, **look),
                           transform=f'translate(0 {f(S * 0.3)})')])
                body = [g(body, transform=f'translate(0 {f(-S * 0.15)})')]
            else:
                body = burst_frame(t, c, S / 24, core, rim, n, spread, base, 40 + i, **look)
            write(f'{name}_{t}', S, S, body, [],
                  f'{note}, frame {t + 1} of 4, {f(S / 100)} x {f(S / 100)} units')


def particles():
    body = [soft_glow(8, 3, 8, 3, X_ORA, op=0.7), path('M1 3 L13 2 A1 1 0 0 1 13 4 Z', fill=X_YEL),
            path('M6 3 L13.5 2.5 A0.5 0.5 0 0 1 13.5 3.5 Z', fill='#ffffff')]
    write('spark', 16, 6, body, [], 'Spark streak, 0.16 x 0.06 units, points right (turn it to its velocity)')
    body = [soft_glow(4, 4, 4, 4, '#ffffff', op=0.9, mid=0.5), circle(4, 4, 1.3, fill='#ffffff')]
    write('particle_dot', 8, 8, body, [], 'Particle dot, 0.08 units, white: tint it')
    rng = random.Random(5)
    body = [soft_glow(16, 16, 16, 16, '#8a8296', op=0.55)]
    for (x, y, r, op) in ((12, 17, 7, 0.55), (19, 15, 7.5, 0.55), (15, 12, 6, 0.5), (16, 18, 5, 0.4)):
        body.append(path(blob_path(x, y, r, rng, n=7, jitter=0.15), fill='#8a8296', opacity=op))
    body.append(path(blob_path(14, 12, 4, rng, n=6, jitter=0.15), fill='#b4adbf', opacity=0.35))
    write('smoke', 32, 32, body, [], 'Smoke puff, 0.32 x 0.32 units, mid grey: tint and fade it')


def enemy_shots():
    body = [soft_glow(6, 6, 6, 6, EF, op=0.85), circle(6, 6, 3.4, fill=EF, stroke=EF_D, stroke_width=0.6),
            circle(6, 6, 2.1, fill=EF_HOT), circle(5.2, 5.2, 0.8, fill='#ffffff')]
    write('enemy_bullet', 12, 12, body, [], 'Enemy bullet, 0.12 x 0.12 units')
    body = [soft_glow(10, 10, 10, 10, EF, op=0.8),
            poly(star_points(10, 10, 8.6, 4.6, 6, -90), fill=EF_D, opacity=0.9),
            circle(10, 10, 5.8, fill=EF, stroke=EF_D, stroke_width=0.8), circle(10, 10, 3.8, fill=EF_HOT),
            circle(8.6, 8.6, 1.4, fill='#ffffff')]
    write('enemy_bullet_big', 20, 20, body, [], 'Big enemy bullet, 0.20 x 0.20 units')
    defs = [hgrad('lz', [(0, EF_HOT), (0.7, EF), (1, EF, 0.2)])]
    body = [soft_glow(20, 4, 20, 4, EF, op=0.8),
            path('M2 4 A2.2 2.2 0 0 1 4.2 1.8 L38 2.8 L38 5.2 L4.2 6.2 A2.2 2.2 0 0 1 2 4 Z', fill='url(#lz)'),
            path('M3 4 A1 1 0 0 1 4 3 L30 3.6 L30 4.4 L4 5 A1 1 0 0 1 3 4 Z', fill='#ffffff')]
    write('enemy_laser', 40, 8, body, defs, 'Enemy laser bolt, 0.40 x 0.08 units, flies left (head on the left)')


def all_():
    explosion_set('explosion', 64, 11, 5, False)
    explosion_set('explosion_big', 128, 23, 8, True)
    impacts()
    weapon_impacts()
    particles()
    enemy_shots()
