from svglib import *
from palette import *
from enemies import ol, eye, engine_glow, tones


def boss_1():
    """Crimson dreadnought: a long armoured head, jaw cannon, exposed core. Faces left."""
    W, H = 140, 120
    defs = (tones('crim', CRIM_L, CRIM, CRIM_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D) +
            tones('mag', MAG_L, MAG, MAG_D) + tones('amb', AMB_L, AMB, AMB_D) +
            [vgrad('dark', [(0, E_METAL), (1, E_METAL_D)]),
             rg('core', [(0, '#ffffff'), (0.3, E_EYE_HOT), (0.65, E_EYE), (1, CRIM_D)])])
    body = []
    # engines
    for cy in (44, 60, 76):
        body += engine_glow(134, cy, 2.2, 4.2)
        body.append(path(f'M114 {cy - 7} L132 {cy - 5.5} L134 {cy} L132 {cy + 5.5} L114 {cy + 7} Z',
                         fill='url(#dark)', **ol(stroke_width=1.2)))
        body.append(path(f'M122 {cy - 6.2} L122 {cy + 6.2}', stroke=AMB_D, stroke_width=1.4))
    # swept fins, top and bottom
    body.append(path('M58 26 L108 3 L120 4 L96 32 Z', fill='url(#mag)', **ol(stroke_width=1.2)))
    body.append(path('M62 25 L107 5', stroke=MAG_L, stroke_width=1.2, stroke_linecap='round'))
    body.append(path('M58 94 L108 117 L120 116 L96 88 Z', fill='url(#mag)', **ol(stroke_width=1.2)))
    # dark frame of the hull
    body.append(path('M8 60 L30 36 L70 24 L104 26 L120 40 L122 80 L104 94 L70 96 L30 84 Z', fill='url(#dark)',
                     **ol(stroke_width=1.4)))
    # upper carapace, lower carapace
    body.append(path('M6 52 L28 32 L66 20 L100 21 L118 34 L116 48 L84 46 L58 48 L34 56 Z', fill='url(#crim)',
                     **ol(stroke_width=1.4)))
    body.append(path('M10 50 L29 33.5 L66 22 L99 22.6', fill='none', stroke=CRIM_L, stroke_width=1.4,
                     stroke_linecap='round'))
    body.append(path('M6 68 L28 88 L66 100 L100 99 L118 86 L116 72 L84 74 L58 72 L34 64 Z', fill='url(#crim)',
                     **ol(stroke_width=1.4)))
    body.append(path('M40 90 L66 98.4 L98 97.6', fill='none', stroke=CRIM_D, stroke_width=1.2))
    # plate seams
    body.append(path('M44 27 L50 50 M72 21 L74 46 M98 22 L96 46 M44 93 L50 70 M72 99 L74 74 M98 98 L96 74',
                     stroke=CRIM_D, stroke_width=1.1))
    # vents
    for x in (82, 88, 94, 100):
        body.append(path(f'M{x} 30 L{x + 3} 30 L{x + 1.5} 40 L{x - 1.5} 40 Z', fill=AMB, opacity=0.9))
        body.append(path(f'M{x} 90 L{x + 3} 90 L{x + 1.5} 80 L{x - 1.5} 80 Z', fill=AMB_D, opacity=0.9))
    # gun pods
    for cy in (37, 83):
        body.append(rect(14, cy - 2.4, 26, 4.8, rx=1.2, fill='url(#metal)', **ol()))
        body.append(rect(12, cy - 3.4, 5, 6.8, rx=1.2, fill='url(#amb)', **ol(stroke_width=0.9)))
        body.append(ellipse(42, cy, 8, 6, fill='url(#metal)', **ol(stroke_width=1.2)))
        body.append(circle(42, cy, 2.4, fill=E_EYE, stroke=E_OUT, stroke_width=0.6))
    # the jaw: a cannon glowing between the carapaces
    body.append(path('M8 55 L34 58 L34 62 L8 65 Z', fill=E_METAL_D, **ol()))
    body += [soft_glow(18, 60, 16, 9, EF, op=0.75), ellipse(14, 60, 7, 3.2, fill=EF),
             ellipse(13, 60, 4, 1.6, fill=EF_HOT)]
    # core socket
    body.append(circle(74, 60, 17, fill='url(#metal)', **ol(stroke_width=1.4)))
    for k in range(8):
        body.append(g([rect(72.5, 43.5, 3, 5, rx=0.8, fill=AMB_D, **ol(stroke_width=0.6))],
                      transform=f'rotate({k * 45 + 22.5} 74 60)'))
    body.append(circle(74, 60, 12.5, fill=E_METAL_D, **ol()))
    body += [soft_glow(74, 60, 20, 20, E_EYE, op=0.6), circle(74, 60, 10, fill='url(#core)', **ol()),
             path('M68 55 C69.5 53 71.5 52 74 52', fill='none', stroke='#ffffff', stroke_width=1.4,
                  stroke_linecap='round', opacity=0.8)]
    # highlight along the dark mid band
    body.append(path('M36 57 L58 50 L86 48.5 L114 50', fill='none', stroke=E_METAL_L, stroke_width=1,
                     stroke_linecap='round'))
    # Shown at 0.55: at its lowest height the whole hull stays above the ground the walkers stand on.
    write('boss_1', W, H, body, defs, 'Boss 1, crimson dreadnought, 0.77 x 0.66 units, faces left; core at centre',
          scale=0.55)


