from svglib import *
from palette import *

W, H = 30, 22  # 0.30 x 0.22 units: a 0.24 x 0.16 capsule with room for its glow


def shade(hexcol, k):
    """k < 0 darkens towards black, k > 0 lightens towards white."""
    r, g_, b = (int(hexcol[i:i + 2], 16) for i in (1, 3, 5))
    if k < 0:
        r, g_, b = (int(v * (1 + k)) for v in (r, g_, b))
    else:
        r, g_, b = (int(v + (255 - v) * k) for v in (r, g_, b))
    return '#%02x%02x%02x' % (r, g_, b)


def glyph(d, w=1.7):
    """An icon stroke: dark outline under a white line, so it reads on any capsule colour."""
    return [path(d, fill='none', stroke=K_OUT, stroke_width=w + 1.5, stroke_linecap='round',
                 stroke_linejoin='round'),
            path(d, fill='none', stroke='#ffffff', stroke_width=w, stroke_linecap='round', stroke_linejoin='round')]


LETTERS = {
    'M': 'M12 15 L12 7.2 L15 11.2 L18 7.2 L18 15',
    'S': 'M17.8 8.2 C16.8 6.8 12.4 6.7 12.3 9 C12.2 11.2 17.9 10.6 17.9 13 C17.9 15.4 13.2 15.3 12.1 13.8',
    'R': 'M12.4 15 L12.4 7.2 L15.6 7.2 C18.6 7.2 18.6 11.2 15.6 11.2 L12.4 11.2 M15.4 11.2 L18 15',
    'H': 'M12.2 7.2 L12.2 15 M17.8 7.2 L17.8 15 M12.2 11.1 L17.8 11.1',
}


def capsule(name, color, icon, note):
    defs = [vgrad('cap', [(0, shade(color, 0.55)), (0.45, color), (1, shade(color, -0.45))])]
    body = [soft_glow(15, 11, 15, 11, color, op=0.5),
            rect(3, 3, 24, 16, rx=8, fill='url(#cap)', stroke=K_OUT, stroke_width=1),
            rect(5, 5, 20, 12, rx=6, fill='none', stroke='#ffffff', stroke_width=0.6, opacity=0.35),
            path('M6.5 8.5 C7.2 6.2 9 5 11.5 5 L18 5', fill='none', stroke='#ffffff', stroke_width=1.1,
                 stroke_linecap='round', opacity=0.75)]
    body += icon
    write(name, W, H, body, defs, note)


def ship_icon():
    return [path('M10 12.6 L9 9.8 L11 9.8 L13.5 11.6 Z', fill=P_CYAN, stroke=K_OUT, stroke_width=0.7,
                 stroke_linejoin='round'),
            path('M9.4 11.6 C12 10.4 15 10.1 17 10.5 L19.5 11.3 C20.6 11.8 21.3 12.3 21.5 12.7 '
                 'C20.3 13.6 17.6 14.2 15 14.4 L10.6 14.6 L9.4 14 Z', fill='#ffffff', stroke=K_OUT, stroke_width=0.8,
                 stroke_linejoin='round'),
            path('M10 12.8 L20.5 12.8 L10 13.5 Z', fill=P_CYAN_D),
            path('M15 10.6 C16 9.4 18 9.5 19 11 Z', fill=P_GLASS, stroke=K_OUT, stroke_width=0.5)]


