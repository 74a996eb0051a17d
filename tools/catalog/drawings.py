"""Line drawings of the tank kinds and packages, written as SVG into data/Drawings/.

Plain SVG shapes only (no markers, no CSS), so that Qt's SVG renderer draws them as meant.
The viewBox of each file is its true proportion; the catalog's X and Y are read from it.
"""
import math
import os

INK = "#1a1a1a"
FONT = 'font-family="Arial, Liberation Sans, sans-serif"'


class Drawing:
    def __init__(self, width, height, title):
        self.width, self.height, self.title = width, height, title
        self.items = []

    def add(self, text):
        self.items.append(text)

    def line(self, x1, y1, x2, y2, w=2.0, dash=None):
        d = f' stroke-dasharray="{dash}"' if dash else ""
        self.add(f'<line x1="{x1:g}" y1="{y1:g}" x2="{x2:g}" y2="{y2:g}" stroke="{INK}" '
                 f'stroke-width="{w:g}"{d}/>')

    def rect(self, x, y, w, h, sw=2.0, rx=0, fill="none"):
        r = f' rx="{rx:g}"' if rx else ""
        self.add(f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}"{r} fill="{fill}" '
                 f'stroke="{INK}" stroke-width="{sw:g}"/>')

    def circle(self, cx, cy, r, sw=2.0, fill="none"):
        self.add(f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}" stroke="{INK}" '
                 f'stroke-width="{sw:g}"/>')

    def path(self, d, sw=2.0, fill="none"):
        self.add(f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{sw:g}" '
                 f'stroke-linejoin="round"/>')

    def text(self, x, y, s, size=11, anchor="middle", rotate=None):
        t = f' transform="rotate({rotate:g} {x:g} {y:g})"' if rotate is not None else ""
        self.add(f'<text x="{x:g}" y="{y:g}" {FONT} font-size="{size:g}" text-anchor="{anchor}" '
                 f'fill="{INK}"{t}>{s}</text>')

    def arrow(self, x, y, dx, dy):
        """A small filled arrowhead with its tip at (x, y) pointing along (dx, dy)."""
        size, half = 7.0, 2.6
        bx, by = x - dx * size, y - dy * size
        px, py = -dy * half, dx * half
        self.add(f'<path d="M{x:g},{y:g} L{bx + px:g},{by + py:g} L{bx - px:g},{by - py:g} Z" '
                 f'fill="{INK}" stroke="none"/>')

    def hdim(self, x1, x2, y, label, ext_from=None):
        """Horizontal dimension line with extension lines down/up to ext_from."""
        if ext_from is not None:
            self.line(x1, ext_from, x1, y + (4 if y > ext_from else -4), 0.8)
            self.line(x2, ext_from, x2, y + (4 if y > ext_from else -4), 0.8)
        self.line(x1, y, x2, y, 0.8)
        self.arrow(x1, y, -1, 0)
        self.arrow(x2, y, 1, 0)
        self.text((x1 + x2) / 2, y - 4, label, 10)

    def vdim(self, x, y1, y2, label, ext_from=None):
        if ext_from is not None:
            self.line(ext_from, y1, x + (4 if x > ext_from else -4), y1, 0.8)
            self.line(ext_from, y2, x + (4 if x > ext_from else -4), y2, 0.8)
        self.line(x, y1, x, y2, 0.8)
        self.arrow(x, y1, 0, -1)
        self.arrow(x, y2, 0, 1)
        self.text(x - 4, (y1 + y2) / 2, label, 10, rotate=-90)

    def svg(self):
        body = "\n  ".join(self.items)
        return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                f'width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n'
                f'  <title>{self.title}</title>\n'
                f'  <rect x="0" y="0" width="{self.width}" height="{self.height}" fill="#ffffff"/>\n'
                f'  {body}\n</svg>\n')


def vertical_shell(d, x, top, bottom, head):
    """Shell from x to x + width between the head tangent lines top and bottom."""
    w = d.width_shell
    rx, ry = w / 2, head
    d.path(f"M{x:g},{top:g} A{rx:g},{ry:g} 0 0 1 {x + w:g},{top:g} L{x + w:g},{bottom:g} "
           f"A{rx:g},{ry:g} 0 0 1 {x:g},{bottom:g} Z", 2.2, fill="#f7f7f7")
    d.line(x, top, x + w, top, 0.8)        # head seams
    d.line(x, bottom, x + w, bottom, 0.8)


