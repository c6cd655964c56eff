#!/usr/bin/env python3
# Generates the explore view content: the creature records inside the explore view template
# (content/Prefab/ExploreView.json), the explore atlas (content/Explore/Atlas) and the explore part
# of every creature scene (content/scenes/<Creature>[_IAM].json, keeping other objects there).
# Usage: tools/explore/make_explore_content.py [CONTENT_DIR]
import json, os, struct, zlib
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'quiz'))
import quiz_panel
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'minigames'))
import ant_flight
import creature_tap
import creature_models
import atlas_sprites
TOOLS = os.path.dirname(os.path.abspath(__file__))
# Content folder to write into (default: this checkout's content/).
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
CREATURES = ["Ant","Beetle","Butterfly","Centipede","Cockroach","Cricket","Hornet","Mantis","Scorpion","Spider","StickInsect"]

# Creature records: weights in grams, the everyday object of the same order of weight, habitats,
# diets (four icon places each, Empty where nothing shows), lifespan.
RECORDS = {
 "Ant":        dict(prop="RiceGrain",  w=0.005, pw=0.029, cw=0.05, hab=["Forest","Grassland","Farmland","Desert"], diet=["Bugs","Honey","Fruit","Decay"], life="OneYear", loc=[-120,40,0], ls=[2.2,2.2,1]),
 "Beetle":     dict(prop="Strawberry", w=6.0,   pw=12.0,  cw=15,   hab=["Forest","Grassland","Farmland","Empty"], diet=["Decay","TreeSap","Fruit","Empty"], life="FourYears", loc=[-20,90,0], ls=[3,3,1]),
 "Butterfly":  dict(prop="Paperclip",  w=0.5,   pw=1.0,   cw=1.5,  hab=["Grassland","Farmland","Forest","Mountain"], diet=["TropicalFlower","Leaf","Empty","Empty"], life="FourMonths", loc=[-260,70,0], ls=[2.5,2.5,1]),
 "Centipede":  dict(prop="AABattery",  w=25.0,  pw=23.0,  cw=50,   hab=["Desert","Rainforest","Grassland","Forest"], diet=["Bugs","Spider","Lizard","Mouse"], life="FiveYears", loc=[-250,20,0], ls=[2.8,2.8,1]),
 "Cockroach":  dict(prop="Paperclip",  w=1.0,   pw=1.0,   cw=2,    hab=["Rainforest","Forest","Farmland","Empty"], diet=["Decay","Fruit","Leaf","Bugs"], life="OneYear", loc=[60,-30,0], ls=[2,2,1]),
 "Cricket":    dict(prop="Raisin",     w=0.4,   pw=0.5,   cw=1,    hab=["Grassland","Farmland","Forest","Empty"], diet=["Leaf","Fruit","Bugs","Decay"], life="FiveMonths", loc=[10,60,0], ls=[2.4,2.4,1]),
 "Hornet":     dict(prop="Paperclip",  w=0.5,   pw=1.0,   cw=1.5,  hab=["Forest","Grassland","Farmland","Empty"], diet=["Bugs","TreeSap","Fruit","Honey"], life="OneYear", loc=[20,100,0], ls=[2.6,2.6,1]),
 "Mantis":     dict(prop="Grape",      w=3.0,   pw=5.0,   cw=10,   hab=["Grassland","Farmland","Forest","Empty"], diet=["Bugs","Spider","Frog","Lizard"], life="OneYear", loc=[200,60,0], ls=[2.5,2.5,1]),
 "Scorpion":   dict(prop="AABattery",  w=30.0,  pw=23.0,  cw=50,   hab=["Rainforest","Grassland","Empty","Empty"], diet=["Bugs","Spider","Mouse","Lizard"], life="SixYears", loc=[0,-20,0], ls=[2.6,2.6,1]),
 "Spider":     dict(prop="AABattery",  w=15.0,  pw=23.0,  cw=30,   hab=["Desert","Forest","Grassland","Empty"], diet=["Bugs","Mouse","Lizard","Frog"], life="TwentyfiveYears", loc=[-270,10,0], ls=[3,3,1]),
 "StickInsect":dict(prop="Paperclip",  w=0.9,   pw=1.0,   cw=2,    hab=["Rainforest","Forest","Leaves","Empty"], diet=["Leaf","Empty","Empty","Empty"], life="OneYear", loc=[170,20,0], ls=[2.2,2.2,1]),
}
PROPS = sorted({r["prop"] for r in RECORDS.values()})
HABITATS = ["Farmland","Forest","Grassland","Leaves","Mountain","Rainforest","Empty","Oceans","Freshwater","Seaice","Coastline","Desert"]
DIETS = ["Bat","Bird","Bugs","Cattle","Decay","Frog","Fruit","Honey","Leaf","Lizard","Mouse","Snail","Snake","Spider","TreeSap","TropicalFlower","Vomit","Worms","Empty","Zebra","Wildebeest","Rabbit","Fish","Buffalo","WildPig","Deer","Seal","Caribou","Antelope","Squid","Ducks"]
MODES = ["Normal", "Points", "Zoom", "Earth", "Quiz"]
ICON_FRAMES = 4
PANEL_SUFFIXES = ["Title","SizeIcon","Habitat","Diet","Lifespan","Size","Icon","Weight","MapFocus","MapText","WorldMap"]
UI_SPRITES = ["Background","TopBar","BottomBar","Ring","Glow","DragHint","RoundButton","HexButton","Heart","HeartFill","Dial","Panel","Marker","Circle","Pointer","Halo","WorldMapFlat","Switch","ARContainer",
              "ArrowLeft","ArrowRight"]

