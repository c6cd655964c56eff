#!/usr/bin/env python3
"""Battle content: the five character templates under content/Characters/ (skinned procedural
models on a skeleton the rig poses, colliders, rigid body, animation controller, sight and touch,
record), their thumbnails, the battle effects, and the scenes of the battle game (character
selection, snapshot placement, the single-device match and the result screen).

Run from the repository root: python3 tools/battle/make_battle_content.py
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
BATTLE_LAYER = 8   # bodies of the battle characters: seen and touched
SENSE_LAYER = 2    # the view spheres: seen by nobody
UI = 5
GAME_CONTROLLER_SCENE_ID = 2  # network id of the match's game controller
FLOOR_LAYER = 9   # the page the characters stand on ("Floor" in the configuration)


# ---- Small helpers -----------------------------------------------------------------------------

def write_json(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def png(relative, w, h, pixels):
    """pixels: list of rows of (r, g, b, a)."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def comp(cls, enabled=True, **fields):
    c = {"class": cls, "fields": fields}
    if not enabled:
        c["enabled"] = False
    return c


def obj(name, comps=(), children=(), layer=0, pos=None, euler=None, scale=None, tag=None, active=True):
    o = {"name": name, "layer": layer, "components": list(comps), "children": list(children)}
    if pos is not None:
        o["position"] = pos
    if euler is not None:
        o["euler"] = euler
    if scale is not None:
        o["scale"] = scale
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    return o


def call(path, cls, method, args=None):
    b = {"target": "@" + path + ":" + cls, "method": method}
    if args is not None:
        b["args"] = args
    return b


# ---- The characters ----------------------------------------------------------------------------
#
# A bone: (name, local position, local Euler degrees, parts, children); a part: (shape, size,
# offset, colour). The skeleton is laid out facing +z, standing on y = 0, at full size; the match
# and the carousel scale the whole model.

def bone(name, pos, parts=(), children=(), euler=(0, 0, 0)):
    return {"name": name, "pos": list(pos), "euler": list(euler), "parts": list(parts), "children": list(children)}


def part(shape, size, offset=(0, 0, 0), colour=(1, 1, 1), euler=(0, 0, 0)):
    return {"shape": shape, "size": list(size), "offset": list(offset), "colour": list(colour), "euler": list(euler)}


def insect_legs(pairs, side_x, height, length, colour, spread=(35, 0, -35), thick=0.05, z_at=(0.25, 0, -0.25)):
    """Pairs of sprawling legs: upper segment out and up, lower segment down to the ground."""
    legs = []
    for i in range(pairs):
        for side in (-1, 1):
            name = ("LegL" if side < 0 else "LegR") + str(i + 1)
            upper = bone(name, (side * side_x, 0, z_at[i]),
                         [part("ellipsoid", (length * 0.55, thick, thick), (side * length * 0.27, length * 0.12, 0), colour, (0, 0, side * 25))],
                         [bone(name + "Lower", (side * length * 0.52, length * 0.22, 0),
                               [part("ellipsoid", (thick * 0.8, height + length * 0.22, thick * 0.8),
                                     (side * 0.04, -(height + length * 0.22) / 2, 0), colour, (0, 0, side * -12))])],
                         euler=(0, side * spread[i], 0))
            legs.append(upper)
    return legs


def trex():
    skin, belly, dark, eye = (0.36, 0.48, 0.22), (0.72, 0.66, 0.45), (0.22, 0.28, 0.14), (0.95, 0.8, 0.1)
    def leg(side):
        n = "LegL" if side < 0 else "LegR"
        return bone(n, (side * 0.32, -0.05, 0.05), [part("ellipsoid", (0.3, 0.65, 0.45), (0, -0.2, 0), skin)],
                    [bone(n + "Lower", (0, -0.5, -0.05), [part("capsule", (0.14, 0.5, 0.14), (0, -0.2, -0.05), skin, (-20, 0, 0))],
                          [bone(n + "Foot", (0, -0.42, -0.1), [part("box", (0.22, 0.08, 0.36), (0, -0.02, 0.12), dark)])])])
    head = bone("Head", (0, 0.25, 0.35), [part("ellipsoid", (0.42, 0.42, 0.7), (0, 0, 0.2), skin),
                                         part("ellipsoid", (0.36, 0.14, 0.56), (0, -0.18, 0.24), belly),
                                         part("ellipsoid", (0.08, 0.08, 0.08), (-0.17, 0.09, 0.32), eye),
                                         part("ellipsoid", (0.08, 0.08, 0.08), (0.17, 0.09, 0.32), eye)])
    neck = bone("Neck", (0, 0.25, 0.7), [part("ellipsoid", (0.36, 0.5, 0.5), (0, 0.1, 0.1), skin)], [head], euler=(-20, 0, 0))
    arms = [bone("Arm" + s, (x, -0.05, 0.65), [part("capsule", (0.07, 0.28, 0.07), (0, -0.12, 0.05), skin, (30, 0, 0))])
            for s, x in (("L", -0.26), ("R", 0.26))]
    tail = bone("Tail1", (0, 0.05, -0.75), [part("ellipsoid", (0.5, 0.45, 0.8), (0, 0, -0.3), skin)],
                [bone("Tail2", (0, -0.02, -0.6), [part("ellipsoid", (0.3, 0.28, 0.8), (0, 0, -0.35), skin)],
                      [bone("Tail3", (0, -0.02, -0.65), [part("cone", (0.16, 0.7, 0.16), (0, 0, -0.3), skin, (-90, 0, 0))])])])
    hips = bone("Hips", (0, 1.05, 0), [part("ellipsoid", (0.8, 0.85, 1.5), (0, 0, 0.1), skin),
                                        part("ellipsoid", (0.6, 0.5, 1.1), (0, -0.22, 0.15), belly)],
                [neck, tail, leg(-1), leg(1)] + arms)
    return {
        "name": "TRex", "skeleton": hips, "size": (0.9, 1.9, 2.6),
        "params": {"speed": 4, "strength": 9, "weight": 9, "health": 10, "scaleModelFactor": 0.1, "canDie": True, "canFly": False},
        # The heavy tail is a springy rope that trails the body (the rig leaves it alone).
        "legs": ["LegL", "LegR"], "legSwingAxis": [1, 0, 0], "legSwing": 30, "tail": [],
        "rope": {"bone": "Tail1", "links": ["Tail2", "Tail3"], "tip": (0, 0, -0.7), "radius": 0.08, "stiffness": 0.2},
        "claws": ["ArmL", "ArmR"], "wings": [], "quadruped": False,
        "walk": (1.1, 1.4), "thumb": (0.85, 0.93, 0.78), "colour": skin,
    }


