# SPDX-License-Identifier: MIT
"""Checks ov-faces against shapely's polygonize on generated maps.

usage: compare_faces.py OV_FACES CASE [SIZE]

CASE is one of
  delaunay N  a Delaunay triangulation of random integer points, about N
              segments (scipy, or a slow generator of its own for small N)
  holes       squares inside squares, dangling segments and lone segments
  glyphs      the outlines of a line of text in DejaVu Sans (fontTools)
  soup N      N random segments, about 6 crossings each,, cut with --split (shapely nodes
              them with unary_union)

The bounded faces must agree in number and, sorted, in the areas their
outer boundary walks enclose; Euler's check must hold. Exits 77 (skipped) when a
module or the font is missing.
"""

import importlib
import math
import random
import re
import subprocess
import sys

SKIP = 77


def need(module):
    try:
        return importlib.import_module(module)
    except ImportError:
        print(f"skipped: python module {module} is missing")
        sys.exit(SKIP)


shapely = need("shapely")
from shapely.geometry import LineString, Polygon  # noqa: E402
from shapely.ops import polygonize, unary_union  # noqa: E402


def delaunay(n, rng):
    points = sorted({(rng.randrange(1 << 20), rng.randrange(1 << 20)) for _ in range(n // 3 + 3)})
    try:
        from scipy.spatial import Delaunay
    except ImportError:
        if len(points) > 400:
            print("skipped: python module scipy is missing")
            sys.exit(SKIP)
        return slow_delaunay(points)
    edges = set()
    for s in Delaunay(points).simplices:
        for i in range(3):
            a, b = sorted((int(s[i]), int(s[(i + 1) % 3])))
            edges.add((a, b))
    return [(points[a], points[b]) for a, b in sorted(edges)]


def slow_delaunay(points):
    """Every triangle whose circumcircle holds no other point (points in general position)."""
    edges = set()
    for i, a in enumerate(points):
        for j in range(i + 1, len(points)):
            for k in range(j + 1, len(points)):
                b, c = points[j], points[k]
                d = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]))
                if d == 0:
                    continue
                ux = ((a[0]**2 + a[1]**2) * (b[1] - c[1]) + (b[0]**2 + b[1]**2) * (c[1] - a[1]) +
                      (c[0]**2 + c[1]**2) * (a[1] - b[1])) / d
                uy = ((a[0]**2 + a[1]**2) * (c[0] - b[0]) + (b[0]**2 + b[1]**2) * (a[0] - c[0]) +
                      (c[0]**2 + c[1]**2) * (b[0] - a[0])) / d
                r = (a[0] - ux)**2 + (a[1] - uy)**2
                if all((p[0] - ux)**2 + (p[1] - uy)**2 >= r * (1 - 1e-12) for p in points
                       if p not in (a, b, c)):
                    edges.update({(a, b), (b, c), (a, c)})
    return sorted(edges)


def holes(rng):
    """A 6 x 4 grid of squares, each holding a smaller square (a hole), some
    with a segment dangling into them and some with a lone segment inside."""
    segs = []
    for gx in range(6):
        for gy in range(4):
            x, y = gx * 10, gy * 10
            corners = [(x, y), (x + 10, y), (x + 10, y + 10), (x, y + 10)]
            segs += [(corners[i], corners[(i + 1) % 4]) for i in range(4)]
            inner = [(x + 3, y + 3), (x + 6, y + 3), (x + 6, y + 7), (x + 3, y + 7)]
            segs += [(inner[i], inner[(i + 1) % 4]) for i in range(4)]
            if (gx + gy) % 2:
                segs.append(((x, y), (x + 2, y + 1)))           # dangles into the face
            if gx % 3 == 0:
                segs.append(((x + 4, y + 4), (x + 5, y + 6)))   # alone inside the hole
    segs.append(((0, 0), (-5, -5)))                             # dangles outside
    return segs


