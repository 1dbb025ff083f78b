# Small helpers to write clean, nanosvg-safe SVG by hand-ish code.
# Rules kept here: no filters, masks, clipPath, <use>, <style>, <text>; radial gradients in
# objectBoundingBox units only on square boxes (nanosvg makes them circular); diagonal linear
# gradients in userSpaceOnUse; no focal points; opacity only on leaf shapes.
import math
import os
import random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'sprites')
WRITTEN = []
EXTRA_DEFS = []  # gradients made on the fly by helpers; write() flushes them into the next file
_gid = [0]


def soft_glow(cx, cy, rx, ry, color, op=0.5, rot=0, mid=0.4):
    """A glow that fades smoothly to nothing: an elliptical radial gradient, no blur needed."""
    _gid[0] += 1
    gid = f'glow{_gid[0]}'
    EXTRA_DEFS.append(erg(gid, cx, cy, rx, ry, [(0, color, op), (mid, color, op * 0.45), (1, color, 0)],
                          rot=rot))
    tr = f'rotate({f(rot)} {f(cx)} {f(cy)})' if rot else None
    return ellipse(cx, cy, rx, ry, fill=f'url(#{gid})', transform=tr)


def ring_glow(cx, cy, r, w, color, op=0.6):
    """A soft ring (shock wave) as a radial gradient that peaks at radius r."""
    _gid[0] += 1
    gid = f'glow{_gid[0]}'
    R = r + w
    EXTRA_DEFS.append(rg(gid, [(0, color, 0), (max(0, (r - w) / R), color, 0), (r / R, color, op),
                               (1, color, 0)], cx=cx, cy=cy, r=R, user=True))
    return circle(cx, cy, R, fill=f'url(#{gid})')


def f(v):
    if isinstance(v, str):
        return v
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip('_').replace('_', '-')
        out.append(f'{k}="{f(v)}"')
    return (' ' + ' '.join(out)) if out else ''


def el(tag, **kw):
    return f'<{tag}{attrs(kw)}/>'


def circle(cx, cy, r, **kw):
    return el('circle', cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el('ellipse', cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def rect(x, y, w, h, **kw):
    return el('rect', x=x, y=y, width=w, height=h, **kw)


def path(d, **kw):
    return el('path', d=d, **kw)


def poly(pts, **kw):
    return el('polygon', points=' '.join(f'{f(x)},{f(y)}' for x, y in pts), **kw)


def polyline(pts, **kw):
    return el('polyline', points=' '.join(f'{f(x)},{f(y)}' for x, y in pts), **kw)


def line(x1, y1, x2, y2, **kw):
    return el('line', x1=x1, y1=y1, x2=x2, y2=y2, **kw)


def g(children, **kw):
    body = '\n'.join('  ' + c.replace('\n', '\n  ') for c in children if c)
    return f'<g{attrs(kw)}>\n{body}\n</g>'


def stops(st):
    out = []
    for s in st:
        off, col = s[0], s[1]
        op = s[2] if len(s) > 2 else 1
        extra = f' stop-opacity="{f(op)}"' if op != 1 else ''
        out.append(f'  <stop offset="{f(off)}" stop-color="{col}"{extra}/>')
    return '\n'.join(out)


def pct(v, user):
    # nanosvg reads a bare number in a bounding-box gradient as pixels, so box coordinates go as percentages
    return f(v) if user else f(v * 100) + '%'


def lg(id_, x1, y1, x2, y2, st, user=False):
    u = ' gradientUnits="userSpaceOnUse"' if user else ''
    x1, y1, x2, y2 = (pct(v, user) for v in (x1, y1, x2, y2))
    return (f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{u}>\n'
            f'{stops(st)}\n</linearGradient>')


def vgrad(id_, st):
    """Vertical gradient over the shape's box: safe in every renderer."""
    return lg(id_, 0, 0, 0, 1, st)


def hgrad(id_, st):
    return lg(id_, 0, 0, 1, 0, st)


def rg(id_, st, cx=0.5, cy=0.5, r=0.5, user=False, transform=None):
    u = ' gradientUnits="userSpaceOnUse"' if user else ''
    t = f' gradientTransform="{transform}"' if transform else ''
    cx, cy, r = (pct(v, user) for v in (cx, cy, r))
    return (f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{u}{t}>\n'
            f'{stops(st)}\n</radialGradient>')


def erg(id_, cx, cy, rx, ry, st, rot=0):
    """Elliptical radial gradient in user space, the same in nanosvg and librsvg."""
    t = f'translate({f(cx)} {f(cy)}) rotate({f(rot)}) scale({f(rx)} {f(ry)})'
    return rg(id_, st, cx=0, cy=0, r=1, user=True, transform=t)


def write(name, w, h, body, defs=(), note='', scale=1):
    """Writes the sprite; `scale` shows a drawing made on a w x h grid that many times as big in the world."""
    if scale != 1:
        body = [g(body, transform=f'scale({f(scale)})')]
        w, h = w * scale, h * scale
    s = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
         f'viewBox="0 0 {f(w)} {f(h)}">\n')
    if note:
        s += f'  <!-- {note} -->\n'
    defs = list(defs) + EXTRA_DEFS
    EXTRA_DEFS.clear()
    _gid[0] = 0
    if defs:
        d = '\n'.join(defs)
        s += '  <defs>\n' + '\n'.join('    ' + ln for ln in d.split('\n')) + '\n  </defs>\n'
    for c in body:
        if c:
            s += '\n'.join('  ' + ln for ln in c.split('\n')) + '\n'
    s += '</svg>\n'
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + '.svg'), 'w') as fh:
        fh.write(s)
    WRITTEN.append(name)


