"""The bosses of worlds 3 and 4, the crescent warden and the pinwheel citadel, and the kinds those worlds bring in."""
from svglib import *
from palette import *
from enemies import ol, eye, engine_glow, tones


def boss_warden():
    """Crimson crescent: two horns reach left round a glowing core, amber cannons at their tips."""
    W, H = 124, 130
    cx, cy = 62, 65
    defs = (tones('crim', CRIM_L, CRIM, CRIM_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D) +
            tones('amb', AMB_L, AMB, AMB_D) +
            [vgrad('dark', [(0, E_METAL), (1, E_METAL_D)]),
             rg('core', [(0, '#ffffff'), (0.3, E_EYE_HOT), (0.65, E_EYE), (1, CRIM_D)])])
    body = []
    # three engines on the back of the crescent
    for ey in (44, 65, 86):
        body += engine_glow(118, ey, 2, 4)
        body.append(path(f'M100 {ey - 7} L116 {ey - 5} L118 {ey} L116 {ey + 5} L100 {ey + 7} Z',
                         fill='url(#dark)', **ol(stroke_width=1.2)))
    # the crescent's dark under-frame, a little larger than the armour
    body.append(path('M22 8 A60 58 0 0 1 22 122 L36 110 A44 46 0 1 0 36 20 Z', fill='url(#dark)',
                     **ol(stroke_width=1.4)))
    # armour: the upper and the lower half of the crescent, split by a seam at the back
    body.append(path('M24 12 A56 53 0 0 1 110 62 L88 62 A38 40 0 0 0 38 24 Z', fill='url(#crim)',
                     **ol(stroke_width=1.4)))
    body.append(path('M24 118 A56 53 0 0 0 110 68 L88 68 A38 40 0 0 1 38 106 Z', fill='url(#crim)',
                     **ol(stroke_width=1.4)))
    body.append(path('M30 14.5 A54 51 0 0 1 104 50', fill='none', stroke=CRIM_L, stroke_width=1.4,
                     stroke_linecap='round'))
    body.append(path('M44 112 A52 49 0 0 0 102 78', fill='none', stroke=CRIM_D, stroke_width=1.2))
    # plate seams and amber vents along the back
    body.append(path('M60 16 L58 32 M84 26 L76 40 M60 114 L58 98 M84 104 L76 90', stroke=CRIM_D, stroke_width=1.1))
    for x, y, tone in ((90, 33, AMB), (96, 43, AMB), (90, 94, AMB_D), (96, 84, AMB_D)):
        body.append(rect(x, y, 8, 3, rx=1, fill=tone, **ol(stroke_width=0.6)))
    # the spine between the halves, with the core's cradle
    body.append(rect(74, 59, 30, 12, rx=3, fill='url(#metal)', **ol(stroke_width=1.1)))
    body.append(path('M76 61 L102 61', stroke=E_METAL_L, stroke_width=1, stroke_linecap='round'))
    # cannons at the horn tips, pointing left
    for ty, sgn in ((24, 1), (106, -1)):
        body.append(rect(12, ty - 4, 22, 8, rx=2, fill='url(#metal)', **ol()))
        body.append(rect(9, ty - 5, 6, 10, rx=1.6, fill='url(#amb)', **ol(stroke_width=0.9)))
        body.append(rect(16, ty - 1.6 * sgn - 0.6, 14, 1.2, fill=E_METAL_L))
        body.append(circle(34, ty, 6.5, fill='url(#amb)', **ol(stroke_width=1.1)))
        body.append(circle(34, ty, 2.3, fill=E_EYE, stroke=E_OUT, stroke_width=0.6))
    # the core, held in the hollow on two struts
    body.append(path('M56 58 L76 62 L76 68 L56 72 Z', fill='url(#metal)', **ol(stroke_width=0.9)))
    body += [soft_glow(50, cy, 22, 22, E_EYE, op=0.6),
             circle(50, cy, 15, fill='url(#metal)', **ol(stroke_width=1.3))]
    for k in range(6):
        body.append(g([rect(48.6, 49.5, 2.8, 4.4, rx=0.8, fill=AMB_D, **ol(stroke_width=0.5))],
                      transform=f'rotate({k * 60 + 30} 50 {cy})'))
    body += [circle(50, cy, 10.5, fill=E_METAL_D, **ol()),
             circle(50, cy, 8.5, fill='url(#core)', **ol()),
             path('M45 60.5 C46.4 58.6 48.2 57.6 50.4 57.6', fill='none', stroke='#ffffff', stroke_width=1.3,
                  stroke_linecap='round', opacity=0.8)]
    # Shown at 0.7, so its sweep has room between the ground and the HUD.
    write('boss_warden', W, H, body, defs,
          'Boss of world 3, crimson crescent warden, 0.87 x 0.91 units, faces left; horn muzzles at (-0.35, +-0.29)',
          scale=0.7)


