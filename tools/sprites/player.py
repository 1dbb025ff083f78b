from svglib import *
from palette import *

SW, SH = 40, 24  # ship box: 0.40 x 0.24 units, nose right, pivot centre


def ship_defs():
    return [
        vgrad('hull', [(0, P_WHITE), (0.45, P_LIGHT), (1, P_SHADE)]),
        vgrad('belly', [(0, P_SHADE), (1, P_DARK)]),
        vgrad('wing', [(0, P_LIGHT), (0.5, P_SHADE), (1, P_DARK)]),
        vgrad('glass', [(0, '#fff3b0'), (0.45, P_GLASS), (1, P_GLASS_D)]),
        vgrad('stripe', [(0, '#a8ecff'), (1, P_CYAN_D)]),
        vgrad('engine', [(0, '#6d7fa0'), (1, '#2a3550')]),
    ]


def ship_body(pose):
    """pose: 0 level, +1 climbing (belly shows, far wing up), -1 diving (back shows)."""
    sw = 1.0
    # the lower wing swings with the bank: bigger when climbing, tucked when diving
    wy = {0: 21.0, 1: 22.6, -1: 19.0}[pose]
    wx = {0: 10.8, 1: 9.6, -1: 11.8}[pose]
    # the upper (far) wing peeks over the hull only when climbing
    parts = []
    if pose == 1:
        parts.append(path(f'M14 9 L21 8.6 L15.5 4.2 L11.5 4.2 Z', fill='url(#wing)', stroke=P_OUT,
                          stroke_width=sw, stroke_linejoin='round'))
    # tail fin
    fin_top = {0: 2.6, 1: 3.4, -1: 1.8}[pose]
    parts.append(path(f'M9.5 9 L6.2 {fin_top} L9.6 {fin_top} L17 8 Z', fill='url(#stripe)', stroke=P_OUT,
                      stroke_width=sw, stroke_linejoin='round'))
    # lower wing
    parts.append(path(f'M13.5 14.8 L25 15.3 L17.2 {wy} L{wx} {wy} Z', fill='url(#wing)', stroke=P_OUT,
                      stroke_width=sw, stroke_linejoin='round'))
    parts.append(path(f'M{wx + 0.8} {wy - 0.6} L{16.8} {wy - 0.6}', stroke=P_CYAN, stroke_width=0.9,
                      stroke_linecap='round'))
    # engine block and nozzle
    parts.append(rect(4.2, 9.2, 6, 6.2, rx=1.2, fill='url(#engine)', stroke=P_OUT, stroke_width=sw))
    parts.append(ellipse(4.3, 12.3, 1.3, 2.6, fill='#1b2740', stroke=P_OUT, stroke_width=0.8))
    parts.append(ellipse(4.1, 12.3, 0.7, 1.8, fill=P_CYAN, opacity=0.9))
    # hull
    hull = ('M8.5 8.8 C14 7 19 6.4 24 6.9 L32 8.9 C35.5 9.9 38.2 11.2 39.2 12.4 '
            'C37.8 13.7 34 14.9 28.5 15.6 L12.5 16.6 L8.5 15.6 Z')
    parts.append(path(hull, fill='url(#hull)', stroke=P_OUT, stroke_width=sw, stroke_linejoin='round'))
    # belly plate in shade (light comes from the top left)
    parts.append(path('M10 14.4 L28 13.7 C32 13.5 35.5 13 38.2 12.6 C36.6 13.9 33.5 14.8 28.5 15.4 '
                      'L12.6 16.2 L9.6 15.4 Z', fill='url(#belly)', opacity=0.85))
    # cyan stripe
    parts.append(path('M9 11.3 L30 11.2 C33 11.3 35.6 11.7 37.4 12.2 L30 12.7 L9 13 Z',
                      fill='url(#stripe)'))
    # canopy
    parts.append(path('M20.5 7.3 C22.5 4.3 28.2 4.2 31.8 8.7 L21.5 9.1 Z', fill='url(#glass)',
                      stroke=P_OUT, stroke_width=0.9, stroke_linejoin='round'))
    parts.append(path('M22.6 6.6 C24 5.3 26.5 5.2 28 6.2', fill='none', stroke='#ffffff',
                      stroke_width=0.8, stroke_linecap='round', opacity=0.9))
    # top highlight and a panel line
    parts.append(path('M10 8.6 C14 7.5 17 7.1 20 7.1', fill='none', stroke='#ffffff', stroke_width=0.8,
                      stroke_linecap='round', opacity=0.8))
    parts.append(path('M17 9.3 L17.4 11.1 M26 14 L26.6 15.6', fill='none', stroke=P_SHADE,
                      stroke_width=0.5))
    # nose gun
    parts.append(rect(33.5, 13.6, 5.2, 1.1, rx=0.5, fill=P_DARK, stroke=P_OUT, stroke_width=0.5))
    rot = {0: 0, 1: -8, -1: 7}[pose]
    return g(parts, transform=f'rotate({rot} 21 12)') if rot else g(parts)


