#!/usr/bin/env python3
# Generates the builder's content:
#   - the save manager's object template (Prefab/SaveSceneManager.json), made when a scene has none;
#   - the customisable robots (Prefab/Robot01.json, Prefab/Robot02.json): three body, mane and tail
#     variants, three eye and three mark pictures (Textures/Builder/), a horn and wings, each part
#     tappable with its own part type;
#   - the slot button (Prefab/Builder/SlotButton.json);
#   - the scenes: the slot menu "BuilderMenu" (building mode, with the walk and back buttons), the
#     building scene "RobotBuilder" with the customisation panel (every variant and colour the
#     templates offer), the look-only slot menu "RobotControlMenu" and "RobotControl", where the
#     chosen robot stands merged into one mesh;
#   - the pictures of the picture list (Textures/Builder/Pictures/) with their info records
#     (Builder/Pictures.json), the framed picture (Prefab/FramedPicture.json), the two gallery
#     rooms (Prefab/GalleryWhite.json, Prefab/GalleryGreen.json), the gallery's start screen
#     "GalleryStart" and the gallery "Gallery", where pictures are dragged from the list onto the
#     walls, moved, pinched, turned, selected and removed by touch.
# Usage: tools/builder/make_builder_content.py [CONTENT_DIR]
import json, math, os, struct, sys, zlib

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')

UI = 5
# Key names the builder's components carry (the stored-setting catalogue lists them).
SAVE_TO_LOAD, BUILDER_FLAG, SLOT_BASE = "RobotToLoad", "isBuilderEnabled", "RobotSave"
ROBOTS = ["Robot01", "Robot02"]
GALLERY_SLOT, SURFACES = "GallerySave1", 8  # the gallery's slot; the layer of the walls
# The colours of the paint panel (name, rgba).
PAINT = [("Red", [0.85, 0.15, 0.12, 1]), ("Orange", [0.95, 0.55, 0.1, 1]), ("Yellow", [0.95, 0.85, 0.2, 1]),
         ("Green", [0.2, 0.7, 0.25, 1]), ("Blue", [0.15, 0.4, 0.85, 1]), ("Purple", [0.55, 0.25, 0.75, 1]),
         ("White", [0.95, 0.95, 0.95, 1]), ("Black", [0.12, 0.12, 0.12, 1])]


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def obj(name, comps=(), children=(), tag=None, pos=None, euler=None, scale=None, active=True, layer=0):
    o = {"name": name, "layer": layer, "components": list(comps), "children": list(children)}
    if tag: o["tag"] = tag
    if pos is not None: o["position"] = pos
    if euler is not None: o["euler"] = euler
    if scale is not None: o["scale"] = scale
    if not active: o["active"] = False
    return o


def comp(cls, enabled=True, **fields):
    c = {"class": cls, "fields": fields}
    if not enabled: c["enabled"] = False
    return c


def call(target, method, args=None):
    b = {"target": target, "method": method}
    if args is not None: b["args"] = args
    return b


# ---- pictures -------------------------------------------------------------------------------------

def png(path, width, height, pixel):
    """Writes a PNG whose pixel (x, y), y from the top, is pixel(x, y) -> (r, g, b)."""
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def eye_picture(kind):
    """Eyes on a white visor: two round pupils, two narrow slits, or one big lens."""
    def px(x, y):
        u, v = x / 63.0, y / 31.0
        if kind == 0:
            for cx in (0.28, 0.72):
                d = math.hypot((u - cx) * 2, (v - 0.5))
                if d < 0.22: return (20, 20, 30)
                if d < 0.38: return (60, 140, 220)
        elif kind == 1:
            for cx in (0.28, 0.72):
                if abs(u - cx) < 0.16 and abs(v - 0.5) < 0.08: return (200, 30, 30)
        else:
            d = math.hypot((u - 0.5) * 2, v - 0.5)
            if d < 0.2: return (10, 10, 10)
            if d < 0.45: return (40, 200, 90)
        return (240, 240, 235)
    return px


def mark_picture(kind):
    """A mark on the body: stripes, a star or spots."""
    def px(x, y):
        u, v = x / 63.0, y / 63.0
        if kind == 0 and int(u * 6) % 2 == 0: return (30, 30, 30)
        if kind == 1:
            a = math.atan2(v - 0.5, u - 0.5)
            r = math.hypot(u - 0.5, v - 0.5)
            if r < 0.18 + 0.17 * abs(math.cos(2.5 * a)): return (250, 210, 40)
        if kind == 2:
            for cx, cy in ((0.3, 0.3), (0.7, 0.35), (0.45, 0.72)):
                if math.hypot(u - cx, v - cy) < 0.13: return (240, 240, 240)
        return (200, 200, 200)
    return px