def boss_citadel():
    """Magenta pinwheel: a hub of six curved spokes with amber emitters, round one great eye.

    Two sprites: the hull (engine, hub, eye) and the spokes, which turn behind it."""
    W = H = 140
    c = 70
    defs = (tones('mag', MAG_L, MAG, MAG_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D) +
            tones('amb', AMB_L, AMB, AMB_D) + tones('crim', CRIM_L, CRIM, CRIM_D) +
            [rg('hub', [(0, E_METAL), (0.8, E_METAL_D), (1, '#170d1f')]),
             rg('iris', [(0, '#ffffff'), (0.25, E_EYE_HOT), (0.6, E_EYE), (1, CRIM_D)])])
    body = []
    # the engine behind the hub
    body += engine_glow(135, c, 1.8, 3.6)
    body.append(path(f'M100 {c - 6} L132 {c - 4.5} L134 {c} L132 {c + 4.5} L100 {c + 6} Z',
                     fill='url(#metal)', **ol(stroke_width=1.1)))
    # six swept spokes: the pinwheel's silhouette
    spokes = []
    for k in range(6):
        spoke = path(f'M{c - 7} {c - 26} C{c - 10} {c - 44} {c - 2} {c - 58} {c + 14} {c - 66} '
                     f'L{c + 20} {c - 62} C{c + 10} {c - 52} {c + 8} {c - 40} {c + 9} {c - 26} Z',
                     fill='url(#mag)', **ol(stroke_width=1.2))
        edge = path(f'M{c - 5} {c - 30} C{c - 8} {c - 44} {c - 1} {c - 55} {c + 13} {c - 63}', fill='none',
                    stroke=MAG_L, stroke_width=1.1, stroke_linecap='round')
        tip = [circle(c + 17, c - 64, 5.2, fill='url(#amb)', **ol(stroke_width=1)),
               circle(c + 17, c - 64, 1.9, fill=E_EYE, stroke=E_OUT, stroke_width=0.5)]
        spokes.append(g([spoke, edge] + tip, transform=f'rotate({k * 60} {c} {c})'))
    # Both shown at 0.48: at its lowest height the turning spokes stay above the ground.
    write('boss_citadel_spokes', W, H, spokes, defs,
          'Spokes of the world 4 citadel, 0.67 x 0.67 units, turning behind its hull (boss_citadel)', scale=0.48)
    # the hub: a dark disk, an amber armour ring of six plates, crimson studs
    body.append(circle(c, c, 34, fill='url(#hub)', **ol(stroke_width=1.4)))
    for k in range(6):
        a0, a1 = math.radians(k * 60 + 5), math.radians(k * 60 + 55)
        d = ring_segment(c, c, 25, 33, a0, a1)
        body.append(path(d, fill='url(#amb)', **ol(stroke_width=1)))
        am = math.radians(k * 60 + 30)
        body.append(circle(c + 29 * math.cos(am), c + 29 * math.sin(am), 1.6, fill='url(#crim)', stroke=E_OUT,
                           stroke_width=0.6))
    body.append(path(f'M{c - 31} {c - 8} A32 32 0 0 1 {c - 8} {c - 31}', fill='none', stroke=AMB_L,
                     stroke_width=1.8, stroke_linecap='round', opacity=0.9))
    # the eye
    body += [soft_glow(c, c, 28, 28, E_EYE, op=0.55),
             circle(c, c, 20, fill=E_METAL_D, **ol(stroke_width=1.2)),
             circle(c, c, 16.5, fill='url(#iris)', **ol()),
             ellipse(c - 2, c, 3.6, 10.5, fill='#1a0f24'),
             ellipse(c - 2.6, c - 4, 1.2, 3, fill=E_EYE_HOT, opacity=0.9),
             path(f'M{c - 11} {c - 8} C{c - 8} {c - 12} {c - 4} {c - 14} {c} {c - 14}', fill='none',
                  stroke='#ffffff', stroke_width=1.6, stroke_linecap='round', opacity=0.8)]
    write('boss_citadel', W, H, body, defs,
          'Boss of world 4, magenta pinwheel citadel, 0.67 x 0.67 units, faces left; eye at centre; '
          'its spokes are boss_citadel_spokes', scale=0.48)