def ship():
    for name, pose in (('ship_stand', 0), ('ship_up', 1), ('ship_down', -1)):
        write(name, SW, SH, [ship_body(pose)], ship_defs(),
              'Player ship, 0.40 x 0.24 units, nose right, pivot centre')


def exhaust():
    # 0.18 x 0.10; its right edge meets the ship's nozzle (centre at ship + (-0.25, 0)).
    W, H = 18, 10
    frames = [(1.0, 3.2, 1.0), (3.5, 2.8, 0.85), (0.2, 3.5, 1.1)]
    for i, (tip, half, core) in enumerate(frames):
        defs = [hgrad('flame', [(0, EXH_O, 0), (0.5, EXH_O, 0.9), (1, EXH_Y)]),
                hgrad('core', [(0, EXH_Y, 0), (0.55, '#fff7d6'), (1, '#ffffff')])]
        body = [soft_glow(13, 5, 9 - tip * 0.4, half + 1.6, EXH_O, op=0.55)]
        body.append(path(f'M18 {5 - half} C12 {5 - half} {tip + 4} {5 - half * 0.35} {tip} 5 '
                         f'C{tip + 4} {5 + half * 0.35} 12 {5 + half} 18 {5 + half} Z', fill='url(#flame)'))
        ct = tip + 6
        body.append(path(f'M18 {5 - 1.7 * core} C14 {5 - 1.7 * core} {ct + 2} 4.5 {ct} 5 '
                         f'C{ct + 2} 5.5 14 {5 + 1.7 * core} 18 {5 + 1.7 * core} Z', fill='url(#core)'))
        write(f'ship_exhaust_{i}', W, H, body, defs, 'Ship exhaust flame, frame %d of 3' % (i + 1))
    alias('ship_exhaust', 'ship_exhaust_0')


def shield():
    W, H = 56, 40  # 0.56 x 0.40 around the ship, centred on it
    defs = [erg('bub', 28, 20, 26, 18, [(0, P_CYAN, 0), (0.7, P_CYAN, 0.06), (0.92, P_CYAN, 0.35),
                                        (1, '#c8f4ff', 0.7)])]
    body = [ellipse(28, 20, 27.5, 19.5, fill=P_CYAN, opacity=0.07),
            ellipse(28, 20, 26, 18, fill='url(#bub)'),
            ellipse(28, 20, 26, 18, fill='none', stroke='#bff1ff', stroke_width=0.9, opacity=0.85),
            path('M8 12 C11 6 18 3 26 2.6', fill='none', stroke='#ffffff', stroke_width=1.6,
                 stroke_linecap='round', opacity=0.75),
            path('M6.5 16 C6.8 15 7.1 14.2 7.5 13.4', fill='none', stroke='#ffffff', stroke_width=1.3,
                 stroke_linecap='round', opacity=0.6),
            path('M48 30 C44 35 37 37.5 30 37.6', fill='none', stroke=P_CYAN, stroke_width=1.2,
                 stroke_linecap='round', opacity=0.6)]
    # faint hex cells give the bubble a little texture
    for (cx, cy) in ((18, 12), (38, 27), (41, 11), (14, 27)):
        pts = [(cx + 3 * math.cos(math.radians(60 * k)), cy + 3 * math.sin(math.radians(60 * k)))
               for k in range(6)]
        body.append(poly(pts, fill='none', stroke='#bff1ff', stroke_width=0.5, opacity=0.14))
    write('shield', W, H, body, defs, 'Shield bubble, 0.56 x 0.40 units, centred on the ship')


def life_icon():
    W, H = 24, 14  # HUD, 0.24 x 0.14
    defs = [vgrad('hull', [(0, P_WHITE), (1, P_SHADE)]), vgrad('glass', [(0, '#fff3b0'), (1, P_GLASS_D)])]
    body = [path('M5 5 L3 1.5 L5.5 1.5 L10 4.8 Z', fill=P_CYAN, stroke=P_OUT, stroke_width=0.8,
                 stroke_linejoin='round'),
            path('M7 9 L14 9.3 L9.5 12.8 L6.5 12.8 Z', fill=P_SHADE, stroke=P_OUT, stroke_width=0.8,
                 stroke_linejoin='round'),
            path('M3 5 C8 3.6 12 3.4 15 4 L20 5.3 C21.5 5.9 22.6 6.6 23 7.2 C21.5 8.4 18 9.2 14 9.6 L5 10 '
                 'L3 9.2 Z', fill='url(#hull)', stroke=P_OUT, stroke_width=0.9, stroke_linejoin='round'),
            path('M3.5 6.8 L21.5 7 L3.5 8 Z', fill=P_CYAN),
            path('M12 4.1 C13.5 2.4 16.5 2.5 18.5 5 Z', fill='url(#glass)', stroke=P_OUT,
                 stroke_width=0.6)]
    write('life_icon', W, H, body, defs, 'Lives counter icon, 0.24 x 0.14 units')


