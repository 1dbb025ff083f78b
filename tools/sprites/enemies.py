from svglib import *
from palette import *

OW = 1.0  # outline width at native size


def ol(**kw):
    d = dict(stroke=E_OUT, stroke_width=OW, stroke_linejoin='round')
    d.update(kw)
    return d


def eye(cx, cy, rx, ry=None, glow=2.2, color=E_EYE, hot=E_EYE_HOT):
    ry = ry if ry is not None else rx
    return [soft_glow(cx, cy, rx * glow + 1, ry * glow + 1, color, op=0.7),
            ellipse(cx, cy, rx, ry, fill=color, stroke=E_OUT, stroke_width=0.6),
            ellipse(cx - rx * 0.15, cy - ry * 0.15, rx * 0.5, ry * 0.5, fill=hot)]


def engine_glow(cx, cy, rx, ry, color=MAG_L):
    return [soft_glow(cx + rx, cy, rx * 2.2 + 1, ry * 1.8 + 1, color, op=0.6),
            ellipse(cx, cy, rx, ry, fill=color), ellipse(cx, cy, rx * 0.5, ry * 0.55, fill='#ffffff')]


def tones(prefix, light, mid, dark):
    return [vgrad(prefix, [(0, light), (0.5, mid), (1, dark)])]


# ---------------------------------------------------------------- scout (seeker, 3 poses)
def scout_body():
    body = engine_glow(25.5, 9, 1.3, 2, CRIM_L)
    body.append(path(pts_path([(1.5, 9), (8.5, 5.6), (16.5, 4.6), (21.5, 6.3), (26.8, 4.2), (24.6, 9),
                               (26.8, 13.8), (21.5, 11.7), (16.5, 13.4), (8.5, 12.4)]),
                     fill='url(#scout)', **ol()))
    body.append(path('M9 9 L15 6.6 L21 7.4 L22.5 9 L21 10.6 L15 11.4 Z', fill='url(#metal)', **ol(stroke_width=0.6)))
    body.append(path('M3.5 8.4 L8.8 6 L16.5 5.2', fill='none', stroke=CRIM_L, stroke_width=0.8,
                     stroke_linecap='round'))
    body.append(path('M18 5.2 L24.5 4.6 M18 12.8 L24.5 13.4', stroke=E_OUT, stroke_width=0.6))
    body += eye(10.5, 8.8, 1.7, 1.1)
    return body


def scout():
    W, H = 28, 18
    defs = tones('scout', CRIM_L, CRIM, CRIM_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D)
    for name, rot in (('enemy_scout', 0), ('enemy_scout_up', 12), ('enemy_scout_down', -12)):
        b = scout_body()
        body = [g(b, transform=f'rotate({rot} 14 9)')] if rot else b
        write(name, W, H, body, defs, 'Scout (seeker), 0.28 x 0.18 units, faces left')


# ---------------------------------------------------------------- fighter (sine flyer)
def fighter():
    W, H = 36, 24
    defs = tones('fig', MAG_L, MAG, MAG_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D)
    body = engine_glow(33, 12, 1.4, 2.6)
    # back fins
    body.append(path('M24 8 L31 1.5 L33.5 1.5 L30 8.5 Z M24 16 L31 22.5 L33.5 22.5 L30 15.5 Z',
                     fill='url(#fig)', **ol()))
    # pincers: the silhouette is a claw open to the left
    up = [(25, 7.5), (17, 3.8), (2, 3), (8.5, 6.5), (13, 9.2), (20, 10)]
    lo = [(x, 24 - y) for x, y in up]
    body.append(path(pts_path(up), fill='url(#fig)', **ol()))
    body.append(path(pts_path(lo), fill='url(#fig)', **ol()))
    body.append(path('M4 3.6 L16.5 4.4 L24 7.6', fill='none', stroke=MAG_L, stroke_width=0.8,
                     stroke_linecap='round'))
    # pod
    body.append(ellipse(24, 12, 9, 5.2, fill='url(#metal)', **ol()))
    body.append(path('M17 10 C20 7.6 27 7.4 31 10', fill='none', stroke=E_METAL_L, stroke_width=0.8,
                     stroke_linecap='round'))
    body.append(rect(26, 10.6, 5, 2.8, rx=1.2, fill=MAG_D, **ol(stroke_width=0.5)))
    body += eye(15.5, 12, 2.5, glow=2.4)
    write('enemy_fighter', W, H, body, defs, 'Fighter (sine flyer), 0.36 x 0.24 units, faces left')