def stick_insect():
    body, joint, eye = (0.47, 0.38, 0.2), (0.36, 0.3, 0.16), (0.2, 0.15, 0.1)
    head = bone("Head", (0, 0.02, 0.55), [part("ellipsoid", (0.12, 0.1, 0.2), (0, 0, 0.06), body),
                                          part("ellipsoid", (0.03, 0.03, 0.03), (-0.05, 0.03, 0.1), eye),
                                          part("ellipsoid", (0.03, 0.03, 0.03), (0.05, 0.03, 0.1), eye),
                                          part("ellipsoid", (0.015, 0.015, 0.5), (-0.04, 0.04, 0.38), joint, (-15, -8, 0)),
                                          part("ellipsoid", (0.015, 0.015, 0.5), (0.04, 0.04, 0.38), joint, (-15, 8, 0))])
    neck = bone("Neck", (0, 0, 0.45), [part("ellipsoid", (0.1, 0.1, 0.5), (0, 0, 0.2), body)], [head])
    tail = bone("Tail1", (0, 0, -0.45), [part("ellipsoid", (0.1, 0.09, 0.7), (0, 0, -0.3), body)],
                [bone("Tail2", (0, 0, -0.6), [part("ellipsoid", (0.07, 0.06, 0.5), (0, 0.01, -0.2), joint)])])
    hips = bone("Hips", (0, 0.32, 0), [part("ellipsoid", (0.13, 0.12, 1.0), (0, 0, 0), body)],
                [neck, tail] + insect_legs(3, 0.05, 0.32, 0.55, joint, spread=(40, 0, -40), thick=0.035, z_at=(0.35, 0.05, -0.3)))
    return {
        "name": "StickInsect", "skeleton": hips, "size": (0.9, 0.5, 2.2),
        "params": {"speed": 6, "strength": 4, "weight": 2, "health": 10, "scaleModelFactor": 0.12, "canDie": False, "canFly": False},
        "legs": ["LegL1", "LegR1", "LegL2", "LegR2", "LegL3", "LegR3"], "legSwingAxis": [0, 1, 0], "legSwing": 22,
        "tail": ["Tail1", "Tail2"], "claws": [], "wings": [], "quadruped": True,
        "walk": (0.9, 0.8), "thumb": (0.9, 0.88, 0.76), "colour": body,
    }


def mantis():
    green, light, eye, wing = (0.42, 0.7, 0.25), (0.62, 0.84, 0.4), (0.85, 0.8, 0.25), (0.6, 0.8, 0.5)
    head = bone("Head", (0, 0.12, 0.12), [part("cone", (0.26, 0.2, 0.12), (0, 0, 0.04), green, (180, 0, 0)),
                                          part("ellipsoid", (0.09, 0.11, 0.09), (-0.12, 0.04, 0.02), eye),
                                          part("ellipsoid", (0.09, 0.11, 0.09), (0.12, 0.04, 0.02), eye)])
    claws = [bone("Claw" + s, (x, 0.05, 0.25), [part("ellipsoid", (0.06, 0.06, 0.34), (0, -0.06, 0.12), light, (35, 0, 0))],
                  [bone("Claw" + s + "Lower", (0, -0.15, 0.28), [part("ellipsoid", (0.05, 0.05, 0.3), (0, 0.08, -0.08), green, (-60, 0, 0))])])
             for s, x in (("L", -0.08), ("R", 0.08))]
    neck = bone("Neck", (0, 0.05, 0.22), [part("ellipsoid", (0.1, 0.1, 0.5), (0, 0.08, 0.18), green, (-25, 0, 0))],
                [bone("Prothorax", (0, 0.2, 0.38), [], [head] + claws)], euler=(-10, 0, 0))
    wings = [bone("Wing" + s, (x, 0.08, -0.05), [part("ellipsoid", (0.16, 0.02, 0.7), (0, 0, -0.3), wing)]) for s, x in (("L", -0.07), ("R", 0.07))]
    tail = bone("Tail1", (0, 0, -0.15), [part("ellipsoid", (0.26, 0.2, 0.8), (0, 0.02, -0.35), light)])
    hips = bone("Hips", (0, 0.36, 0), [part("ellipsoid", (0.16, 0.14, 0.45), (0, 0, 0.05), green)],
                [neck, tail] + wings + insect_legs(2, 0.06, 0.36, 0.55, green, spread=(25, -35, 0), thick=0.035, z_at=(0.1, -0.12)))
    return {
        "name": "Mantis", "skeleton": hips, "size": (0.8, 0.9, 1.5),
        "params": {"speed": 8, "strength": 6, "weight": 3, "health": 10, "scaleModelFactor": 0.15, "canDie": False, "canFly": True},
        "legs": ["LegL1", "LegR1", "LegL2", "LegR2"], "legSwingAxis": [0, 1, 0], "legSwing": 22,
        "tail": ["Tail1"], "claws": ["ClawL", "ClawR"], "wings": ["WingL", "WingR"], "quadruped": True,
        "walk": (0.8, 0.9), "thumb": (0.9, 0.95, 0.85), "colour": green,
    }