def sprite_names():
    names = [c + s for c in CREATURES for s in PANEL_SUFFIXES]
    names += PROPS + [p + "Weight" for p in PROPS] + HABITATS + DIETS + UI_SPRITES
    names += ["%sIcon%02d" % (m, k) for m in MODES for k in range(1, ICON_FRAMES + 1)]
    names += [f + "Glyph" for f in atlas_sprites.FACT_GLYPHS]
    return sorted(set(names))

def png(path, w, h, pixel):
    raw = b''.join(b'\x00' + b''.join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(t, d):
        c = struct.pack('>I', len(d)) + t + d
        return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)

def write_atlas():
    """The atlas description (names and rectangles) and the drawing list its picture is painted
    from (tools/explore/atlas, which writes Explore.png)."""
    names = sprite_names()
    drawn = atlas_sprites.drawings(CREATURES, RECORDS, PROPS, HABITATS, DIETS, MODES, ICON_FRAMES, UI_SPRITES)
    rects, width, height = atlas_sprites.layout(names)
    os.makedirs(ROOT + '/Explore/Atlas', exist_ok=True)
    sprites = [{"name": n, "rect": rects[n]} for n in names]
    json.dump({"texture": "Explore", "pixelSize": 1, "sprites": sprites}, open(ROOT + '/Explore/Atlas/Explore.json', 'w'), indent=1)
    listing = {"width": width, "height": height,
               "sprites": [{"name": n, "rect": rects[n], "layers": [l for l in drawn[n] if l]} for n in names]}
    json.dump(listing, open(os.path.join(TOOLS, 'atlas', 'sprites.json'), 'w'), indent=1)

ATLAS = "@Atlas:UIAtlas"
UI = 5
def sprite(name, **kw):
    f = {"atlas": ATLAS, "spriteName": name, "width": 64, "height": 64}
    f.update(kw)
    return {"class": "UISprite", "fields": f}
def touch_area(w=64, h=64):
    return {"class": "BoxCollider", "fields": {"size": [w, h, 1]}}
def tween(kind, enabled=False, **kw):
    return {"class": kind, "enabled": enabled, "fields": kw}
WIDGETS = ("UISprite", "UILabel", "UITexture", "UIWidget")
def closed_state(comps, scale):
    """What the reader sees before the view opens: a widget that fades in starts transparent, an
    object that grows in starts shrunk away (its tweens play forward when the view opens)."""
    comps = [dict(c, fields=dict(c.get("fields", {}))) for c in comps]
    for t in comps:
        if t.get("class") == "TweenAlpha" and t["fields"].get("from") == 0:
            for w in comps:
                if w.get("class") in WIDGETS:
                    w["fields"]["color"] = list(w["fields"].get("color", [1, 1, 1, 1]))[:3] + [0]
        if t.get("class") == "TweenScale" and scale is None and t["fields"].get("from") == [0, 0, 1]:
            scale = [0, 0, 1]
    return comps, scale
def obj(name, comps=(), children=(), tag=None, layer=UI, pos=None, active=True, scale=None):
    comps, scale = closed_state(comps, scale)
    # An object that slides in starts where its slide begins.
    slide = next((c for c in comps if c.get("class") == "TweenPosition"), None)
    if pos is None and slide is not None: pos = slide["fields"].get("from")
    o = {"name": name, "layer": layer, "components": list(comps), "children": list(children)}
    if tag: o["tag"] = tag
    if pos is not None: o["position"] = pos
    if scale is not None: o["scale"] = scale
    if not active: o["active"] = False
    return o
def call(path, cls, method, args=None):
    b = {"target": "@" + path + ":" + cls, "method": method}
    if args is not None: b["args"] = args
    return b

CONTAINER = "Display/InsectCamera/3DContainer"
# The AR camera draws the page's content but not the UI (layer 5) nor the display models (29, 31),
# which the explore view's own cameras draw over it.
AR_CAMERA_MASK = 0x7FFFFFFF & ~((1 << 5) | (1 << 29))
DISPLAY = "Display/3DInsectDisplay"
GLOBE = "Display/Globe"
# The Earth framing moves the display camera's near plane to 10: the globe stands beyond it and fills
# most of the framing's 32-degree view.
GLOBE_DISTANCE, GLOBE_RADIUS = 16, 4
PANELS = "Panels"