def ellipse(u, v, cx, cy, rx, ry):
    return ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 <= 1


def insect_painting(kind):
    """A painting of an insect on a coloured ground, as the picture list shows it."""
    grounds = {"Ant": (235, 220, 180), "Beetle": (200, 225, 200), "Butterfly": (190, 215, 240), "Spider": (230, 230, 230)}
    def px(x, y):
        u, v = x / 127.0, y / 95.0
        ink = (25, 20, 15)
        if kind == "Ant":
            if ellipse(u, v, 0.25, 0.5, 0.09, 0.1) or ellipse(u, v, 0.45, 0.5, 0.07, 0.06) or ellipse(u, v, 0.7, 0.5, 0.16, 0.14): return ink
            for lx, lean in ((0.4, -0.12), (0.45, 0.0), (0.5, 0.12)):  # three legs a side
                t = abs(v - 0.5) / 0.25
                if 0.05 < t < 1 and abs(u - (lx + lean * t)) < 0.012: return ink
            for side in (-1, 1):  # feelers
                if 0.08 < u < 0.2 and abs((v - 0.45) - side * 0.0 - (0.2 - u) * 1.2 * (1 if side > 0 else 0)) < 0.015: return ink
        elif kind == "Beetle":
            if ellipse(u, v, 0.5, 0.55, 0.18, 0.3): return (40, 120, 60) if abs(u - 0.5) > 0.01 else ink
            if ellipse(u, v, 0.5, 0.2, 0.09, 0.07): return ink
            for ly in (0.42, 0.55, 0.68):
                if abs(v - ly) < 0.015 and 0.2 < u < 0.8: return ink
        elif kind == "Butterfly":
            for side in (-1, 1):
                if ellipse(u, v, 0.5 + side * 0.18, 0.35, 0.17, 0.2): return (235, 120, 30) if not ellipse(u, v, 0.5 + side * 0.2, 0.33, 0.05, 0.06) else (250, 250, 250)
                if ellipse(u, v, 0.5 + side * 0.13, 0.68, 0.11, 0.15): return (220, 90, 20)
            if ellipse(u, v, 0.5, 0.5, 0.025, 0.3): return ink
        elif kind == "Spider":
            if ellipse(u, v, 0.5, 0.6, 0.12, 0.16) or ellipse(u, v, 0.5, 0.36, 0.08, 0.08): return ink
            for side in (-1, 1):
                for i, ly in enumerate((0.3, 0.38, 0.46, 0.54)):
                    t = (u - 0.5) * side
                    if 0.05 < t < 0.4 and abs(v - (ly - 0.25 * t + 0.8 * t * t)) < 0.014: return ink
        return grounds[kind]
    return px


PICTURES = [
    ("Ant", "The Worker", "A. Formica", "1921", "An ant carries her load along the trail back to the nest."),
    ("Beetle", "Green Shield", "C. Scarab", "1898", "A leaf beetle shows the shine of its hard wing cases."),
    ("Butterfly", "Summer Wings", "L. Papilio", "1934", "A butterfly spreads its orange wings in the sun."),
    ("Spider", "The Weaver", "A. Arachne", "1907", "A spider waits with its eight long legs spread."),
]


def pictures():
    records = []
    for kind, title, author, year, text in PICTURES:
        path = "Textures/Builder/Pictures/" + kind
        png(path + ".png", 128, 96, insect_painting(kind))
        records.append({"texturePath": path, "info": {"title": title, "author": author, "year": year, "description": text}})
    write("Builder/Pictures.json", records)
    for i in range(3):
        png("Textures/Builder/Eyes%d.png" % i, 64, 32, eye_picture(i))
        png("Textures/Builder/Mark%d.png" % i, 64, 64, mark_picture(i))


# ---- the robots -----------------------------------------------------------------------------------

def material(colour, texture=None, shader="Diffuse"):
    m = {"shader": shader, "color": colour}
    if texture: m["textures"] = {"_MainTex": {"texture": texture}}
    return [m]


