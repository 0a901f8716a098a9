#!/usr/bin/env python3
"""Compares the screen of a display with pictures that playtest took, so that a test of the real window can wait
for what it needs to see instead of sleeping.

  window_look.py cut PICTURE.png FOLDER NAME=X,Y,W,H ...   keeps those rectangles of the picture, one file each
  window_look.py await FOLDER/NAME X,Y,W,H SECONDS          until the display shows it there; 1 after SECONDS
  window_look.py gone FOLDER/NAME X,Y,W,H SECONDS           until the display no longer shows it there
"""
import ctypes
import struct
import sys
import time
import zlib

# Frames of animation and the window's own drawing differ a little from the picture; another screen differs a lot.
ALIKE = 32  # the largest mean difference of a colour channel, of 255
STEP = 2  # every second pixel of every second row


def read_png(path):
    """The rows of an 8-bit RGB or RGBA picture, as bytes of RGB."""
    data = open(path, 'rb').read()
    position, compressed = 8, b''
    while position < len(data):
        length, kind = struct.unpack('>I4s', data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise SystemExit(f'{path}: not an 8-bit RGB picture')
        elif kind == b'IDAT':
            compressed += body
    n = 3 if colour == 2 else 4
    raw = zlib.decompress(compressed)
    stride = width * n
    rows, above = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(n, stride):
                line[i] = (line[i] + line[i - n]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, above))
        elif kind == 3:
            for i in range(stride):
                line[i] = (line[i] + ((line[i - n] if i >= n else 0) + above[i]) // 2) & 255
        elif kind == 4:
            for i in range(stride):
                a, b, c = (line[i - n] if i >= n else 0), above[i], (above[i - n] if i >= n else 0)
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        above = line
    if n == 4:
        rows = [bytes(b for i, b in enumerate(row) if i % 4 != 3) for row in rows]
    return rows


def rectangle(text):
    return [int(part) for part in text.split(',')]


def sample(row_of, y, w, h):
    """The RGB values of the sampled pixels of a rectangle, from a function that gives the RGB bytes of its row."""
    values = bytearray()
    for row in range(y, y + h, STEP):
        line = row_of(row)
        for column in range(0, w, STEP):
            values += line[3 * column:3 * column + 3]
    return bytes(values)


class XImage(ctypes.Structure):
    _fields_ = [('width', ctypes.c_int), ('height', ctypes.c_int), ('xoffset', ctypes.c_int),
                ('format', ctypes.c_int), ('data', ctypes.POINTER(ctypes.c_ubyte)), ('byte_order', ctypes.c_int),
                ('bitmap_unit', ctypes.c_int), ('bitmap_bit_order', ctypes.c_int), ('bitmap_pad', ctypes.c_int),
                ('depth', ctypes.c_int), ('bytes_per_line', ctypes.c_int), ('bits_per_pixel', ctypes.c_int)]


class Display:
    """The screen of $DISPLAY, read through libX11. Only 32-bit pixels in the usual order are read."""

    def __init__(self):
        self.x11 = ctypes.CDLL('libX11.so.6')
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise SystemExit('no display')
        self.root = self.x11.XDefaultRootWindow(self.display)

    def sample(self, x, y, w, h):
        image = self.x11.XGetImage(self.display, self.root, x, y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        if not image or image.contents.bits_per_pixel != 32:
            raise SystemExit('cannot read the screen')
        line_bytes = image.contents.bytes_per_line
        data = ctypes.string_at(image.contents.data, line_bytes * h)
        self.x11.XFree(image.contents.data)
        self.x11.XFree(image)

        def row_of(r):
            line = data[(r - y) * line_bytes:(r - y + 1) * line_bytes]
            return b''.join(bytes((line[i + 2], line[i + 1], line[i])) for i in range(0, 4 * w, 4))  # from BGRX

        return sample(row_of, y, w, h)


def difference(a, b):
    return sum(abs(p - q) for p, q in zip(a, b)) / max(1, len(a))


def main(arguments):
    if arguments[:1] == ['cut'] and len(arguments) >= 3:
        rows = read_png(arguments[1])
        for named in arguments[3:]:
            name, area = named.split('=')
            x, y, w, h = rectangle(area)
            with open(f'{arguments[2]}/{name}', 'wb') as out:
                out.write(sample(lambda r: rows[r][3 * x:3 * (x + w)], y, w, h))
        return 0
    if arguments[:1] in (['await'], ['gone']) and len(arguments) == 4:
        shown = arguments[0] == 'await'
        wanted = open(arguments[1], 'rb').read()
        x, y, w, h = rectangle(arguments[2])
        display, deadline, seen = Display(), time.monotonic() + float(arguments[3]), None
        while time.monotonic() < deadline:
            seen = difference(display.sample(x, y, w, h), wanted)
            if (seen <= ALIKE) == shown:
                return 0
            time.sleep(0.2)
        print(f'{arguments[1]} {"did not appear" if shown else "stayed"} at {arguments[2]}: it differs by {seen:.0f} '
              'of 255', file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


sys.exit(main(sys.argv[1:]))