def scorpion():
    shell, dark, sting = (0.33, 0.22, 0.12), (0.2, 0.13, 0.07), (0.55, 0.35, 0.12)
    head = bone("Head", (0, 0.02, 0.4), [part("ellipsoid", (0.4, 0.16, 0.3), (0, 0, 0.05), dark),
                                         part("ellipsoid", (0.05, 0.05, 0.05), (-0.06, 0.08, 0.1), (0.05, 0.05, 0.05)),
                                         part("ellipsoid", (0.05, 0.05, 0.05), (0.06, 0.08, 0.1), (0.05, 0.05, 0.05))])
    claws = [bone("Claw" + s, (x, 0.02, 0.35), [part("ellipsoid", (0.1, 0.08, 0.45), (side * 0.1, 0, 0.2), shell, (0, side * 25, 0))],
                  [bone("Claw" + s + "Pincer", (side * 0.2, 0, 0.42), [part("ellipsoid", (0.2, 0.12, 0.3), (0, 0, 0.12), dark),
                                                                       part("cone", (0.06, 0.18, 0.06), (side * -0.05, 0, 0.3), dark, (90, 0, 0))])])
             for s, x, side in (("L", -0.2, -1), ("R", 0.2, 1))]
    seg = []
    for i in range(5):
        seg.append(("Tail" + str(i + 1), 0.13 - i * 0.012))
    # The tail curls up and over the back, segment by segment.
    tail = bone("Tail5", (0, 0.16, 0.02), [part("ellipsoid", (0.09, 0.09, 0.18), (0, 0, 0.06), dark),
                                           part("cone", (0.06, 0.2, 0.06), (0, -0.06, 0.16), sting, (120, 0, 0))], euler=(40, 0, 0))
    for name, r in reversed(seg[:4]):
        tail = bone(name, (0, 0.04, -0.18) if name != "Tail1" else (0, 0.04, -0.4),
                    [part("ellipsoid", (r * 1.6, r * 1.3, 0.22), (0, 0, -0.08), shell)], [tail], euler=(30, 0, 0))
    hips = bone("Hips", (0, 0.22, 0), [part("ellipsoid", (0.5, 0.2, 0.85), (0, 0, 0), shell)],
                [bone("Neck", (0, 0, 0), [], [head] + claws), tail] +
                insect_legs(3, 0.2, 0.22, 0.45, dark, spread=(30, 0, -30), thick=0.04, z_at=(0.2, 0, -0.2)))
    return {
        "name": "Scorpion", "skeleton": hips, "size": (1.2, 0.8, 1.9),
        "params": {"speed": 5, "strength": 8, "weight": 6, "health": 10, "scaleModelFactor": 0.12, "canDie": True, "canFly": False},
        "legs": ["LegL1", "LegR1", "LegL2", "LegR2", "LegL3", "LegR3"], "legSwingAxis": [0, 1, 0], "legSwing": 20,
        "tail": ["Tail1", "Tail2"], "claws": ["ClawL", "ClawR"], "wings": [], "quadruped": True,
        "walk": (0.9, 0.7), "thumb": (0.95, 0.88, 0.72), "colour": shell,
    }


def beetle():
    shell, under, horn, wing = (0.1, 0.22, 0.2), (0.16, 0.13, 0.1), (0.35, 0.27, 0.18), (0.45, 0.3, 0.15)
    head = bone("Head", (0, 0.0, 0.2), [part("ellipsoid", (0.38, 0.26, 0.3), (0, 0, 0.06), under),
                                        part("cone", (0.1, 0.45, 0.1), (0, 0.16, 0.18), horn, (50, 0, 0)),
                                        part("ellipsoid", (0.05, 0.05, 0.05), (-0.15, 0.05, 0.14), (0.6, 0.5, 0.2)),
                                        part("ellipsoid", (0.05, 0.05, 0.05), (0.15, 0.05, 0.14), (0.6, 0.5, 0.2))])
    neck = bone("Neck", (0, 0.02, 0.42), [part("ellipsoid", (0.5, 0.3, 0.3), (0, 0, 0.02), shell)], [head])
    wings = [bone("Wing" + s, (x, 0.2, 0.1), [part("ellipsoid", (0.34, 0.12, 0.75), (0, 0, -0.28), shell)]) for s, x in (("L", -0.17), ("R", 0.17))]
    hips = bone("Hips", (0, 0.3, 0), [part("ellipsoid", (0.65, 0.4, 0.85), (0, 0.02, -0.08), under)],
                [neck] + wings + insect_legs(3, 0.2, 0.3, 0.5, under, spread=(30, 0, -30), thick=0.05, z_at=(0.25, 0, -0.25)))
    return {
        "name": "Beetle", "skeleton": hips, "size": (1.1, 0.75, 1.5),
        "params": {"speed": 3, "strength": 7, "weight": 8, "health": 10, "scaleModelFactor": 0.12, "canDie": False, "canFly": True},
        "legs": ["LegL1", "LegR1", "LegL2", "LegR2", "LegL3", "LegR3"], "legSwingAxis": [0, 1, 0], "legSwing": 20,
        "tail": [], "claws": [], "wings": ["WingL", "WingR"], "quadruped": True,
        "walk": (0.8, 0.6), "thumb": (0.95, 0.9, 0.7), "colour": shell,
    }


CHARACTERS = [trex(), stick_insect(), mantis(), scorpion(), beetle()]