def part(name, shape, size, colour, pos, kind, euler=None, texture=None, active=True, collider=True):
    """A part drawn by a skinned renderer (rigid: it follows its object), tappable as `kind`."""
    comps = [comp("SkinnedMeshRenderer", mesh={"shape": shape, "size": size}, materials=material(colour, texture))]
    if collider:
        comps += [comp("BoxCollider", size=[max(s, 0.05) for s in size]), comp("SelectItem", objectType=kind)]
    return obj(name, comps, pos=pos, euler=euler, active=active)


def turned_round(o):
    """The part as seen after half a turn about y: the robot's face looks along +z, the way a
    battle character walks; the scenes that show it turn its stand to face the camera."""
    x, y, z = o.get("position", [0, 0, 0])
    ex, ey, ez = o.get("euler", [0, 0, 0])
    o["position"], o["euler"] = [-x, y, -z], [ex, ey + 180, ez]
    return o


def robot(name, tint):
    body_shapes = [("box", [0.5, 0.55, 0.35]), ("ellipsoid", [0.55, 0.6, 0.4]), ("capsule", [0.45, 0.7, 0.4])]
    mane_shapes = [("cone", [0.22, 0.25, 0.22]), ("box", [0.08, 0.18, 0.3]), ("cylinder", [0.3, 0.08, 0.3])]
    tail_shapes = [("cone", [0.1, 0.35, 0.1]), ("cylinder", [0.06, 0.4, 0.06]), ("ellipsoid", [0.15, 0.15, 0.3])]
    bodies = [part("Body%d" % i, s, z, tint, [0, 0.45, 0], "BODY") for i, (s, z) in enumerate(body_shapes)]
    manes = [part("Mane%d" % i, s, z, [0.9, 0.3, 0.2, 1], [0, 0.85, 0], "MANE") for i, (s, z) in enumerate(mane_shapes)]
    tails = [part("Tail%d" % i, s, z, [0.3, 0.3, 0.35, 1], [0, 0.35, 0.3], "TAIL", euler=[-50, 0, 0]) for i, (s, z) in enumerate(tail_shapes)]
    eyes = part("Eyes", "quad", [0.36, 0.14, 1], [1, 1, 1, 1], [0, 0.6, -0.2], "EYES", texture="Textures/Builder/Eyes0")
    mark = part("Mark", "quad", [0.22, 0.22, 1], [1, 1, 1, 1], [0, 0.38, -0.2], "MARK", texture="Textures/Builder/Mark0")
    horn = part("Horn", "cone", [0.08, 0.22, 0.08], [0.95, 0.9, 0.7, 1], [0, 1.02, -0.08], "HORN", active=False)
    wings = obj("Wings", [comp("BoxCollider", size=[0.9, 0.4, 0.1]), comp("SelectItem", objectType="WINGS")], [
        part("Left", "box", [0.4, 0.28, 0.02], [0.7, 0.85, 1, 1], [-0.38, 0.62, 0.22], "WINGS", euler=[0, 20, 15], collider=False),
        part("Right", "box", [0.4, 0.28, 0.02], [0.7, 0.85, 1, 1], [0.38, 0.62, 0.22], "WINGS", euler=[0, -20, -15], collider=False)],
        active=False)
    legs = [obj("Leg%d" % i, [comp("SkinnedMeshRenderer", mesh={"shape": "cylinder", "size": [0.08, 0.2, 0.08]},
                                   materials=material([0.25, 0.25, 0.28, 1]))], pos=[x, 0.1, 0]) for i, x in enumerate((-0.14, 0.14))]
    parts = [turned_round(p) for p in bodies + manes + tails + [eyes, mark, horn, wings] + legs]
    refs = lambda items: ["@" + p["name"] for p in items]
    save = comp("SaveItemRoot", isPrefab=True, bodies=refs(bodies), hairs=refs(manes), tails=refs(tails), eyes="@Eyes",
                tattoo="@Mark", eyesTextures=["Textures/Builder/Eyes%d" % i for i in range(3)],
                tattooTextures=["Textures/Builder/Mark%d" % i for i in range(3)], horn="@Horn", wings="@Wings")
    # Also a battle character: born without a brain input, it stands still in the building scene;
    # a scene with on-screen controls walks it. Without wings it cannot fly.
    battle = [comp("Rigidbody", mass=4, useGravity=False, drag=0.5),
              comp("Animator", controller="Animators/BattleCharacter", applyRootMotion=True),
              comp("CharacterBehaviour", animator="@:Animator", advancedSettings={"rotationDegreePerSecond": 360}),
              comp("CharacterBrain", hosting=True),
              comp("CharacterCustomize", param={"characterName": name, "speed": 5, "strength": 5, "weight": 4,
                                                "health": 10, "scaleModelFactor": 1, "canDie": False, "canFly": False})]
    return obj(name, [save, comp("BoxCollider", center=[0, 0.5, 0], size=[0.7, 1.1, 0.6]),
                      comp("DragItem", movableSurfaceLayer=1 << 8)] + battle, parts)