def fade(duration=0.4, **kw): return tween("TweenAlpha", **{"from": 0, "to": 1, "duration": duration, **kw})
def grow(duration=0.4, **kw): return tween("TweenScale", **{"from": [0, 0, 1], "to": [1, 1, 1], "duration": duration, **kw})
def move(a, b, duration=0.5, **kw): return tween("TweenPosition", **{"from": a, "to": b, "duration": duration, **kw})

def round_buttons():
    kids = []
    for i, m in enumerate(MODES):
        # A mode enables the fact buttons and lets them appear one after another.
        clicks = [call("RoundButtons/" + m, "SetMode", "SwitchtMode"),
                  call("RoundButtons", "RoundButtonsController", "OnExaButton", [m]),
                  call("HexButtons", "ExagonalAnimationStarter", "StartAnimation")]
        if m == "Quiz": clicks.append(call(quiz_panel.QUIZ, "QuizGameController", "OnQuiz"))
        if m == "Points": clicks.append(call(DISPLAY, "HotSpotSelector", "OnShowHotSpots"))
        else: clicks.append(call(DISPLAY, "HotSpotSelector", "OnHideHotSpots"))
        if m == "Zoom":
            clicks += [call(CONTAINER, "ZoomPitch", "EnableZoom"), call(CONTAINER, "ZoomPitch", "SetZoomActive")]
        else:
            clicks += [call(CONTAINER, "ZoomPitch", "DisableZoom"), call(CONTAINER, "ZoomPitch", "SetZoomInactive")]
        kids.append(obj(m, [sprite("RoundButton"), touch_area(), {"class": "UIButton", "fields": {"onClick": clicks}},
                            grow(0.3, delay=0.1 * i), {"class": "SetMode", "fields": {"selectMode": m}}],
                        [obj("Icon", [sprite(m + "Icon01"), fade(0.3), {"class": "UISpriteAnimation", "fields": {"namePrefix": m + "Icon", "framesPerSecond": 8}},
                                     {"class": "AnimationStarter"}])], pos=[-300 + 150 * i, -300, 0]))
    return obj("RoundButtons", [{"class": "RoundButtonsController", "fields": {"buttonColors": [[1,1,1,1],[0.55,0.55,0.55,1]]}}], kids, tag="rootRoundButtons")

FACTS = [("Habitat", "HabitatController", "OnHabitat"), ("Diet", "DietController", "OnDiet"),
         ("Lifespan", "LifespanController", "OnLife"), ("Weight", "weightController", "OnWeight"),
         ("Size", "SizeController", "OnSize"), ("Location", "LocationController", "OnLocation")]

def hex_buttons():
    kids = []
    for i, (name, cls, method) in enumerate(FACTS):
        clicks = [call(PANELS + "/" + name, cls, method), call(PANELS, "InformationPanelTweens", "OnInfoPanel", [name])]
        kids.append(obj(name, [sprite("HexButton"), touch_area(), {"class": "UIButton", "fields": {"onClick": clicks}}, grow(0.3)],
                        [obj("Glyph", [sprite(name + "Glyph"), move([0, -20, 0], [0, 0, 0], 0.3)])], pos=[500, 200 - 80 * i, 0]))
    return obj("HexButtons", [{"class": "ExagonalAnimationStarter"}], kids, tag="rootButtons")

def icons(tag, n):
    return [obj(str(k), [sprite(""), grow(0.3, delay=0.1 * k)], tag=tag, pos=[-150 + 100 * k, -100, 0]) for k in range(1, n + 1)]

def panel(name, cls, children):
    # The group-2 alpha tween on the panel object shows and hides it; the others are intro tweens.
    return obj(name, [{"class": "UIWidget", "fields": {"width": 600, "height": 400}}, fade(0.3, tweenGroup=2),
                      {"class": cls}], children)

