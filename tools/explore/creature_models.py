# Creature models built from simple shapes (ellipsoids, cylinders, cones): body segments, jointed
# legs whose feet touch the ground, antennae, wings where the creature has them, eyes with a
# drifting glint, and an idle animation (legs stepping, antennae swaying, wings beating) as a clip
# of pose curves. One description serves the explore view's display models (layer 31) and the
# creature standing on its page (the AR camera's layers).
#
# Axes: x to the creature's left-right, y up, z forward (the head); the ground is y = 0; metres.
import math
import re

EYE_TEXTURE = "Explore/Textures/Eye"
CREATURES = ["Ant", "Beetle", "Butterfly", "Centipede", "Cockroach", "Cricket", "Hornet", "Mantis",
             "Scorpion", "Spider", "StickInsect"]
SIDES = (("L", -1), ("R", 1))


def shade(colour, k):
    return [min(1.0, c * k) for c in colour[:3]] + [colour[3] if len(colour) > 3 else 1]


def node(name, comps=(), children=(), pos=None, rot=None, scale=None):
    o = {"name": name, "components": list(comps), "children": list(children)}
    if pos is not None: o["position"] = [round(v, 5) for v in pos]
    if rot is not None: o["euler"] = [round(v, 3) for v in rot]
    if scale is not None: o["scale"] = [round(v, 5) for v in scale]
    return o


def material(colour, shader="Diffuse", **extra):
    m = {"shader": shader, "color": [round(c, 3) for c in colour]}
    m.update(extra)
    return m


def shape(name, kind, pos, size, colour, rot=None, shader="Diffuse", **mesh):
    return node(name, [{"class": "MeshFilter", "fields": {"mesh": dict({"shape": kind, "size": [1, 1, 1]}, **mesh)}},
                       {"class": "MeshRenderer", "fields": {"materials": [material(colour, shader)]}}],
                pos=pos, rot=rot, scale=size)


def blob(name, pos, size, colour, rot=None):
    return shape(name, "ellipsoid", pos, size, colour, rot)


def direction_euler(d):
    """Euler angles (degrees, Z then X then Y) turning the y axis onto the direction d."""
    length = math.sqrt(sum(v * v for v in d)) or 1.0
    x, y, z = (v / length for v in d)
    pitch = math.degrees(math.acos(max(-1.0, min(1.0, y))))
    yaw = math.degrees(math.atan2(x, z)) if abs(x) + abs(z) > 1e-9 else 0.0
    return [pitch, yaw, 0.0]


def rod(name, a, b, thickness, colour, kind="cylinder"):
    """A cylinder (or cone, pointing at b) from point a to point b."""
    d = [b[i] - a[i] for i in range(3)]
    length = math.sqrt(sum(v * v for v in d))
    mid = [(a[i] + b[i]) / 2 for i in range(3)]
    return shape(name, kind, mid, [thickness, length, thickness], colour, rot=direction_euler(d))


def limb(name, joints, thickness, colour, taper=0.75, knees=True):
    """A jointed limb: a group at its first joint holding one rod per segment (and a small ball at
    each inner joint), so that turning the group swings the whole limb from its root."""
    root = joints[0]
    local = [[p[i] - root[i] for i in range(3)] for p in joints]
    kids, t = [], thickness
    for k in range(len(local) - 1):
        kids.append(rod("Segment%d" % k, local[k], local[k + 1], t, colour))
        if knees and k > 0:
            kids.append(blob("Joint%d" % k, local[k], [t * 1.3] * 3, colour))
        t *= taper
    return node(name, [], kids, pos=root)


def eyes(at, radius, gap, colour=(0.05, 0.05, 0.05, 1), names=("EyeLeft", "EyeRight")):
    glint = material(list(colour), textures={"_MainTex": {"texture": EYE_TEXTURE}})
    out = []
    for name, x in zip(names, (-gap, gap)):
        out.append(node(name, [{"class": "MeshFilter", "fields": {"mesh": {"shape": "ellipsoid", "size": [1, 1, 1], "segments": 12, "rings": 6}}},
                               {"class": "MeshRenderer", "fields": {"materials": [glint]}},
                               {"class": "eyeAnimator", "fields": {"uvAnimationRate": [0.25, 0]}}],
                        pos=[at[0] + x, at[1], at[2]], scale=[radius] * 3))
    return out