def air_valve(d, cx, y):
    """Tire valve on top of a tank, y = the shell surface."""
    d.rect(cx - 3, y - 12, 6, 12, 1.5)
    d.rect(cx - 4.5, y - 17, 9, 5, 1.5, rx=1)


def nipple(d, cx, y, length, half=7):
    """Threaded connection pointing down from y."""
    d.rect(cx - half, y, 2 * half, length, 1.8)
    for k in range(3):
        yy = y + length - 4 - 4 * k
        d.line(cx - half, yy, cx + half, yy - 2, 0.8)


def vert_tank():
    d = Drawing(240, 400, "Vertical tank")
    x, w, head = 60, 120, 30
    d.width_shell = w
    top, bottom = 70, 300
    vertical_shell(d, x, top, bottom, head)
    air_valve(d, x + w / 2, top - head)
    nipple(d, x + w / 2, bottom + head, 34)
    d.hdim(x, x + w, 18, "DIA.", ext_from=top)
    d.vdim(214, top - head - 17, bottom + head + 34, "HEIGHT", ext_from=x + w + 4)
    d.text(x + w / 2 + 12, bottom + head + 52, "SYSTEM CONNECTION", 9, anchor="middle")
    return d


def vert_tank_stand():
    d = Drawing(260, 460, "Vertical tank on legs")
    x, w, head = 60, 140, 35
    d.width_shell = w
    top, bottom = 75, 315
    floor = 430
    # legs first, so that the shell covers where they are welded on
    for lx in (x - 4, x + w - 8):
        d.rect(lx, bottom - 40, 12, floor - bottom + 34, 1.8)
        d.rect(lx - 6, floor - 6, 24, 6, 1.5)
    vertical_shell(d, x, top, bottom, head)
    # lifting ring and air valve
    d.path(f"M{x + w / 2 - 10:g},{top - head:g} A10,10 0 0 1 {x + w / 2 + 10:g},{top - head:g}", 2)
    dx = w / 2 - 28
    air_valve(d, x + w / 2 + dx, top - head * math.sqrt(1 - (dx / (w / 2)) ** 2) + 2)
    d.line(20, floor, 240, floor, 1.2)
    # bottom connection led out between the legs
    cx = x + w / 2
    d.path(f"M{cx - 7:g},{bottom + head - 1:g} L{cx - 7:g},{bottom + head + 36:g} "
           f"L{x + w + 30:g},{bottom + head + 36:g}", 1.8)
    d.path(f"M{cx + 7:g},{bottom + head - 1:g} L{cx + 7:g},{bottom + head + 22:g} "
           f"L{x + w + 30:g},{bottom + head + 22:g}", 1.8)
    d.line(x + w + 30, bottom + head + 22, x + w + 30, bottom + head + 36, 1.8)
    d.hdim(x, x + w, 18, "DIA.", ext_from=top)
    d.vdim(236, top - head - 6, floor, "HEIGHT", ext_from=x + w + 34)
    return d


def horizontal_shell(d, left, right, top, bottom, head):
    ry = (bottom - top) / 2
    d.path(f"M{left:g},{top:g} L{right:g},{top:g} A{head:g},{ry:g} 0 0 1 {right:g},{bottom:g} "
           f"L{left:g},{bottom:g} A{head:g},{ry:g} 0 0 1 {left:g},{top:g} Z", 2.2, fill="#f7f7f7")
    d.line(left, top, left, bottom, 0.8)
    d.line(right, top, right, bottom, 0.8)


def horz_tank():
    d = Drawing(480, 260, "Horizontal tank, hung")
    left, right, top, bottom, head = 90, 390, 70, 180, 36
    d.line(20, 18, 460, 18, 1.2)                     # structure above
    horizontal_shell(d, left, right, top, bottom, head)
    for hx in (140, 340):                            # hanger rods and straps around the shell
        d.line(hx, 18, hx, top - 6, 1.8)
        d.rect(hx - 7, top - 6, 14, bottom - top + 12, 1.4, rx=4)
    nipple(d, (left + right) / 2, bottom, 30)           # tank fitting tapping
    d.rect(right + 8, top + 24, 8, 62, 1.4)               # gauge glass at the end
    d.hdim(left - head, right + head, 226, "LENGTH", ext_from=bottom - 40)
    d.vdim(40, top, bottom, "DIA.", ext_from=left - head + 8)
    return d


