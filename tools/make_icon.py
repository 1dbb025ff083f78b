"""Draws the launcher icon from the game's art: the player ship over deep space.
python3 tools/make_icon.py writes packaging/icons/<app id>.svg; the build renders its PNG sizes."""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), 'sprites'))
import palette  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
APP_ID = 'org.starlane.Starlane'
SHIP = os.path.join(ROOT, 'assets', 'sprites', 'ship_stand.svg')
OUT = os.path.join(ROOT, 'packaging', 'icons', APP_ID + '.svg')

# Stars: (x, y, radius, opacity), placed by hand so the ship's outline stays clear.
STARS = [(40, 52, 3.2, 0.9), (92, 30, 2.0, 0.7), (200, 44, 2.6, 0.8), (226, 96, 1.6, 0.6),
         (30, 150, 1.8, 0.6), (58, 206, 2.8, 0.85), (150, 222, 1.8, 0.6), (214, 196, 3.0, 0.9),
         (120, 70, 1.4, 0.5), (176, 160, 1.2, 0.5)]


def ship_body():
    text = open(SHIP).read()
    body = text[text.index('>', text.index('<svg')) + 1:text.rindex('</svg>')]
    body = re.sub(r'<!--.*?-->', '', body, flags=re.S)
    # The ship's gradient ids are short words; prefix them so they cannot meet the icon's own.
    body = re.sub(r'id="([\w-]+)"', r'id="ship-\1"', body)
    return re.sub(r'url\(#([\w-]+)\)', r'url(#ship-\1)', body).strip()


def icon():
    space0, space1, space2 = palette.SPACE
    stars = '\n'.join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="{o}"/>'
                      for x, y, r, o in STARS)
    # The ship is 40 x 24; 5.4 times that fills the square with a margin, nose to the upper right.
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <!-- Launcher icon: made by tools/make_icon.py from assets/sprites/ship_stand.svg -->
  <defs>
    <linearGradient id="icon-space" x1="0%" y1="0%" x2="100%" y2="100%">
      <stop offset="0" stop-color="{space2}"/>
      <stop offset="0.55" stop-color="{space1}"/>
      <stop offset="1" stop-color="{space0}"/>
    </linearGradient>
    <radialGradient id="icon-glow" cx="50%" cy="50%" r="50%">
      <stop offset="0" stop-color="{palette.NEBULA[1]}" stop-opacity="0.9"/>
      <stop offset="1" stop-color="{palette.NEBULA[0]}" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <rect x="8" y="8" width="240" height="240" rx="44" fill="url(#icon-space)"/>
  <circle cx="128" cy="132" r="104" fill="url(#icon-glow)"/>
{stars}
  <path d="M22 170 L96 150" stroke="{palette.EXH_O}" stroke-width="9" stroke-linecap="round" opacity="0.55"/>
  <path d="M34 168 L96 152" stroke="{palette.EXH_Y}" stroke-width="4" stroke-linecap="round" opacity="0.9"/>
  <g transform="translate(128 128) rotate(-15) scale(5.4) translate(-20 -12)">
    {ship_body()}
  </g>
</svg>
'''


if __name__ == '__main__':
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, 'w') as f:
        f.write(icon())
    print(OUT)