# ---- UI -------------------------------------------------------------------------------------------

def ui_root(children, camera_depth=1):
    return obj("UI Root", [comp("UIRoot")], [
        obj("Font", [comp("UIFont", fontPath="GUI/HD/UIFont")], layer=UI),
        obj("Atlas", [comp("UIAtlas", atlasPath="GUI/HD/UI")], layer=UI),
        obj("Words", [comp("UIAtlas", atlasPath="Wayfarer_TEXT/English/Default/Wayfarer_English")], layer=UI),
        obj("UI Camera", [comp("Camera", orthographic=True, orthographicSize=1, nearClipPlane=0.1, cullingMask=1 << UI,
                               depth=camera_depth, clearFlags="Depth"), comp("UICamera")],
            layer=UI, pos=[0, 0, -100], tag="GUICamera")] + children, layer=UI)


def label(text, size=28, depth=6, **kw):
    return comp("UILabel", text=text, font="@UI Root/Font:UIFont", fontSize=size, depth=depth, **kw)


def sprite(name, w, h, depth=3, colour=None, atlas="@UI Root/Atlas:UIAtlas"):
    f = dict(atlas=atlas, spriteName=name, width=w, height=h, depth=depth)
    if colour: f["color"] = colour
    return comp("UISprite", **f)


def button(name, text, pos, on_click, w=200, h=64, colour=(0.25, 0.45, 0.3, 1), tag=None, extra=(), face=None):
    faces = [face] if face else [sprite("Button", w, h, 3, list(colour))]
    children = [obj("Label", [label(text, 24, 6)], layer=UI)] if text else []
    return obj(name, faces + [comp("BoxCollider", size=[w, h, 1]),
                              comp("UIButton", onClick=on_click, defaultColor=list(colour))] + list(extra),
               children, layer=UI, pos=pos, tag=tag)


def cover():
    """The black cover tagged "fader": it uncovers the scene as it starts and covers it again,
    played in reverse, before the menu leaves."""
    return obj("Fader", [comp("UIPanel", depth=30),
                         comp("UITexture", texturePath="GUI/Shared/White", color=[0, 0, 0, 1], width=1280, height=720, depth=90),
                         comp("TweenAlpha", **{"from": 1, "to": 0, "duration": 0.5})], tag="fader", layer=UI)


def slot_button():
    return obj("SlotButton", [sprite("Button", 150, 90, 3, [0.3, 0.4, 0.6, 1], atlas="@Atlas:UIAtlas"),
                              comp("BoxCollider", size=[150, 90, 1]), comp("UIButton", defaultColor=[1, 1, 1, 1])],
               [obj("Atlas", [comp("UIAtlas", atlasPath="GUI/HD/UI"), comp("UIFont", fontPath="GUI/HD/UIFont")], layer=UI),
                obj("Label", [comp("UILabel", text="", font="@Atlas:UIFont", fontSize=34, depth=6)], layer=UI)], layer=UI)