def bolt(W, H, L, T, core, rim, glow, note, name, tail=0.0):
    """A horizontal energy bolt centred in its box, pointing right."""
    cy = H / 2
    x0, x1 = (W - L) / 2, (W + L) / 2
    body = [soft_glow(W / 2 + L * 0.1, cy, W / 2, H / 2, glow, op=0.7)]
    r = T / 2
    body.append(path(f'M{x0 + tail} {cy - r * 0.5} L{x1 - r} {cy - r} A{r} {r} 0 0 1 {x1 - r} {cy + r} '
                     f'L{x0 + tail} {cy + r * 0.5} L{x0} {cy} Z', fill=rim))
    r2 = r * 0.55
    body.append(path(f'M{x0 + tail + 1} {cy - r2 * 0.5} L{x1 - r - 0.4} {cy - r2} '
                     f'A{r2} {r2} 0 0 1 {x1 - r - 0.4} {cy + r2} L{x0 + tail + 1} {cy + r2 * 0.5} Z',
                     fill=core))
    write(name, W, H, body, [], note)


def shots():
    bolt(18, 8, 15, 3.6, F_HOT, F_RIM, F_RIM, 'Main gun shot, 0.18 x 0.08 units, flies right', 'shot_main')
    # level 2: twin-cored and longer
    W, H = 22, 10
    body = [soft_glow(12, 5, 10.5, 5, F_RIM, op=0.7)]
    for cy in (3.2, 6.8):
        body.append(path(f'M1.5 {cy} L17 {cy - 1.6} A1.6 1.6 0 0 1 17 {cy + 1.6} Z', fill=F_RIM))
        body.append(path(f'M4 {cy} L17 {cy - 0.8} A0.8 0.8 0 0 1 17 {cy + 0.8} Z', fill=F_HOT))
    body.append(circle(18.6, 5, 1.6, fill='#ffffff', opacity=0.9))
    write('shot_main_2', W, H, body, [], 'Main gun level 2: twin bolt, 0.22 x 0.10 units, flies right')
    # level 3: plasma lance with a bright head
    W, H = 28, 12
    defs = [hgrad('lance', [(0, F_RIM, 0), (0.35, F_RIM, 0.9), (1, F_RIM)]),
            hgrad('lcore', [(0, F_HOT, 0), (0.4, F_HOT), (1, '#ffffff')])]
    body = [soft_glow(16, 6, 12, 6, F_RIM, op=0.75)]
    body.append(path('M1 6 L21 2.6 C25.5 2.6 27 4.4 27 6 C27 7.6 25.5 9.4 21 9.4 Z', fill='url(#lance)'))
    body.append(path('M5 6 L21.5 4.3 C24 4.3 25 5.2 25 6 C25 6.8 24 7.7 21.5 7.7 Z', fill='url(#lcore)'))
    body.append(circle(23, 6, 1.5, fill='#ffffff'))
    write('shot_main_3', W, H, body, defs, 'Main gun level 3: plasma lance, 0.28 x 0.12 units, flies right')
    # side shot: a round orb so any flight direction reads right
    W = H = 10
    body = [soft_glow(5, 5, 5, 5, F_RIM, op=0.8)]
    body += [circle(5, 5, 2.6, fill=F_RIM), circle(5, 5, 1.6, fill=F_HOT),
             circle(4.4, 4.4, 0.6, fill='#ffffff')]
    write('shot_side', W, H, body, [], 'Side gun shot: orb, 0.10 x 0.10 units')
    bolt(14, 6, 11, 2.8, F_HOT, F_RIM, F_RIM, 'Rear gun shot, 0.14 x 0.06 units, flies left',
         'shot_rear_tmp')
    # the rear shot points left: mirror the file we just wrote
    src = os.path.join(OUT, 'shot_rear_tmp.svg')
    txt = open(src).read()
    os.remove(src)
    WRITTEN.remove('shot_rear_tmp')
    inner = txt.split('-->\n', 1)[1].rsplit('</svg>', 1)[0]
    write('shot_rear', 14, 6, [g([inner.strip()], transform='translate(14 0) scale(-1 1)')], [],
          'Rear gun shot, 0.14 x 0.06 units, flies left')
    missile()
    napalm()
    bomb_flash()