def panels():
    hearts = [obj(str(k), [sprite("Heart", type="Filled", fillAmount=0), {"class": "HearthFiller"}],
                  [obj("Filling", [sprite("HeartFill", type="Filled", fillAmount=0)])], pos=[-240 + 40 * ((k - 1) % 13), 40 - 50 * ((k - 1) // 13), 0])
              for k in range(1, 26)]
    kids = [
        panel("Habitat", "HabitatController", [
            obj("Picture", [sprite(""), fade()], tag="HabitatContainer"),
            obj("CreatureIcon", [sprite(""), grow()], tag="HabitatIcon"),
            obj("Icons", [], icons("HabitatIcons", 4))]),
        panel("Diet", "DietController", [
            obj("Picture", [sprite(""), fade()], tag="DietContainer"),
            obj("CreatureIcon", [sprite(""), grow()], tag="DietIcon"),
            obj("Icons", [], icons("DietIcons", 4))]),
        panel("Lifespan", "LifespanController", [
            obj("Picture", [sprite(""), fade()], tag="LifeContainer"),
            obj("CreatureIcon", [sprite(""), grow()], tag="LifespanIcon"),
            obj("Hearts", [{"class": "HeartController"}], hearts)]),
        panel("Weight", "weightController", [
            obj("DialA", [sprite("Dial", type="Filled", fillAmount=0.01), {"class": "ScaleFiller"}], pos=[-150, 0, 0]),
            obj("DialB", [sprite("Dial", type="Filled", fillAmount=0.01), {"class": "ScaleFiller"}], pos=[150, 0, 0]),
            obj("CreatureIcon", [sprite(""), move([-400, 0, 0], [-150, 120, 0], 0.6)], tag="icon"),
            obj("Prop", [sprite(""), move([400, 0, 0], [150, 120, 0], 0.4)], tag="prop"),
            # The weights in words (atlas sprites of 252 x 48).
            obj("weightSprite", [sprite("", width=210, height=40), fade()], pos=[150, -120, 0]),
            obj("weightSprite", [sprite("", width=210, height=40), fade()], pos=[-150, -120, 0])]),
        panel("Size", "SizeController", [
            obj("Picture", [sprite(""), fade()], tag="SizeContainer"),
            obj("CreatureIcon", [sprite(""), grow()], tag="SizeIcon")]),
        panel("Location", "LocationController", [
            obj("Map", [sprite("WorldMapFlat"), fade()]),
            obj("Focus", [sprite(""), move([0, 0, 0], [0, 0, 0], 1.0), grow(1.0)], tag="InsectLocationFocus"),
            obj("Caption", [sprite("", width=378, height=72), fade(0.5, delay=1.0)], tag="InsectLocationText")]),
    ]
    return obj("Panels", [{"class": "InformationPanelTweens", "fields": {"buttonColors": [[1,1,1,1],[0.55,0.55,0.55,1]]}}], kids, tag="Panels")

def insect_list():
    kids = []
    for i, c in enumerate(CREATURES):
        r = RECORDS[c]
        hpos = [0, -30, 0]; hrot = [0, 0, (i * 7) % 30 - 15]
        rec = {"insectName": c, "propName": r["prop"], "weight": r["w"], "propWeight": r["pw"], "comparisonWeight": r["cw"],
               "locationPosition": r["loc"], "locationScale": r["ls"], "habitatPosition": hpos, "habitatRotation": hrot,
               "selectHabitat": r["hab"], "selectDiet": r["diet"], "selectLifespan": r["life"]}
        path = "InsectList/Grid/" + c
        clicks = [call(CONTAINER, "InsectModelSelector", "OnHideHotSpots"),
                  call("InsectList", "InsectSelectionController", "OnSelection",
                       [c, r["prop"], r["w"], r["pw"], r["cw"], r["loc"], r["ls"], hpos, hrot]),
                  call(path, "InsectProperties", "OnSelectHabitat"), call(path, "InsectProperties", "OnSelectDiet"),
                  call(path, "InsectProperties", "OnSelectLifespan"),
                  call(CONTAINER, "InsectModelSelector", "OnSelected", [c]),
                  call("InsectList", "ChildButtonEnabler", "OnTapButton")]
        # Centring comes before the button, so the button's last call sees the tapped creature centred.
        kids.append(obj(c, [sprite(c + "Icon"), touch_area(), {"class": "UICenterOnClick"},
                            {"class": "UIDragScrollView", "fields": {"scrollView": "@InsectList:UIScrollView"}},
                            {"class": "UIButton", "fields": {"onClick": clicks}},
                            {"class": "InsectProperties", "fields": rec}], tag="InsectButton", pos=[-500 + 100 * i, 0, 0]))
    # The list shows seven creatures between the two arrows; an arrow pushes it by 1.5 entries.
    window = {"clipping": "SoftClip", "baseClipRegion": [0, 0, 700, 110]}
    # The list fades in and out with the view (its panel's alpha carries the icons).
    return obj("InsectList", [{"class": "UIPanel", "fields": dict(window, alpha=0)}, {"class": "UIScrollView"},
                              {"class": "InsectSelectionController", "fields": {"currentColor": [[1,1,1,1]]}},
                              {"class": "ChildButtonEnabler"}, fade(0.5)],
               [obj("Grid", [{"class": "UICenterOnChild"}, {"class": "CenterCurrentInsect"}], kids)], tag="alphaMaster", pos=[0, -220, 0])

def list_arrows():
    # Behind the icons (farther from the UI camera), so a tap on an icon still reaches the icon.
    drag_area = obj("DragArea", [touch_area(700, 110), {"class": "UIDragScrollView", "fields": {"scrollView": "@InsectList:UIScrollView"}}],
                    pos=[0, -220, 1])
    return obj("ListArrows", [], [drag_area] + [
        obj(side + "Arrow", [sprite("Arrow" + side), touch_area(),
                             {"class": "scrollController", "fields": {"scrollView": "@InsectList:UIScrollView", "movement": 150}},
                             {"class": "UIButton", "fields": {"onClick": [call("ListArrows/" + side + "Arrow", "scrollController", handler)]}}, fade(0.5)],
            tag="alphaMaster", pos=[x, -220, 0])
        for side, handler, x in (("Left", "OnLeftSpin", -420), ("Right", "OnRightSpin", 420))])

def circles():
    # The ring around the selected creature's button, which the list centres (a ring per creature;
    # selecting one shows its own and hides the others).
    # The rings fade in and out with the view, like the list (their panel's alpha carries them).
    return obj("Circles", [{"class": "UIPanel", "fields": {"alpha": 0}}, fade(0.5)],
               [obj(c + "Circle", [sprite("Circle", width=96, height=96)], tag="Circles", pos=[0, -220, 0]) for c in CREATURES],
               tag="alphaMaster")

# Creature models (creature_models.py): one colour scheme per creature; the display models are on
# the display camera's layer, the creature on its page on the AR camera's.
COLOURS = {"Ant": [0.42, 0.13, 0.07, 1], "Beetle": [0.12, 0.42, 0.2, 1], "Butterfly": [0.98, 0.52, 0.08, 1],
           "Centipede": [0.72, 0.3, 0.1, 1], "Cockroach": [0.55, 0.32, 0.14, 1], "Cricket": [0.45, 0.38, 0.16, 1],
           "Hornet": [0.95, 0.72, 0.1, 1], "Mantis": [0.4, 0.78, 0.28, 1], "Scorpion": [0.7, 0.55, 0.28, 1],
           "Spider": [0.3, 0.2, 0.14, 1], "StickInsect": [0.5, 0.45, 0.22, 1]}
DISPLAY_LAYER, HIDDEN_LAYER = 31, 29
IGNORE_RAYCAST = 2
# Length of a creature standing on its page (the page is 19 cm wide).
PAGE_LENGTH = 0.14

def creature(c):
    return creature_models.build(c, COLOURS)

def animated(c, prefixes=("",)):
    """An animation controller with the states of the display models ("Idle", "HotSpot"), both
    playing the creature's idle clip; prefixes: the model roots the clip's parts are under."""
    cr = creature(c)
    curves = [dict(k, path=p + k["path"]) for p in prefixes for k in cr.curves]
    clip = dict(creature_models.idle_clip(cr), curves=curves)
    return {"parameters": [{"name": "isHotSpot", "type": "Bool"}],
            "clips": {"Idle": clip},
            "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle",
                        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "HotSpot", "clip": "Idle"}],
                        "transitions": [
                            {"from": "Idle", "to": "HotSpot", "duration": 0.1, "hasExitTime": False,
                             "conditions": [{"parameter": "isHotSpot", "mode": "If"}]},
                            {"from": "HotSpot", "to": "Idle", "duration": 0.1, "hasExitTime": False,
                             "conditions": [{"parameter": "isHotSpot", "mode": "IfNot"}]}]}]}