def slot_menu(building):
    """The slot menu; in building mode it also offers the walk and back buttons."""
    menu = comp("BuilderMenu", savingsLimit=10, loadGrid="@UI Root/Slots:UIGrid", prefabLoadButton="Prefab/Builder/SlotButton",
                ppSavingNameBase=SLOT_BASE, ppSaveToLoad=SAVE_TO_LOAD, ppIsBuilderEnabled=BUILDER_FLAG,
                levelBuilderMenu="BuilderMenu", levelToLoad="RobotBuilder", prefabName=ROBOTS[0])
    M = "@Menu:MainMenuCustomizationController"
    title = "Choose a robot to build" if building else "Choose a robot to walk"
    children = [
        obj("Background", [comp("UITexture", texturePath="Textures/DarkGreen", width=1280, height=720, depth=0)], layer=UI),
        obj("Title", [label(title, 44, 5, width=900, height=70)], layer=UI, pos=[0, 290, 0]),
        obj("Slots", [comp("UIGrid", arrangement="Horizontal", maxPerLine=5, cellWidth=180, cellHeight=120)], layer=UI, pos=[-360, 140, 0]),
        button("Back", "Back", [-520, -300, 0], [call(M, "OnLoadBack", ["Root_Menu"])]),
        cover()]
    if building:
        children += [
            obj("Build", [sprite("customize_English", 200, 80, 4, atlas="@UI Root/Words:UIAtlas")], layer=UI, pos=[-120, -200, 0]),
            button("Walk", "Walk", [120, -200, 0], [call(M, "OnLoad", ["RobotControlMenu"])], w=200, h=80),
            button("Gallery", "Gallery", [360, -200, 0], [call("@Menu:BuilderMenu", "LoadGallery", [GALLERY_SLOT]),
                                                         call(M, "OnLoad", ["GalleryStart"])], w=200, h=80)]
    menu_obj = obj("Menu", [menu, comp("MainMenuCustomizationController", mainAtlas="@UI Root/Words:UIAtlas",
                                       buildSprite="@UI Root/Build:UISprite" if building else None)])
    return {"objects": [obj("Main Camera", [comp("Camera", depth=0, cullingMask=1, backgroundColor=[0.1, 0.15, 0.1, 1])],
                            tag="MainCamera", pos=[0, 0, -10]),
                        ui_root(children), menu_obj]}


def option_panel(name, pos, choices_per_robot, handler, colours=False):
    """An option panel (closed: scale 0) with one group of buttons per robot, named after it."""
    C = "@Customize:GUIControllerCustomize"
    groups = []
    for robot_name in ROBOTS:
        buttons = []
        for i, choice in enumerate(choices_per_robot):
            text, colour = (choice, [0.3, 0.35, 0.45, 1]) if not colours else ("", choice[1])
            button_name = str(i) if not colours else choice[0]
            buttons.append(button(button_name, text, [0, 150 - i * 74, 0], [call(C, handler)], w=150, h=64, colour=colour))
        groups.append(obj(robot_name, [], buttons, layer=UI))
    if colours:  # the paint panel serves every robot alike
        groups = [obj("Colours", [], groups[0]["children"], layer=UI)]
    return obj(name, [comp("TweenScale", enabled=False, **{"from": [0, 0, 0], "to": [1, 1, 1], "duration": 0.25})],
               [obj("Back", [sprite("White", 180, 620, 1, [0.05, 0.08, 0.05, 0.7])], layer=UI)] + groups,
               layer=UI, pos=pos, scale=[0, 0, 0])