def missile():
    W, H = 20, 8  # 0.20 x 0.08, points right; the scene turns it to its heading
    defs = [vgrad('mbody', [(0, P_WHITE), (1, P_SHADE)]),
            hgrad('trail', [(0, EXH_O, 0), (0.6, EXH_O, 0.8), (1, EXH_Y)])]
    body = [soft_glow(4, 4, 4, 3, EXH_O, op=0.7)]
    body += [path('M0.5 4 L7 2.5 L7 5.5 Z', fill='url(#trail)'),
             path('M8 2.5 L6.5 0.6 L9 0.6 L11 2.5 Z M8 5.5 L6.5 7.4 L9 7.4 L11 5.5 Z', fill=P_CYAN,
                  stroke=P_OUT, stroke_width=0.5, stroke_linejoin='round'),
             path('M7 2.5 L15.5 2.5 C17.5 2.5 19.2 3.2 19.6 4 C19.2 4.8 17.5 5.5 15.5 5.5 L7 5.5 Z',
                  fill='url(#mbody)', stroke=P_OUT, stroke_width=0.6, stroke_linejoin='round'),
             path('M15.5 2.55 C17.5 2.55 19.2 3.2 19.6 4 C19.2 4.8 17.5 5.45 15.5 5.45 Z', fill=K_WEAPON),
             line(8.5, 3.3, 14.5, 3.3, stroke='#ffffff', stroke_width=0.5, stroke_linecap='round')]
    write('shot_accessory', W, H, body, defs, 'Homing missile, 0.20 x 0.08 units, points right')


def napalm():
    W, H = 40, 24  # a burning patch, 0.40 x 0.24, sitting on the ground (bottom edge = ground)
    tongues = [
        [(6, 11), (11, 5), (16, 9), (21, 3), (26, 8), (31, 6), (35, 12)],
        [(6, 12), (10, 7), (15, 4), (20, 8), (25, 4), (30, 9), (35, 11)],
        [(6, 10), (12, 8), (17, 5), (22, 6), (27, 2.5), (32, 8), (35, 13)],
    ]
    for i, tips in enumerate(tongues):
        defs = [vgrad('nfire', [(0, EXH_Y), (0.5, X_ORA), (1, X_RED)]),
                vgrad('ncore', [(0, '#ffffff'), (1, EXH_Y)])]
        body = [soft_glow(20, 15, 20, 9.5, X_ORA, op=0.5)]
        d = 'M3 22'
        prev = (3, 22)
        for (x, y) in tips:
            d += f' Q{f((prev[0] + x) / 2 - 1)} {f(y + 6)} {f(x)} {f(y)}'
            prev = (x, y)
        d += ' Q37 17 37 22 Z'
        body.append(path(d, fill='url(#nfire)'))
        d2 = 'M8 22'
        for (x, y) in tips[1:-1]:
            d2 += f' Q{f(x - 2)} {f(y + 9)} {f(x)} {f(y + 6)}'
        d2 += ' Q33 19 32 22 Z'
        body.append(path(d2, fill='url(#ncore)', opacity=0.9))
        body.append(rect(3, 21, 34, 2.4, rx=1.2, fill=X_DRED, opacity=0.9))
        for k, x in enumerate((8, 15, 23, 29)):
            body.append(circle(x + i, 21.6, 0.8, fill=EXH_Y, opacity=0.9))
        write(f'napalm_{i}', W, H, body, defs,
              'Napalm patch, burning, frame %d of 3; bottom edge on the ground' % (i + 1))
    alias('napalm', 'napalm_0')


def bomb_flash():
    W = H = 240  # the blast: 2.4 units, scale it to cover the view
    c = 120
    body = [soft_glow(c, c, 120, 120, '#e8fbff', op=0.85, mid=0.3),
            ring_glow(c, c, 100, 16, P_CYAN, op=0.6),
            ring_glow(c, c, 100, 5, '#ffffff', op=0.75),
            ring_glow(c, c, 66, 6, '#ffffff', op=0.3)]
    for k in range(16):
        a = math.radians(k * 22.5 + 6)
        r1 = 112 if k % 2 == 0 else 84
        wdt = 5 if k % 2 == 0 else 3.5
        px, py = -math.sin(a) * wdt, math.cos(a) * wdt
        x0, y0 = c + 18 * math.cos(a), c + 18 * math.sin(a)
        body.append(poly([(x0 + px, y0 + py), (c + r1 * math.cos(a), c + r1 * math.sin(a)), (x0 - px, y0 - py)],
                         fill='#ffffff', opacity=0.28))
    body += [soft_glow(c, c, 40, 40, '#ffffff', op=1.0, mid=0.5), circle(c, c, 12, fill='#ffffff')]
    write('bomb_flash', W, H, body, [], 'Screen blast flash, 2.4 x 2.4 units, centred on the view; fade it out')


def all_():
    ship()
    exhaust()
    shield()
    life_icon()
    shots()