# ---------------------------------------------------------------- bomber
def bomber():
    W, H = 52, 34
    defs = (tones('bmb', AMB_L, AMB, AMB_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D) +
            [vgrad('pod', [(0, E_METAL_L), (1, E_METAL_D)]), vgrad('wing', [(0, AMB), (1, AMB_D)])])
    body = []
    # far wing, behind the hull
    body.append(path('M24 10 L36 9 L45 2 L38 2 Z', fill='url(#wing)', **ol()))
    body += engine_glow(48.5, 4.5, 1, 1.6)
    body.append(rect(38, 2, 10, 5, rx=2.4, fill='url(#pod)', **ol()))
    # hull: long, heavy, blunt nose
    body.append(path('M2 17 C2 12 6 8.5 13 8 L38 7.5 C43 7.5 46 11 46 16 C46 21 43 24.5 38 24.5 L13 24.5 '
                     'C6 24 2 21 2 17 Z', fill='url(#bmb)', **ol()))
    body.append(path('M6 11 C8 9.6 10.5 9.2 14 9.1 L37 8.7', fill='none', stroke=AMB_L, stroke_width=1,
                     stroke_linecap='round'))
    body.append(path('M24 8 L24 24 M33 7.6 L33 24.4', stroke=AMB_D, stroke_width=0.8))
    # near wing with its engine pod
    body.append(path('M20 19 L36 19 L46 31 L37 31 Z', fill='url(#wing)', **ol()))
    body.append(path('M23 20.2 L35 20.2', stroke=AMB_L, stroke_width=0.8, stroke_linecap='round'))
    body += engine_glow(49.5, 29.5, 1.2, 2)
    body.append(rect(38, 26.5, 11.5, 6, rx=2.8, fill='url(#pod)', **ol()))
    body.append(rect(41, 26.5, 1.8, 6, fill=AMB_D))
    # bomb bay with hazard chevrons
    body.append(rect(8, 19.5, 13, 4.5, rx=1.5, fill='url(#metal)', **ol(stroke_width=0.7)))
    for x in (9.5, 13, 16.5):
        body.append(path(f'M{x} 23.3 L{x + 1.8} 20.2 L{x + 3.2} 20.2 L{x + 1.4} 23.3 Z', fill=AMB, opacity=0.9))
    # cockpit slit
    body.append(path('M4 14.5 C5 11.8 8 10.2 12 10.2 L13 14.5 Z', fill=E_METAL_D, **ol(stroke_width=0.7)))
    body += eye(8.6, 12.8, 2.6, 1.2, glow=1.8)
    write('enemy_bomber', W, H, body, defs, 'Bomber, 0.52 x 0.34 units, faces left')


# ---------------------------------------------------------------- drone (a small saucer)
def drone():
    W, H = 26, 18
    defs = [vgrad('shell', [(0, E_METAL_L), (0.6, E_METAL), (1, E_METAL_D)]),
            vgrad('rim', [(0, MAG_L), (0.5, MAG), (1, MAG_D)]),
            rg('dome', [(0, '#ffd0f4'), (0.5, MAG_L), (1, MAG_D)], cx=0.4, cy=0.4, r=0.6)]
    body = [soft_glow(13, 14, 10, 3.5, MAG, op=0.45)]
    # dome
    body.append(path('M7.5 9 C7.5 4.5 10 2.5 13 2.5 C16 2.5 18.5 4.5 18.5 9 Z', fill='url(#dome)', **ol()))
    body.append(path('M9.6 6 C10.2 4.6 11.3 3.9 12.5 3.7', fill='none', stroke='#ffffff', stroke_width=0.8,
                     stroke_linecap='round', opacity=0.8))
    # saucer
    body.append(ellipse(13, 10.5, 12, 4, fill='url(#shell)', **ol()))
    body.append(ellipse(13, 11.2, 11, 2.2, fill='url(#rim)', **ol(stroke_width=0.6)))
    for x in (5, 9, 13, 17, 21):
        body.append(circle(x, 11.3, 0.8, fill='#ffe0fb'))
    body.append(path('M3 9.6 C6 7.8 10 7.2 13 7.2', fill='none', stroke=E_METAL_L, stroke_width=0.8,
                     stroke_linecap='round'))
    # the eye looks left
    body += eye(4.5, 10.2, 1.6, 1.3, glow=1.8)
    write('enemy_drone', W, H, body, defs, 'Drone (saucer), 0.26 x 0.18 units, looks left')


