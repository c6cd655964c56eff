# Icons of the mini-games' controls, drawn in code on a small canvas: each is a plain picture a
# reader recognises (wings for flying, arrows up and down for take-off and landing, a crosshair for
# the target, the crafts seen from above or the side for the drone choice).
import math, struct, zlib

SIZE = 64

class Canvas:
    def __init__(self, w=SIZE, h=SIZE):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, inside, c):
        for y in range(self.h):
            for x in range(self.w):
                if inside(x + 0.5, y + 0.5):
                    self.px[y][x] = c

    def disc(self, cx, cy, r, c, ry=None):
        ry = ry or r
        self.fill(lambda x, y: ((x - cx) / r) ** 2 + ((y - cy) / ry) ** 2 <= 1, c)

    def ring(self, cx, cy, r, width, c):
        self.fill(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2, c)

    def rect(self, x0, y0, x1, y1, c, radius=0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1): return False
            if radius <= 0: return True
            cx, cy = min(max(x, x0 + radius), x1 - radius), min(max(y, y0 + radius), y1 - radius)
            return math.hypot(x - cx, y - cy) <= radius
        self.fill(inside, c)

    def line(self, x0, y0, x1, y1, width, c):
        def inside(x, y):
            dx, dy = x1 - x0, y1 - y0
            t = max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy or 1)))
            return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
        self.fill(inside, c)

    def polygon(self, points, c):
        def inside(x, y):
            hit, n = False, len(points)
            for i in range(n):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return hit
        self.fill(inside, c)

WHITE, DARK, SKY = (255, 255, 255, 255), (30, 34, 40, 255), (40, 120, 200, 255)
RED, GREEN, YELLOW, ORANGE = (220, 50, 40, 255), (60, 170, 80, 255), (250, 210, 40, 255), (240, 140, 30, 255)
GREY, BROWN, GLASS = (150, 155, 160, 255), (110, 50, 30, 255), (200, 230, 255, 170)

def button(c, colour=SKY):
    c.disc(32, 32, 30, colour)
    c.ring(32, 32, 29, 3, WHITE)

def arrow(c, up, colour=WHITE):
    tip, base = (10, 34) if up else (54, 30)
    c.polygon([(32, tip), (16, base), (48, base)], colour)
    c.rect(26, min(base, 54 - tip + 10) if up else 12, 38, 52 if up else base, colour)

def ant(c, wings):
    if wings:
        c.disc(20, 22, 12, GLASS, 6)
        c.disc(44, 22, 12, GLASS, 6)
    for x, y, r in ((32, 16, 6), (32, 30, 7), (32, 46, 10)):
        c.disc(x, y, r, BROWN)
    for k in range(3):
        y = 26 + 6 * k
        c.line(32, y, 14, y + 6 - 4 * k, 2, BROWN)
        c.line(32, y, 50, y + 6 - 4 * k, 2, BROWN)

def quadcopter(c, colour=RED):
    c.line(14, 14, 50, 50, 5, DARK)
    c.line(50, 14, 14, 50, 5, DARK)
    for x, y in ((14, 14), (50, 14), (14, 50), (50, 50)):
        c.ring(x, y, 10, 3, GREY)
        c.disc(x, y, 3, DARK)
    c.rect(24, 24, 40, 40, colour, radius=4)

def helicopter(c, colour=GREEN):
    c.rect(4, 12, 60, 15, DARK)            # main rotor
    c.rect(30, 15, 34, 22, DARK)
    c.disc(26, 34, 16, colour, 12)          # cabin
    c.disc(20, 32, 8, GLASS, 7)
    c.polygon([(38, 30), (60, 32), (60, 36), (38, 40)], colour)  # tail boom
    c.ring(58, 30, 5, 2, DARK)             # tail rotor
    c.rect(12, 50, 42, 53, DARK)           # skids
    c.line(18, 44, 16, 50, 2, DARK)
    c.line(34, 44, 36, 50, 2, DARK)

def wing_drone(c, colour=ORANGE):
    c.polygon([(32, 6), (60, 44), (40, 40), (32, 56), (24, 40), (4, 44)], colour)
    c.polygon([(32, 14), (38, 36), (26, 36)], GLASS)
    c.ring(32, 58, 5, 2, DARK)

def crosshair(c):
    c.ring(32, 32, 22, 4, RED)
    c.ring(32, 32, 12, 4, WHITE)
    c.disc(32, 32, 5, RED)
    for a, b in (((32, 2), (32, 14)), ((32, 50), (32, 62)), ((2, 32), (14, 32)), ((50, 32), (62, 32))):
        c.line(*a, *b, 3, WHITE)