def robot_builder():
    C = "@Customize:GUIControllerCustomize"
    panels = [
        option_panel("Eyes", [-540, 0, 0], ["Round", "Slits", "Lens"], "ChangeComponent"),
        option_panel("Mane", [-540, 0, 0], ["Spike", "Crest", "Disc"], "ChangeComponent"),
        option_panel("Tail", [-350, 0, 0], ["Sting", "Rod", "Bulb"], "ChangeComponent"),
        option_panel("Mark", [-540, 0, 0], ["Stripes", "Star", "Spots"], "ChangeComponent"),
        option_panel("Paint", [540, 0, 0], PAINT, "SelectedColor", colours=True)]
    controls = [
        obj("SlotName", [label("", 36, 6, width=300, height=50)], layer=UI, pos=[0, 310, 0]),
        button("Wings", "Wings on", [-180, -300, 0], [call(C, "WingsButtonClick")], w=180),
        obj("WingsImages", [], [obj("WingsImage", [label("+", 30, 7)], layer=UI, pos=[-250, -300, 0]),
                                obj("NoWingsImage", [label("-", 30, 7)], layer=UI, pos=[-250, -300, 0], active=False)], layer=UI),
        button("Horn", "Horn on", [20, -300, 0], [call(C, "HornButtonClick")], w=180),
        obj("HornImages", [], [obj("HornImage", [label("+", 30, 7)], layer=UI, pos=[-50, -300, 0]),
                               obj("NoHornImage", [label("-", 30, 7)], layer=UI, pos=[-50, -300, 0], active=False)], layer=UI),
        button("Camera", "3D", [220, -300, 0], [call(C, "SwitchCamera")], w=160),
        button("Save", "Save", [420, -300, 0], [call("@SaveManager:SaveSceneManager", "Save")], w=160),
        button("Back", "Back", [-520, 300, 0], [call(C, "BackToMain")], w=160),
        cover()]
    customize = obj("Customize", [comp("GUIControllerCustomize", mainMenuLevel="BuilderMenu", ppSaveToLoad=SAVE_TO_LOAD,
                                       ppIsBuilderEnabled=BUILDER_FLAG, savingName="@UI Root/SlotName:UILabel",
                                       eyesContainer="@UI Root/Eyes:TweenScale", maneContainer="@UI Root/Mane:TweenScale",
                                       tailContainer="@UI Root/Tail:TweenScale", markContainer="@UI Root/Mark:TweenScale",
                                       paintContainer="@UI Root/Paint:TweenScale", pivot="@Stage/Pivot",
                                       cam2D="@Cameras/Camera2D", cam3D="@Cameras/Camera3D", basePath="Builder/",
                                       wingsImage="@UI Root/WingsImages/WingsImage", noWingsImage="@UI Root/WingsImages/NoWingsImage",
                                       hornImage="@UI Root/HornImages/HornImage", noHornImage="@UI Root/HornImages/NoHornImage")])
    cameras = obj("Cameras", [], [
        # 2D: straight from the front, orthographic; 3D: from above and to the side.
        obj("Camera2D", [comp("Camera", orthographic=True, orthographicSize=0.75, cullingMask=1, backgroundColor=[0.16, 0.2, 0.26, 1])],
            tag="MainCamera", pos=[0, 0.45, -4]),
        obj("Camera3D", [comp("Camera", fieldOfView=35, cullingMask=1, backgroundColor=[0.16, 0.2, 0.26, 1])],
            tag="MainCamera", pos=[1.6, 1.4, -2.6], euler=[18, -30, 0], active=False)])
    stage = obj("Stage", [], [obj("Pivot", [], pos=[0, 0.27, 0], euler=[0, 180, 0]),
                             obj("Ground", [comp("MeshFilter", mesh={"shape": "box", "size": [3, 0.05, 3]}),
                                            comp("MeshRenderer", materials=material([0.35, 0.4, 0.35, 1]))], pos=[0, -0.03, 0])])
    return {"objects": [obj("SaveManager", [comp("SaveSceneManager", ppSaveToLoad=SAVE_TO_LOAD)]),
                        obj("Sun", [comp("Light", type="Directional", intensity=1.1)], euler=[40, -30, 0]),
                        cameras, stage, ui_root(panels + controls, camera_depth=2), customize]}


def robot_control():
    """The chosen robot, looked at only, merged into one mesh with one atlas."""
    return {"objects": [obj("SaveManager", [comp("SaveSceneManager", ppSaveToLoad=SAVE_TO_LOAD)]),
                        obj("Sun", [comp("Light", type="Directional", intensity=1.1)], euler=[40, -30, 0]),
                        obj("Main Camera", [comp("Camera", fieldOfView=35, cullingMask=1, backgroundColor=[0.2, 0.18, 0.14, 1])],
                            tag="MainCamera", pos=[1.2, 1.3, -3.2], euler=[15, -20, 0]),
                        obj("Ground", [comp("MeshFilter", mesh={"shape": "box", "size": [4, 0.05, 4]}),
                                       comp("MeshRenderer", materials=material([0.45, 0.38, 0.3, 1]))], pos=[0, -0.03, 0]),
                        obj("Customize", [comp("GUIControllerCustomize", mainMenuLevel="RobotControlMenu",
                                               ppSaveToLoad=SAVE_TO_LOAD, ppIsBuilderEnabled=BUILDER_FLAG)]),
                        obj("Stand", [comp("RobotStand")], euler=[0, 180, 0]),
                        obj("Controls", [comp("InputController", joystick="@UI Root/Joystick:UIJoystick")]),
                        ui_root([button("Back", "Back", [-520, 300, 0], [call("@Customize:GUIControllerCustomize", "BackToMain")], w=160),
                                 joystick()])]}


def joystick():
    """The pad that walks the robot: up walks forward, the sides turn it."""
    return obj("Joystick", [comp("UIAtlas", atlasPath="Minigames/Atlas/Minigames"),
                            sprite("JoystickPad", 200, 200, 8, atlas="@UI Root/Joystick:UIAtlas"),
                            comp("BoxCollider", size=[200, 200, 1]), comp("UIJoystick", thumb="@UI Root/Joystick/Thumb")],
               [obj("Thumb", [sprite("JoystickThumb", 90, 90, 9, atlas="@UI Root/Joystick:UIAtlas")], layer=UI)],
               layer=UI, pos=[-480, -220, 0])


