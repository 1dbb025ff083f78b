from svglib import *
from palette import *


def panel():
    W, H = 140, 32
    defs = [vgrad('pnl', [(0, '#1a2550'), (1, UI_PANEL)])]
    body = [rect(1, 1, 138, 30, rx=8, fill='url(#pnl)', fill_opacity=0.78, stroke=UI_BORDER, stroke_width=1,
                 stroke_opacity=0.6),
            path('M9 2.5 L131 2.5', stroke='#ffffff', stroke_width=0.8, stroke_linecap='round', opacity=0.18),
            rect(4, 8, 2.2, 16, rx=1.1, fill=UI_ACCENT, opacity=0.9)]
    write('hud_panel', W, H, body, defs, 'HUD panel behind the score, 1.40 x 0.32 units; text sits inside')


def health_bar():
    W, H = 80, 12
    body = [rect(0.5, 0.5, 79, 11, rx=5.5, fill=UI_PANEL, fill_opacity=0.85, stroke=UI_BORDER, stroke_width=1,
                 stroke_opacity=0.7),
            rect(3, 3, 74, 6, rx=3, fill='#05081a', opacity=0.9)]
    for k in (1, 2, 3):
        x = 3 + 74 * k / 4
        body.append(line(x, 9.6, x, 11, stroke=UI_BORDER, stroke_width=0.7, opacity=0.6))
    write('health_bar_frame', W, H, body, [],
          'Health bar frame, 0.80 x 0.12 units; the fill goes in the slot from (0.03, 0.03) to (0.77, 0.09)')
    W, H = 74, 6
    defs = [vgrad('hf', [(0, '#c8ffd9'), (0.35, K_HEALTH), (1, '#1fae63')])]
    body = [rect(0, 0, 74, 6, rx=3, fill='url(#hf)'),
            rect(2, 1, 70, 1.1, rx=0.55, fill='#ffffff', opacity=0.55)]
    write('health_bar_fill', W, H, body, defs,
          'Health bar fill, 0.74 x 0.06 units; pivot at its left edge centre, scale x to the health share')


def button(name, state, icon=()):
    S = 32
    c = 16
    fills = {'normal': ('#1d2a5a', UI_PANEL), 'highlight': ('#26407a', '#15225a'), 'pressed': ('#0d1430', '#1a2550'),
             'disabled': ('#1a1e30', '#12152a')}[state]
    border = {'normal': UI_BORDER, 'highlight': '#ffffff', 'pressed': UI_ACCENT, 'disabled': UI_DIS}[state]
    defs = [vgrad('btn', [(0, fills[0]), (1, fills[1])])]
    body = []
    if state == 'highlight':
        body.append(ring_glow(c, c, 14.2, 2.4, UI_ACCENT, op=0.9))
    r = 13.5 if state != 'pressed' else 13
    body.append(circle(c, c, r, fill='url(#btn)', stroke=border, stroke_width=1.3 if state != 'disabled' else 1,
                       stroke_opacity=0.95 if state != 'disabled' else 0.7))
    if state != 'pressed':
        body.append(path(f'M{c - 9} {c - 5} A10.5 10.5 0 0 1 {c + 5} {c - 9.5}', fill='none', stroke='#ffffff',
                         stroke_width=1, stroke_linecap='round', opacity=0.3 if state != 'disabled' else 0.1))
    else:
        body.append(circle(c, c, 11, fill='none', stroke='#000000', stroke_width=1.5, opacity=0.25))
    col = '#ffffff' if state != 'disabled' else UI_DIS
    for ic in icon:
        body.append(ic.replace('ICON', col))
    write(name, S, S, body, defs, f'Round button, {state}, 0.32 x 0.32 units')


def buttons():
    for st in ('normal', 'highlight', 'pressed', 'disabled'):
        button('button_round' + ('' if st == 'normal' else '_' + st), st)
    bars = [rect(11, 9.5, 3.6, 13, rx=1, fill='ICON'), rect(17.4, 9.5, 3.6, 13, rx=1, fill='ICON')]
    for st in ('normal', 'highlight', 'pressed', 'disabled'):
        button('button_pause' + ('' if st == 'normal' else '_' + st), st, bars)


def menu_icons():
    S = 40
    defs = [vgrad('st', [(0, '#fff3b0'), (0.5, K_GOLD), (1, '#d9961a')])]
    body = [soft_glow(20, 21, 20, 19, K_GOLD, op=0.45),
            poly(star_points(20, 21.5, 17, 7.5, 5, -90), fill='url(#st)', stroke=K_OUT, stroke_width=1.4,
                 stroke_linejoin='round'),
            path('M13.5 16 L17.5 15.4 L20 8.6', fill='none', stroke='#ffffff', stroke_width=1.3, stroke_linecap='round',
                 stroke_linejoin='round', opacity=0.8)]
    write('ui_star_on', S, S, body, defs, 'End-of-level star, earned, 0.40 x 0.40 units')
    body = [poly(star_points(20, 21.5, 17, 7.5, 5, -90), fill='#1a2046', fill_opacity=0.9, stroke=UI_DIS,
                 stroke_width=1.4, stroke_linejoin='round')]
    write('ui_star_off', S, S, body, [], 'End-of-level star, not earned, 0.40 x 0.40 units')
    defs = [vgrad('lk', [(0, '#d9e2f5'), (1, '#8a96b8')])]
    body = [path('M7 11 L7 8 C7 3.2 17 3.2 17 8 L17 11', fill='none', stroke=K_OUT, stroke_width=4.2),
            path('M7 11 L7 8 C7 3.2 17 3.2 17 8 L17 11', fill='none', stroke='#b8c4dc', stroke_width=2.4),
            rect(3.5, 10.5, 17, 12, rx=2.5, fill='url(#lk)', stroke=K_OUT, stroke_width=1.2),
            circle(12, 15.5, 1.8, fill=K_OUT), rect(11.2, 16, 1.6, 3.6, rx=0.8, fill=K_OUT)]
    write('ui_lock', 24, 24, body, defs, 'Locked level icon, 0.24 x 0.24 units')
    body = [circle(12, 12, 10.5, fill=K_HEALTH, stroke=K_OUT, stroke_width=1.2),
            path('M7 12.5 L10.5 16 L17 8.5', fill='none', stroke=K_OUT, stroke_width=4, stroke_linecap='round',
                 stroke_linejoin='round'),
            path('M7 12.5 L10.5 16 L17 8.5', fill='none', stroke='#ffffff', stroke_width=2.2, stroke_linecap='round',
                 stroke_linejoin='round')]
    write('ui_check', 24, 24, body, [], 'Level beaten check mark, 0.24 x 0.24 units')