def write_animators():
    os.makedirs(ROOT + '/Explore/Animators', exist_ok=True)
    controllers = {"AntModel": animated("Ant", ("Landed/", "Flying/")), "HornetModel": animated("Hornet")}
    # The page creatures react to a tap (tools/minigames/creature_tap.py).
    controllers.update({c + "OnPage": creature_tap.add_action_state(animated(c), c, page_model(c)) for c in CREATURES})
    for name, controller in controllers.items():
        json.dump(controller, open(ROOT + '/Explore/Animators/' + name + '.json', 'w'), indent=1)

# The display turns its container to (-91, -90.5, 0) degrees in the Normal framing, which would
# show a creature from its left side standing on its tail; turned 70 degrees about its length,
# the creature shows its back and a little of its side, head up.
DISPLAY_TURN = [0, 0, 70]

def model(c):
    o = display_model(c)
    o["euler"] = DISPLAY_TURN
    return o

def display_model(c):
    comps = []
    kids = creature(c).parts
    if c == "Ant":
        comps = [{"class": "Animator", "fields": {"controller": "Explore/Animators/AntModel"}}]
        flying = creature(c).parts + creature_models.ant_wings(COLOURS[c])
        kids = [obj("Landed", [], kids), obj("Flying", [], flying)]
        kids = [creature_models.with_layer(kids[0], 31), creature_models.with_layer(kids[1], 29)]
        return obj(c, comps, kids, layer=31, active=False)
    if c == "Hornet":
        # The hornet stays active in every scene and is shown by its layer: hidden until the
        # explore view selects it.
        comps = [{"class": "Animator", "fields": {"controller": "Explore/Animators/HornetModel"}}]
        return creature_models.with_layer(obj(c, comps, kids), HIDDEN_LAYER)
    return creature_models.with_layer(obj(c, comps, kids, active=False), DISPLAY_LAYER)

# Shape helpers other content tools build with (tools/minigames/ant_flight.py).
def part(name, shape, pos, size, colour, rot=None):
    """One shape; see-through when its colour's alpha is below 1."""
    shader = "Transparent/Diffuse" if len(colour) > 3 and colour[3] < 1 else "Diffuse"
    return creature_models.with_layer(creature_models.shape(name, shape, pos, size, colour, rot, shader=shader), DISPLAY_LAYER)

