#!/usr/bin/env python3
"""Writes the sample CDN media of the local service: small PNG and JPEG images and a 3-page brochure PDF.

Python standard library only, deterministic output. Run once after changing it; the files it writes are committed:
    python3 Scripts/make-sample-media.py [Data/cdn]
"""

import math
import os
import struct
import sys
import zlib

# --- raster canvas --------------------------------------------------------------------------------------------


class Canvas:
    def __init__(self, width, height, colour=(255, 255, 255)):
        self.width = width
        self.height = height
        self.pixels = bytearray(bytes(colour) * (width * height))

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            at = (y * self.width + x) * 3
            self.pixels[at:at + 3] = bytes(colour)

    def rect(self, x0, y0, x1, y1, colour):
        x0, x1 = max(0, x0), min(self.width, x1)
        row = bytes(colour) * max(0, x1 - x0)
        for y in range(max(0, y0), min(self.height, y1)):
            at = (y * self.width + x0) * 3
            self.pixels[at:at + len(row)] = row

    def frame(self, x0, y0, x1, y1, colour, thickness=1):
        self.rect(x0, y0, x1, y0 + thickness, colour)
        self.rect(x0, y1 - thickness, x1, y1, colour)
        self.rect(x0, y0, x0 + thickness, y1, colour)
        self.rect(x1 - thickness, y0, x1, y1, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(cy - radius, cy + radius + 1):
            for x in range(cx - radius, cx + radius + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    self.put(x, y, colour)

    def vertical_gradient(self, y0, y1, top, bottom):
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            self.rect(0, y, self.width, y + 1, tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))

    def stripes(self, colour_a, colour_b, period, slope=0):
        for y in range(self.height):
            for x in range(self.width):
                self.put(x, y, colour_a if ((x + y * slope) // period) % 2 == 0 else colour_b)


# --- PNG ------------------------------------------------------------------------------------------------------


def png_bytes(canvas):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    stride = canvas.width * 3
    raw = bytearray()
    for y in range(canvas.height):
        raw.append(0)  # filter: none
        raw += canvas.pixels[y * stride:(y + 1) * stride]
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


# --- baseline JPEG (4:4:4, the standard tables) ---------------------------------------------------------------

ZIGZAG = [
    0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14, 21,
    28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61,
    54, 47, 55, 62, 63]
LUMA_QUANT = [
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29,
    51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103, 121,
    120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_QUANT = [
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99,
    99, 99, 99, 99] + [99] * 32
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a3435363738"
    "393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a92939495969798999aa2a3a4a5"
    "a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa"))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728292a353637"
    "38393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a92939495969798999aa2a3"
    "a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9fa"))


def huffman_codes(table):
    counts, values = table
    codes, code, at = {}, 0, 0
    for length, count in enumerate(counts, start=1):
        for _ in range(count):
            codes[values[at]] = (code, length)
            code += 1
            at += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.buffer = 0
        self.count = 0

    def write(self, value, length):
        for shift in range(length - 1, -1, -1):
            self.buffer = (self.buffer << 1) | ((value >> shift) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.buffer)
                if self.buffer == 0xFF:
                    self.out.append(0)  # byte stuffing
                self.buffer = 0
                self.count = 0

    def flush(self):
        if self.count:
            self.write((1 << (8 - self.count)) - 1, 8 - self.count)


COSINES = [[math.cos((2 * x + 1) * u * math.pi / 16) * (math.sqrt(0.5) if u == 0 else 1.0) / 2 for x in range(8)]
           for u in range(8)]


def forward_dct(block):
    rows = [[sum(COSINES[u][x] * block[y * 8 + x] for x in range(8)) for u in range(8)] for y in range(8)]
    return [sum(COSINES[v][y] * rows[y][u] for y in range(8)) for v in range(8) for u in range(8)]