def find_bone(b, name, path=""):
    here = (path + "/" if path else "") + b["name"]
    if b["name"] == name:
        return here
    for c in b["children"]:
        found = find_bone(c, name, here)
        if found:
            return found
    return None


def material(colour):
    return [{"shader": "Diffuse", "color": list(colour) + [1]}]


def bone_object(b, bone_paths, skinned_first=True, extra=None):
    """A bone with its parts; `extra` maps bone names to further components of that bone."""
    extra = extra or {}
    kids = []
    for i, p in enumerate(b["parts"]):
        mesh = {"shape": p["shape"], "size": p["size"]}
        if skinned_first and i == 0 and b["name"] == "Hips":
            # The torso is the skinned mesh: it follows the hips and the bones beneath them.
            comps = [comp("SkinnedMeshRenderer", mesh=mesh, bones=["@Skeleton/" + q for q in bone_paths],
                          rootBone="@Skeleton/Hips", updateWhenOffscreen=True, materials=material(p["colour"]))]
        else:
            comps = [comp("MeshFilter", mesh=mesh), comp("MeshRenderer", materials=material(p["colour"]))]
        kids.append(obj(b["name"] + "Part" + str(i), comps, layer=BATTLE_LAYER, pos=p["offset"], euler=p["euler"]))
    kids += [bone_object(c, bone_paths, skinned_first, extra) for c in b["children"]]
    return obj(b["name"], extra.get(b["name"], []), kids, layer=BATTLE_LAYER, pos=b["pos"], euler=b["euler"])


def all_bones(b, path=""):
    here = (path + "/" if path else "") + b["name"]
    out = [here]
    for c in b["children"]:
        out += all_bones(c, here)
    return out


def controller(c):
    walk_length, walk_distance = c["walk"]
    clip = lambda length, wrap="Once", **kw: dict(length=length, wrapMode=wrap, **kw)
    clips = {
        "Idle": clip(2.0, "Loop"),
        "Walk": clip(walk_length, "Loop", rootMotion={"position": [0, 0, walk_distance]}),
        "AttackStart": clip(0.4),
        "AttackThreat": clip(0.3, rootMotion={"position": [0, 0, 0.45]}),  # the lunge that lands the hit
        "AttackEnd": clip(0.35, rootMotion={"position": [0, 0, -0.15]}),
        "DefendStart": clip(0.25), "DefendWait": clip(1.0, "Loop"), "DefendEnd": clip(0.25),
        "Damage": clip(0.5, rootMotion={"position": [0, 0, -0.1]}), "Block": clip(0.45),
        "Death": clip(1.5, "ClampForever"), "Winning": clip(2.0), "BeginFly": clip(0.8), "EndFly": clip(0.8),
    }
    state = lambda name, clip_name=None: {"name": name, "clip": clip_name or name}
    base = [{"name": "Grounded", "blend": {"parameter": "forward", "motions": [
        {"clip": "Idle", "threshold": 0}, {"clip": "Walk", "threshold": 1}]}}]
    base += [state(n) for n in ("Damage", "Block", "Death", "Winning", "BeginFly", "EndFly")]
    exit_to = lambda frm, to, duration=0.0, name=None: dict(({"name": name} if name else {}), **{"from": frm, "to": to, "hasExitTime": True, "duration": duration})
    transitions = [
        {"name": "TAttack", "from": "Grounded", "to": "Attack", "duration": 0.1, "conditions": [{"parameter": "attack", "mode": "If"}]},
        exit_to("Attack.AttackStart", "Attack.AttackThreat"), exit_to("Attack.AttackThreat", "Attack.AttackEnd"),
        exit_to("Attack.AttackEnd", "Grounded", 0.1),
        {"name": "TDefend", "from": "Grounded", "to": "Defend", "duration": 0.1, "conditions": [{"parameter": "defend", "mode": "If"}]},
        exit_to("Defend.DefendStart", "Defend.DefendWait"),
        {"from": "Defend.DefendWait", "to": "Defend.DefendEnd", "duration": 0.05, "conditions": [{"parameter": "defend", "mode": "IfNot"}]},
        exit_to("Defend.DefendEnd", "Grounded", 0.1),
        {"name": "TStartDamage", "from": "Any", "to": "Damage", "duration": 0.05, "conditions": [{"parameter": "damage", "mode": "If"}]},
        dict(exit_to("Damage", "Grounded", 0.1, "TEndDamage"), exitTime=0.9),
        {"name": "TStartBlock", "from": "Any", "to": "Block", "duration": 0.05, "conditions": [{"parameter": "block", "mode": "If"}]},
        dict(exit_to("Block", "Grounded", 0.1, "TEndBlock"), exitTime=0.9),
        exit_to("Winning", "Grounded", 0.1), exit_to("BeginFly", "Grounded", 0.1), exit_to("EndFly", "Grounded", 0.1),
    ]
    params = [{"name": n, "type": "Float"} for n in ("forward", "turn", "RightFootCurve", "LeftFootCurve")]
    params += [{"name": n, "type": "Bool"} for n in ("defend", "attack", "damage", "block")]
    return {"parameters": params, "clips": clips, "layers": [{
        "name": "Base Layer", "defaultState": "Grounded", "states": base,
        "stateMachines": [
            {"name": "Attack", "defaultState": "AttackStart", "states": [state("AttackStart"), state("AttackThreat"), state("AttackEnd")]},
            {"name": "Defend", "defaultState": "DefendStart", "states": [state("DefendStart"), state("DefendWait"), state("DefendEnd")]}],
        "transitions": transitions}]}