def model_parts(c):
    return creature(c).parts

def wings(colour, size):
    """A flying creature's pair of clear wings, `size` = (length, width)."""
    clear = [colour[0], colour[1], colour[2], 0.45]
    return [creature_models.wing("Wing" + s, [side * 0.0008, 0.0062, 0.003], size[0], size[1], clear, 30, side=side)
            for s, side in creature_models.SIDES]

def page_model(name):
    """The creature standing on its page: the marker content's model, drawn by the AR camera,
    turned to face the reader at three quarters, feet on the page, playing its idle clip."""
    c = name.replace("_IAM", "")
    cr = creature(c)
    lo, hi = creature_models.bounds(cr.parts)
    k = PAGE_LENGTH / (hi[2] - lo[2])
    body = obj(c, [{"class": "Animator", "fields": {"controller": "Explore/Animators/" + c + "OnPage"}}], cr.parts,
               layer=0, pos=[0, 0, -(hi[2] + lo[2]) / 2 * k], scale=[k] * 3)
    body["euler"] = [0, 140, 0]
    creature_tap.add_tap_reaction(body, c, lo, hi)
    return creature_models.with_layer(body, 0)

def write_eye_texture():
    # A dark eye with one light spot: moving the texture offset slides the spot across the eye.
    os.makedirs(ROOT + '/Explore/Textures', exist_ok=True)
    def pixel(x, y):
        spot = (x - 4) ** 2 + (y - 4) ** 2 <= 4
        return (240, 240, 240, 255) if spot else (20, 20, 25, 255)
    png(ROOT + '/Explore/Textures/Eye.png', 16, 16, pixel)

SPOT_POSITIONS = ([-160, 90, 0], [150, -60, 0])

def hot_spots():
    """Two hot spots per creature, and per creature a hidden "no spot" toggle: the spots' toggles
    and it form one group, so switching it on (when the spots hide) closes any open label."""
    spots, names, defaults = [], [], []
    for i, c in enumerate(CREATURES):
        group = 100 + i
        for k in (1, 2):
            n = c + "Spot%d" % k
            pop = DISPLAY + "/" + n + "/Pop"
            names.append(DISPLAY + "/" + n)
            # The toggle sits inside the popping marker: hidden spots shrink their touch area away.
            toggle = obj("Toggle", [sprite("Marker"), touch_area(), {"class": "UIToggle", "fields": {"group": group, "optionCanBeNone": True, "onChange": [
                call(pop, "InfoPointTransitions", "OnTapToggle"), call(pop + "/Label", "HotSpotFiller", "StartFiller")]}}])
            # Spots start shrunk away: only the show routine pops them up.
            spots.append(obj(n, [], [obj("Pop", [sprite("Marker"), grow(0.5, tweenGroup=5), {"class": "InfoPointTransitions"}],
                                         [obj("Circle", [sprite("Circle"), grow(0.3, tweenGroup=6)]),
                                          obj("Label", [sprite("Panel", type="Filled", fillAmount=0),
                                                        {"class": "HotSpotFiller", "fields": {"speed": 2.5, "textScale": "@" + pop + "/Label/Text:TweenScale"}}],
                                              [obj("Text", [sprite("Panel"), grow(0.2)])]),
                                          toggle], scale=[0, 0, 1])],
                             tag=c + "HotSpot", layer=31, pos=SPOT_POSITIONS[k - 1]))
        spots.append(obj(c + "NoSpot", [{"class": "UIToggle", "fields": {"group": group}}], tag=c + "HotSpot", layer=31))
        defaults.append(DISPLAY + "/" + c + "NoSpot")
    return spots, names, defaults

def globe():
    markers = []
    for i, c in enumerate(CREATURES):
        for k in (1, 2):
            n = c + "Location%d" % k
            markers.append(obj(n, [grow(0.3), {"class": "GrowPointer", "fields": {"Halo": "@" + GLOBE + "/Markers/" + n + "/" + c + "Halo%d" % k}}],
                               [obj(c + "Halo%d" % k, [], [], layer=29, active=False)], layer=29,
                               pos=[GLOBE_RADIUS * k / 6, GLOBE_RADIUS * (1 - 0.2 * i) / 3, GLOBE_RADIUS]))
    models = ["@" + CONTAINER + "/" + c for c in CREATURES]
    return obj("Globe", [{"class": "SphereCollider", "fields": {"radius": GLOBE_RADIUS}},
                         {"class": "EarthController", "fields": {"insects": models, "hotspots": "@" + GLOBE + "/Markers"}},
                         {"class": "DraggableObjectSpinnerEarth", "fields": {"renderingCamera": "@Display/InsectCamera:Camera"}},
                         {"class": "ResetEarth"}],
               [obj("Earth", [], [], layer=29, scale=[2 * GLOBE_RADIUS]*3), obj("Markers", [], markers, layer=29)],
               tag="EarthController", layer=29, pos=[0, 0, GLOBE_DISTANCE])