def pickups():
    for key, letter, what in (('main', 'M', 'main gun'), ('side', 'S', 'side guns'), ('rear', 'R', 'rear gun'),
                              ('accessory', 'H', 'homing missiles')):
        capsule(f'item_weapon_{key}', K_WEAPON, glyph(LETTERS[letter]),
                f'Weapon pickup: {what}, 0.30 x 0.22 units (capsule 0.24 x 0.16)')
    capsule('item_life', '#c4d8f0', ship_icon(), 'Extra life pickup, 0.30 x 0.22 units')
    capsule('item_health', K_HEALTH, glyph('M15 7.4 L15 14.6 M11.4 11 L18.6 11', w=2.2),
            'Health pickup, 0.30 x 0.22 units')
    shield_d = 'M15 6.8 L18.6 8 C18.6 11.6 17.4 13.8 15 15.2 C12.6 13.8 11.4 11.6 11.4 8 Z'
    capsule('item_shield', K_SHIELD,
            [path(shield_d, fill='#ffffff', stroke=K_OUT, stroke_width=1.2, stroke_linejoin='round'),
             path('M15 8.2 L17.3 9 C17.2 11.3 16.5 12.8 15 13.8 Z', fill=K_SHIELD)],
            'Shield pickup, 0.30 x 0.22 units')
    capsule('item_bomb', K_BOMB,
            [circle(14.2, 12, 3.6, fill='#2a1a2e', stroke=K_OUT, stroke_width=0.9),
             circle(13, 10.9, 1, fill='#ffffff', opacity=0.7),
             path('M16.6 9.4 C17.4 8.2 18 7.6 19 7.4', fill='none', stroke='#ffe9c0', stroke_width=0.9,
                  stroke_linecap='round'),
             poly(star_points(19.4, 7.1, 1.9, 0.6, 4, -90), fill=EXH_Y)],
            'Bomb pickup, 0.30 x 0.22 units')
    capsule('item_bonus', K_GOLD,
            [poly(star_points(15, 11.2, 4.6, 2, 5, -90), fill='#ffffff', stroke=K_OUT, stroke_width=0.9,
                  stroke_linejoin='round')],
            'Bonus score pickup, 0.30 x 0.22 units')
    # The plain pickup's own sprite, under the capsule of the kind it rolls: a
    # pickup needs one of its own to notice when it leaves the view.
    write('item_halo', W, H, [soft_glow(15, 11, 15, 11, '#ffffff', op=0.3)], [],
          'Halo under a pickup of any kind, 0.30 x 0.22 units')
    capsule('item_speed', K_SPEED, glyph('M11.4 7.6 L14.6 11 L11.4 14.4 M15.4 7.6 L18.6 11 L15.4 14.4'),
            'Speed pickup, 0.30 x 0.22 units')


def coins():
    S = 16
    # the coin spins: face, three-quarter, edge, back three-quarter
    for i, sx in enumerate((1.0, 0.55, 0.14, 0.55)):
        back = i == 3
        defs = [vgrad('gold', [(0, '#fff0a8'), (0.5, K_GOLD), (1, '#c98a12')]),
                vgrad('rim', [(0, '#c98a12'), (1, '#7a4a08')])]
        face = [circle(0, 0, 6.6, fill='url(#rim)', stroke=K_OUT, stroke_width=0.8),
                circle(0, 0, 5.2, fill='url(#gold)')]
        if sx > 0.3:
            if back:
                face.append(circle(0, 0, 2.6, fill='none', stroke='#c98a12', stroke_width=1.1))
            else:
                face.append(poly(star_points(0, 0.2, 3.4, 1.5, 5, -90), fill='#fff6c8', stroke='#c98a12',
                                 stroke_width=0.6, stroke_linejoin='round'))
        if sx > 0.3 and not back:
            face.append(path('M-3.6 -2.4 C-2.8 -3.6 -1.6 -4.3 -0.4 -4.4', fill='none', stroke='#ffffff',
                             stroke_width=0.8, stroke_linecap='round', opacity=0.8))
        body = [soft_glow(8, 8, 8, 8, K_GOLD, op=0.4), g(face, transform=f'translate(8 8) scale({sx} 1)')]
        write(f'coin_{i}', S, S, body, defs, f'Coin, 0.16 x 0.16 units, spin frame {i + 1} of 4')
    alias('coin', 'coin_0')


def notifications():
    # shown where a collected score or bomb item was (the capsule hides)
    body = [ring_glow(20, 20, 13, 5, K_GOLD, op=0.8), ring_glow(20, 20, 8, 3, '#ffffff', op=0.7),
            poly(star_points(20, 20, 9, 3.8, 5, -90), fill='#fff6c8', stroke=K_OUT, stroke_width=0.8,
                 stroke_linejoin='round')]
    body += [poly(star_points(20 + 15 * math.cos(math.radians(a)), 20 + 15 * math.sin(math.radians(a)), 2.4, 0.8, 4),
                  fill='#ffffff', opacity=0.9) for a in (-150, -40, 60, 150)]
    write('notification_bomb', 40, 40, body, [], 'Collected score / bomb item burst, 0.40 x 0.40 units')
    body = [ring_glow(20, 20, 14, 5, P_CYAN, op=0.8), ring_glow(20, 20, 8, 4, '#ffffff', op=0.8),
            circle(20, 20, 4, fill='#ffffff')]
    for k in range(8):
        a = math.radians(k * 45)
        body.append(line(20 + 6 * math.cos(a), 20 + 6 * math.sin(a), 20 + 18 * math.cos(a), 20 + 18 * math.sin(a),
                         stroke='#e8fbff', stroke_width=1.2, stroke_linecap='round', opacity=0.8))
    write('notification_blast', 40, 40, body, [], 'Collected blast item burst, 0.40 x 0.40 units')


def all_():
    pickups()
    coins()
    notifications()