def template(c):
    name, sk = c["name"], c["skeleton"]
    w, h, l = c["size"]
    bones = all_bones(sk)
    path = lambda b: "@Skeleton/" + find_bone(sk, b)
    head = path("Head")
    param = dict(characterName=name, characterThumbPath=name + "Thumb", playerNumber=0, **c["params"])
    body = comp("CharacterBehaviour",
                animator="@:Animator", groundSounds="audio/Characters/" + name,
                footStepParticle="@Footprints:PoolManager", footStepScaleFactor=1,
                leftFootStepOffset=[-w * 0.3, 0.01, l * 0.25], rightFootStepOffset=[w * 0.3, 0.01, l * 0.25],
                isQuadruped=c["quadruped"],
                leftBackFootStepOffset=[-w * 0.3, 0.01, -l * 0.2], rightBackFootStepOffset=[w * 0.3, 0.01, -l * 0.2],
                advancedSettings={"rotationDegreePerSecond": 120},
                touchSense="@:TouchSense")
    comps = [
        comp("Rigidbody", mass=c["params"]["weight"], useGravity=False, drag=0.5),
        comp("BoxCollider", center=[0, h / 2, 0], size=[w, h, l]),
        comp("Animator", controller="Animators/Battle/" + name, applyRootMotion=True),
        body,
        comp("TouchSense", touchSenseLayer=1 << BATTLE_LAYER, maskLayer=0),
        comp("CharacterBrain", sight="@Sight:SightSense", touch="@:TouchSense", hosting=True),
        comp("CharacterFX", hitPool="@Hits:PoolManager", bloodPool="@Hits:PoolManager"),
        comp("CollisionAvoidance", bodyColliders=["@:BoxCollider"], collisionLayer=1 << BATTLE_LAYER),
        comp("BattleRig", hips="@Skeleton/Hips", neck=path("Neck"), legs=[path(b) for b in c["legs"]],
             legSwingAxis=c["legSwingAxis"], legSwingDegrees=c["legSwing"],
             tail=[path(b) for b in c["tail"]], wings=[path(b) for b in c["wings"]], claws=[path(b) for b in c["claws"]]),
        comp("LookAtIK", head=head, spine=["@Skeleton/Hips"], bodyWeight=0.3),
        comp("FullBodyBipedIK", pelvis="@Skeleton/Hips"),
        comp("OffsetAmplifier", ik="@:FullBodyBipedIK", weight=0),
        comp("FBBIKController", lookAt="@:LookAtIK", fbbik="@:FullBodyBipedIK", amplifier="@:OffsetAmplifier",
             aimLookAt="@AimLookAt"),
        comp("Character", param=param),
    ]
    extra = {}
    if c.get("rope"):
        # A tail rope that lies on the page too long is laid out again.
        r = c["rope"]
        extra[r["bone"]] = [comp("Rope", links=[path(b) for b in r["links"]], tipOffset=list(r["tip"]),
                                 radius=r["radius"], stiffness=r["stiffness"], damping=0.1,
                                 collisionMask=1 << FLOOR_LAYER),
                            comp("CheckTail")]
    children = [
        obj("Skeleton", [], [bone_object(sk, bones, extra=extra)], layer=BATTLE_LAYER),
        obj("Sight", [comp("SphereCollider", isTrigger=True, radius=8),
                      comp("SightSense", sightLayer=1 << BATTLE_LAYER, fieldOfViewAngle=110, eyes=head,
                           viewRangeCollider="@Sight:SphereCollider")], layer=SENSE_LAYER),
        obj("AimLookAt", [], layer=SENSE_LAYER, pos=[0, h, 2]),
        obj("Footprints", [comp("PoolManager", prefab=["Prefab/Effects/Footprint"], initializeOnStart=True, startingObjects=6)]),
        obj("Hits", [comp("PoolManager", prefab=["Prefab/Effects/BattleHit"], initializeOnStart=True, startingObjects=2)]),
    ]
    return obj(name, comps, children, layer=BATTLE_LAYER)


# ---- Thumbnails: the model drawn from its parts, three-quarter view ------------------------------

def quat_from_euler(e):
    # Same convention as the engine's Euler angles (glm::quat(radians(euler))).
    x, y, z = (math.radians(a) / 2 for a in e)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    return (cx * cy * cz + sx * sy * sz, sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz)


def qmul(a, b):
    w1, x1, y1, z1 = a
    w2, x2, y2, z2 = b
    return (w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2, w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
            w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2, w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2)


def qrot(q, v):
    w, x, y, z = q
    p = qmul(qmul(q, (0, *v)), (w, -x, -y, -z))
    return p[1:]


def world_parts(b, pos=(0, 0, 0), rot=(1, 0, 0, 0)):
    here = tuple(p + d for p, d in zip(pos, qrot(rot, b["pos"])))
    r = qmul(rot, quat_from_euler(b["euler"]))
    out = []
    for p in b["parts"]:
        centre = tuple(a + d for a, d in zip(here, qrot(r, p["offset"])))
        out.append((centre, qmul(r, quat_from_euler(p["euler"])), p))
    for c in b["children"]:
        out += world_parts(c, here, r)
    return out


