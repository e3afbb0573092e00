#!/usr/bin/env python3
"""Draws the two pictures of the insert/delete toggle, insert.bmp and clear.bmp.

Each picture holds two 16 x 16 glyphs side by side: the button's look while enabled, then
its look while disabled (the drawing in a light grey of its own brightness). The ground is
fuchsia, the transparent colour of button pictures. Run from the repository's root:
    python3 scripts/figure_interruttore.py kurvex/dati
"""
import struct
import sys

LATO = 16
FONDO = (255, 0, 255)
NERO = (0, 0, 0)
BIANCO = (255, 255, 255)
VERDE = (0, 128, 0)
ROSSO = (255, 0, 0)


def marcatore(x, y):
    """A point marker as the digitiser draws it: a white ellipse outlined in black."""
    dx, dy = (x - 6.0) / 5.6, (y - 6.0) / 4.6
    d = dx * dx + dy * dy
    if d <= 0.72:
        return BIANCO
    if d <= 1.0:
        return NERO
    return None


def piu(x, y):
    """A green plus at the lower right."""
    if 8 <= x <= 15 and 10 <= y <= 12 or 10 <= x <= 12 and 8 <= y <= 15:
        return VERDE
    return None


def ics(x, y):
    """A red cross at the lower right."""
    if 8 <= x <= 15 and 8 <= y <= 15 and (abs((x - 8) - (y - 8)) <= 1 or abs((x - 8) + (y - 8) - 7) <= 1):
        return ROSSO
    return None


def glifo(segno):
    righe = []
    for y in range(LATO):
        riga = []
        for x in range(LATO):
            c = segno(x, y) or marcatore(x, y) or FONDO
            riga.append(c)
        righe.append(riga)
    return righe


def spento(righe):
    """The disabled look: 128 + half the brightness, the ground kept."""
    def grigio(c):
        if c == FONDO:
            return c
        g = 128 + (c[0] * 11 + c[1] * 16 + c[2] * 5) // 32 // 2
        return (g, g, g)
    return [[grigio(c) for c in riga] for riga in righe]


def scrivi_bmp(nome, righe):
    """A 24-bit uncompressed bitmap, rows bottom-up."""
    h, w = len(righe), len(righe[0])
    per_riga = (w * 3 + 3) // 4 * 4
    dati = bytearray()
    for riga in reversed(righe):
        for r, g, b in riga:
            dati += bytes((b, g, r))
        dati += b"\0" * (per_riga - w * 3)
    testa = struct.pack("<2sIHHI", b"BM", 54 + len(dati), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(dati), 3780, 3780, 0, 0)
    with open(nome, "wb") as f:
        f.write(testa + info + dati)


def due_glifi(segno):
    acceso = glifo(segno)
    return [a + b for a, b in zip(acceso, spento(acceso))]


if __name__ == "__main__":
    cartella = sys.argv[1] if len(sys.argv) > 1 else "."
    scrivi_bmp(cartella + "/insert.bmp", due_glifi(piu))
    scrivi_bmp(cartella + "/clear.bmp", due_glifi(ics))