def save_manager_template():
    return obj("SaveSceneManager", [comp("SaveSceneManager", ppSaveToLoad=SAVE_TO_LOAD)])


# ---- the gallery ----------------------------------------------------------------------------------

def picture_quad():
    """A quad facing -Z a little in front of the object's origin, so a picture placed on a wall's
    surface is drawn just before it."""
    z = -0.3
    return {"vertices": [[-0.5, -0.5, z], [0.5, -0.5, z], [0.5, 0.5, z], [-0.5, 0.5, z]],
            "normals": [[0, 0, -1]] * 4, "uv": [[0, 0], [1, 0], [1, 1], [0, 1]], "triangles": [0, 2, 1, 0, 3, 2]}


def framed_picture():
    return obj("FramedPicture", [
        comp("MeshFilter", mesh=picture_quad()),
        comp("MeshRenderer", materials=[{"shader": "Unlit", "color": [1, 1, 1, 1]}]),
        comp("BoxCollider", center=[0, 0, -0.3], size=[1, 1, 0.2]),
        comp("ItemFrame", frame="@Frame", sizeMultiplier=0.8),
        comp("SaveItemFrame", isPrefab=True),
        comp("SelectItem", objectType="PAINT", colorOnSelection=False),
        comp("DragItem", movableSurfaceLayer=1 << SURFACES),
        comp("PinchItem", blockedAxis="Z"),
        comp("TwistItem", rotationAxis="Z"),
        comp("DeleteItem")],
        [obj("Frame", [comp("MeshFilter", mesh={"shape": "box", "size": [1.12, 1.12, 0.2]}),
                       comp("MeshRenderer", materials=material([0.16, 0.16, 0.16, 1]))], pos=[0, 0, -0.1])])


def wall(name, pos, euler, size, colour):
    return obj(name, [comp("MeshFilter", mesh={"shape": "box", "size": size}),
                      comp("MeshRenderer", materials=material(colour)),
                      comp("BoxCollider", size=size), comp("UIDragDropSurface"),
                      comp("SelectItemWallCollider", objectType="PAINT", galleryVisitScene="GalleryVisit")],
               pos=pos, euler=euler, layer=SURFACES)


def gallery_room(name, wall_colour, floor_colour):
    """A room of three walls and a floor to hang pictures on; saved as an item of its own, so a
    slot rebuilds it."""
    return obj(name, [comp("SaveItemRoot", isPrefab=True)], [
        wall("Back", [0, 1.5, 3], [0, 0, 0], [8, 3, 0.2], wall_colour),
        wall("Left", [-4, 1.5, 0], [0, -90, 0], [6, 3, 0.2], wall_colour),
        wall("Right", [4, 1.5, 0], [0, 90, 0], [6, 3, 0.2], wall_colour),
        wall("Floor", [0, 0, 0], [90, 0, 0], [8, 6, 0.2], floor_colour)])


def gallery_start():
    L = "@Start:BuilderLoad"
    M = "@Start:MainMenuCustomizationController"
    children = [
        obj("Background", [comp("UITexture", texturePath="Textures/DarkGreen", width=1280, height=720, depth=0)], layer=UI),
        obj("Title", [label("Choose a room for your gallery", 44, 5, width=1000, height=70)], layer=UI, pos=[0, 290, 0]),
        button("White", "White room", [-220, 80, 0], [call(L, "ChooseBaseGallery")], w=300, h=90, tag="GalleryWhite",
               colour=(0.85, 0.85, 0.8, 1)),
        button("Green", "Green room", [220, 80, 0], [call(L, "ChooseBaseGallery")], w=300, h=90, tag="GalleryGreen",
               colour=(0.3, 0.6, 0.35, 1)),
        button("LoadSaved", "My gallery", [0, -80, 0], [call(L, "Load")], w=300, h=90, tag=GALLERY_SLOT),
        button("Back", "Back", [-520, -300, 0], [call(M, "OnLoadBack", ["BuilderMenu"])]),
        cover()]
    start = obj("Start", [comp("BuilderLoad", defaultLayoutName="GalleryWhite", loadFromSave="@UI Root/LoadSaved:UIButton",
                               ppSaveToLoad=SAVE_TO_LOAD, levelToLoad="Gallery"),
                          comp("MainMenuCustomizationController")])
    return {"objects": [obj("Main Camera", [comp("Camera", depth=0, cullingMask=1)], tag="MainCamera", pos=[0, 0, -10]),
                        ui_root(children), start]}