# ---------------------------------------------------------------- mine (2 blink frames)
def mine():
    W, H = 26, 26
    for i in range(2):
        defs = [rg('core', [(0, E_METAL_L), (0.65, E_METAL), (1, E_METAL_D)], cx=0.38, cy=0.35, r=0.7),
                vgrad('spk', [(0, AMB_L), (1, AMB_D)])]
        body = []
        if i == 0:
            body.append(soft_glow(13, 13, 13, 13, CRIM, op=0.35))
        for k in range(8):
            a = k * 45 + 22.5
            body.append(g([path('M13 1.2 L15 7.5 L11 7.5 Z', fill='url(#spk)', **ol(stroke_width=0.7))],
                          transform=f'rotate({a} 13 13)'))
        body.append(circle(13, 13, 7.5, fill='url(#core)', **ol()))
        for k in range(4):
            body.append(g([rect(12.2, 5.8, 1.6, 2.4, fill=AMB_D)], transform=f'rotate({k * 90} 13 13)'))
        if i == 0:
            body += [soft_glow(13, 13, 6, 6, E_EYE, op=0.9), circle(13, 13, 3, fill=E_EYE, stroke=E_OUT,
                                                                      stroke_width=0.6),
                     circle(12.3, 12.3, 1.3, fill=E_EYE_HOT)]
        else:
            body += [circle(13, 13, 3, fill=CRIM_D, stroke=E_OUT, stroke_width=0.6),
                     circle(12.3, 12.3, 1, fill=CRIM, opacity=0.8)]
        body.append(path('M8 9 C9 7.6 10.5 6.8 12 6.6', fill='none', stroke='#ffffff', stroke_width=0.7,
                         stroke_linecap='round', opacity=0.5))
        write(f'enemy_mine_{i}', W, H, body, defs, 'Mine, 0.26 x 0.26 units, blink frame %d of 2' % (i + 1))
    alias('enemy_mine', 'enemy_mine_0')