def glyphs(rng):
    ttLib = need("fontTools.ttLib")
    from fontTools.pens.basePen import BasePen
    try:
        font = ttLib.TTFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
    except OSError:
        print("skipped: DejaVu Sans is missing")
        sys.exit(SKIP)
    glyph_set = font.getGlyphSet()
    cmap = font.getBestCmap()

    class Outline(BasePen):
        def __init__(self, dx):
            super().__init__(glyph_set)
            self.dx, self.segs, self.at, self.start = dx, [], None, None

        def point(self, p):
            return (p[0] + self.dx, p[1])

        def _moveTo(self, p):
            self.at = self.start = self.point(p)

        def _lineTo(self, p):
            q = self.point(p)
            if q != self.at:
                self.segs.append((self.at, q))
            self.at = q

        def _qCurveToOne(self, c, p):
            # Four chords per quadratic arc, at quarters of the parameter.
            a, c, b = self.at, self.point(c), self.point(p)
            for k in range(1, 5):
                t = k / 4
                q = ((1 - t)**2 * a[0] + 2 * t * (1 - t) * c[0] + t * t * b[0],
                     (1 - t)**2 * a[1] + 2 * t * (1 - t) * c[1] + t * t * b[1])
                if k == 4:
                    q = b
                if q != self.at:
                    self.segs.append((self.at, q))
                self.at = q

        def _closePath(self):
            if self.at != self.start:
                self.segs.append((self.at, self.start))
            self.at = self.start

    segs, x = [], 0
    for ch in "OrvanBase: 0123456789 @&%$ B8g":
        name = cmap.get(ord(ch))
        if name is None:
            continue
        pen = Outline(x)
        glyph_set[name].draw(pen)
        segs += pen.segs
        x += glyph_set[name].width
    return segs


def soup(n, rng):
    segs, side = [], 100 * math.sqrt(n / 2000)  # as crowded at every size
    for _ in range(n):
        x, y = rng.uniform(0, side), rng.uniform(0, side)
        a = rng.uniform(0, math.pi)
        length = rng.uniform(2, 15)
        segs.append(((x, y), (x + length * math.cos(a), y + length * math.sin(a))))
    return segs


def components(lines):
    """The connected part of every point of the lines, by union-find."""
    parent = {}

    def root(p):
        parent.setdefault(p, p)
        while parent[p] != p:
            parent[p] = parent[parent[p]]
            p = parent[p]
        return p

    for line in lines:
        coords = list(line.coords)
        for p, q in zip(coords, coords[1:]):
            a, b = root(p), root(q)
            if a != b:
                parent[a] = b
    return root


def outer_walk_area(polygon, part):
    """The area inside a face's outer boundary walk: holes in the same
    connected part as the outer ring (touching it, or joined to it by
    dangling segments) belong to that walk, the others do not."""
    mine = part(polygon.exterior.coords[0])
    return Polygon(polygon.exterior).area - sum(
        Polygon(r).area for r in polygon.interiors if part(r.coords[0]) == mine)


def main():
    tool, case = sys.argv[1], sys.argv[2]
    size = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    rng = random.Random(20270105)
    split = case == "soup"
    segs = {"delaunay": lambda: delaunay(size, rng), "holes": lambda: holes(rng),
            "glyphs": lambda: glyphs(rng), "soup": lambda: soup(size, rng)}[case]()
    text = "".join(f"{a[0]!r} {a[1]!r} {b[0]!r} {b[1]!r}\n" for a, b in segs)
    run = subprocess.run([tool] + (["--split"] if split else []), input=text.encode(),
                         capture_output=True)
    out = run.stdout.decode()
    if run.returncode != 0:
        sys.exit(f"ov-faces exited with {run.returncode}: {run.stderr.decode()[:2000]}")
    ours = sorted(float(line.split("area ")[1].split(":")[0]) for line in out.splitlines()
                  if line.startswith("face "))
    summary = out.splitlines()[-1]
    lines = [LineString(s) for s in sorted({tuple(sorted(s)) for s in segs})]
    noded = unary_union(lines) if split else lines
    part = components(noded.geoms if split else noded)
    theirs = sorted(outer_walk_area(p, part) for p in polygonize(noded))
    print(f"{case}: {len(segs)} segments, {len(ours)} faces (shapely {len(theirs)}); {summary}")
    if len(ours) != len(theirs):
        sys.exit("the number of faces differs")
    scale = max(theirs) if theirs else 1
    for mine, other in zip(ours, theirs):
        if abs(mine - other) > 1e-7 * max(abs(other), 1e-3 * scale):
            sys.exit(f"a face's area differs: {mine} against {other}")
    m = re.search(r"(\d+) connected parts?; Euler's check: V - E \+ F = (\d+) - (\d+) \+ (\d+) =",
                  summary)
    if not m:
        sys.exit("no Euler's check in: " + summary)
    c, v, e, f = (int(g) for g in m.groups())
    if v - e + f != 1 + c:
        sys.exit("Euler's check fails")


if __name__ == "__main__":
    main()