def draw(name):
    c = Canvas()
    if name == "Fly":
        button(c); ant(c, True)
    elif name == "LifeSize":
        button(c, GREEN)  # arrows out to the corners: grow to full size
        c.line(20, 44, 44, 20, 5, WHITE)
        c.polygon([(48, 16), (32, 18), (46, 32)], WHITE)
        c.polygon([(16, 48), (18, 32), (32, 46)], WHITE)
    elif name in ("TakeOff", "Land"):
        button(c, GREEN if name == "TakeOff" else ORANGE); arrow(c, name == "TakeOff")
    elif name == "Laser":
        button(c, RED)
        c.polygon([(36, 6), (18, 36), (30, 36), (26, 58), (46, 26), (34, 26)], YELLOW)
    elif name == "Play":
        button(c, GREEN); c.polygon([(24, 16), (24, 48), (50, 32)], WHITE)
    elif name == "Reset":
        button(c); c.ring(32, 32, 14, 5, WHITE); c.rect(30, 14, 50, 30, SKY); c.polygon([(36, 10), (50, 18), (36, 26)], WHITE)
    elif name == "Home":
        button(c); c.polygon([(32, 12), (12, 32), (52, 32)], WHITE); c.rect(18, 32, 46, 50, WHITE); c.rect(28, 38, 36, 50, SKY)
    elif name == "FreeFlight":
        button(c, GREEN); quadcopter(c, WHITE)
    elif name == "Camera":
        button(c); c.rect(12, 22, 52, 48, WHITE, radius=4); c.rect(22, 16, 34, 22, WHITE); c.disc(32, 35, 9, SKY); c.disc(32, 35, 5, WHITE)
    elif name == "Shot":
        button(c, RED); crosshair(c)
    elif name in ("Plus", "Minus"):
        button(c, GREEN if name == "Plus" else ORANGE); c.rect(14, 29, 50, 35, WHITE)
        if name == "Plus": c.rect(29, 14, 35, 50, WHITE)
    elif name == "VR":
        button(c); c.rect(10, 22, 54, 44, WHITE, radius=8); c.disc(22, 33, 7, DARK); c.disc(42, 33, 7, DARK); c.polygon([(28, 44), (36, 44), (32, 36)], SKY)
    elif name == "JoystickPad":
        c.disc(32, 32, 31, (255, 255, 255, 90)); c.ring(32, 32, 29, 3, WHITE)
        for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
            x, y = 32 + dx * 22, 32 + dy * 22
            c.polygon([(x + dx * 6, y + dy * 6), (x - dy * 6, y + dx * 6), (x + dy * 6, y - dx * 6)], WHITE)
    elif name == "JoystickThumb":
        c.disc(32, 32, 24, DARK); c.ring(32, 32, 22, 4, WHITE)
    elif name == "Timer":
        c.disc(32, 34, 26, WHITE); c.ring(32, 34, 26, 4, DARK); c.rect(28, 2, 36, 8, DARK); c.line(32, 34, 32, 16, 4, RED); c.line(32, 34, 44, 40, 3, DARK)
    elif name == "Record":
        c.polygon([(14, 8), (50, 8), (46, 30), (32, 40), (18, 30)], YELLOW); c.rect(28, 40, 36, 50, YELLOW); c.rect(18, 50, 46, 58, YELLOW)
        c.ring(12, 16, 7, 3, YELLOW); c.ring(52, 16, 7, 3, YELLOW)
    elif name == "Target":
        crosshair(c)
    elif name == "Panel":
        c.rect(0, 0, 63, 63, (20, 30, 50, 200), radius=12); c.fill(lambda x, y: False, WHITE)
    elif name == "Close":
        button(c, RED); c.line(20, 20, 44, 44, 6, WHITE); c.line(44, 20, 20, 44, 6, WHITE)
    elif name == "droneIcon_0":
        quadcopter(c)
    elif name == "droneIcon_1":
        helicopter(c)
    elif name == "droneIcon_2":
        wing_drone(c)
    else:
        raise ValueError(name)
    return c

NAMES = ["Fly", "LifeSize", "TakeOff", "Land", "Laser", "Play", "Reset", "Home", "FreeFlight", "Camera",
         "Shot", "Plus", "Minus", "VR", "JoystickPad", "JoystickThumb", "Timer", "Record", "Target",
         "Panel", "Close", "droneIcon_0", "droneIcon_1", "droneIcon_2"]

def write_png(path, w, h, rows):
    raw = b''.join(b'\x00' + b''.join(bytes(p) for p in row) for row in rows)
    def chunk(t, d):
        c = struct.pack('>I', len(d)) + t + d
        return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)

def write_atlas(folder, texture):
    """One row of eight icons after another; returns the atlas description (rects from the top)."""
    cols = 8
    rows = (len(NAMES) + cols - 1) // cols
    w, h = cols * SIZE, rows * SIZE
    out = [[(0, 0, 0, 0)] * w for _ in range(h)]
    sprites = []
    for i, n in enumerate(NAMES):
        ox, oy = (i % cols) * SIZE, (i // cols) * SIZE
        icon = draw(n)
        for y in range(SIZE):
            out[oy + y][ox:ox + SIZE] = icon.px[y]
        sprites.append({"name": n, "rect": [ox, oy, SIZE, SIZE]})
    write_png(folder + '/' + texture + '.png', w, h, out)
    return {"texture": texture, "pixelSize": 1, "sprites": sprites}