# ---------------------------------------------------------------- walker (faces right: its gun fires up-right)
def walker_frame(legs, firing):
    """legs: ((hip, knee, foot) near, (hip, knee, foot) far). Box 34 x 34, pivot centre (17, 17)."""
    body = []
    near, far = legs
    for leg, col, w in ((far, '#4e3e60', 2.8), (near, '#7a6890', 3.2)):
        (hx, hy), (kx, ky), (fx, fy) = leg
        body.append(polyline([(hx, hy), (kx, ky), (fx, fy)], fill='none', stroke=E_OUT, stroke_width=w + 1.6,
                             stroke_linecap='round', stroke_linejoin='round'))
        body.append(polyline([(hx, hy), (kx, ky), (fx, fy)], fill='none', stroke=col, stroke_width=w,
                             stroke_linecap='round', stroke_linejoin='round'))
        body.append(circle(kx, ky, 1.6, fill=AMB if col == '#7a6890' else AMB_D, stroke=E_OUT, stroke_width=0.6))
        body.append(path(f'M{fx - 3.5} {fy + 1.2} L{fx - 2} {fy - 1.2} L{fx + 3} {fy - 1.2} L{fx + 4} {fy + 1.2} Z',
                         fill=col, **ol(stroke_width=0.7)))
    # cannon, aimed up-right; the muzzle is at local (+0.06, +0.16) from the pivot
    body.append(g([rect(18, 0.6, 4.2, 12, rx=1, fill='url(#metal)', **ol(stroke_width=0.8)),
                   rect(18, 0.6, 4.2, 2, rx=0.8, fill=AMB, **ol(stroke_width=0.5))],
                  transform='rotate(18 20 12)'))
    # body: armoured cab
    body.append(path('M6 12 L10 7.5 L23 7 L29 10.5 L28.5 15 L23 19 L11 19 L7 16.5 Z', fill='url(#wlk)', **ol()))
    body.append(path('M8.2 11.8 L11 8.8 L22.5 8.4', fill='none', stroke=AMB_L, stroke_width=0.9, stroke_linecap='round'))
    body.append(path('M8 15 L27 14 L24 17.6 L11 17.6 Z', fill=E_METAL_D, opacity=0.85))
    for x in (12, 15.5, 19):
        body.append(rect(x, 15.2, 2, 1.4, fill=AMB_D))
    body.append(circle(17, 19.5, 2.2, fill='url(#metal)', stroke=E_OUT, stroke_width=0.7))
    body += eye(25, 11.6, 1.8, 1.3, glow=1.8)
    if firing:
        body += [soft_glow(23.4, 3.4, 3.4, 3.4, EF, op=0.9), poly(star_points(23.4, 3.4, 3.2, 1.1, 4, -90 + 18),
                                                                  fill=EF_HOT), circle(23.4, 3.4, 1, fill='#ffffff')]
    return body


def walker():
    W = H = 34
    defs = tones('wlk', AMB_L, AMB, AMB_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D)
    # near/far leg poses through one stride; feet touch y = 32
    cycle = [
        (((16, 19.5), (13, 25.5), (9, 32)), ((18, 19.5), (23, 25.5), (25, 32))),
        (((16, 19.5), (15, 26), (13, 32)), ((18, 19.5), (22, 24.5), (21, 30))),
        (((16, 19.5), (20, 25.5), (23, 32)), ((18, 19.5), (14, 25.5), (10, 32))),
        (((16, 19.5), (20, 24.5), (18, 30)), ((18, 19.5), (17, 26), (16, 32))),
    ]
    for i, legs in enumerate(cycle):
        write(f'enemy_walker_{i}', W, H, walker_frame(legs, False), defs,
              'Walker, 0.34 x 0.34 units, faces right (mirror to face left), walk frame %d of 4' % (i + 1))
    write('enemy_walker_fire', W, H, walker_frame(cycle[0], True), defs,
          'Walker firing, 0.34 x 0.34 units, faces right; muzzle at (+0.06, +0.16)')
    alias('enemy_walker', 'enemy_walker_0')


# ---------------------------------------------------------------- ground turret (6 sprites)
def turret_frame(aim, fire):
    """Box 40 x 44, pivot centre (20, 22). aim: 'h', 'd' or 'v'. Faces left; mirror for the right."""
    body = []
    px, py = 20, 14.5
    tips = {'h': (9, 11), 'd': (13, 5), 'v': (20, 2)}
    tx, ty = tips[aim]
    ang = math.degrees(math.atan2(ty - py, tx - px))
    ln = math.hypot(tx - px, ty - py)
    recoil = 1.5 if fire else 0
    # plinth set into the ground
    body.append(path('M5 30.5 L8 27 L32 27 L35 30.5 L35.5 36 L4.5 36 Z', fill='url(#plinth)', **ol()))
    body.append(path('M7 30.5 L33 30.5', stroke=G_RIM, stroke_width=0.8, opacity=0.6))
    for x in (9.5, 17, 24.5):
        body.append(rect(x, 32, 6, 2.2, fill=G_DEEP, opacity=0.6))
    # barrel
    bl = ln - recoil
    body.append(g([rect(0, -1.8, bl, 3.6, rx=0.8, fill='url(#metal)', **ol(stroke_width=0.8)),
                   rect(bl - 2.4, -2.2, 2.4, 4.4, rx=0.6, fill=CRIM, **ol(stroke_width=0.6))],
                  transform=f'translate({px} {py}) rotate({f(ang)})'))
    # dome head
    body.append(path('M11 23 C11 16 15 11.5 20 11.5 C25 11.5 29 16 29 23 Z', fill='url(#tur)', **ol()))
    body.append(path('M13.5 17 C15 14.2 17.3 13 19.6 12.9', fill='none', stroke=CRIM_L, stroke_width=0.9,
                     stroke_linecap='round'))
    body += eye(16 if aim != 'v' else 20, 18, 1.6, 1.1, glow=1.8)
    # base ring
    body.append(path('M8 27.5 L10 22.5 L30 22.5 L32 27.5 Z', fill='url(#metal)', **ol()))
    for x in (12, 16.5, 21, 25.5):
        body.append(path(f'M{x} 27 L{x + 1.8} 23 L{x + 3.2} 23 L{x + 1.4} 27 Z', fill=AMB, opacity=0.85))
    if fire:
        fx = px + (ln + 1.5) * math.cos(math.radians(ang))
        fy = py + (ln + 1.5) * math.sin(math.radians(ang))
        body += [soft_glow(fx, fy, 6, 6, EF, op=0.9),
                 g([poly(star_points(0, 0, 4.5, 1.3, 4, 0), fill=EF_HOT)],
                   transform=f'translate({f(fx)} {f(fy)}) rotate({f(ang)})'),
                 circle(fx, fy, 1.4, fill='#ffffff')]
    return body