def dialog_panel():
    W, H = 300, 200
    defs = [vgrad('dlg', [(0, '#1a2550'), (1, UI_PANEL)])]
    body = [soft_glow(150, 100, 152, 102, UI_ACCENT, op=0.25, mid=0.5),
            rect(2, 2, 296, 196, rx=14, fill='url(#dlg)', fill_opacity=0.94, stroke=UI_BORDER, stroke_width=1.5,
                 stroke_opacity=0.85),
            path('M16 4.5 L284 4.5', stroke='#ffffff', stroke_width=1, stroke_linecap='round', opacity=0.2),
            rect(110, 8, 80, 3, rx=1.5, fill=UI_ACCENT, opacity=0.85)]
    write('dialog_panel', W, H, body, defs, 'Dialog panel, 3.00 x 2.00 units; scale it for other sizes')


def wide_button(name, state):
    W, H = 120, 28
    fills = {'normal': ('#1d2a5a', UI_PANEL), 'highlight': ('#26407a', '#15225a'), 'pressed': ('#0d1430', '#1a2550'),
             'disabled': ('#1a1e30', '#12152a')}[state]
    border = {'normal': UI_BORDER, 'highlight': '#ffffff', 'pressed': UI_ACCENT, 'disabled': UI_DIS}[state]
    defs = [vgrad('wb', [(0, fills[0]), (1, fills[1])])]
    body = []
    if state == 'highlight':
        body.append(rect(0.8, 0.8, 118.4, 26.4, rx=13, fill='none', stroke=UI_ACCENT, stroke_width=1.6, opacity=0.9))
    body.append(rect(3, 3, 114, 22, rx=11, fill='url(#wb)', stroke=border, stroke_width=1.2,
                     stroke_opacity=0.95 if state != 'disabled' else 0.7))
    if state != 'pressed':
        body.append(path('M12 5.5 L108 5.5', stroke='#ffffff', stroke_width=0.9, stroke_linecap='round',
                         opacity=0.25 if state != 'disabled' else 0.1))
    write(name, W, H, body, defs, f'Wide button, {state}, 1.20 x 0.28 units; the label is a text on top')


def slider():
    W, H = 100, 8
    body = [rect(0.5, 0.5, 99, 7, rx=3.5, fill='#05081a', fill_opacity=0.9, stroke=UI_BORDER, stroke_width=0.8,
                 stroke_opacity=0.7)]
    write('slider_track', W, H, body, [], 'Slider track, 1.00 x 0.08 units')
    W, H = 100, 6
    defs = [vgrad('sf', [(0, '#ffffff'), (0.4, '#e6eefc'), (1, '#9aa8c4')])]
    body = [rect(0, 0, 100, 6, rx=3, fill='url(#sf)')]
    write('slider_fill', W, H, body, defs,
          'Slider fill, 1.00 x 0.06 units, light grey so the colour tint shows; pivot at its left edge centre')
    S = 18
    body = [soft_glow(9, 9, 9, 9, UI_ACCENT, op=0.6),
            circle(9, 9, 6, fill=UI_TEXT, stroke=K_OUT, stroke_width=1),
            circle(9, 9, 2.5, fill=UI_ACCENT)]
    write('slider_thumb', S, S, body, [], 'Slider thumb, 0.18 x 0.18 units')


def toggles():
    W, H = 52, 26
    for on in (True, False):
        fill = '#1f8fc7' if on else '#1a1e30'
        knob = 39 if on else 13
        body = [rect(1, 1, 50, 24, rx=12, fill=fill, stroke=UI_BORDER if on else UI_DIS, stroke_width=1.2),
                circle(knob, 13, 9, fill=UI_TEXT if on else '#8a93ad', stroke=K_OUT, stroke_width=1)]
        if on:
            body.insert(0, soft_glow(26, 13, 26, 13, UI_ACCENT, op=0.4))
        write('toggle_' + ('on' if on else 'off'), W, H, body, [],
              f'Switch, {"on" if on else "off"}, 0.52 x 0.26 units')


def all_():
    dialog_panel()
    for st in ('normal', 'highlight', 'pressed', 'disabled'):
        wide_button('button_wide' + ('' if st == 'normal' else '_' + st), st)
    slider()
    toggles()
    panel()
    health_bar()
    buttons()
    menu_icons()
