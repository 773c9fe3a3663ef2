#!/usr/bin/env python3
"""Draws the debugger's logo pixmaps (runtime/bin/logo1.xpm for the menu bar,
logo3.xpm for the window icons): a shaded torus crossed by a step arrow."""
import math
import sys

PALETTE = [
    (" ", "None"), (".", "#1b2a49"), ("a", "#24406e"), ("b", "#2f5b9a"), ("c", "#3f7cc4"),
    ("d", "#69a2df"), ("e", "#a9cdf2"), ("f", "#eef6ff"), ("r", "#b22222"), ("s", "#e04a3a"),
]
SHADES = ".abcdef"


def torus(width, height, radius, tube, arrow):
    rows = []
    cx, cy = (width - 1) / 2.0, (height - 1) / 2.0
    light = (-0.5, -0.6, 0.63)
    for y in range(height):
        row = []
        for x in range(width):
            px, py = (x - cx) / (height / 2.0), (y - cy) / (height / 2.0) * 1.35
            d = math.hypot(px, py)
            ch = " "
            if abs(d - radius) < tube:
                # Normal of the tube's surface at this point of the ring.
                t = (d - radius) / tube
                nz = math.sqrt(max(0.0, 1 - t * t))
                nx, ny = (px / d * t if d else 0), (py / d * t if d else 0)
                lum = max(0.0, nx * light[0] + ny * light[1] + nz * light[2])
                ch = SHADES[min(len(SHADES) - 1, int(lum * len(SHADES)))]
            row.append(ch)
        rows.append(row)
    if arrow:
        # A red step arrow across the ring: a shaft and a head pointing right.
        mid = height // 2
        shaft = max(1, height // 24)
        x0, x1 = int(width * 0.10), int(width * 0.72)
        for y in range(mid - shaft, mid + shaft + 1):
            for x in range(x0, x1):
                rows[y][x] = "r" if y != mid - shaft else "s"
        head = height // 6
        for i in range(head + 1):
            for y in range(mid - (head - i), mid + (head - i) + 1):
                x = x1 + i
                if 0 <= x < width:
                    rows[y][x] = "r" if y > mid - (head - i) else "s"
    return rows


def xpm(name, rows):
    width, height = len(rows[0]), len(rows)
    out = ["/* XPM */", "static char *%s[] = {" % name,
           '"%d %d %d 1",' % (width, height, len(PALETTE))]
    out += ['"%s c %s",' % (k, v) for k, v in PALETTE]
    out += ['"%s"%s' % ("".join(r), "," if i < height - 1 else "") for i, r in enumerate(rows)]
    out.append("};")
    return "\n".join(out) + "\n"


def main(directory):
    with open(directory + "/logo1.xpm", "w") as f:
        f.write(xpm("logo1", torus(40, 24, 0.62, 0.30, True)))
    with open(directory + "/logo3.xpm", "w") as f:
        f.write(xpm("logo3", torus(48, 48, 0.58, 0.30, True)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "runtime/bin")
