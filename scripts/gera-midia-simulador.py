#!/usr/bin/env python3
"""Draws the virtual machine window's pictures and synthesises its three hammer sounds.

Writes, into src/channel/ui/simulador/:
  maquina.png                  the machine train: motor, coupling, two-stage gearbox, pump
  SENSOR1.png, SENSOR2.png     the sensors, upright
  SENSOR1_90.png, SENSOR2_90.png  the same turned by 90 degrees (the axial point)
  martelo.png, martelo_batendo.png  the hammer raised and striking
  pancadaconv2.wav, pancadaconv4.wav, pancadaconv6.wav  the blows on the gearbox, the motor
                               and the pump (mono, 16 bits, 16 kHz)

Only the Python standard library is used; the output is the same on every run. Run it from
anywhere: python3 scripts/gera-midia-simulador.py
"""
import math
import os
import random
import struct
import wave
import zlib

SAIDA = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'channel', 'ui', 'simulador')
SS = 4  # sub-samples per pixel side


class Tela:
    """An RGBA canvas drawn at SS x SS sub-samples per pixel, with alpha blending."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.W, self.H = w * SS, h * SS
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.W * self.H)]  # premultiplied

    def _pinta(self, i, cor):
        r, g, b, a = cor
        p = self.px[i]
        k = 1 - a
        p[0] = r * a + p[0] * k
        p[1] = g * a + p[1] * k
        p[2] = b * a + p[2] * k
        p[3] = a + p[3] * k

    def poligono(self, pts, cor):
        """Fills a polygon (pixel coordinates), even-odd rule; cor may be a function of y."""
        ys = [p[1] * SS for p in pts]
        y0, y1 = max(0, int(min(ys))), min(self.H - 1, int(max(ys)) + 1)
        n = len(pts)
        for sy in range(y0, y1 + 1):
            yc = (sy + 0.5) / SS
            xs = []
            for i in range(n):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % n]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            c = cor(yc) if callable(cor) else cor
            for k in range(0, len(xs) - 1, 2):
                sx0 = max(0, int(math.ceil(xs[k] * SS - 0.5)))
                sx1 = min(self.W - 1, int(math.floor(xs[k + 1] * SS - 0.5)))
                base = sy * self.W
                for sx in range(sx0, sx1 + 1):
                    self._pinta(base + sx, c)

    def elipse(self, cx, cy, rx, ry, cor, passos=48):
        self.poligono([(cx + rx * math.cos(2 * math.pi * k / passos), cy + ry * math.sin(2 * math.pi * k / passos))
                       for k in range(passos)], cor)

    def circulo(self, cx, cy, r, cor):
        self.elipse(cx, cy, r, r, cor)

    def anel(self, cx, cy, r, largura, cor, passos=48):
        for k in range(passos):
            a0, a1 = 2 * math.pi * k / passos, 2 * math.pi * (k + 1) / passos
            self.linha(cx + r * math.cos(a0), cy + r * math.sin(a0), cx + r * math.cos(a1), cy + r * math.sin(a1),
                       largura, cor)

    def retangulo(self, x0, y0, x1, y1, cor):
        self.poligono([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], cor)

    def arredondado(self, x0, y0, x1, y1, r, cor, contorno=None, largura=1.0):
        pts = []
        for cx, cy, a in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
            for k in range(9):
                t = math.radians(a + 90 * k / 8)
                pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
        self.poligono(pts, cor)
        if contorno:
            self.contorno(pts, largura, contorno)

    def linha(self, xa, ya, xb, yb, largura, cor):
        dx, dy = xb - xa, yb - ya
        n = math.hypot(dx, dy) or 1.0
        ox, oy = -dy / n * largura / 2, dx / n * largura / 2
        self.poligono([(xa + ox, ya + oy), (xb + ox, yb + oy), (xb - ox, yb - oy), (xa - ox, ya - oy)], cor)

    def contorno(self, pts, largura, cor):
        for i in range(len(pts)):
            (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % len(pts)]
            self.linha(xa, ya, xb, yb, largura, cor)

    def pixels(self):
        """The canvas reduced to pixels: rows of (r, g, b, a) bytes."""
        linhas = []
        n = SS * SS
        for y in range(self.h):
            linha = bytearray()
            for x in range(self.w):
                r = g = b = a = 0.0
                for sy in range(SS):
                    base = (y * SS + sy) * self.W + x * SS
                    for sx in range(SS):
                        p = self.px[base + sx]
                        r += p[0]; g += p[1]; b += p[2]; a += p[3]
                a /= n
                if a > 0:
                    r, g, b = r / n / a, g / n / a, b / n / a
                linha += bytes(max(0, min(255, int(round(v * 255)))) for v in (r, g, b, a))
            linhas.append(linha)
        return linhas


def cor(hexa, alfa=1.0):
    return (int(hexa[0:2], 16) / 255, int(hexa[2:4], 16) / 255, int(hexa[4:6], 16) / 255, alfa)


def gradiente(y0, y1, c0, c1):
    def f(y):
        t = min(1.0, max(0.0, (y - y0) / ((y1 - y0) or 1)))
        return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    return f


def grava_png(caminho, linhas):
    h, w = len(linhas), len(linhas[0]) // 4
    cru = b''.join(b'\x00' + bytes(l) for l in linhas)

    def bloco(tipo, dados):
        return struct.pack('>I', len(dados)) + tipo + dados + struct.pack('>I', zlib.crc32(tipo + dados) & 0xFFFFFFFF)

    with open(caminho, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(bloco(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)))
        f.write(bloco(b'IDAT', zlib.compress(cru, 9)))
        f.write(bloco(b'IEND', b''))


def girado_90(linhas):
    """The picture turned clockwise by 90 degrees."""
    h, w = len(linhas), len(linhas[0]) // 4
    return [bytearray(b''.join(bytes(linhas[h - 1 - y][4 * x:4 * x + 4]) for y in range(h))) for x in range(w)]


# ---------------------------------------------------------------------------------------------

ACO = cor('5a6470')
ACO_ESCURO = cor('2e343c')
CONTORNO = cor('1c2128')


def eixo(t, x0, x1, y):
    t.retangulo(x0, y - 4, x1, y + 4, gradiente(y - 4, y + 4, cor('c9ced6'), cor('6d7580')))


def maquina():
    t = Tela(480, 190)
    # The plate the machine stands on, in a rounded frame: the window's outline.
    t.arredondado(1, 1, 479, 189, 18, gradiente(0, 190, cor('eef3f8'), cor('b9c6d3')), CONTORNO, 2)
    # Base frame.
    t.retangulo(18, 160, 466, 172, gradiente(160, 172, cor('7b838d'), cor('3b424b')))
    t.retangulo(18, 172, 466, 175, ACO_ESCURO)
    # Motor: fan cover, ribbed body, terminal box, feet; shaft and first coupling.
    t.arredondado(22, 78, 44, 142, 6, gradiente(78, 142, cor('4a6f9c'), cor('223b5c')), CONTORNO, 1)
    for k in range(5):
        t.linha(26, 86 + 12 * k, 40, 86 + 12 * k, 2, cor('152a44'))
    t.arredondado(40, 68, 172, 152, 10, gradiente(68, 152, cor('6f9fd6'), cor('28507f')), CONTORNO, 1.5)
    for k in range(7):
        y = 78 + 11 * k
        t.linha(48, y, 164, y, 1.6, cor('1f4670', 0.55))
    t.arredondado(86, 52, 126, 70, 3, gradiente(52, 70, cor('6f9fd6'), cor('3a679c')), CONTORNO, 1)
    for x in (50, 140):
        t.retangulo(x, 150, x + 22, 160, ACO_ESCURO)
    eixo(t, 172, 198, 110)
    t.arredondado(196, 96, 218, 124, 3, gradiente(96, 124, cor('f5a142'), cor('b45f0c')), CONTORNO, 1)
    t.linha(207, 96, 207, 124, 1.5, CONTORNO)
    eixo(t, 216, 232, 110)
    # Gearbox: casing with its two stages drawn on the cover.
    t.arredondado(230, 58, 322, 156, 8, gradiente(58, 156, cor('9aa9a0'), cor('4e5d55')), CONTORNO, 1.5)
    t.retangulo(226, 150, 326, 160, ACO_ESCURO)
    for cx, cy, r in ((252, 110, 10), (270, 88, 19), (286, 112, 12), (300, 128, 20)):
        t.anel(cx, cy, r, 1.6, cor('27312b', 0.8))
        t.circulo(cx, cy, 2.5, cor('27312b', 0.8))
    for k in range(4):
        t.circulo(238 + 76 * (k % 2), 66 + 82 * (k // 2), 2.2, ACO_ESCURO)
    eixo(t, 322, 346, 110)
    t.arredondado(344, 97, 360, 123, 3, gradiente(97, 123, cor('f5a142'), cor('b45f0c')), CONTORNO, 1)
    eixo(t, 358, 366, 110)
    # Pump: volute with its nozzles, the impeller of 8 vanes seen through the casing.
    t.retangulo(380, 146, 432, 160, ACO_ESCURO)
    t.arredondado(418, 30, 446, 80, 3, gradiente(30, 62, cor('d96a5a'), cor('8c2c22')), CONTORNO, 1)
    t.arredondado(442, 94, 470, 124, 3, gradiente(94, 124, cor('d96a5a'), cor('8c2c22')), CONTORNO, 1)
    t.circulo(406, 108, 44, CONTORNO)
    t.circulo(406, 108, 42.5, gradiente(64, 152, cor('e57d6d'), cor('9a3126')))
    t.circulo(406, 108, 31, cor('f3d6d1'))
    for k in range(8):
        a = 2 * math.pi * k / 8
        pts = []
        for s in range(7):
            r = 8 + 21 * s / 6
            b = a + 0.9 * s / 6
            pts.append((406 + r * math.cos(b), 108 + r * math.sin(b)))
        for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
            t.linha(xa, ya, xb, yb, 2.6, cor('6b1f18'))
    t.circulo(406, 108, 7.5, ACO_ESCURO)
    t.circulo(406, 108, 3, cor('c9ced6'))
    return t.pixels()


def sensor(numero):
    t = Tela(22, 28)
    # Cable, body, mounting nut and the sensor's number.
    t.linha(11, 8, 18, 1.5, 2.4, cor('202020'))
    t.arredondado(4, 5, 18, 21, 3, gradiente(5, 21, cor('fbe38a'), cor('c79514')), CONTORNO, 1)
    t.retangulo(3, 21, 19, 27, gradiente(21, 27, cor('b7bcc4'), cor('5a6470')))
    t.retangulo(3, 26.2, 19, 27.2, CONTORNO)
    tinta = cor('202020')
    if numero == 1:
        t.linha(11, 8, 11, 18, 2.2, tinta)
        t.linha(11, 8, 8.5, 10.5, 2.0, tinta)
    else:
        for xa, ya, xb, yb in ((8, 9, 11, 7.8), (11, 7.8, 14, 9), (14, 9, 14, 11.5), (14, 11.5, 8, 17.5),
                               (8, 17.5, 14.5, 17.5)):
            t.linha(xa, ya, xb, yb, 1.9, tinta)
    return t.pixels()


def martelo(batendo):
    # Held by the end of the handle (the pivot): raised, or swung down to the left.
    t = Tela(60, 54)
    angulo = math.radians(-62 if batendo else -12)
    pivo = (48, 50)

    def gira(pts):
        c, s = math.cos(angulo), math.sin(angulo)
        return [(pivo[0] + (x - pivo[0]) * c - (y - pivo[1]) * s, pivo[1] + (x - pivo[0]) * s + (y - pivo[1]) * c)
                for x, y in pts]

    cabo = gira([(46, 14), (50, 14), (50.5, 49), (45.5, 49)])
    cabeca = gira([(34, 4), (62, 4), (62, 15), (34, 15)])
    face = gira([(30, 5), (35, 5), (35, 14), (30, 14)])
    t.poligono(cabo, gradiente(14, 50, cor('c98a4b'), cor('7a4a1e')))
    t.contorno(cabo, 1, CONTORNO)
    t.poligono(cabeca, gradiente(0, 20, cor('b7bcc4'), cor('4b525c')))
    t.poligono(face, cor('8d949e'))
    t.contorno(cabeca, 1, CONTORNO)
    t.contorno(face, 1, CONTORNO)
    return t.pixels()


def pancada(caminho, parciais, decaimento, ruido, semente, duracao=0.4, taxa=16000):
    """A struck part ringing: inharmonic partials decaying, and a short scrape of noise."""
    gerador = random.Random(semente)
    n = int(duracao * taxa)
    amostras = []
    for i in range(n):
        t = i / taxa
        v = sum(a * math.exp(-t * decaimento * (1 + 0.6 * k)) * math.sin(2 * math.pi * f * t)
                for k, (f, a) in enumerate(parciais))
        v += ruido * math.exp(-t * 90) * (gerador.random() * 2 - 1)
        ataque = min(1.0, i / 24)
        amostras.append(max(-1.0, min(1.0, v * ataque)))
    with wave.open(caminho, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(taxa)
        w.writeframes(b''.join(struct.pack('<h', int(round(a * 30000))) for a in amostras))


def main():
    os.makedirs(SAIDA, exist_ok=True)

    def caminho(nome):
        return os.path.join(SAIDA, nome)

    grava_png(caminho('maquina.png'), maquina())
    for numero in (1, 2):
        s = sensor(numero)
        grava_png(caminho('SENSOR%d.png' % numero), s)
        grava_png(caminho('SENSOR%d_90.png' % numero), girado_90(s))
    grava_png(caminho('martelo.png'), martelo(False))
    grava_png(caminho('martelo_batendo.png'), martelo(True))
    # The motor rings low, the gearbox casing heavier and shorter, the pump casing hollow and high.
    pancada(caminho('pancadaconv4.wav'), [(310, 0.45), (855, 0.25), (1675, 0.12), (2770, 0.06)], 9, 0.35, 4)
    pancada(caminho('pancadaconv2.wav'), [(470, 0.5), (1297, 0.22), (2540, 0.1)], 14, 0.45, 2)
    pancada(caminho('pancadaconv6.wav'), [(690, 0.4), (1030, 0.3), (1904, 0.15), (3730, 0.07)], 7, 0.3, 6)


if __name__ == '__main__':
    main()
