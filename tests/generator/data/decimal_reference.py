#!/usr/bin/env python3
# The object file a headspan gives, computed from exact decimal arithmetic (fractions), each
# coordinate shown in the 15-digit real text form; independent of the program. It refuses a
# value whose text the 80-bit roundings could change (a 16th digit near a rounding edge).
import sys
from fractions import Fraction as F

HEADER = ['<?xml version="1.0" encoding="iso-8859-1"?>', '<OBJECT>',
          '<Props AutoRotate="FALSE" Beleuchtet="FALSE" Drawrueckseiten="TRUE" FileAuthor="Jorin Kessel" FileInfo="automatisch erstellt" FilePicture="" Texture="\\Objekte\\Fahrleitung\\allqtw.bmp" TransTexture="" Transparent="TRUE" TransparentTyp="1"/>']

def dec(text):
    return F(text.replace(',', '.')) if text else F(0)

def real_text(v):
    if v == 0:
        return ' 0.00000000000000E+0000'
    sign = '-' if v < 0 else ' '
    m = abs(v)
    e = 0
    while m >= 10 * F(10) ** e: e += 1
    while m < F(10) ** e: e -= 1
    scaled = m / F(10) ** (e - 15)          # 16 digits before the point
    sixteen = scaled.numerator // scaled.denominator
    rest = scaled - sixteen
    # The 80-bit value differs from the exact one by far less than 1e-15 of a unit here.
    guard = sixteen % 10
    if (guard == 4 and rest > F(999, 1000)) or (guard == 5 and rest < F(1, 1000)) \
            or (guard == 9 and rest > F(999, 1000)) or (guard == 0 and rest < F(1, 1000) and rest != 0):
        sys.exit('too near a rounding edge: %s' % float(v))
    k = sixteen // 10 + (1 if guard >= 5 else 0)
    if k == 10 ** 15:
        k //= 10
        e += 1
    d = str(k)
    return '%s%s.%sE%s%04d' % (sign, d[0], d[1:], '+' if e >= 0 else '-', abs(e))

def point(lines, indented, x, y):
    p = ' ' if indented else ''
    lines += [p + '<Point>', p + '<Props Normal="1;1;1" Vekt="%s;%s;0"/>' % (real_text(x), real_text(y)), p + '</Point>']

def face(lines, b):
    lines += [' <Flaeche>', ' <Props Points="%d;%d;%d;%d" Texture="1,3;1,43;200,43;200,3"/>' % (b, b + 1, b + 3, b + 2), ' </Flaeche>']

def headspan(gaps, stagger=None, sag='4,2', height='5,35', distance='2,4'):
    S, C, D = dec(sag), dec(height), dec(distance)
    g = [dec(t) for t in gaps]
    n = len(g)
    H = C + D
    W = sum(g)
    a = S / ((W / 2) * (W / 2))
    xs = [-W / 2]
    for v in g:
        xs.append(xs[-1] + v)
    lines = list(HEADER)
    for x in xs:
        point(lines, False, x, a * x * x + H + F(1, 10))
        point(lines, False, x, a * x * x + H - F(1, 10))
    for k in range(1, n):
        x = xs[k]
        y = a * x * x + H
        for px, py in ((x - F(1, 10), y), (x + F(1, 10), y), (x - F(1, 10), H), (x + F(1, 10), H)):
            point(lines, k >= 8, px, py)
    L, R = -W / 2, W / 2
    for px, py in ((L, H - F(1, 10)), (L, H + F(1, 10)), (R, H - F(1, 10)), (R, H + F(1, 10)),
                   (L, C + F(4, 10)), (L, C + F(2, 10)), (R, C + F(4, 10)), (R, C + F(2, 10))):
        point(lines, True, px, py)
    if stagger is not None:
        for k in range(1, n):
            x = xs[k]
            s = dec(stagger[k - 1]) if k - 1 < len(stagger) else F(0)
            for px, py in ((x - F(1, 10), C + F(2, 10)), (x + F(1, 10), C + F(2, 10)),
                           (x + s - F(1, 10), C), (x + s + F(1, 10), C)):
                point(lines, True, px, py)
    for j in range(1, n + 1):
        face(lines, 2 * j - 2)
    for k in range(1, n):
        face(lines, 2 * n - 2 + 4 * k)
    face(lines, 6 * n - 2)
    face(lines, 6 * n + 2)
    if stagger is not None:
        for k in range(1, n):
            face(lines, 6 * n + 6 + 4 * (k - 1))
    lines.append(' </OBJECT>')
    return ''.join(l + '\r\n' for l in lines).encode('ascii')

if __name__ == '__main__':
    # decimal_reference.py OUT GAPS [STAGGER]: slash-separated texts, as the command line takes them.
    gaps = sys.argv[2].split('/')
    stagger = sys.argv[3].split('/') if len(sys.argv) > 3 else None
    open(sys.argv[1], 'wb').write(headspan(gaps, stagger))
