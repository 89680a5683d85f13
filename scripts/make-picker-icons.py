#!/usr/bin/env python3
"""Draws the page picker's three icons (a house, a blank page, a folder) and writes each as
an .ico file holding 16, 24 and 32 pixel images in 32-bit colour with alpha.

    python3 scripts/make-picker-icons.py resources/icons

The shapes are drawn in a unit square and sampled 8 x 8 times per pixel, so every size is
drawn from the same picture. Run it again only to change the pictures; the build embeds the
.ico files it wrote.
"""
import os
import struct
import sys

SIZES = (16, 24, 32)
SAMPLES = 8


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def rect(left, top, right, bottom):
    return lambda x, y: left <= x < right and top <= y < bottom


def outlined(shape_outer, shape_inner, outline, fill):
    """Two layers: the outline colour over the outer shape, the fill over the inner one."""
    return [(shape_outer, outline), (shape_inner, fill)]


def house():
    dark = (92, 52, 38, 255)
    roof = (196, 72, 52, 255)
    wall = (244, 228, 196, 255)
    door = (124, 84, 52, 255)
    layers = []
    layers += outlined(polygon([(0.5, 0.04), (0.98, 0.50), (0.02, 0.50)]),
                       polygon([(0.5, 0.13), (0.86, 0.46), (0.14, 0.46)]), dark, roof)
    layers += outlined(rect(0.14, 0.46, 0.86, 0.96), rect(0.19, 0.50, 0.81, 0.91), dark, wall)
    layers += [(rect(0.42, 0.62, 0.60, 0.96), dark), (rect(0.46, 0.66, 0.56, 0.96), door)]
    return layers


def page():
    line = (112, 120, 132, 255)
    paper = (255, 255, 255, 255)
    fold = (214, 220, 228, 255)
    outer = polygon([(0.16, 0.03), (0.64, 0.03), (0.86, 0.25), (0.86, 0.97), (0.16, 0.97)])
    inner = polygon([(0.21, 0.08), (0.61, 0.08), (0.81, 0.28), (0.81, 0.92), (0.21, 0.92)])
    corner = polygon([(0.60, 0.05), (0.84, 0.29), (0.60, 0.29)])
    corner_inner = polygon([(0.64, 0.14), (0.75, 0.25), (0.64, 0.25)])
    return [(outer, line), (inner, paper), (corner, line), (corner_inner, fold)]


def folder():
    dark = (150, 104, 20, 255)
    back = (232, 180, 60, 255)
    front = (252, 212, 96, 255)
    tab = polygon([(0.04, 0.16), (0.38, 0.16), (0.48, 0.28), (0.96, 0.28), (0.96, 0.88),
                   (0.04, 0.88)])
    tab_inner = polygon([(0.09, 0.21), (0.36, 0.21), (0.46, 0.33), (0.91, 0.33), (0.91, 0.83),
                         (0.09, 0.83)])
    flap = polygon([(0.04, 0.40), (0.96, 0.40), (0.96, 0.88), (0.04, 0.88)])
    flap_inner = polygon([(0.09, 0.45), (0.91, 0.45), (0.91, 0.83), (0.09, 0.83)])
    return [(tab, dark), (tab_inner, back), (flap, dark), (flap_inner, front)]


def render(layers, size):
    """Rows of (r, g, b, a), top row first."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    colour = None
                    for shape, fill in layers:
                        if shape(x, y):
                            colour = fill
                    if colour:
                        a = colour[3] / 255.0
                        acc[0] += colour[0] * a
                        acc[1] += colour[1] * a
                        acc[2] += colour[2] * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(c / n / alpha) for c in acc[:3]) + (round(alpha * 255),))
        rows.append(row)
    return rows


def dib(rows, size):
    """A BITMAPINFOHEADER image as icons hold it: 32-bit BGRA bottom-up, then the AND mask."""
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def ico(layers):
    images = [dib(render(layers, size), size) for size in SIZES]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b''.join(images)


def main():
    folder_out = sys.argv[1] if len(sys.argv) > 1 else 'resources/icons'
    os.makedirs(folder_out, exist_ok=True)
    for name, layers in (('site', house()), ('page', page()), ('folder', folder())):
        with open(os.path.join(folder_out, name + '.ico'), 'wb') as f:
            f.write(ico(layers))


if __name__ == '__main__':
    main()