def scaled_quant(table, quality):
    scale = 5000 // quality if quality < 50 else 200 - quality * 2
    return [min(255, max(1, (q * scale + 50) // 100)) for q in table]


def jpeg_bytes(canvas, quality=80):
    quants = [scaled_quant(LUMA_QUANT, quality), scaled_quant(CHROMA_QUANT, quality)]
    dc_codes = [huffman_codes(DC_LUMA), huffman_codes(DC_CHROMA)]
    ac_codes = [huffman_codes(AC_LUMA), huffman_codes(AC_CHROMA)]

    def segment(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload

    head = b"\xff\xd8" + segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    for index, quant in enumerate(quants):
        head += segment(0xDB, bytes([index]) + bytes(quant[z] for z in ZIGZAG))
    head += segment(0xC0, struct.pack(">BHHB", 8, canvas.height, canvas.width, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for klass, index, table in ((0, 0, DC_LUMA), (1, 0, AC_LUMA), (0, 1, DC_CHROMA), (1, 1, AC_CHROMA)):
        head += segment(0xC4, bytes([klass << 4 | index]) + bytes(table[0]) + bytes(table[1]))
    head += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))

    def channel(x, y, c):
        x, y = min(x, canvas.width - 1), min(y, canvas.height - 1)
        r, g, b = canvas.pixels[(y * canvas.width + x) * 3:(y * canvas.width + x) * 3 + 3]
        if c == 0:
            return 0.299 * r + 0.587 * g + 0.114 * b - 128
        if c == 1:
            return -0.168736 * r - 0.331264 * g + 0.5 * b
        return 0.5 * r - 0.418688 * g - 0.081312 * b

    def magnitude(value):
        size = abs(value).bit_length()
        return size, (value if value >= 0 else value + (1 << size) - 1)

    bits = BitWriter()
    previous_dc = [0, 0, 0]
    for by in range(0, canvas.height, 8):
        for bx in range(0, canvas.width, 8):
            for c in range(3):
                table = 0 if c == 0 else 1
                coefficients = forward_dct([channel(bx + i % 8, by + i // 8, c) for i in range(64)])
                quantised = [round(coefficients[z] / quants[table][z]) for z in ZIGZAG]
                size, value = magnitude(quantised[0] - previous_dc[c])
                previous_dc[c] = quantised[0]
                bits.write(*dc_codes[table][size])
                bits.write(value, size)
                run = 0
                for coefficient in quantised[1:]:
                    if coefficient == 0:
                        run += 1
                        continue
                    while run > 15:
                        bits.write(*ac_codes[table][0xF0])
                        run -= 16
                    size, value = magnitude(coefficient)
                    bits.write(*ac_codes[table][run << 4 | size])
                    bits.write(value, size)
                    run = 0
                if run:
                    bits.write(*ac_codes[table][0x00])
    bits.flush()
    return head + bytes(bits.out) + b"\xff\xd9"


# --- PDF ------------------------------------------------------------------------------------------------------


def pdf_bytes(pages):
    """pages: list of content-stream strings for A4 pages, Helvetica as /F1 and Helvetica-Bold as /F2."""
    objects = []

    def add(body):
        objects.append(body)
        return len(objects)

    catalog = add(None)
    page_tree = add(None)
    regular = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
    bold = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>")
    kids = []
    for content in pages:
        stream = content.encode("latin-1")
        contents = add(b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream")
        kids.append(add(b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 595 842] /Contents %d 0 R "
                        b"/Resources << /Font << /F1 %d 0 R /F2 %d 0 R >> >> >>" % (page_tree, contents, regular, bold)))
    objects[catalog - 1] = b"<< /Type /Catalog /Pages %d 0 R >>" % page_tree
    objects[page_tree - 1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (
        b" ".join(b"%d 0 R" % kid for kid in kids), len(kids))

    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, catalog, xref)
    return bytes(out)


def pdf_text(x, y, size, text, bold=False, grey=0.1):
    escaped = text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")
    return f"BT {grey} g /{'F2' if bold else 'F1'} {size} Tf {x} {y} Td ({escaped}) Tj ET\n"


def pdf_rect(x, y, w, h, rgb):
    return f"{rgb[0]:.3f} {rgb[1]:.3f} {rgb[2]:.3f} rg {x} {y} {w} {h} re f\n"


def brochure_pages():
    green, sand, slate = (0.24, 0.45, 0.33), (0.93, 0.88, 0.78), (0.22, 0.27, 0.33)
    cover = pdf_rect(0, 0, 595, 842, sand) + pdf_rect(0, 560, 595, 282, green) + pdf_rect(60, 120, 475, 360, (1, 1, 1))
    for row in range(5):
        for column in range(6):
            cover += pdf_rect(95 + column * 70, 150 + row * 62, 44, 40, (0.55, 0.70, 0.82))
    cover += pdf_text(60, 760, 34, "Residencial Los Tilos", bold=True, grey=1)
    cover += pdf_text(60, 720, 16, "58 homes, garages and box rooms in two buildings", grey=1)
    cover += pdf_text(60, 80, 12, "Promociones Valdecierzo - Constructora Almendral")

    plans = pdf_rect(0, 0, 595, 842, (1, 1, 1)) + pdf_rect(0, 790, 595, 52, slate)
    plans += pdf_text(40, 808, 20, "Buildings and homes", bold=True, grey=1)
    for index, (name, floors, per_floor) in enumerate((("Building A - Tilo", 7, 4), ("Building B - Olmo", 7, 5))):
        left = 40 + index * 280
        plans += pdf_text(left, 740, 14, name, bold=True)
        for floor in range(floors):
            for unit in range(per_floor if floor < 6 else 2):
                width = 230 // per_floor if floor < 6 else 115
                plans += pdf_rect(left + unit * width, 420 + floor * 42, width - 6, 36,
                                  (0.62, 0.78, 0.66) if (floor + unit) % 3 else (0.95, 0.72, 0.45))
        plans += pdf_rect(left, 380, 230, 30, (0.6, 0.6, 0.6))
        plans += pdf_text(left, 360, 10, "Floor -1: garages and box rooms")
    plans += pdf_text(40, 300, 12, "Flats of 1 to 4 bedrooms, ground-floor homes with garden and two penthouses per building.")
    plans += pdf_text(40, 280, 12, "Every home has a terrace and can be sold with a garage and a box room.")

    qualities = pdf_rect(0, 0, 595, 842, (1, 1, 1)) + pdf_rect(0, 790, 595, 52, green)
    qualities += pdf_text(40, 808, 20, "Finishes and qualities", bold=True, grey=1)
    items = [("Kitchen", "Quartz or granite worktop, soft-close cabinets, induction hob"),
             ("Bathrooms", "Porcelain tiles, suspended washbasin, thermostatic shower"),
             ("Floors", "Oak-effect laminate or grey porcelain, underfloor heating"),
             ("Energy", "Aerothermal heat pump, rating A, solar panels on the roof")]
    for row, (title, text) in enumerate(items):
        top = 700 - row * 120
        qualities += pdf_rect(40, top - 70, 90, 90, (sand, (0.55, 0.70, 0.82), (0.62, 0.78, 0.66), (0.95, 0.72, 0.45))[row])
        qualities += pdf_text(150, top, 16, title, bold=True) + pdf_text(150, top - 24, 11, text)
    qualities += pdf_text(40, 120, 12, "Sales office: Avenida de los Tilos 12, open Monday to Saturday.")
    qualities += pdf_text(40, 100, 9, "Sample document of the local service; images and data are illustrative.", grey=0.4)
    return [cover, plans, qualities]


# --- the images -----------------------------------------------------------------------------------------------


def facade(sky, wall, windows, floors, columns, ground=(96, 140, 84)):
    canvas = Canvas(160, 120)
    canvas.vertical_gradient(0, 90, sky, (235, 240, 245))
    canvas.rect(0, 90, 160, 120, ground)
    top = 90 - floors * 10 - 4
    canvas.rect(30, top, 130, 92, wall)
    for floor in range(floors):
        for column in range(columns):
            x = 36 + column * (90 // columns)
            canvas.rect(x, top + 4 + floor * 10, x + 90 // columns - 8, top + 10 + floor * 10, windows)
    canvas.disc(16, 96, 9, (60, 110, 60))
    canvas.disc(144, 98, 8, (60, 110, 60))
    return canvas


def plan(rooms):
    canvas = Canvas(200, 150, (250, 250, 247))
    for x0, y0, x1, y1, colour in rooms:
        canvas.rect(x0, y0, x1, y1, colour)
        canvas.frame(x0, y0, x1, y1, (40, 40, 40), 2)
    canvas.frame(0, 0, 200, 150, (40, 40, 40), 3)
    return canvas


def interior(wall, floor_a, floor_b, accent):
    canvas = Canvas(160, 120, wall)
    canvas.rect(0, 80, 160, 120, floor_a)
    for x in range(0, 160, 20):
        canvas.rect(x, 80, x + 2, 120, floor_b)
    canvas.rect(20, 20, 70, 60, (200, 225, 240))
    canvas.frame(20, 20, 70, 60, (255, 255, 255), 3)
    canvas.rect(90, 56, 150, 86, accent)
    return canvas


def panorama():
    canvas = Canvas(256, 128)
    canvas.vertical_gradient(0, 64, (120, 170, 220), (230, 236, 242))
    canvas.rect(0, 64, 256, 128, (176, 150, 118))
    for index, colour in enumerate(((220, 214, 200), (200, 205, 210), (225, 215, 190), (210, 200, 215))):
        canvas.rect(index * 64 + 8, 24, index * 64 + 56, 70, colour)
        canvas.rect(index * 64 + 20, 34, index * 64 + 44, 56, (190, 215, 235))
    return canvas


def logo(background, mark, bar):
    canvas = Canvas(128, 64, background)
    canvas.disc(32, 32, 20, mark)
    canvas.rect(60, 22, 116, 30, bar)
    canvas.rect(60, 36, 100, 42, bar)
    return canvas


def material(colour_a, colour_b, period, slope):
    canvas = Canvas(96, 96)
    canvas.stripes(colour_a, colour_b, period, slope)
    return canvas


def avatar(skin, hair, shirt):
    canvas = Canvas(75, 75, (230, 232, 236))
    canvas.disc(37, 78, 30, shirt)
    canvas.disc(37, 32, 16, skin)
    canvas.rect(21, 14, 54, 22, hair)
    return canvas


def page_preview(index):
    canvas = Canvas(84, 119, (255, 255, 255))
    if index == 0:
        canvas.rect(0, 0, 84, 119, (237, 224, 199))
        canvas.rect(0, 0, 84, 40, (61, 115, 84))
        canvas.rect(8, 52, 76, 102, (255, 255, 255))
    elif index == 1:
        canvas.rect(0, 0, 84, 8, (56, 69, 84))
        for floor in range(7):
            canvas.rect(6, 30 + floor * 8, 38, 36 + floor * 8, (158, 199, 168))
            canvas.rect(46, 30 + floor * 8, 78, 36 + floor * 8, (158, 199, 168))
    else:
        canvas.rect(0, 0, 84, 8, (61, 115, 84))
        for row in range(4):
            canvas.rect(6, 16 + row * 22, 20, 30 + row * 22, (140, 178, 209))
            canvas.rect(26, 20 + row * 22, 76, 24 + row * 22, (120, 120, 120))
    return canvas


def media():
    oak, walnut, grey = ((196, 160, 112), (176, 138, 92)), ((110, 78, 52), (96, 66, 44)), ((150, 150, 148), (138, 138, 136))
    images = {
        "tilos-logo.png": logo((255, 255, 255), (61, 115, 84), (56, 69, 84)),
        "tilos-building-a-facade.jpg": facade((110, 160, 215), (236, 226, 206), (90, 120, 150), 7, 4),
        "tilos-building-a-garden.jpg": facade((130, 175, 220), (236, 226, 206), (90, 120, 150), 3, 4, (70, 150, 70)),
        "tilos-building-b-facade.jpg": facade((110, 160, 215), (214, 204, 190), (80, 100, 130), 7, 5),
        "tilos-building-b-pool.jpg": facade((130, 175, 220), (214, 204, 190), (80, 100, 130), 3, 5, (80, 170, 210)),
        "tilos-plan-1bed.png": plan([(10, 10, 110, 90, (236, 230, 214)), (110, 10, 190, 90, (214, 226, 236)),
                                     (10, 90, 80, 140, (226, 236, 214)), (80, 90, 190, 140, (240, 240, 240))]),
        "tilos-plan-2bed.png": plan([(10, 10, 100, 80, (236, 230, 214)), (100, 10, 190, 80, (214, 226, 236)),
                                     (10, 80, 70, 140, (226, 236, 214)), (70, 80, 130, 140, (214, 226, 236)),
                                     (130, 80, 190, 140, (240, 240, 240))]),
        "tilos-plan-3bed.png": plan([(10, 10, 90, 70, (236, 230, 214)), (90, 10, 140, 70, (214, 226, 236)),
                                     (140, 10, 190, 70, (214, 226, 236)), (10, 70, 70, 140, (226, 236, 214)),
                                     (70, 70, 130, 140, (214, 226, 236)), (130, 70, 190, 140, (240, 240, 240))]),
        "tilos-plan-penthouse.png": plan([(10, 10, 120, 90, (236, 230, 214)), (120, 10, 190, 60, (214, 226, 236)),
                                          (120, 60, 190, 140, (214, 226, 236)), (10, 90, 60, 140, (240, 240, 240)),
                                          (60, 90, 120, 140, (200, 225, 200))]),
        "tilos-living-room.jpg": interior((244, 240, 232), oak[0], oak[1], (120, 140, 160)),
        "tilos-kitchen.jpg": interior((250, 250, 250), grey[0], grey[1], (230, 230, 225)),
        "tilos-terrace.jpg": facade((120, 170, 225), (250, 250, 250), (240, 240, 240), 1, 3, (200, 180, 150)),
        "tilos-living-360.jpg": panorama(),
        "valdecierzo-logo-light.png": logo((255, 255, 255), (31, 78, 121), (31, 78, 121)),
        "valdecierzo-logo-dark.png": logo((24, 28, 34), (120, 170, 220), (235, 235, 235)),
        "almendral-logo-light.png": logo((255, 255, 255), (176, 98, 52), (60, 60, 60)),
        "almendral-logo-dark.png": logo((30, 26, 24), (230, 150, 100), (240, 240, 240)),
        "product-worktop-white-quartz.png": material((240, 240, 236), (228, 228, 224), 12, 1),
        "product-worktop-black-granite.png": material((40, 40, 44), (62, 62, 66), 6, 2),
        "product-worktop-oak.png": material(*oak, 8, 0),
        "product-cabinet-white.png": material((250, 250, 250), (232, 232, 232), 24, 0),
        "product-cabinet-sage.png": material((150, 170, 140), (136, 156, 126), 24, 0),
        "product-floor-oak.png": material(*oak, 16, 0),
        "product-floor-walnut.png": material(*walnut, 16, 0),
        "product-floor-grey-porcelain.png": material(*grey, 32, 0),
        "product-tiles-white-gloss.png": material((252, 252, 252), (210, 210, 210), 24, 0),
        "product-tiles-sand-matte.png": material((222, 206, 176), (196, 180, 150), 24, 0),
        "product-washbasin-ceramic.png": material((246, 246, 246), (236, 236, 236), 48, 0),
        "product-washbasin-stone.png": material((170, 160, 150), (158, 148, 138), 10, 1),
        "product-shower-glass.png": material((210, 230, 240), (190, 215, 230), 20, 1),
        "product-shower-tray.png": material((236, 236, 236), (220, 220, 220), 6, 0),
        "avatar-vera.png": avatar((236, 200, 170), (150, 90, 50), (61, 115, 84)),
        "avatar-dario.png": avatar((150, 100, 70), (30, 30, 30), (31, 78, 121)),
        "brochure-los-tilos-page-1.png": page_preview(0),
        "brochure-los-tilos-page-2.png": page_preview(1),
        "brochure-los-tilos-page-3.png": page_preview(2),
        "mirador-logo.png": logo((255, 255, 255), (200, 120, 40), (40, 40, 40)),
        "mirador-tower-facade.jpg": facade((100, 150, 210), (200, 200, 205), (70, 90, 120), 8, 3),
        "mirador-plan-studio.png": plan([(10, 10, 140, 140, (236, 230, 214)), (140, 10, 190, 70, (240, 240, 240)),
                                         (140, 70, 190, 140, (214, 226, 236))]),
        "serrano-logo-light.png": logo((255, 255, 255), (200, 120, 40), (40, 40, 40)),
        "serrano-logo-dark.png": logo((20, 20, 20), (240, 160, 80), (240, 240, 240)),
    }
    return images


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Data", "cdn")
    os.makedirs(os.path.join(root, "images"), exist_ok=True)
    os.makedirs(os.path.join(root, "files"), exist_ok=True)
    for name, canvas in media().items():
        data = jpeg_bytes(canvas) if name.endswith(".jpg") else png_bytes(canvas)
        with open(os.path.join(root, "images", name), "wb") as out:
            out.write(data)
    with open(os.path.join(root, "files", "brochure-los-tilos.pdf"), "wb") as out:
        out.write(pdf_bytes(brochure_pages()))


if __name__ == "__main__":
    main()