def turret():
    W, H = 40, 44
    defs = (tones('tur', CRIM_L, CRIM, CRIM_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D) +
            [vgrad('plinth', [(0, G_TOP), (0.3, G_BODY), (1, G_DEEP)])])
    names = {'h': 'enemy_turret', 'd': 'enemy_turret_diag', 'v': 'enemy_turret_up'}
    for aim, name in names.items():
        for fire in (False, True):
            n = name + ('_fire' if fire else '')
            write(n, W, H, turret_frame(aim, fire), defs,
                  'Ground turret, 0.40 x 0.44 units, pivot centre, base 0.14 below it, aims left; mirror in x to aim right')


# ---------------------------------------------------------------- heavy gunship (level 1 end)
def heavy():
    W, H = 88, 56
    defs = (tones('hvy', CRIM_L, CRIM, CRIM_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D) +
            tones('amb', AMB_L, AMB, AMB_D) + [vgrad('dark', [(0, E_METAL), (1, E_METAL_D)])])
    body = []
    # engines
    for cy, r in ((17, 3.6), (37, 3.6)):
        body += engine_glow(84, cy, 1.6, r * 0.8)
        body.append(path(f'M62 {cy - r - 1.5} L82 {cy - r} L84 {cy} L82 {cy + r} L62 {cy + r + 1.5} Z',
                         fill='url(#dark)', **ol()))
        body.append(path(f'M70 {cy - r - 1} L70 {cy + r + 1} M75 {cy - r - 0.8} L75 {cy + r + 0.8}',
                         stroke=AMB_D, stroke_width=1))
    # top fin and antenna
    body.append(path('M48 12 L60 2 L66 2 L62 13 Z', fill='url(#hvy)', **ol()))
    body.append(line(55, 9, 52, 1.5, stroke=E_OUT, stroke_width=1))
    body.append(circle(52, 1.6, 1.2, fill=EF, opacity=0.9))
    # main hull
    hull = ('M6 26 L16 16 L36 11 L60 10.5 C68 10.5 72 15 72 22 L72 32 C72 39 68 43.5 60 43.5 L36 43 '
            'L16 38 Z')
    body.append(path(hull, fill='url(#hvy)', **ol(stroke_width=1.2)))
    body.append(path('M9 25 L17 17.2 L36 12.4 L58 12', fill='none', stroke=CRIM_L, stroke_width=1.1,
                     stroke_linecap='round'))
    # armour plate seams
    body.append(path('M30 13 L27 40.5 M48 11 L47 43 M60 11 L61 43', stroke=CRIM_D, stroke_width=0.9))
    # mid armour band
    body.append(path('M18 24 L70 24 L70 30 L18 30 L14 27 Z', fill='url(#metal)', **ol(stroke_width=0.8)))
    for x in range(24, 68, 6):
        body.append(rect(x, 25.5, 3, 3, fill=AMB, opacity=0.85))
    # cockpit eye slit
    body.append(path('M10 24 L18 18.5 L27 17 L26 21.5 L16 23 Z', fill=E_METAL_D, **ol(stroke_width=0.8)))
    body += [soft_glow(19, 20, 10, 4.5, E_EYE, op=0.6),
             path('M12 23.2 L18.5 19.6 L25 18.6 L24.6 20.6 L17 22.2 Z', fill=E_EYE),
             path('M16 21.2 L19 19.9 L22.5 19.4', fill='none', stroke=E_EYE_HOT, stroke_width=0.7,
                  stroke_linecap='round')]
    # underslung cannon
    body.append(path('M22 40 L56 40 L58 46 L54 51 L24 51 Z', fill='url(#dark)', **ol()))
    body.append(rect(3, 43.5, 22, 5, rx=1.2, fill='url(#metal)', **ol()))
    body.append(rect(1, 42.8, 5, 6.4, rx=1, fill='url(#amb)', **ol(stroke_width=0.8)))
    body += [soft_glow(3, 46, 4, 4, EF, op=0.5), circle(2.2, 46, 1.3, fill=EF_HOT)]
    body.append(path('M30 43 L52 43', stroke=E_METAL_L, stroke_width=0.8, stroke_linecap='round'))
    # Shown at 0.75, a size below the bosses'.
    write('enemy_heavy', W, H, body, defs, 'Heavy gunship (level 1 end), 0.66 x 0.42 units, faces left', scale=0.75)