def horz_tank_stand():
    d = Drawing(480, 290, "Horizontal tank on saddles")
    left, right, top, bottom, head = 90, 390, 40, 160, 38
    floor = 250
    for sx in (130, 350):                            # saddles, behind the shell
        d.path(f"M{sx - 34:g},{floor:g} L{sx - 28:g},{bottom - 30:g} L{sx + 28:g},{bottom - 30:g} "
               f"L{sx + 34:g},{floor:g} Z", 1.8)
        d.line(sx, bottom + 6, sx, floor, 1.0)        # web
        d.rect(sx - 40, floor - 6, 80, 6, 1.5)
    horizontal_shell(d, left, right, top, bottom, head)
    air_valve(d, right - 30, top)
    d.line(20, floor, 460, floor, 1.2)
    cx = (left + right) / 2
    nipple(d, cx, bottom, 40)
    d.hdim(left - head, right + head, 280, "LENGTH", ext_from=floor + 2)
    d.vdim(40, top, bottom, "DIA.", ext_from=left - head + 8)
    return d


def zqt_tank():
    d = Drawing(300, 470, "Shock arrestor tank")
    x, w, head = 80, 140, 35
    d.width_shell = w
    top, bottom = 150, 330
    floor = 446
    cx = x + w / 2
    # ring base, behind the shell and the main
    d.path(f"M{x + 22:g},{bottom + 20:g} L{x + 8:g},{floor:g} L{x + w - 8:g},{floor:g} "
           f"L{x + w - 22:g},{bottom + 20:g}", 1.8)
    d.line(20, floor, 280, floor, 1.2)
    vertical_shell(d, x, top, bottom, head)
    dx = w / 2 - 30
    air_valve(d, cx + dx, top - head * math.sqrt(1 - (dx / (w / 2)) ** 2) + 2)
    # riser with isolating valve into the protected main
    riser = bottom + head
    d.rect(cx - 7, riser - 1, 14, 12, 1.8)
    d.path(f"M{cx - 12:g},{riser + 11:g} L{cx + 12:g},{riser + 27:g} L{cx + 12:g},{riser + 11:g} "
           f"L{cx - 12:g},{riser + 27:g} Z", 1.5)
    d.rect(cx - 7, riser + 27, 14, 400 - riser - 27, 1.8)
    d.rect(10, 400, 280, 22, 2.2, fill="#ffffff")    # the main
    d.line(cx - 7, 400, cx + 7, 400, 2.6)
    d.text(45, 415, "MAIN", 9)
    # service clearance above the tank
    d.line(60, 16, 240, 16, 1.2, dash="6,4")
    d.vdim(40, 16, top - head, "CLEARANCE", ext_from=cx - 30)
    d.hdim(x, x + w, 76, "DIA.", ext_from=top)
    d.vdim(270, top - head, riser, "HEIGHT", ext_from=x + w + 4)
    return d


def container(d, x, y, w, h):
    """Polyethylene solution container with lid and level scale."""
    d.rect(x, y, w, h, 2.2, rx=6, fill="#f7f7f7")
    d.rect(x - 4, y - 10, w + 8, 10, 1.6, rx=3)
    for k in range(1, 6):
        yy = y + h * k / 6
        d.line(x + 8, yy, x + 20, yy, 0.8)
    d.text(x + w / 2, y + h / 2, "GLYCOL", 10)


def pump(d, cx, cy, r=20):
    d.circle(cx, cy, r, 2)
    d.circle(cx, cy, r * 0.35, 1.2)
    d.rect(cx + r, cy - r * 0.7, r * 2.2, r * 1.4, 2, rx=3)   # motor
    for k in range(1, 4):
        d.line(cx + r + k * r * 0.55, cy - r * 0.7, cx + r + k * r * 0.55, cy + r * 0.7, 0.8)


def skid(d, x1, x2, y):
    d.rect(x1, y, x2 - x1, 12, 2)
    d.line(x1 - 10, y + 12, x2 + 10, y + 12, 1.2)


def gauge(d, cx, cy):
    d.circle(cx, cy, 8, 1.5)
    d.line(cx, cy, cx + 5, cy - 4, 1)


def discharge(d, x1, y, x2):
    d.line(x1, y - 5, x2, y - 5, 1.8)
    d.line(x1, y + 5, x2, y + 5, 1.8)
    d.line(x2, y - 8, x2, y + 8, 2.2)                 # outlet union