def picture_list():
    entries = []
    for i, record in enumerate(json.load(open(os.path.join(ROOT, "Builder/Pictures.json")))):
        path = record["texturePath"]
        entries.append(obj(os.path.basename(path), [
            comp("UITexture", texturePath=path, width=128, height=96, depth=12),
            comp("BoxCollider", size=[128, 96, 1]),
            comp("DragAndDropItem", cloneOnDrag=True, prefab="Prefab/FramedPicture", texturePath=path),
            comp("ItemUI", texturePath=path, info=record["info"], infoGUI="@UI Root/Info:InfoItemGUI"),
            comp("UIButton", onClick=[call("@UI Root/Pictures/%s:ItemUI" % os.path.basename(path), "ShowInfo")])],
            layer=UI, pos=[-390 + i * 150, 0, 0]))
    return obj("Pictures", [], [obj("Shelf", [sprite("White", 640, 120, 10, [0.05, 0.05, 0.05, 0.7])], layer=UI, pos=[-165, 0, 0])] + entries,
               layer=UI, pos=[0, -290, 0])


def gallery():
    info = obj("Info", [comp("InfoItemGUI", title="@UI Root/Info/Title:UILabel", author="@UI Root/Info/Author:UILabel",
                             year="@UI Root/Info/Year:UILabel", description="@UI Root/Info/Description:UILabel")], [
        obj("Back", [sprite("White", 360, 170, 10, [0.05, 0.05, 0.05, 0.7])], layer=UI),
        obj("Title", [label("Drag a picture onto a wall", 26, 12, width=340, height=34)], layer=UI, pos=[0, 55, 0]),
        obj("Author", [label("", 20, 12, width=340, height=28)], layer=UI, pos=[0, 20, 0]),
        obj("Year", [label("", 20, 12, width=340, height=28)], layer=UI, pos=[0, -10, 0]),
        obj("Description", [label("", 16, 12, width=340, height=60)], layer=UI, pos=[0, -50, 0])],
        layer=UI, pos=[440, -250, 0])
    controls = [picture_list(), info,
                button("Save", "Save", [520, 300, 0], [call("@SaveManager:SaveSceneManager", "Save")], w=160),
                button("Back", "Back", [-520, 300, 0], [call("@Menu:MainMenuCustomizationController", "OnLoadBack", ["BuilderMenu"])], w=160),
                cover()]
    camera = obj("Main Camera", [comp("Camera", fieldOfView=55, cullingMask=1 | (1 << SURFACES), backgroundColor=[0.1, 0.1, 0.12, 1]),
                                 comp("UICamera", eventType="World", eventReceiverMask=1 << SURFACES)],
                 tag="MainCamera", pos=[0, 1.6, -15.5])  # the room stands where templates appear
    return {"objects": [obj("SaveManager", [comp("SaveSceneManager", ppSaveToLoad=SAVE_TO_LOAD)]),
                        obj("Sun", [comp("Light", type="Directional", intensity=1.0)], euler=[35, -20, 0]),
                        camera, ui_root(controls, camera_depth=2),
                        obj("Menu", [comp("MainMenuCustomizationController")])]}


write("Prefab/SaveSceneManager.json", save_manager_template())
write("Prefab/Builder/SlotButton.json", slot_button())
write("Prefab/Robot01.json", robot("Robot01", [0.55, 0.6, 0.65, 1]))
write("Prefab/Robot02.json", robot("Robot02", [0.7, 0.55, 0.3, 1]))
write("scenes/BuilderMenu.json", slot_menu(True))
write("scenes/RobotControlMenu.json", slot_menu(False))
write("scenes/RobotBuilder.json", robot_builder())
write("scenes/RobotControl.json", robot_control())
pictures()
write("Prefab/FramedPicture.json", framed_picture())
write("Prefab/GalleryWhite.json", gallery_room("GalleryWhite", [0.92, 0.9, 0.85, 1], [0.55, 0.45, 0.35, 1]))
write("Prefab/GalleryGreen.json", gallery_room("GalleryGreen", [0.55, 0.7, 0.55, 1], [0.4, 0.35, 0.3, 1]))
write("scenes/GalleryStart.json", gallery_start())
write("scenes/Gallery.json", gallery())