def wing(name, root, length, width, colour, spread, border=None, lift=0.0, side=None):
    """A wing: a thin oval hinged at its root (the group), reaching out to one side at `spread`
    degrees from the body's rear axis; `border` draws a darker rim under it."""
    side = side or (-1 if name.endswith("L") else 1)
    ang = math.radians(spread)
    # Direction of the wing in the group: out to the side and back.
    dx, dz = side * math.sin(ang), -math.cos(ang)
    centre = [dx * length / 2, lift, dz * length / 2]
    yaw = math.degrees(math.atan2(dx, dz))
    kids = [shape("Membrane", "ellipsoid", centre, [width, 0.0002, length], colour, rot=[0, yaw, 0],
                  shader="Transparent/Diffuse" if colour[3] < 1 else "Diffuse")]
    if border:
        kids.insert(0, shape("Rim", "ellipsoid", [centre[0], lift - 0.0002, centre[2]], [width * 1.12, 0.0002, length * 1.06],
                             border, rot=[0, yaw, 0]))
    return node(name, [], kids, pos=root, rot=[0, 0, 0])


class Legs:
    """Walking legs in pairs along the body: hip at the body's side, knee raised, foot on the
    ground reaching out and forward (front pairs) or back (hind pairs)."""

    def __init__(self):
        self.parts, self.names = [], []

    def pair(self, k, hip, reach, knee_height, angle, thickness, colour, segments=2, prefix="Leg"):
        for s, side in SIDES:
            a = math.radians(angle)
            hx, hy, hz = side * hip[0], hip[1], hip[2]
            foot = [hx + side * reach * math.cos(a), 0.0, hz + reach * math.sin(a)]
            knee = [hx + side * reach * 0.45 * math.cos(a), hy + knee_height, hz + reach * 0.45 * math.sin(a)]
            joints = [[hx, hy, hz], knee]
            if segments == 3:
                ankle = [hx + side * reach * 0.85 * math.cos(a), knee_height * 0.35, hz + reach * 0.85 * math.sin(a)]
                joints.append(ankle)
            joints.append(foot)
            name = "%s%s%d" % (prefix, s, k)
            self.parts.append(limb(name, joints, thickness, colour))
            self.names.append(name)


def antennae(base, length, colour, thickness, up=35, out=25, clubs=None, elbow=False):
    parts = []
    for s, side in SIDES:
        a_out, a_up = math.radians(out), math.radians(up)
        tip_dir = [side * math.sin(a_out) * math.cos(a_up), math.sin(a_up), math.cos(a_out) * math.cos(a_up)]
        root = [side * base[0], base[1], base[2]]
        if elbow:
            # An elbowed antenna: a long first segment up and forward, then bent outwards.
            bend = [root[0] + side * length * 0.1, root[1] + length * 0.4, root[2] + length * 0.1]
            tip = [bend[0] + side * length * 0.35, bend[1] + length * 0.05, bend[2] + length * 0.45]
            joints = [root, bend, tip]
        else:
            mid = [root[i] + tip_dir[i] * length * 0.5 for i in range(3)]
            tip = [root[i] + tip_dir[i] * length for i in range(3)]
            mid[1] += length * 0.08
            joints = [root, mid, tip]
        limb_node = limb("Antenna" + s, joints, thickness, colour, taper=0.8, knees=False)
        if clubs:
            local_tip = [joints[-1][i] - root[i] for i in range(3)]
            limb_node["children"].append(blob("Club", local_tip, [clubs] * 3, colour))
        parts.append(limb_node)
    return parts