# ---------------------------------------------------------------- breeder (a spore hive)
def breeder():
    """A bulbous hive that spits spores; its sprite is upright when its object is turned round."""
    W, H = 44, 32
    defs = (tones('hive', AMB_L, AMB, AMB_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D) +
            [rg('vent', [(0, EF_HOT), (0.5, EF), (1, EF_D)], cx=0.45, cy=0.45, r=0.6)])
    body = [soft_glow(24, 17, 19, 13, AMB, op=0.3)]
    # rear tendrils trail to the right
    for y0, y1 in ((10, 4), (16, 16), (22, 28)):
        body.append(path(f'M30 {y0} C35 {y0} 37 {y1} 42 {y1}', fill='none', stroke=E_OUT, stroke_width=3.2,
                         stroke_linecap='round'))
        body.append(path(f'M30 {y0} C35 {y0} 37 {y1} 42 {y1}', fill='none', stroke=E_METAL_L, stroke_width=1.8,
                         stroke_linecap='round'))
    # the sac: an egg, blunt end forward
    body.append(path('M3 16 C3 7 10 2.5 19 2.5 C28 2.5 34 8 34 16 C34 24 28 29.5 19 29.5 C10 29.5 3 25 3 16 Z',
                     fill='url(#hive)', **ol(stroke_width=1.2)))
    body.append(path('M7 9 C10 5.4 14 4.2 19 4.2', fill='none', stroke=AMB_L, stroke_width=1.1, stroke_linecap='round'))
    # ribs
    body.append(path('M14 3.2 C11 10 11 22 14 28.8 M24 3 C27 10 27 22 24 29', fill='none', stroke=AMB_D, stroke_width=1))
    # three spore vents along the belly
    for cx, cy in ((16, 22.5), (22, 24.5), (28, 21.5)):
        body += [soft_glow(cx, cy, 3.4, 3, EF, op=0.6), ellipse(cx, cy, 2.1, 1.7, fill='url(#vent)', **ol(stroke_width=0.6))]
    # armoured brow and the eye, looking left
    body.append(path('M4 13 C5 8.5 9 6.5 13 6.5 L13.5 11.5 C10 11.5 7 12.4 4 13 Z', fill='url(#metal)', **ol(stroke_width=0.8)))
    body += eye(8.5, 15.5, 2.4, 1.8)
    write('enemy_breeder', W, H, body, defs, 'Breeder (spore hive), 0.44 x 0.32 units, faces left')