def gmp1():
    d = Drawing(540, 300, "Glycol make-up package")
    container(d, 40, 70, 190, 170)
    skid(d, 30, 500, 240)
    pump(d, 300, 205)
    d.path("M230,205 L280,205", 1.8)                  # suction
    d.line(300, 185, 300, 120, 1.8)
    discharge(d, 300, 120, 480)
    gauge(d, 350, 100)
    d.line(350, 108, 350, 115, 1.2)
    d.rect(400, 60, 50, 40, 1.8)                      # pressure switch box
    d.text(425, 84, "PS", 9)
    d.line(425, 100, 425, 115, 1.2)
    d.hdim(30, 500, 285, "WIDTH", ext_from=254)
    d.vdim(518, 60, 252, "HEIGHT", ext_from=502)
    return d


def gmp2():
    d = Drawing(560, 300, "Duplex glycol make-up package")
    container(d, 40, 70, 170, 170)
    skid(d, 30, 520, 240)
    pump(d, 270, 215, 17)
    pump(d, 390, 215, 17)
    d.path("M210,215 L253,215", 1.8)
    d.path("M210,200 L373,200 L373,215", 1.6)
    for px in (270, 390):
        d.line(px, 198, px, 130, 1.8)
    discharge(d, 265, 125, 505)
    d.rect(440, 40, 60, 60, 1.8)                      # control panel
    d.circle(455, 60, 4, 1.2)
    d.circle(470, 60, 4, 1.2)
    d.circle(485, 60, 4, 1.2)
    d.line(452, 82, 488, 82, 1.2)
    gauge(d, 320, 105)
    d.hdim(30, 520, 285, "WIDTH", ext_from=254)
    d.vdim(542, 40, 252, "HEIGHT", ext_from=522)
    return d


def gmp3():
    d = Drawing(560, 300, "Glycol make-up package with accumulator")
    container(d, 40, 70, 170, 170)
    skid(d, 30, 520, 240)
    pump(d, 280, 210)
    d.path("M210,210 L260,210", 1.8)
    d.line(280, 190, 280, 130, 1.8)
    discharge(d, 280, 130, 505)
    # diaphragm accumulator standing on the skid
    d.width_shell = 60
    vertical_shell(d, 400, 160, 215, 15)
    d.line(400, 188, 460, 188, 1, dash="5,3")        # diaphragm
    d.line(430, 145, 430, 135, 1.8)
    air_valve(d, 445, 150)
    gauge(d, 340, 110)
    d.hdim(30, 520, 285, "WIDTH", ext_from=254)
    d.vdim(542, 60, 252, "HEIGHT", ext_from=522)
    return d


def gmp4():
    d = Drawing(520, 300, "Hydronic make-up unit")
    d.rect(60, 30, 340, 220, 2.4, fill="#f7f7f7")    # cabinet
    d.rect(74, 44, 200, 192, 1.6, rx=3)              # door
    d.rect(252, 120, 8, 30, 1.4, rx=2)               # handle
    for k in range(6):                               # louvres
        d.line(96, 70 + 12 * k, 240, 70 + 12 * k, 1)
    d.rect(292, 50, 92, 70, 1.6)                     # control panel
    d.rect(302, 60, 72, 26, 1.2)                     # display
    d.circle(314, 104, 5, 1.2)
    d.circle(338, 104, 5, 1.2)
    d.circle(362, 104, 5, 1.2)
    d.text(338, 150, "PELANDRO", 11)
    discharge(d, 400, 200, 470)
    d.rect(52, 250, 356, 10, 1.8)                    # base
    d.line(30, 260, 490, 260, 1.2)
    d.hdim(60, 400, 288, "WIDTH", ext_from=262)
    d.vdim(500, 30, 260, "HEIGHT", ext_from=472)
    return d


DRAWINGS = {
    "VertTank": vert_tank,
    "VertTankStand": vert_tank_stand,
    "HorzTank": horz_tank,
    "HorzTankStand": horz_tank_stand,
    "ZQTTank": zqt_tank,
    "GMP1": gmp1,
    "GMP2": gmp2,
    "GMP3": gmp3,
    "GMP4": gmp4,
}


def write_drawings(folder):
    """Writes every drawing; returns [(key, X, Y, 'svg')] for tblTankDrawMaster."""
    rows = []
    for key, make in DRAWINGS.items():
        d = make()
        with open(os.path.join(folder, f"{key}.svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(d.svg())
        rows.append((key, d.width, d.height, "svg"))
    return rows