def javelin():
    """Magenta javelin: a long needle hull with swept fins and a glowing tip. Faces left."""
    W, H = 44, 16
    defs = tones('lan', MAG_L, MAG, MAG_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D)
    body = engine_glow(41, 8, 1.2, 2)
    body.append(path('M28 8 L38 1.5 L41 1.5 L36 8 L41 14.5 L38 14.5 Z', fill='url(#lan)', **ol(stroke_width=0.8)))
    body.append(path('M1 8 L12 5.4 L36 5 L40 8 L36 11 L12 10.6 Z', fill='url(#metal)', **ol()))
    body.append(path('M6 7 L14 5.8 L34 5.6', fill='none', stroke=E_METAL_L, stroke_width=0.7, stroke_linecap='round'))
    body.append(path('M14 5.6 L22 2.5 L27 2.5 L25 5.4 Z M14 10.4 L22 13.5 L27 13.5 L25 10.6 Z', fill='url(#lan)',
                     **ol(stroke_width=0.7)))
    body += [soft_glow(4, 8, 6, 4, E_EYE, op=0.7), ellipse(4, 8, 2.6, 1.5, fill=E_EYE, stroke=E_OUT, stroke_width=0.5),
             ellipse(3.5, 7.6, 1.2, 0.7, fill=E_EYE_HOT)]
    body += eye(20, 8, 1.5, 1.1)
    write('enemy_javelin', W, H, body, defs, 'Javelin, world 4, 0.44 x 0.16 units, faces left; dashes nose first')


def pulsar():
    """Amber pulsar: a glowing core in a ring of eight short spikes, each tipped crimson."""
    S = 32
    c = 16
    defs = (tones('amb', AMB_L, AMB, AMB_D) + tones('metal', E_METAL_L, E_METAL, E_METAL_D) +
            [rg('pcore', [(0, '#ffffff'), (0.35, E_EYE_HOT), (0.7, E_EYE), (1, CRIM_D)])])
    body = [soft_glow(c, c, 15, 15, AMB, op=0.45)]
    for k in range(8):
        body.append(g([path(f'M{c - 2.2} {c - 8} L{c} {c - 15} L{c + 2.2} {c - 8} Z', fill='url(#amb)',
                            **ol(stroke_width=0.7)),
                       circle(c, c - 14, 1.3, fill=CRIM, stroke=E_OUT, stroke_width=0.4)],
                      transform=f'rotate({k * 45} {c} {c})'))
    body += [circle(c, c, 9, fill='url(#metal)', **ol()),
             circle(c, c, 6, fill='url(#pcore)', **ol(stroke_width=0.6)),
             path(f'M{c - 3.5} {c - 2} C{c - 3} {c - 3.6} {c - 1.6} {c - 4.4} {c} {c - 4.4}', fill='none',
                  stroke='#ffffff', stroke_width=0.8, stroke_linecap='round', opacity=0.8)]
    write('enemy_pulsar', S, S, body, defs, 'Pulsar, world 3, 0.32 x 0.32 units; throws rings of shots')


def all_():
    boss_warden()
    boss_citadel()
    pulsar()
    javelin()