def swing(period_share, amplitude, phase, axis=1):
    """Rotation keys of a swing about one axis (five keys over a cycle)."""
    keys = []
    for k in range(5):
        t = k / 4
        a = amplitude * math.sin(2 * math.pi * (t * period_share + phase))
        v = [0, 0, 0]
        v[axis] += a
        keys.append([t] + [round(x, 3) for x in v])
    return keys


class Creature:
    def __init__(self, name):
        self.name = name
        self.parts = []
        self.curves = []

    def idle_legs(self, legs, amplitude=14, lift=6):
        # Alternating tripods: neighbours and opposite legs swing in counter-phase; a leg lifts
        # (turns up about the body axis) while it swings forward.
        for n in legs.names:
            m = re.match(r".*([LR])(\d+)$", n)
            k, side = int(m.group(2)), -1 if m.group(1) == "L" else 1
            phase = 0.5 * ((k + (side + 1) // 2) % 2)
            rot = []
            for j in range(5):
                t = j / 4
                s = math.sin(2 * math.pi * (t + phase))
                rot.append([t, 0, round(amplitude * s, 3), round(side * lift * max(s, 0), 3)])
            self.curves.append({"path": n, "rotation": rot})

    def idle_antennae(self, amplitude=10):
        for s, side in SIDES:
            self.curves.append({"path": "Antenna" + s, "rotation": swing(1, amplitude, 0.25 * (side + 1), axis=0)})

    def beat_wings(self, names, amplitude=25, speed=4):
        for n in names:
            side = -1 if n.endswith("L") else 1
            self.curves.append({"path": n, "rotation": swing(speed, amplitude * side, 0, axis=2)})

    def breathe(self, path, rest, rise):
        keys = [[t, rest[0], round(rest[1] + rise * math.sin(math.pi * t) ** 2, 5), rest[2]] for t in (0, 0.25, 0.5, 0.75, 1)]
        self.curves.append({"path": path, "position": keys})


def insect_legs(legs, hips, reach, knee, angles, thickness, colour, segments=2):
    for k, (hip, angle) in enumerate(zip(hips, angles)):
        legs.pair(k, hip, reach[k] if isinstance(reach, (list, tuple)) else reach, knee, angle, thickness, colour, segments)


def build(c, palette):
    """The parts and idle curves of one creature."""
    cr = Creature(c)
    P = cr.parts
    legs = Legs()
    col = palette[c]
    dark = shade(col, 0.45)
    if c == "Ant":
        y = 0.0035
        P += [blob("Head", [0, y + 0.0005, 0.0075], [0.0042, 0.0038, 0.0042], col),
              shape("Mandibles", "cone", [0, y - 0.0005, 0.0101], [0.002, 0.0015, 0.002], dark, rot=[90, 0, 0]),
              blob("Thorax", [0, y + 0.0002, 0.0025], [0.0026, 0.0026, 0.0058], col),
              blob("Waist", [0, y + 0.0004, -0.0012], [0.0014, 0.0016, 0.0018], col),
              blob("Abdomen", [0, y + 0.0012, -0.0055], [0.0055, 0.005, 0.0072], shade(col, 0.85))]
        P += eyes([0, y + 0.0012, 0.0085], 0.0012, 0.0017)
        P += antennae([0.0008, y + 0.0014, 0.0092], 0.0075, col, 0.00035, elbow=True)
        insect_legs(legs, [[0.001, y, 0.0038], [0.001, y, 0.0024], [0.001, y, 0.0010]], [0.008, 0.0085, 0.0095], 0.003,
                    [40, 0, -40], 0.00045, col, 3)
    elif c == "Beetle":
        y = 0.004
        P += [blob("Head", [0, y, 0.0105], [0.0048, 0.0035, 0.0038], dark),
              blob("Pronotum", [0, y + 0.0008, 0.0075], [0.0082, 0.0048, 0.005], col),
              blob("WingCaseL", [-0.0022, y + 0.0018, -0.0015], [0.0052, 0.0068, 0.0165], col),
              blob("WingCaseR", [0.0022, y + 0.0018, -0.0015], [0.0052, 0.0068, 0.0165], col),
              shape("Suture", "cylinder", [0, y + 0.0052, -0.0015], [0.0003, 0.014, 0.0003], dark, rot=[90, 0, 0]),
              blob("Underside", [0, y - 0.0006, 0.0], [0.0085, 0.003, 0.02], dark),
              shape("Horn", "cone", [0, y + 0.0018, 0.0135], [0.0014, 0.006, 0.0014], dark, rot=[60, 0, 0])]
        P += eyes([0, y + 0.0004, 0.0118], 0.0011, 0.0019)
        P += antennae([0.0015, y + 0.0006, 0.0122], 0.005, dark, 0.0004, up=20, out=45, clubs=0.001)
        insect_legs(legs, [[0.003, y - 0.0005, 0.006], [0.0035, y - 0.0005, 0.001], [0.0035, y - 0.0005, -0.0045]],
                    [0.0095, 0.0095, 0.011], 0.003, [45, -5, -45], 0.0009, dark, 3)
    elif c == "Butterfly":
        y = 0.004
        body = shade(col, 0.25)
        P += [blob("Head", [0, y, 0.0085], [0.0022, 0.0022, 0.0022], body),
              blob("Thorax", [0, y, 0.005], [0.0026, 0.0026, 0.0055], body),
              blob("Abdomen", [0, y - 0.0002, -0.0025], [0.0018, 0.0018, 0.011], body)]
        P += eyes([0, y + 0.0003, 0.0093], 0.0008, 0.0009)
        P += antennae([0.0004, y + 0.0008, 0.0092], 0.011, body, 0.0002, up=30, out=20, clubs=0.0007)
        wing_col = col[:3] + [1]
        rim = [0.06, 0.04, 0.03, 1]
        names = []
        for s, side in SIDES:
            P.append(wing("ForeWing" + s, [side * 0.0006, y + 0.0012, 0.0055], 0.02, 0.013, wing_col, 115, border=rim))
            P.append(wing("HindWing" + s, [side * 0.0006, y + 0.001, 0.0035], 0.014, 0.011, shade(wing_col, 0.9), 50, border=rim))
            names += ["ForeWing" + s, "HindWing" + s]
        # White spots near the fore wings' tips, hinged with the wings so that they beat along.
        for p in P:
            if p["name"].startswith("ForeWing"):
                tip = p["children"][-1]["position"]
                p["children"].append(blob("Spot", [tip[0] * 1.55, tip[1] + 0.0003, tip[2] * 1.55], [0.0024, 0.0002, 0.0024], [0.98, 0.96, 0.9, 1]))
        cr.beat_wings(names, amplitude=30, speed=2)
        insect_legs(legs, [[0.0006, y - 0.0008, 0.0058], [0.0006, y - 0.0008, 0.0048], [0.0006, y - 0.0008, 0.0038]],
                    0.006, 0.002, [35, 0, -35], 0.0003, body, 2)
    elif c == "Centipede":
        y = 0.0025
        n = 15
        P += [blob("Head", [0, y, 0.026], [0.0045, 0.0022, 0.004], shade(col, 0.8)),
              shape("FangL", "cone", [-0.0012, y - 0.0004, 0.0285], [0.0008, 0.003, 0.0008], dark, rot=[90, 0, 25]),
              shape("FangR", "cone", [0.0012, y - 0.0004, 0.0285], [0.0008, 0.003, 0.0008], dark, rot=[90, 0, -25])]
        for k in range(n):
            z = 0.0225 - 0.0034 * k
            P.append(blob("Segment%d" % k, [0, y, z], [0.0052 - 0.00008 * k, 0.0022, 0.0036], col if k % 2 == 0 else shade(col, 0.85)))
            legs.pair(k, [0.0022, y - 0.0003, z], 0.0055, 0.0016, 20 - 3 * k, 0.00045, shade(col, 1.25))
        P += eyes([0, y + 0.0006, 0.0275], 0.0007, 0.0013)
        P += antennae([0.0008, y + 0.0004, 0.0278], 0.011, col, 0.0004, up=15, out=30)
    elif c == "Cockroach":
        y = 0.003
        P += [blob("Head", [0, y - 0.0004, 0.0115], [0.0038, 0.003, 0.003], dark),
              blob("Pronotum", [0, y + 0.0006, 0.0085], [0.0085, 0.0025, 0.0058], shade(col, 1.15)),
              blob("Body", [0, y, -0.001], [0.0085, 0.0028, 0.02], dark),
              blob("WingL", [-0.0019, y + 0.0011, -0.002], [0.0052, 0.0014, 0.0185], col),
              blob("WingR", [0.0019, y + 0.0011, -0.002], [0.0052, 0.0014, 0.0185], col),
              rod("CercusL", [-0.0012, y, -0.0105], [-0.0025, y + 0.0005, -0.0145], 0.0005, dark, kind="cone"),
              rod("CercusR", [0.0012, y, -0.0105], [0.0025, y + 0.0005, -0.0145], 0.0005, dark, kind="cone")]
        P += eyes([0, y - 0.0002, 0.0125], 0.001, 0.0014)
        P += antennae([0.0008, y, 0.0128], 0.026, dark, 0.00035, up=12, out=22)
        insect_legs(legs, [[0.003, y - 0.0008, 0.0065], [0.0035, y - 0.0008, 0.0015], [0.0035, y - 0.0008, -0.0035]],
                    [0.009, 0.011, 0.013], 0.003, [50, -15, -55], 0.0007, dark, 3)
    elif c == "Cricket":
        y = 0.004
        P += [blob("Head", [0, y + 0.0006, 0.0095], [0.0048, 0.0055, 0.0048], col),
              blob("Pronotum", [0, y + 0.0008, 0.0055], [0.0052, 0.0048, 0.0048], shade(col, 0.9)),
              blob("Abdomen", [0, y, -0.0035], [0.0048, 0.0044, 0.014], shade(col, 0.8)),
              blob("WingL", [-0.0014, y + 0.0022, -0.002], [0.0032, 0.0012, 0.0145], shade(col, 0.6)),
              blob("WingR", [0.0014, y + 0.0022, -0.002], [0.0032, 0.0012, 0.0145], shade(col, 0.6)),
              rod("Ovipositor", [0, y, -0.0105], [0, y + 0.0015, -0.0175], 0.0005, dark)]
        P += eyes([0, y + 0.0016, 0.0112], 0.0011, 0.0019)
        P += antennae([0.0009, y + 0.0018, 0.0118], 0.024, col, 0.0003, up=18, out=18)
        insect_legs(legs, [[0.0018, y - 0.0012, 0.0065], [0.002, y - 0.0012, 0.0035]], [0.0065, 0.0075], 0.0025,
                    [45, 5], 0.0007, col, 3)
        # Hind legs for jumping: a thick thigh angled up and back, a thin shin folded down to the ground.
        for s, side in SIDES:
            hip = [side * 0.0022, y - 0.0005, 0.0005]
            knee = [side * 0.0045, y + 0.0055, -0.0095]
            foot = [side * 0.0055, 0.0, -0.0015]
            legs.parts.append(limb("JumpLeg%s2" % s, [hip, knee, foot], 0.0022, shade(col, 0.95), taper=0.35))
            legs.names.append("JumpLeg%s2" % s)
    elif c == "Hornet":
        y = 0.0055
        yellow, black, red = col, [0.08, 0.06, 0.04, 1], [0.45, 0.16, 0.08, 1]
        P += [blob("Head", [0, y + 0.001, 0.0125], [0.0055, 0.005, 0.0045], yellow),
              blob("Crown", [0, y + 0.0024, 0.0118], [0.0048, 0.002, 0.0035], red),
              shape("Mandibles", "cone", [0, y - 0.0012, 0.0145], [0.0022, 0.002, 0.002], black, rot=[150, 0, 0]),
              blob("Thorax", [0, y + 0.0008, 0.0055], [0.0058, 0.0058, 0.0085], red),
              blob("Waist", [0, y + 0.0006, 0.0006], [0.0016, 0.0016, 0.002], black)]
        # The striped abdomen: bands of yellow and black, widest in the middle, tapering to the sting.
        for k in range(6):
            z = -0.0018 - 0.0027 * k
            w = 0.0068 * math.sin(math.pi * (k + 0.8) / 6.8) + 0.0015
            P.append(blob("Band%d" % k, [0, y + 0.0004 - 0.0003 * k, z], [w, w * 0.92, 0.0036], yellow if k % 2 == 0 else black))
        P.append(rod("Sting", [0, y - 0.0012, -0.0178], [0, y - 0.0016, -0.0215], 0.0007, black, kind="cone"))
        P += eyes([0, y + 0.0014, 0.0138], 0.0017, 0.0022)
        P += antennae([0.0009, y + 0.0022, 0.0145], 0.0085, black, 0.0004, elbow=True)
        names = []
        amber = [0.75, 0.55, 0.25, 0.45]
        for s, side in SIDES:
            P.append(wing("ForeWing" + s, [side * 0.0015, y + 0.0034, 0.0065], 0.017, 0.0052, amber, 22))
            P.append(wing("HindWing" + s, [side * 0.0014, y + 0.003, 0.0045], 0.011, 0.0038, amber, 32))
            names += ["ForeWing" + s, "HindWing" + s]
        cr.beat_wings(names, amplitude=8, speed=4)
        insect_legs(legs, [[0.0018, y - 0.0015, 0.0078], [0.0022, y - 0.0015, 0.0055], [0.0022, y - 0.0015, 0.0032]],
                    [0.009, 0.0105, 0.0125], 0.0028, [45, -5, -50], 0.0007, yellow, 3)
    elif c == "Mantis":
        y = 0.006
        P += [shape("Head", "cone", [0, y + 0.0105, 0.0175], [0.0068, 0.0035, 0.0042], col, rot=[180, 0, 0]),
              blob("Neck", [0, y + 0.006, 0.0125], [0.0022, 0.0022, 0.004], col),
              rod("Prothorax", [0, y + 0.001, 0.004], [0, y + 0.0085, 0.0145], 0.0026, col),
              blob("Thorax", [0, y + 0.0002, 0.0015], [0.0036, 0.0034, 0.0075], col),
              blob("Abdomen", [0, y + 0.0006, -0.0125], [0.0056, 0.0034, 0.024], shade(col, 0.9)),
              blob("WingL", [-0.0016, y + 0.0024, -0.009], [0.0036, 0.0008, 0.023], shade(col, 0.75)),
              blob("WingR", [0.0016, y + 0.0024, -0.009], [0.0036, 0.0008, 0.023], shade(col, 0.75))]
        P += eyes([0, y + 0.0118, 0.0182], 0.0022, 0.0032, colour=(0.2, 0.3, 0.1, 1))
        P += antennae([0.0007, y + 0.012, 0.019], 0.012, col, 0.00025, up=30, out=18)
        # Raptorial forelegs, folded in front of the chest as if praying.
        for s, side in SIDES:
            root = [side * 0.0016, y + 0.0065, 0.0128]
            elbow = [side * 0.0028, y - 0.0005, 0.0195]
            hand = [side * 0.0022, y + 0.0065, 0.0215]
            P.append(limb("Grasper" + s, [root, elbow, hand], 0.0016, col, taper=0.7))
        cr.curves.append({"path": "GrasperL", "rotation": swing(1, 6, 0, axis=0)})
        cr.curves.append({"path": "GrasperR", "rotation": swing(1, 6, 0, axis=0)})
        insect_legs(legs, [[0.0016, y - 0.0008, 0.003], [0.0018, y - 0.0008, -0.0005]], [0.016, 0.019], 0.005,
                    [20, -40], 0.0006, col, 3)
    elif c == "Scorpion":
        y = 0.0035
        P.append(blob("Carapace", [0, y + 0.0004, 0.0075], [0.0085, 0.0032, 0.008], col))
        # The back: plates widening then narrowing towards the tail.
        for k, w in enumerate((0.009, 0.0098, 0.0098, 0.009, 0.0075)):
            P.append(blob("Plate%d" % k, [0, y + 0.0003, 0.0032 - 0.0028 * k], [w, 0.0032, 0.0036], col if k % 2 else shade(col, 0.9)))
        # The tail: six segments arching up over the back, the last with the sting pointing forward.
        centre_y, centre_z, radius = y + 0.009, -0.0105, 0.0085
        prev = None
        for k, deg in enumerate((268, 224, 180, 136, 92, 52)):
            a = math.radians(deg)
            p = [0, centre_y + radius * math.sin(a), centre_z + radius * math.cos(a)]
            P.append(blob("Tail%d" % k, p, [0.0042 - 0.0003 * k] * 2 + [0.0048], col if k % 2 == 0 else shade(col, 0.9)))
            prev = p
        bulb = [0, prev[1] - 0.001, prev[2] + 0.0032]
        P.append(blob("Bulb", bulb, [0.0036, 0.0034, 0.0046], shade(col, 1.1)))
        P.append(rod("Sting", [0, bulb[1] - 0.0005, bulb[2] + 0.0015], [0, bulb[1] - 0.004, bulb[2] + 0.0045], 0.0014, dark, kind="cone"))
        # Pincers on strong arms reaching forward.
        for s, side in SIDES:
            shoulder = [side * 0.0035, y, 0.0105]
            elbow = [side * 0.009, y + 0.001, 0.0145]
            wrist = [side * 0.0078, y + 0.0008, 0.0195]
            P.append(limb("Arm" + s, [shoulder, elbow, wrist], 0.0026, col, taper=0.9))
            claw = [wrist[0], wrist[1], wrist[2] + 0.0042]
            P.append(blob("Claw" + s, claw, [0.0068, 0.0038, 0.0095], shade(col, 1.1)))
            for f, dx in (("Outer", side * 0.0016), ("Inner", -side * 0.0012)):
                P.append(rod("Finger" + f + s, [claw[0] + dx, claw[1], claw[2] + 0.0035], [claw[0] + dx * 0.6, claw[1], claw[2] + 0.0085],
                             0.0017, dark, kind="cone"))
        P += eyes([0, y + 0.002, 0.0105], 0.0009, 0.0011)
        cr.curves.append({"path": "ArmL", "rotation": swing(1, 5, 0, axis=1)})
        cr.curves.append({"path": "ArmR", "rotation": swing(1, -5, 0, axis=1)})
        for k in range(4):
            legs.pair(k, [0.0038, y - 0.0006, 0.0065 - 0.003 * k], 0.012, 0.004, 35 - 25 * k, 0.0008, shade(col, 0.95), 3)
    elif c == "Spider":
        y = 0.006
        P += [blob("Cephalothorax", [0, y + 0.0005, 0.0045], [0.0085, 0.005, 0.009], col),
              blob("Abdomen", [0, y + 0.0025, -0.0075], [0.0125, 0.011, 0.0155], shade(col, 1.2)),
              blob("Mark", [0, y + 0.0078, -0.0072], [0.0045, 0.0012, 0.0075], [0.75, 0.55, 0.3, 1]),
              shape("FangL", "cone", [-0.0012, y - 0.0008, 0.0092], [0.0012, 0.0025, 0.0012], dark, rot=[160, 0, 0]),
              shape("FangR", "cone", [0.0012, y - 0.0008, 0.0092], [0.0012, 0.0025, 0.0012], dark, rot=[160, 0, 0])]
        # Eight eyes: two big ones in front, six small ones around them.
        P += eyes([0, y + 0.0025, 0.0088], 0.0013, 0.0011, names=("EyeLeft", "EyeRight"))
        for k, (ex, ey, ez) in enumerate([(-0.0026, 0.0028, 0.0082), (0.0026, 0.0028, 0.0082), (-0.0016, 0.0036, 0.0078),
                                          (0.0016, 0.0036, 0.0078), (-0.0008, 0.0039, 0.0074), (0.0008, 0.0039, 0.0074)]):
            P.append(blob("SmallEye%d" % k, [ex, y + ey, ez], [0.0007] * 3, [0.03, 0.03, 0.03, 1]))
        for s, side in SIDES:
            P.append(limb("Palp" + s, [[side * 0.0015, y - 0.0003, 0.0085], [side * 0.0028, y + 0.0015, 0.0115],
                                       [side * 0.0022, 0.0008, 0.013]], 0.0011, col))
        for k in range(4):
            legs.pair(k, [0.0028, y, 0.0075 - 0.0022 * k], [0.021, 0.02, 0.018, 0.022][k], 0.009, [55, 20, -15, -50][k],
                      0.0011, col, 3)
    elif c == "StickInsect":
        y = 0.006
        P += [blob("Head", [0, y + 0.0004, 0.031], [0.0026, 0.0024, 0.0042], col),
              rod("Prothorax", [0, y, 0.0285], [0, y, 0.024], 0.0022, col),
              rod("Mesothorax", [0, y, 0.024], [0, y, 0.009], 0.0024, shade(col, 0.95)),
              rod("Metathorax", [0, y, 0.009], [0, y, -0.002], 0.0023, col),
              rod("Abdomen", [0, y, -0.002], [0, y + 0.0006, -0.032], 0.002, shade(col, 0.9)),
              rod("Tip", [0, y + 0.0006, -0.032], [0, y + 0.0012, -0.036], 0.0014, col, kind="cone")]
        P += eyes([0, y + 0.0009, 0.032], 0.0008, 0.0011)
        P += antennae([0.0005, y + 0.0008, 0.033], 0.022, col, 0.0003, up=10, out=12)
        insect_legs(legs, [[0.001, y - 0.0008, 0.0245], [0.001, y - 0.0008, 0.0095], [0.001, y - 0.0008, -0.0015]],
                    [0.026, 0.022, 0.024], 0.007, [55, 0, -50], 0.0007, shade(col, 1.05), 3)
    else:
        raise ValueError("no model for " + c)
    P += legs.parts
    cr.idle_legs(legs, amplitude=10 if c not in ("Centipede",) else 14)
    if any(p["name"] == "AntennaL" for p in P): cr.idle_antennae()
    body = {"Ant": "Abdomen", "Beetle": "WingCaseL", "Cockroach": "Body", "Cricket": "Abdomen", "Mantis": "Abdomen",
            "Spider": "Abdomen", "Scorpion": "Plate2", "Butterfly": "Abdomen"}.get(c)
    if body:
        rest = next(p for p in P if p["name"] == body)["position"]
        cr.breathe(body, rest, 0.00025)
    return cr


def with_layer(o, layer):
    """The object tree on one layer (a layer applies to a whole subtree)."""
    o = dict(o)
    o["layer"] = layer
    o["children"] = [with_layer(k, layer) for k in o.get("children", [])]
    return o


def bounds(parts):
    """Rough bounds (min, max) of the parts' positions grown by their sizes."""
    lo, hi = [1e9] * 3, [-1e9] * 3

    def walk(o, offset):
        p = [offset[i] + o.get("position", [0, 0, 0])[i] for i in range(3)]
        s = o.get("scale", [0, 0, 0])
        r = max(s) / 2 if o.get("components") else 0
        for i in range(3):
            lo[i] = min(lo[i], p[i] - r)
            hi[i] = max(hi[i], p[i] + r)
        for k in o.get("children", []):
            walk(k, p)
    for o in parts:
        walk(o, [0, 0, 0])
    return lo, hi


def idle_clip(cr, length=1.2):
    return {"length": length, "wrapMode": "Loop", "curves": cr.curves}


def ant_wings(palette):
    """The flying ant's two pairs of clear wings, beating."""
    clear = [0.85, 0.85, 0.9, 0.4]
    return [wing("Wing%s%d" % (s, p), [side * 0.0008, 0.0062, 0.003 - 0.0012 * p], 0.011 - 0.003 * p, 0.0035, clear, 25 + 12 * p, side=side)
            for p in (0, 1) for s, side in SIDES]