def thumbnail(c, size=128):
    view = qmul(quat_from_euler((18, 0, 0)), quat_from_euler((0, -40, 0)))  # camera turn, then tilt
    parts = []
    for centre, rot, p in world_parts(c["skeleton"]):
        vc = qrot(view, centre)
        axes = [qrot(view, qrot(rot, a)) for a in ((1, 0, 0), (0, 1, 0), (0, 0, 1))]
        radii = [s / 2 for s in p["size"]]
        # Projected ellipse: covariance of the axes scaled by the radii, in screen x/y.
        cxx = sum((ax[0] * r) ** 2 for ax, r in zip(axes, radii))
        cyy = sum((ax[1] * r) ** 2 for ax, r in zip(axes, radii))
        cxy = sum(ax[0] * ax[1] * r * r for ax, r in zip(axes, radii))
        parts.append((vc, (cxx, cxy, cyy), p["colour"]))
    xs = [v[0] for v, _, _ in parts]
    ys = [v[1] for v, _, _ in parts]
    extent = max(max(xs) - min(xs), max(ys) - min(ys)) + 0.8
    scale = size / extent
    mid = ((max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2)
    bg = c["thumb"]
    pixels = [[(int(bg[0] * 255 * (0.8 + 0.2 * y / size)), int(bg[1] * 255 * (0.8 + 0.2 * y / size)),
                int(bg[2] * 255 * (0.8 + 0.2 * y / size)), 255) for _ in range(size)] for y in range(size)]
    # Shadow on the ground, then the parts far to near.
    for y in range(size):
        for x in range(size):
            dx, dy = (x - size / 2) / (size * 0.36), (y - size * 0.8) / (size * 0.07)
            if dx * dx + dy * dy < 1:
                r, g, b, a = pixels[y][x]
                pixels[y][x] = (int(r * 0.75), int(g * 0.75), int(b * 0.75), 255)
    for vc, (cxx, cxy, cyy), colour in sorted(parts, key=lambda t: -t[0][2]):
        det = cxx * cyy - cxy * cxy
        if det <= 1e-9:
            continue
        ixx, ixy, iyy = cyy / det, -cxy / det, cxx / det
        px, py = (vc[0] - mid[0]) * scale + size / 2, size / 2 - (vc[1] - mid[1]) * scale
        reach = math.sqrt(max(cxx, cyy)) * scale + 2
        for y in range(max(0, int(py - reach)), min(size, int(py + reach) + 1)):
            for x in range(max(0, int(px - reach)), min(size, int(px + reach) + 1)):
                dx, dy = (x - px) / scale, -(y - py) / scale
                d = ixx * dx * dx + 2 * ixy * dx * dy + iyy * dy * dy
                if d <= 1:
                    # Lit from the upper left: a bright rim towards the light, darker away from it.
                    light = 0.55 + 0.45 * math.sqrt(1 - d) + 0.15 * (-dx * 0.6 + dy * 0.8) / (math.sqrt(max(cxx, cyy)) + 1e-6)
                    light = max(0.25, min(1.25, light))
                    pixels[y][x] = tuple(min(255, int(ch * 255 * light)) for ch in colour) + (255,)
    png("Characters/Thumbs/" + c["name"] + "Thumb.png", size, size, pixels)


# ---- Effects --------------------------------------------------------------------------------------

def effects():
    write_json("Prefab/Effects/Footprint.json", obj("Footprint", [
        comp("ParticleScale", inactiveAfter=3),
        comp("MeshFilter", mesh={"shape": "ellipsoid", "size": [0.16, 0.01, 0.22]}),
        comp("MeshRenderer", materials=material((0.3, 0.25, 0.18))),
        comp("ParticleSystem", startSize=0.15, startLifetime=1.5, duration=1.5, looping=False, emissionRate=0, burstCount=4)]))
    write_json("Prefab/Effects/BattleHit.json", obj("BattleHit", [
        comp("ParticleScale", inactiveAfter=1),
        comp("MeshFilter", mesh={"shape": "ellipsoid", "size": [0.25, 0.25, 0.25]}),
        comp("MeshRenderer", materials=material((1.0, 0.85, 0.3))),
        comp("ParticleSystem", startSize=0.2, startLifetime=0.5, duration=0.5, looping=False, emissionRate=0, burstCount=12)]))


# ---- Scenes ---------------------------------------------------------------------------------------

def ui_root(children):
    return obj("UI Root", [comp("UIRoot")], [
        obj("Font", [comp("UIFont", fontPath="GUI/HD/UIFont")], layer=UI),
        obj("Atlas", [comp("UIAtlas", atlasPath="GUI/HD/UI")], layer=UI),
        # Below the root, which scales a unit to a pixel, the camera sees two units of height; it
        # clears only depth, so the 3D view stays under the controls.
        obj("UI Camera", [comp("Camera", orthographic=True, orthographicSize=1, nearClipPlane=0.1, cullingMask=1 << UI, depth=1,
                               clearFlags="Depth"),
                          comp("UICamera")], layer=UI, pos=[0, 0, -100], tag="GUICamera")] + children, layer=UI)


def label(text, size=32, depth=5, **kw):
    return comp("UILabel", text=text, font="@UI Root/Font:UIFont", fontSize=size, depth=depth, **kw)


def sprite(name, w, h, depth=1, colour=None, **kw):
    f = dict(atlas="@UI Root/Atlas:UIAtlas", spriteName=name, width=w, height=h, depth=depth, **kw)
    if colour:
        f["color"] = colour
    return comp("UISprite", **f)


def button(name, text, pos, on_click, w=220, h=70, colour=(0.25, 0.45, 0.3, 1), extra=()):
    return obj(name, [sprite("Button", w, h, 3, list(colour)), comp("BoxCollider", size=[w, h, 1]),
                      comp("UIButton", onClick=on_click)] + list(extra),
               [obj("Label", [label(text, 28, 6)], layer=UI)], layer=UI, pos=pos)


def stat_bars(prefix, x, y):
    bars = []
    for i, stat in enumerate(("Speed", "Strength", "Weight", "Health")):
        bars.append(obj(stat, [comp("UISlider", foregroundWidget="@" + prefix + "/" + stat + "/Fill:UISprite")], [
            obj("Name", [label(stat, 22, 6)], layer=UI, pos=[-170, 0, 0]),
            obj("Back", [sprite("White", 220, 18, 4, [0.15, 0.15, 0.15, 0.8])], layer=UI, pos=[10, 0, 0]),
            obj("Fill", [sprite("White", 220, 18, 5, [0.95, 0.75, 0.2, 1], pivot="Left")], layer=UI, pos=[-100, 0, 0])],
            layer=UI, pos=[x, y - i * 34, 0]))
    return bars


def light_and_camera(cam_pos, cam_euler, extra=()):
    return [obj("Sun", [comp("Light", type="Directional", intensity=1.1)], euler=[50, -30, 0]),
            obj("Main Camera", [comp("Camera", fieldOfView=40, nearClipPlane=0.05, cullingMask=1 | (1 << BATTLE_LAYER) | (1 << FLOOR_LAYER))] + list(extra),
                tag="MainCamera", pos=cam_pos, euler=cam_euler)]


def carousel_item():
    return obj("CharacterItem", [comp("UISprite", atlas="@Atlas:UIAtlas", spriteName="Button", width=150, height=150, depth=2,
                                      color=[0.2, 0.25, 0.2, 0.9]),
                                 comp("BoxCollider", size=[150, 150, 1]), comp("UICenterOnClick"),
                                 comp("DisplayCharacter", charName="@Name:UILabel", thumb="@Thumb:UITexture")],
               [obj("Thumb", [comp("UITexture", width=128, height=128, depth=3)], layer=UI, pos=[0, 10, 0]),
                obj("Name", [comp("UILabel", text="", font="@Font:UIFont", fontSize=22, depth=6)], layer=UI, pos=[0, -62, 0]),
                obj("Font", [comp("UIFont", fontPath="GUI/HD/UIFont")], layer=UI),
                obj("Atlas", [comp("UIAtlas", atlasPath="GUI/HD/UI")], layer=UI)], layer=UI)


def select_scene():
    """1_SelectCharacter: the carousel of every character, its stats panel, the game modes and play."""
    stats = "UI Root/Specs"
    carousel = obj("Carousel", [comp("UIPanel", depth=2), comp("UIScrollView", movement="Horizontal")], [
        obj("Row", [comp("UIWrapContent", itemSize=180, cullContent=False), comp("UICenterOnChild")], layer=UI)],
        layer=UI, pos=[0, -250, 0])
    # The menu's game-mode buttons: each click stores its mode in the game-mode singleton.
    modes = [button(name, text, [x, 300, 0], [], extra=[comp("SetGameModeOnClick", gameMode=mode)])
             for name, text, x, mode in (("Snap", "Snap & Share", -420, "SnapShare"), ("Battle", "LAN Battle", -180, "LANMode"),
                                         ("Build", "Builder", 60, "Customize"))]
    specs = obj("Specs", [comp("DisplayCharacterSpecs", play="@UI Root/Play",
                               charstats=["@%s/%s:UISlider" % (stats, s) for s in ("Speed", "Strength", "Weight", "Health")],
                               charNameSprite="@UI Root/Specs/CharName")],
                [obj("CharName", [label("", 40, 6)], layer=UI, pos=[0, 60, 0])] + stat_bars(stats, 0, 0), layer=UI, pos=[380, 120, 0])
    # Play stores the centred character, then fades to the scene of the current mode; the stats panel
    # enables its loader once a character is shown.
    play = button("Play", "Play", [430, -110, 0], [call("Select", "LoadCharacters", "OnSelection")], colour=(0.8, 0.55, 0.1, 1),
                  extra=[comp("LoadLevelOnClickGameMode", enabled=False)])
    play["active"] = False
    ui = ui_root([obj("Title", [label("Choose your fighter", 44, 6)], layer=UI, pos=[0, 200, 0])] + modes + [carousel, specs, play])
    select = obj("Select", [comp("LoadCharacters", charactersViewTemplate="Prefab/CharacterItem", scroll="@UI Root/Carousel/Row:UIWrapContent",
                                 displayCharSpecs="@UI Root/Specs:DisplayCharacterSpecs", modelContainer="@Stage/Models",
                                 camPivot="@Stage/Pivot", centerOnChild="@UI Root/Carousel/Row:UICenterOnChild")])
    stage = obj("Stage", [], [obj("Models", [], pos=[-0.12, 0, 0], euler=[0, 150, 0]), obj("Pivot", [], pos=[0, 0.05, 0])])
    modes_holder = obj("Modes", [comp("GameModeController")])
    return {"objects": light_and_camera([0, 0.25, -0.75], [15, 0, 0]) + [stage, modes_holder, select, ui]}


def snap_scene():
    """5_Snap&Share: the chosen character alone on the page."""
    spawn = obj("Spawn", [comp("SinglePlayerController", cameraMaskLayer=1 | (1 << BATTLE_LAYER))])
    page = obj("Page", [comp("MeshFilter", mesh={"shape": "box", "size": [3, 0.02, 2]}), comp("MeshRenderer", materials=material((0.93, 0.9, 0.82)))],
               pos=[0, -0.01, 0])
    # The settings panel of the creature scenes (tools/menus/make_menu_content.py) gives the snapshot,
    # its share page, home and the back key; its controls are drawn by a UI camera over the page.
    ui_camera = obj("UI Camera", [comp("Camera", orthographic=True, orthographicSize=360, nearClipPlane=0.1, cullingMask=1 << UI, depth=1,
                                       clearFlags="Depth"), comp("UICamera")], layer=UI, pos=[0, 0, -100], tag="GUICamera")
    panel = {"template": "Prefab/SettingsPanel", "name": "SettingsPanel"}
    return {"objects": light_and_camera([0, 0.9, -2.2], [20, 0, 0]) + [page, spawn, ui_camera, panel]}


def arena_scene():
    """BattleArena: two characters with brains fight on one device to a result."""
    bars = []
    for n, x in ((1, -380), (2, 380)):
        bars.append(obj("Health%d" % n, [comp("UISlider", foregroundWidget="@UI Root/HUD/Health%d/Fill:UISprite" % n),
                                          comp("HealthSlider", healthSlider="@UI Root/HUD/Health%d:UISlider" % n)], [
            obj("Back", [sprite("White", 320, 26, 4, [0.1, 0.1, 0.1, 0.7])], layer=UI),
            obj("Fill", [sprite("White", 320, 26, 5, pivot="Left")], layer=UI, pos=[-160, 0, 0]),
            obj("Name", [label("Player %d" % n, 24, 6)], layer=UI, pos=[0, 34, 0])], layer=UI, pos=[x, 300, 0]))
    # The finish panel opens when the winner roars: it takes the stored result of the match.
    fin = "UI Root/HUD/Finish"
    finish = obj("Finish", [comp("TweenScale", enabled=False, **{"from": [0.01, 0.01, 1], "to": [1, 1, 1], "duration": 0.4}),
                            comp("FinishPanelGUI", p1="@%s/P1:DisplayCharacterSpecsFinalGUI" % fin,
                                 p2="@%s/P2:DisplayCharacterSpecsFinalGUI" % fin)],
                 result_panels(fin) + [button("Back", "Back", [0, -290, 0], [call(fin, "FinishPanelGUI", "BackToMenu")])],
                 layer=UI, active=False)
    hud = obj("HUD", [comp("GUIController", timer="@UI Root/HUD/Timer:UILabel", tweenFinishPanel="@%s:TweenScale" % fin)],
              bars + [obj("Timer", [label("", 30, 6)], layer=UI, pos=[0, 300, 0]), finish], layer=UI)
    # The game controller is networked: its remote calls address the object's scene id.
    match = obj("Match", [comp("NetworkedObject", sceneId=GAME_CONTROLLER_SCENE_ID), comp("GameController"),
                          comp("SingleDeviceMatch", player1Character="Mantis", player2Character="Scorpion",
                               p1SpawnPoint="@Match/P1", p2SpawnPoint="@Match/P2", seed1=11, seed2=23,
                               healthBar1="@UI Root/HUD/Health1:HealthSlider", healthBar2="@UI Root/HUD/Health2:HealthSlider")],
                [obj("P1", [], pos=[-1.6, 0, 0], euler=[0, 90, 0]), obj("P2", [], pos=[1.6, 0, 0], euler=[0, -90, 0])])
    # The page is the floor the tails lie on; the characters are held at their height, so it is a
    # trigger that pushes nobody.
    page = obj("Page", [comp("MeshFilter", mesh={"shape": "box", "size": [6, 0.02, 4]}), comp("MeshRenderer", materials=material((0.93, 0.9, 0.82))),
                        comp("BoxCollider", size=[6, 0.02, 4], isTrigger=True)],
               pos=[0, -0.01, 0], layer=FLOOR_LAYER)
    return {"objects": light_and_camera([0, 2.6, -5.2], [26, 0, 0]) + [page, match, ui_root([hud])]}


def result_panels(root):
    """The result: the winner and the loser of the last match, each on its player's panel, and the
    way back to the menu; `root` is the path of the object that holds them."""
    def panel(n, x):
        path = "%s/P%d" % (root, n)
        return obj("P%d" % n, [comp("TweenScale", enabled=False, **{"from": [1, 1, 1], "to": [1, 1, 1], "duration": 0.4}),
                               comp("DisplayCharacterSpecsFinalGUI", tweenPanel="@%s:TweenScale" % path, bg="@%s/Bg" % path,
                                    charNameTexture="@%s/CharName" % path, charNameSprite="@%s/CharName" % path,
                                    charstats=["@%s/%s:UISlider" % (path, s) for s in ("Speed", "Strength", "Weight", "Health")])],
                   # Bg is the panel's rim, tinted green or red with the name; the name stays
                   # readable on the dark face.
                   [obj("Bg", [sprite("White", 500, 440, 0, [0.6, 0.6, 0.6, 0.9])], layer=UI),
                    obj("Face", [sprite("White", 480, 420, 1, [0.12, 0.12, 0.12, 0.92])], layer=UI),
                    obj("Player", [label("Player %d" % n, 28, 6)], layer=UI, pos=[0, 170, 0]),
                    obj("CharName", [label("", 40, 6)], layer=UI, pos=[0, 110, 0])] + stat_bars(path, 20, 40),
                   layer=UI, pos=[x, 20, 0])
    return [panel(1, -300), panel(2, 300)]


def result_scene():
    """BattleResult: the result of the last match on a screen of its own."""
    result = obj("Result", [comp("FinishPanelGUI", p1="@UI Root/P1:DisplayCharacterSpecsFinalGUI", p2="@UI Root/P2:DisplayCharacterSpecsFinalGUI")])
    back = button("Back", "Back", [0, -290, 0], [call("Result", "FinishPanelGUI", "BackToMenu")])
    return {"objects": [result, ui_root(result_panels("UI Root") + [back])]}


def main():
    for c in CHARACTERS:
        write_json("Characters/" + c["name"] + ".json", template(c))
        write_json("Animators/Battle/" + c["name"] + ".json", controller(c))
        thumbnail(c)
    effects()
    write_json("Prefab/CharacterItem.json", carousel_item())
    write_json("scenes/1_SelectCharacter.json", select_scene())
    write_json("scenes/5_Snap&Share.json", snap_scene())
    write_json("scenes/BattleArena.json", arena_scene())
    write_json("scenes/BattleResult.json", result_scene())


if __name__ == "__main__":
    main()
