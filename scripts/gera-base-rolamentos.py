#!/usr/bin/env python3
"""Writes KORU's sample bearing database (data/KORUR.dll).

The sample stands in for a bearing catalogue in the same format: one bearing per line,
fields separated by TAB (maker code, model, rolling elements, FTF, BSF, BPFO, BPFI), CR LF
line ends, Windows-1252 text. Each coefficient is round(1000 x order of the shaft speed),
written as three characters of 6 bits counted from "0".

The coefficients follow from the published internal geometry of each bearing by the
textbook formulas, with n rolling elements of diameter Bd on the pitch diameter Pd at the
contact angle theta:

    FTF  = 1/2 (1 - Bd/Pd cos theta)                 cage
    BSF  = Pd / (2 Bd) (1 - (Bd/Pd cos theta)^2)      rolling element spin
    BPFO = n/2 (1 - Bd/Pd cos theta)                  outer race
    BPFI = n/2 (1 + Bd/Pd cos theta)                  inner race

Tables that list a "rolling element" frequency of twice the spin give 2 x BSF; the file
stores the spin. Shields and seals (2Z, 2RS) leave the internal geometry as it is.

Usage: gera-base-rolamentos.py [output]   (default: data/KORUR.dll beside this folder)
"""

import math
import sys
from pathlib import Path

MARCA = "GEN"

# model: (rolling elements, ball diameter in inches, pitch diameter in inches, contact angle in degrees)
GEOMETRIA = {
    "6203": (8, 0.2656, 1.122, 0.0),
    "6205": (9, 0.3126, 1.537, 0.0),
}

VARIANTES = ("", "-2Z", "-2RS")


def coeficientes(n, bd, pd, theta):
    r = bd / pd * math.cos(math.radians(theta))
    ftf = 0.5 * (1 - r)
    bsf = pd / (2 * bd) * (1 - r * r)
    bpfo = n / 2 * (1 - r)
    bpfi = n / 2 * (1 + r)
    return [round(1000 * c) for c in (ftf, bsf, bpfo, bpfi)]


def codifica(valor):
    if not 0 <= valor <= 0xFFFF:
        raise ValueError(f"coefficient {valor} does not fit 16 bits")
    return chr(48 + (valor >> 12)) + chr(48 + ((valor >> 6) & 63)) + chr(48 + (valor & 63))


def linhas():
    saida = []
    for modelo, (n, bd, pd, theta) in GEOMETRIA.items():
        codigos = [codifica(c) for c in coeficientes(n, bd, pd, theta)]
        for variante in VARIANTES:
            saida.append("\t".join([MARCA, modelo + variante, str(n)] + codigos))
    return sorted(saida, key=str.upper)


def main():
    destino = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data" / "KORUR.dll"
    destino.write_bytes("".join(l + "\r\n" for l in linhas()).encode("cp1252"))


if __name__ == "__main__":
    main()