def boss_2():
    """Amber bastion: a round fortress with a ring of armour, four cannons and a great eye."""
    W, H = 146, 132
    c = 66
    cx = 78
    defs = (tones('amb', AMB_L, AMB, AMB_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D) +
            tones('crim', CRIM_L, CRIM, CRIM_D) +
            [rg('disk', [(0, E_METAL), (0.8, E_METAL_D), (1, '#170d1f')]),
             rg('iris', [(0, '#ffffff'), (0.25, MAG_L), (0.7, MAG), (1, MAG_D)])])
    body = []
    # engines on the back
    for cy in (48, 84):
        body += engine_glow(139, cy, 2, 4)
        body.append(path(f'M120 {cy - 8} L136 {cy - 6} L138 {cy} L136 {cy + 6} L120 {cy + 8} Z',
                         fill='url(#metal)', **ol(stroke_width=1.2)))
    # antenna spires
    body.append(path('M72 14 L76 1 L80 1 L84 14 Z M72 118 L76 131 L80 131 L84 118 Z', fill='url(#crim)',
                     **ol(stroke_width=1.1)))
    # cannons, pointing left
    for ang in (-28, -8, 8, 28):
        a = math.radians(180 + ang)
        body.append(g([rect(0, -3.2, 30, 6.4, rx=1.4, fill='url(#metal)', **ol()),
                       rect(25, -4.2, 6, 8.4, rx=1.4, fill='url(#crim)', **ol(stroke_width=0.9)),
                       rect(4, -1.2, 18, 1.2, fill=E_METAL_L)],
                      transform=f'translate({f(cx + 44 * math.cos(a))} {f(c + 44 * math.sin(a))}) rotate({180 + ang})'))
    # armour ring: eight plates with gaps
    body.append(circle(cx, c, 56, fill='url(#disk)', **ol(stroke_width=1.4)))
    for k in range(8):
        a0, a1 = math.radians(k * 45 + 4), math.radians(k * 45 + 41)
        d = ring_segment(cx, c, 45, 55, a0, a1)
        body.append(path(d, fill='url(#amb)', **ol(stroke_width=1.1)))
        am = math.radians(k * 45 + 22.5)
        body.append(circle(cx + 50 * math.cos(am), c + 50 * math.sin(am), 1.6, fill=AMB_D, stroke=E_OUT,
                           stroke_width=0.6))
    body.append(path(f'M{cx - 48} {c - 14} A50 50 0 0 1 {cx - 14} {c - 48}', fill='none', stroke=AMB_L,
                     stroke_width=2, stroke_linecap='round', opacity=0.9))
    # inner disk with crimson blades
    body.append(circle(cx, c, 40, fill='url(#disk)', **ol(stroke_width=1.2)))
    for k in range(6):
        body.append(g([path(f'M{cx} {c - 38} C{cx + 9} {c - 34} {cx + 10} {c - 26} {cx + 6} {c - 21} '
                            f'L{cx - 2} {c - 23} C{cx + 1} {c - 28} {cx} {c - 33} {cx} {c - 38} Z',
                            fill='url(#crim)', **ol(stroke_width=0.9))],
                      transform=f'rotate({k * 60} {cx} {c})'))
    # the eye
    body += [soft_glow(cx, c, 30, 30, MAG, op=0.55),
             circle(cx, c, 19, fill=E_METAL_D, **ol(stroke_width=1.2)),
             circle(cx, c, 16, fill='url(#iris)', **ol()),
             ellipse(cx - 2, c, 3.4, 11, fill='#1a0f24'),
             ellipse(cx - 2.6, c - 4, 1.2, 3, fill=MAG_L, opacity=0.9),
             path(f'M{cx - 11} {c - 8} C{cx - 8} {c - 12} {cx - 4} {c - 14} {cx} {c - 14}', fill='none',
                  stroke='#ffffff', stroke_width=1.6, stroke_linecap='round', opacity=0.8)]
    write('boss_2', W, H, body, defs, 'Boss 2, amber bastion, 0.73 x 0.66 units, faces left; eye 0.025 right of centre',
          scale=0.5)


def all_():
    boss_1()
    boss_2()