def glow_circles(cx, cy, r0, r1, color, n=4, op0=0.35, op1=0.06):
    """Soft glow: concentric circles, biggest faintest."""
    out = []
    for i in range(n):
        t = i / max(1, n - 1)
        r = r1 + (r0 - r1) * t
        op = op1 + (op0 - op1) * t
        out.append(circle(cx, cy, r, fill=color, opacity=round(op, 3)))
    return out


def glow_ellipses(cx, cy, rx0, ry0, rx1, ry1, color, n=4, op0=0.35, op1=0.06, rot=None):
    out = []
    for i in range(n):
        t = i / max(1, n - 1)
        rx = rx1 + (rx0 - rx1) * t
        ry = ry1 + (ry0 - ry1) * t
        op = op1 + (op0 - op1) * t
        tr = f'rotate({f(rot)} {f(cx)} {f(cy)})' if rot else None
        out.append(ellipse(cx, cy, rx, ry, fill=color, opacity=round(op, 3), transform=tr))
    return out


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def blob_path(cx, cy, r, rng, n=9, jitter=0.22):
    """A lumpy closed shape (fireball lobes, smoke, rocks) as smooth cubic segments."""
    pts = []
    phase = rng.uniform(0, 2 * math.pi)
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        rr = r * (1 + rng.uniform(-jitter, jitter))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth_closed(pts)


def smooth_closed(pts, k=0.18):
    n = len(pts)
    d = f'M{f(pts[0][0])} {f(pts[0][1])}'
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        d += f' C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}'
    return d + 'Z'


def pts_path(pts, close=True):
    d = 'M' + ' L'.join(f'{f(x)} {f(y)}' for x, y in pts)
    return d + ('Z' if close else '')


def alias(dst, src):
    """A second asset name for the same drawing (e.g. the still frame of an animation)."""
    with open(os.path.join(OUT, src + '.svg')) as fh:
        txt = fh.read()
    with open(os.path.join(OUT, dst + '.svg'), 'w') as fh:
        fh.write(txt)
    WRITTEN.append(dst)


def ring_segment(cx, cy, r0, r1, a0, a1):
    """Path data of a plate of a ring between radii r0 < r1, from angle a0 to a1 (radians, clockwise)."""
    return (f'M{f(cx + r1 * math.cos(a0))} {f(cy + r1 * math.sin(a0))} '
            f'A{r1} {r1} 0 0 1 {f(cx + r1 * math.cos(a1))} {f(cy + r1 * math.sin(a1))} '
            f'L{f(cx + r0 * math.cos(a1))} {f(cy + r0 * math.sin(a1))} '
            f'A{r0} {r0} 0 0 0 {f(cx + r0 * math.cos(a0))} {f(cy + r0 * math.sin(a0))} Z')
