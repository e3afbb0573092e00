#!/usr/bin/env python3
"""Runs the built kurvex on a virtual X screen and takes screenshots of it, as a user sees it.

It draws a chart picture (Q 0..10 across, H 0..10 up: the axis limits the program starts
with), starts kurvex from its own folder, and through the X test extension clicks its
buttons and the picture: the picture loaded through the file dialog, calibrated, a curve
clicked, its graph shown, a zoom, the delete mode, the smallest zoom and the question
before unsaved points are dropped. Screenshots go to the output folder.

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 scripts/schermate_xvfb.py build/kurvex OUTPUT
"""
import ctypes
import ctypes.util
import os
import struct
import subprocess
import sys
import time
import zlib

from figure_interruttore import scrivi_bmp

W, H = 1280, 1024

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]

schermo = x11.XOpenDisplay(None)
if not schermo:
    sys.exit("no X display")
radice = x11.XDefaultRootWindow(schermo)


def clic(x, y, attesa=0.6):
    xtst.XTestFakeMotionEvent(schermo, -1, x, y, 0)
    xtst.XTestFakeButtonEvent(schermo, 1, 1, 0)
    xtst.XTestFakeButtonEvent(schermo, 1, 0, 0)
    x11.XFlush(schermo)
    time.sleep(attesa)


def tasto(nome):
    codice = x11.XKeysymToKeycode(schermo, x11.XStringToKeysym(nome.encode()))
    xtst.XTestFakeKeyEvent(schermo, codice, 1, 0)
    xtst.XTestFakeKeyEvent(schermo, codice, 0, 0)
    x11.XFlush(schermo)
    time.sleep(0.03)


def scrivi(testo):
    nomi = {"/": "slash", ".": "period", "-": "minus"}
    for c in testo:
        tasto(nomi.get(c, c))


def png(nome, w, h, righe):
    def blocco(tipo, dati):
        return struct.pack(">I", len(dati)) + tipo + dati + struct.pack(">I", zlib.crc32(tipo + dati))
    grezzo = b"".join(b"\0" + r for r in righe)
    with open(nome, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + blocco(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + blocco(b"IDAT", zlib.compress(grezzo, 6)) + blocco(b"IEND", b""))


def schermata(nome):
    time.sleep(0.5)
    i = x11.XGetImage(schermo, radice, 0, 0, W, H, 0xFFFFFFFF, 2).contents  # ZPixmap
    dati = ctypes.string_at(i.data, i.bytes_per_line * i.height)
    righe = []
    for y in range(i.height):
        r = dati[y * i.bytes_per_line:y * i.bytes_per_line + 4 * i.width]
        rgb = bytearray(3 * i.width)
        rgb[0::3], rgb[1::3], rgb[2::3] = r[2::4], r[1::4], r[0::4]
        righe.append(bytes(rgb))
    png(nome, i.width, i.height, righe)
    print("written", nome)


# ---- the chart picture: 1000 x 500, frame (80, 440) .. (960, 40), H = 9 - 0.06 Q^2 ----

PW, PH = 1000, 500
X0, Y0, X1, Y1 = 80, 440, 960, 40


def punto(q, h):
    return X0 + q / 10.0 * (X1 - X0), Y0 - h / 10.0 * (Y0 - Y1)


def prevalenza(q):
    return 9.0 - 0.06 * q * q


def disegna_diagramma(nome):
    pixel = [[(255, 255, 255)] * PW for _ in range(PH)]

    def metti(x, y, c, spessore=0):
        for dy in range(-spessore, spessore + 1):
            for dx in range(-spessore, spessore + 1):
                xx, yy = int(round(x)) + dx, int(round(y)) + dy
                if 0 <= xx < PW and 0 <= yy < PH:
                    pixel[yy][xx] = c

    for k in range(11):
        for t in range(400 * 4):
            x, _ = punto(k, 0)
            metti(x, Y1 + t / 4.0, (190, 190, 190))
            _, y = punto(0, k)
            metti(X0 + t * 880 / 1600.0, y, (190, 190, 190))
    for t in range(880 * 2):
        metti(X0 + t / 2.0, Y0, (0, 0, 0), 1)
        metti(X0 + t / 2.0, Y1, (0, 0, 0), 1)
    for t in range(400 * 2):
        metti(X0, Y1 + t / 2.0, (0, 0, 0), 1)
        metti(X1, Y1 + t / 2.0, (0, 0, 0), 1)
    for t in range(2001):
        q = t / 200.0
        metti(*punto(q, prevalenza(q)), (0, 0, 220), 1)
    scrivi_bmp(nome, pixel)


def pulsante(k):
    """Centre of the main window's button at position k on a 1280 x 1024 screen."""
    m, s, w = int(H * 0.01), int(H * 0.055), int(W * 0.15)
    h = int(s * 0.95)
    return W - w - 10 + w // 2, m + k * s + h // 2


def main():
    cartella_kurvex, uscita = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(uscita, exist_ok=True)
    figura = "/tmp/kxshot/pompa.bmp"
    os.makedirs(os.path.dirname(figura), exist_ok=True)
    disegna_diagramma(figura)

    programma = subprocess.Popen(["./kurvex"], cwd=cartella_kurvex,
                                 env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    time.sleep(3)
    schermata(uscita + "/1_avvio.png")

    clic(*pulsante(0), attesa=1.5)  # "Carica immagine": the file dialog
    schermata(uscita + "/2_dialogo.png")
    scrivi(figura)
    tasto("Return")
    time.sleep(1.5)
    schermata(uscita + "/3_immagine.png")

    clic(*pulsante(2))  # "Limiti"
    clic(*map(int, punto(0, 0)))
    clic(*map(int, punto(10, 10)))
    clic(*pulsante(3))  # "piano curve"
    for q in (0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5):
        clic(*map(int, punto(q, prevalenza(q))), attesa=0.3)
    schermata(uscita + "/4_punti.png")

    clic(*pulsante(8), attesa=2)  # "grafico xy"
    schermata(uscita + "/5_grafico.png")
    clic(208 + 72, int(H * 0.87) + 12, attesa=1)  # the graph window's "&Uscita"

    clic(*pulsante(7), attesa=1)  # "zoom-"
    schermata(uscita + "/6_zoom.png")
    clic(*pulsante(11), attesa=1)  # the insert/delete toggle
    # After "zoom-" the picture is shown 819 x 409, 45 pixels down: a point there, deleted.
    x, y = punto(4.5, prevalenza(4.5))
    clic(int(x * 819 / PW), int(45 + y * 409 / PH))
    schermata(uscita + "/7_cancello.png")

    for _ in range(40):
        clic(*pulsante(7), attesa=0.1)  # "zoom-" down to its smallest
    time.sleep(1)
    schermata(uscita + "/8_zoom_minimo.png")

    # The clicked points are unsaved: "&Esci" asks first; "No" keeps the program.
    clic(*pulsante(14), attesa=1)
    schermata(uscita + "/9_domanda.png")
    tasto("Escape")
    time.sleep(1)
    if programma.poll() is not None:
        sys.exit("kurvex ended on No")
    clic(*pulsante(14), attesa=1)
    tasto("Tab")
    tasto("space")  # "Sì"
    try:
        programma.wait(timeout=10)
        print("kurvex ended with", programma.returncode)
    except subprocess.TimeoutExpired:
        programma.kill()
        sys.exit("kurvex did not end on Esci")


if __name__ == "__main__":
    main()