# ---------------------------------------------------------------- interceptor (a delta dart on a route)
def interceptor():
    W, H = 34, 22
    defs = tones('icp', CRIM_L, CRIM, CRIM_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D)
    body = engine_glow(30.5, 11, 1.3, 2.2, CRIM_L)
    # swept delta: the silhouette is an arrowhead with notched wing tips
    body.append(path(pts_path([(1.5, 11), (20, 1.5), (24, 1.5), (21.5, 6), (30, 8), (30, 14), (21.5, 16), (24, 20.5),
                               (20, 20.5)]), fill='url(#icp)', **ol()))
    body.append(path('M3.5 10.4 L19.8 2.6 L22.6 2.6', fill='none', stroke=CRIM_L, stroke_width=0.9, stroke_linecap='round'))
    # spine and canopy
    body.append(path('M8 11 L18 8.6 L28 9.4 L28 12.6 L18 13.4 Z', fill='url(#metal)', **ol(stroke_width=0.7)))
    body.append(path('M14 6 L17 9 M14 16 L17 13', stroke=CRIM_D, stroke_width=0.8))
    body += eye(11.5, 11, 1.9, 1.2)
    write('enemy_interceptor', W, H, body, defs, 'Interceptor (flies a route), 0.34 x 0.22 units, faces left')


def health_bar():
    W, H = 30, 5
    body = [rect(0.5, 0.5, 29, 4, rx=2, fill=E_METAL_D, fill_opacity=0.85, stroke=E_OUT, stroke_width=0.8),
            rect(1.2, 1.1, 27.6, 0.8, rx=0.4, fill='#ffffff', opacity=0.12)]
    write('enemy_health_bar_frame', W, H, body, [], 'Enemy health bar frame, 0.30 x 0.05 units')
    W, H = 28, 3
    body = [rect(0, 0, 28, 3, rx=1.5, fill='url(#ef)'), rect(1, 0.4, 26, 0.8, rx=0.4, fill='#ffffff',
                                                             opacity=0.6)]
    write('enemy_health_bar_fill', W, H, body, [vgrad('ef', [(0, '#ffffff'), (1, '#c8c8c8')])],
          'Enemy health bar fill, 0.28 x 0.03 units, light grey so the tint shows; pivot left edge centre')


def all_():
    scout()
    fighter()
    bomber()
    drone()
    mine()
    walker()
    turret()
    heavy()
    breeder()
    interceptor()
    health_bar()
    lancer()


# ---------------------------------------------------------------- lancer (holds station and aims its bolts)
def lancer():
    W, H = 36, 16
    defs = (tones('lnc', MAG_L, MAG, MAG_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D) +
            [hgrad('lance', [(0, EF_HOT), (0.6, EF), (1, EF_D)])])
    body = engine_glow(32.5, 8, 1.2, 1.9, MAG_L)
    # swept tail fins above and below the hull
    for s in (1, -1):
        body.append(path(pts_path([(20, 8 - s * 2), (29, 8 - s * 6.8), (32.5, 8 - s * 6.8), (30, 8 - s * 2.4)]),
                         fill='url(#metal)', **ol(stroke_width=0.7)))
    # the needle hull, thick at the eye, tapering into the lance
    body.append(path(pts_path([(9, 8), (14, 5.2), (22, 4.6), (31, 6), (31, 10), (22, 11.4), (14, 10.8)]),
                     fill='url(#lnc)', **ol()))
    body.append(path('M14.5 6.4 L22 5.6 L29 6.8', fill='none', stroke=MAG_L, stroke_width=0.8, stroke_linecap='round'))
    # the lance: a glowing spike ahead of the nose, where the bolts leave
    body += [soft_glow(5, 8, 5, 2.4, EF, op=0.6),
             path('M1.2 8 L10 6.6 L10 9.4 Z', fill='url(#lance)', stroke=EF_D, stroke_width=0.5)]
    body += eye(17, 8, 1.8, 1.3)
    write('enemy_lancer', W, H, body, defs, 'Lancer (holds station, aims its bolts), 0.36 x 0.16 units, faces left')