def display():
    spots, spot_names, default_toggles = hot_spots()
    models = [model(c) for c in CREATURES]
    container = obj("3DContainer", [
        {"class": "BoxCollider", "fields": {"size": [0.05, 0.05, 0.05]}},
        {"class": "DraggableObjectSpinner", "enabled": False},
        {"class": "ZoomPitch", "fields": {"factor": 0.1, "minScale": 10, "spinner": "@" + CONTAINER + ":DraggableObjectSpinner",
                                          "butterflyAnimator": "@" + CONTAINER + "/Ant:Animator",
                                          "butterflyFlyingModel": "@" + CONTAINER + "/Ant/Flying",
                                          "butterflyLandModel": "@" + CONTAINER + "/Ant/Landed"}},
        {"class": "InsectModelSelector", "fields": {"currentInsects": ["@" + CONTAINER + "/" + c for c in CREATURES]}}],
        models, tag="3DContainer", layer=31, pos=[0, 0.01, 0.16])
    # The display camera draws into a picture of its own (cleared transparent each frame), which
    # the view shows on a UI texture: the creature appears with the view and under its controls.
    cam = obj("InsectCamera", [{"class": "Camera", "fields": {"fieldOfView": 45, "nearClipPlane": 0.01, "cullingMask": -2147483648, "depth": 2,
                                                              "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 0]}},
                               {"class": "CreateRenderTexture"}],
              [container], tag="InsectCamera", layer=31)
    shown = obj("3DInsectDisplay", [{"class": "HotSpotSelector", "fields": {"hotSpots": ["@" + s for s in spot_names],
                                                                          "defaultToggle": ["@" + s for s in default_toggles]}}],
                spots, tag="3DInsectDisplay", layer=31)
    caption = obj("WorldMapCaption", [sprite("", width=504, height=96), {"class": "WorldMapLocationTextManager"}, fade(2)], tag="WorldMapText")
    return obj("Display", [], [cam, shown, globe(), caption], layer=31)

def template():
    kids = [
        obj("Atlas", [{"class": "UIAtlas", "fields": {"atlasPath": "Explore/Atlas/Explore"}}]),
        obj("UI Camera", [{"class": "Camera", "fields": {"orthographic": True, "orthographicSize": 360, "nearClipPlane": 0.1, "cullingMask": 32, "depth": 1, "clearFlags": "Depth"}},
                          {"class": "UICamera"}], tag="GUICamera", pos=[0, 0, -100]),
        # The switch stays outside "ARPanel": opening the view switches off every touch area there,
        # and the switch must still close it.
        obj("ExploreSwitch", [sprite("Switch", width=260, depth=5), {"class": "BoxCollider", "fields": {"center": [-80, 0, 0], "size": [100, 60, 1]}},
                              {"class": "UIToggle", "fields": {"onChange": [
                                  call("ExploreSwitch", "ModeController", "OnChangeMode"),
                                  call("InsectList", "ChildButtonEnabler", "OnTapButton"),
                                  # Zoom mode does not outlast the view: reopened, it waits its 1.5 s again.
                                  call(CONTAINER, "ZoomPitch", "DisableZoom"), call(CONTAINER, "ZoomPitch", "SetZoomInactive")]}},
                              {"class": "ModeController", "fields": {"buttonColor": [1, 1, 1, 1]}}], pos=[500, 300, 0]),
        obj("ModelDragArea", [{"class": "BoxCollider", "fields": {"size": [700, 400, 1]}}], layer=0, pos=[0, 20, 50]),
        # The AR view's touch area, off while the view is open. It lies on the layer no ray
        # meets: on the UI layer, a tap on the creature standing on its page would be taken for a
        # tap on the UI.
        obj("ARPanel", [], [
            obj("ViewArea", [{"class": "BoxCollider", "fields": {"size": [1280, 520, 1]}}], layer=IGNORE_RAYCAST)]),
        obj("Background", [sprite("Background", width=1280, height=720, depth=-1), fade(0.6)], tag="background"),
        obj("DisplayView", [{"class": "UITexture", "fields": {"width": 1280, "height": 720, "depth": 0}}, {"class": "GrabRenderTexture"}, fade(0.6)], tag="DragPanel"),
        obj("TopBiscuit", [sprite("TopBar", width=1280, height=80), move([0, 420, 0], [0, 320, 0])], tag="TopBiscuit"),
        obj("BottomBiscuit", [sprite("BottomBar", width=1280, height=120), move([0, -420, 0], [0, -300, 0]), fade(0.5)], tag="BottomBiscuit"),
        obj("Title", [sprite("", width=320, height=60), fade(0.5), move([0, 420, 0], [0, 250, 0])], tag="Title"),
        obj("Decorations", [], [
            obj("Ring", [sprite("Ring", type="Filled", fillAmount=0), grow(0.5), {"class": "CircleFiller"}], tag="scaleMaster"),
            obj("Glow", [sprite("Glow"), fade(0.8)], tag="alphaMaster"),
            obj("DragHint", [sprite("DragHint"), fade(0.8)], tag="DragPanel")]),
        round_buttons(), hex_buttons(), panels(),
        obj("worldMap", [sprite("WorldMapFlat", width=300, height=150), grow(0.6)], pos=[-450, 180, 0]),
        quiz_panel.quiz(sys.modules[__name__], {"zoom": CONTAINER + ":ZoomPitch", "hotSpot": DISPLAY + ":HotSpotSelector",
                                                 "normalButton": "RoundButtons/Normal:SetMode", "quizButton": "RoundButtons/Quiz:UIButton"}),
        insect_list(), list_arrows(), circles(), display(),
    ]
    return obj("ExploreView", [], kids)

def signed32(mask):
    return mask - (1 << 32) if mask >= 1 << 31 else mask

# What each camera of a creature scene draws. The AR camera draws the page's world (everything
# but the UI layer 5, the hidden layer 29 and the display layer 31, each drawn by its own camera
# or by none), the UI camera only the UI layer, the display camera only the display layer.
AR_CAMERA_MASK = signed32(0xFFFFFFFF & ~((1 << 5) | (1 << 29) | (1 << 31)))

def lights():
    """Sunlight from over the reader's shoulder and a weaker fill from the other side."""
    return [{"name": n, "euler": e, "components": [{"class": "Light", "fields": {"type": "Directional", "intensity": i}}]}
            for n, e, i in (("Sun", [50, -30, 0], 0.95), ("Fill", [20, 150, 0], 0.35))]

def ar_objects(name):
    """The AR part of a creature scene: the session, its origin with the AR camera, the creature
    content placed on the page of the marker named like the scene, the marker loader and the
    recorder of the scene's viewings."""
    return [
        {"name": "AR Session", "components": [{"class": "ArSession"}]},
        {"name": "AR Session Origin",
         "components": [{"class": "ArSessionOrigin", "fields": {"camera": "@AR Session Origin/AR Camera"}},
                        {"class": "TrackedImageManager"},
                        {"class": "AssignTrackerLibrary", "fields": {"referenceLibrary": ["markers/library"]}}],
         "children": [{"name": "AR Camera", "tag": "MainCamera",
                       "components": [{"class": "Camera", "fields": {"fieldOfView": 45, "nearClipPlane": 0.01, "cullingMask": AR_CAMERA_MASK}},
                                      {"class": "ResetCamera"}]}]},
        {"name": name,
         "components": [{"class": "AugmentedImageTracker", "fields": {"character": "@" + name, "markerName": name}}],
         "children": [{"name": "Model", "components": [{"class": "MarkerAnchor", "fields": {"lockToWorldY": False}}],
                       "children": [page_model(name)]}]},
        {"name": "Marker Loader", "components": [{"class": "AugmentedImageSceneLoader"}]},
        *lights(),
        {"name": "Statistics", "components": [{"class": "DataMiningRecorder", "fields": {"eventName": name}}]},
    ]

def scene(name):
    path = ROOT + '/scenes/' + name + '.json'
    objs = ar_objects(name)
    # Each creature asks its own quiz levels.
    level = quiz_panel.first_level(CREATURES, name.replace("_IAM", ""))
    objs.append({"template": "Prefab/ExploreView", "name": "ExploreView",
                 "overrides": {quiz_panel.PROGRESSOR: {"components": {"LevelProgressor": {"firstLevel": level}}}}})
    # The settings panel (tools/menus/make_menu_content.py): gear, help, share page, back key.
    objs.append({"template": "Prefab/SettingsPanel", "name": "SettingsPanel"})
    # The stick-insect scenes offer the LAN battle (tools/lan/make_lan_content.py).
    if name.startswith("StickInsect"):
        objs.append({"template": "Prefab/ServerMenu", "name": "ServerMenu"})
        objs.append({"template": "Prefab/BattlePanel", "name": "BattlePanel"})
    # The ant scenes' flight (tools/minigames/ant_flight.py).
    ant_flight.add_to_scene(name, objs, sys.modules[__name__])
    leave_page_to_own_creature(name, objs)
    json.dump({"objects": objs}, open(path, 'w'), indent=1)

def leave_page_to_own_creature(name, objs):
    """A scene whose marker content brings a creature of its own (the player's, tagged "Player",
    such as the flying ant) shows that one on the page instead of the standing model."""
    tracker = next(o for o in objs if o.get("name") == name)
    if any(k.get("tag") == "Player" for k in tracker.get("children", [])):
        for k in tracker["children"]:
            if k["name"] == "Model": k["children"] = []

write_atlas()
write_eye_texture()
write_animators()
os.makedirs(ROOT + '/Prefab', exist_ok=True)
json.dump(template(), open(ROOT + '/Prefab/ExploreView.json', 'w'), indent=1)
for c in CREATURES:
    scene(c); scene(c + "_IAM")
print(len(sprite_names()), "sprites")
