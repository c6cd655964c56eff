#!/usr/bin/env python3
"""Content of the LAN battle: the battle panel and the server menu the stick-insect scenes
instance (Prefab/BattlePanel, Prefab/ServerMenu), the server button template
(Prefab/ServerButton), the match scenes "3_Level" and "3_Level_IAM", the in-match settings
panel (Prefab/SettingsPanelBattle) and the match's characters (Characters/LAN/, made from the
battle's templates: re-run after tools/battle/make_battle_content.py). The pictures come from tools/pictures (make_lan_pictures).

Run from the repository root: python3 tools/lan/make_lan_content.py"""
import copy
import importlib.util
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
UI = 5
ATLAS = "@Atlas:UIAtlas"
FONT = "@Atlas:UIFont"

# The three creatures of the panel, in the order Green, Black, Yellow (records as the templates
# under Characters/ carry them).
CHARACTERS = [
    ("Green", {"characterName": "StickInsect", "characterThumbPath": "StickInsectThumb", "speed": 6, "strength": 4,
               "weight": 2, "health": 10, "scaleModelFactor": 0.12, "canDie": False, "canFly": False}),
    ("Black", {"characterName": "Scorpion", "characterThumbPath": "ScorpionThumb", "speed": 5, "strength": 8,
               "weight": 6, "health": 10, "scaleModelFactor": 0.12, "canDie": True, "canFly": False}),
    ("Yellow", {"characterName": "Mantis", "characterThumbPath": "MantisThumb", "speed": 8, "strength": 6,
                "weight": 3, "health": 10, "scaleModelFactor": 0.15, "canDie": False, "canFly": True}),
]


def obj(name, comps=(), children=(), tag=None, pos=None, scale=None, active=True):
    o = {"name": name, "layer": UI, "components": list(comps), "children": list(children)}
    if tag: o["tag"] = tag
    if pos is not None: o["position"] = pos
    if scale is not None: o["scale"] = scale
    if not active: o["active"] = False
    return o


def sprite(name, w, h, depth=10, **kw):
    f = {"atlas": ATLAS, "spriteName": name, "width": w, "height": h, "depth": depth}
    f.update(kw)
    return {"class": "UISprite", "fields": f}


def label(text, w, h, size=22, depth=12):
    return {"class": "UILabel", "fields": {"font": FONT, "text": text, "fontSize": size, "width": w, "height": h, "depth": depth}}


def button(clicks=(), enabled=True):
    return {"class": "UIButton", "fields": {"onClick": list(clicks), "isEnabled": enabled}}


def box(w, h, enabled=True):
    c = {"class": "BoxCollider", "fields": {"size": [w, h, 1]}}
    if not enabled: c["enabled"] = False
    return c


def tween(kind, **kw):
    return {"class": kind, "enabled": False, "fields": kw}


def call(target, method, args=None):
    b = {"target": target, "method": method}
    if args is not None: b["args"] = args
    return b


def atlas_object():
    return obj("Atlas", [{"class": "UIAtlas", "fields": {"atlasPath": "LAN/Atlas/LAN"}},
                         {"class": "UIFont", "fields": {"fontPath": "GUI/HD/UIFont"}}])


def server_button():
    """One row of the server table: the button is named with the server's index; its first child
    holds the label with the server's name."""
    return obj("0", [sprite("ServerRow", 338, 48), box(338, 48), button()],
               [obj("Label", [label("JOIN GAME", 300, 40), {"class": "AndroidKoreanServerButton",
                                                            "fields": {"unknownDevice": "<unknown>", "tapHere": "Tap here"}}]),
                atlas_object()])


def server_menu():
    menu = "@:LANARServerMenu"
    panel = obj("ServerPanel", [{"class": "UIPanel", "fields": {"depth": 40}},
                                {"class": "UITexture", "fields": {"width": 420, "height": 360, "depth": 39}},
                                {"class": "koreanPanelActivator", "fields": {"serverTable": "@ServerPanel/ServerTable:UIWidget"}},
                                {"class": "multilanguageServer", "fields": {"headerTex": "@ServerPanel/Header:UITexture",
                                                                            "mainAtlas": "@Atlas:UIAtlas"}}], [
        obj("Header", [{"class": "UITexture", "fields": {"width": 512, "height": 96, "depth": 41}}], pos=[0, 240, 0]),
        obj("friendsSprite", [sprite("seekingfriends_English", 384, 64, depth=41)], pos=[0, 150, 0]),
        obj("ServerTable", [{"class": "UIWidget", "fields": {"width": 338, "height": 256}},
                            {"class": "UITable", "fields": {"columns": 1, "padding": [0, 4]}}], tag="ServerList", pos=[271, 20, 0]),
        obj("Seeking", [label("Looking for other players...", 338, 40)], pos=[440, -40, 0]),
        obj("StartServer", [sprite("StartGame", 160, 48, depth=42), box(160, 48),
                            button([call(menu, "StartLocalServer")])], pos=[440, -200, 0]),
    # The menu is put at the UI camera's place; the panel stands where the camera looks.
    ], pos=[0, 0, 100])
    return obj("ServerMenu", [{"class": "LANARServerMenu", "fields": {
        "serverPanel": "@ServerPanel", "serverGrid": "@ServerPanel/ServerTable:UITable",
        "serverSeekingUI": "@ServerPanel/Seeking", "startServerBtn": "@ServerPanel/StartServer:UIButton",
        "serverButtonTemplate": "Prefab/ServerButton"}}], [atlas_object(), panel])


def battle_panel():
    me = "@:BattleController"
    creatures = []
    for i, (colour, record) in enumerate(CHARACTERS):
        path = "@Creatures/" + colour
        creatures.append(obj(colour, [
            sprite(colour, 128, 128, depth=22), box(128, 128, enabled=False),
            button([call(me, "OnBattle", [colour])], enabled=False),
            tween("TweenScale", **{"from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.3}),
            tween("TweenColor", **{"from": [1, 1, 1, 1], "to": [0.6, 0.6, 0.6, 1], "duration": 0.3})],
            [obj("Thumb", [{"class": "UITexture", "fields": {"texturePath": "Characters/Thumbs/" + record["characterThumbPath"],
                                                             "width": 72, "height": 72, "depth": 23}}], pos=[0, 14, 0])],
            pos=[-220 + 220 * i, 60, 0], scale=[0, 0, 1]))
    return obj("BattlePanel", [
        {"class": "BattleController", "fields": {
            "blackTween": "@Backdrop:TweenAlpha",
            "battleButton": ["@Creatures/%s:TweenScale" % c for c, _ in CHARACTERS],
            "colorButton": ["@Creatures/%s:TweenColor" % c for c, _ in CHARACTERS],
            "battleTween": "@BattleButton",
            "enabledColor": [1, 1, 1, 1], "disabledColor": [0.5, 0.5, 0.5, 1],
            "defaultColors": [[1, 1, 1, 1]] * 3,
            "characters": [r for _, r in CHARACTERS],
            "tapSound": "@:AudioSource"}},
        {"class": "AudioSource", "fields": {"playOnAwake": False}}], [
        atlas_object(),
        obj("Backdrop", [sprite("Backdrop", 1280, 720, depth=20, color=[1, 1, 1, 0]),
                         tween("TweenAlpha", **{"from": 0, "to": 1, "duration": 0.4})]),
        obj("Creatures", [], creatures),
        obj("BattleButton", [box(320, 96), button(),
                             tween("TweenScale", **{"from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.3})],
            [obj("Mode", [sprite("StartGame", 320, 96, depth=23)])], pos=[0, -160, 0], scale=[0, 0, 1]),
        obj("Open", [sprite("Green", 64, 64, depth=15), box(64, 64), button([call(me, "OnStartBattlePanel")]),
                     label("Battle", 100, 30, size=18, depth=16)], pos=[560, -300, 0]),
        obj("Close", [label("Close", 120, 40, depth=24), box(120, 40), button([call(me, "OnCloseBattlePanel")])],
            pos=[560, 300, 0]),
    ])


def battle_tools():
    """The battle generator's scene helpers (UI root, labels, sprites, buttons), so that the match
    scene looks like the other battle scenes."""
    spec = importlib.util.spec_from_file_location(
        "make_battle_content", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "battle", "make_battle_content.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


# What the match's characters use in place of the device-only ones.
MATCH_CLASSES = {"Character": "CharacterLANAR", "CharacterBrain": "CharacterBrainLANAR"}


def match_template(source):
    """A battle character for the LAN match: the networked character and brain, and the pose sync
    of its root (the owner sends its pose ten times a second over the quick path)."""
    t = copy.deepcopy(source)
    for c in t["components"]:
        c["class"] = MATCH_CLASSES.get(c["class"], c["class"])
    # The networked identity is part of the template, so that owner and id are known when the
    # character wakes (its birth numbers it by ownership).
    t["components"].insert(0, {"class": "NetworkedObject"})
    t["components"].append({"class": "SyncTransform", "fields": {"updatesPerSecond": 10, "isImportant": False}})
    return t


def match_templates():
    folder = os.path.join(ROOT, "Characters")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            with open(os.path.join(folder, name)) as f:
                write("Characters/LAN/" + name, match_template(json.load(f)))


def battle_settings_panel():
    """The in-match settings panel: the creature scenes' panel with the match's controller."""
    with open(os.path.join(ROOT, "Prefab", "SettingsPanel.json")) as f:
        panel = json.load(f)
    def rebind(node):
        # The panel's buttons talk to the match's controller; home leaves the match (after asking).
        if isinstance(node, dict):
            if node.get("class") == "SettingsController":
                node["class"] = "SettingsControllerBattle"
            if node.get("target") == "@:SettingsController":
                node["target"] = "@:SettingsControllerBattle"
                if node.get("method") == "OnHome":
                    node["method"] = "StopGame"
            for v in node.values():
                rebind(v)
        elif isinstance(node, list):
            for v in node:
                rebind(v)
    rebind(panel)
    panel["name"] = "SettingsPanelBattle"
    return panel


def match_scene(name):
    """The match scene the networking kit loads once both devices joined: the page on the marker
    with the two spawn points, the match controller and game controller (scene networked object 1),
    the health bars, the controls and the in-match settings panel."""
    b = battle_tools()
    marker = name.replace("3_Level", "StickInsect")
    ar = [
        {"name": "AR Session", "components": [{"class": "ArSession"}]},
        {"name": "AR Session Origin",
         "components": [{"class": "ArSessionOrigin", "fields": {"camera": "@AR Session Origin/AR Camera"}},
                        {"class": "TrackedImageManager"},
                        {"class": "AssignTrackerLibrary", "fields": {"referenceLibrary": ["markers/library"]}}],
         "children": [b.obj("AR Camera", [b.comp("Camera", fieldOfView=45, nearClipPlane=0.01, cullingMask=1 | (1 << b.BATTLE_LAYER))],
                            tag="MainCamera", pos=[0, 0.32, -0.55], euler=[30, 0, 0])]},
        b.obj("Sun", [b.comp("Light", type="Directional", intensity=1.1)], euler=[50, -30, 0]),
    ]
    page = b.obj("Battle", [b.comp("AugmentedImageTrackerBattle", markerName=marker)], [
        b.obj("Page", [b.comp("MeshFilter", mesh={"shape": "box", "size": [0.7, 0.01, 0.45]}),
                       b.comp("MeshRenderer", materials=b.material((0.93, 0.9, 0.82)))], [
            b.obj("P1", [], pos=[-0.18, 0.005, 0], euler=[0, 90, 0]),
            b.obj("P2", [], pos=[0.18, 0.005, 0], euler=[0, -90, 0])])])
    match = b.obj("Match", [b.comp("NetworkedObject", sceneId=1),
                            b.comp("LANARController", p1SpawnPoint="@Battle/Page/P1", p2SpawnPoint="@Battle/Page/P2"),
                            b.comp("GameController"),
                            b.comp("MatchMarkerWatch", markerName=marker)])
    bars = []
    for n, x in ((1, -380), (2, 380)):
        bars.append(b.obj("Health%d" % n, [b.comp("UISlider", foregroundWidget="@UI Root/HUD/Health%d/Fill:UISprite" % n),
                                            b.comp("HealthSlider", healthSlider="@UI Root/HUD/Health%d:UISlider" % n)], [
            b.obj("Back", [b.sprite("White", 320, 26, 4, [0.1, 0.1, 0.1, 0.7])], layer=b.UI),
            b.obj("Fill", [b.sprite("White", 320, 26, 5, pivot="Left")], layer=b.UI, pos=[-160, 0, 0]),
            b.obj("Name", [b.label("Player %d" % n, 24, 6)], layer=b.UI, pos=[0, 34, 0])], layer=b.UI, pos=[x, 300, 0]))
    hud = b.obj("HUD", [b.comp("GUIController", timer="@UI Root/HUD/Timer:UILabel")],
                bars + [b.obj("Timer", [b.label("", 30, 6)], layer=b.UI, pos=[0, 300, 0])], layer=b.UI)
    controls_path = "UI Root/Controls"
    def command(button, text, x, trigger):
        return b.obj(button, [b.sprite("Button", 150, 70, 3, [0.25, 0.45, 0.3, 1]), b.comp("BoxCollider", size=[150, 70, 1]),
                              b.comp("UIButtonConfig", buttonName=button, trigger=trigger)],
                     [b.obj("Label", [b.label(text, 26, 6)], layer=b.UI)], layer=b.UI, pos=[x, -280, 0])
    controls = b.obj("Controls", [b.comp("InputController", joystick="@%s/Stick:UIJoystick" % controls_path,
                                         buttons=["@%s/%s:UIButtonConfig" % (controls_path, n) for n in ("Attack", "Defend", "Roar")])], [
        b.obj("Stick", [b.sprite("White", 160, 160, 3, [0.2, 0.2, 0.2, 0.5]), b.comp("BoxCollider", size=[160, 160, 1]),
                        b.comp("UIJoystick", thumb="@%s/Stick/Thumb" % controls_path, radius=60)],
              [b.obj("Thumb", [b.sprite("White", 60, 60, 4, [0.9, 0.9, 0.9, 0.9])], layer=b.UI)], layer=b.UI, pos=[-480, -240, 0]),
        command("Attack", "Attack", 260, "OnClick"), command("Defend", "Defend", 420, "OnPress"),
        command("Roar", "Roar", 580, "OnClick")], layer=b.UI)
    settings = {"template": "Prefab/SettingsPanelBattle", "name": "SettingsPanel"}
    return {"objects": ar + [page, match, b.ui_root([hud, controls]), settings]}


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


write("Prefab/ServerButton.json", server_button())
write("Prefab/ServerMenu.json", server_menu())
write("Prefab/BattlePanel.json", battle_panel())
match_templates()
write("Prefab/SettingsPanelBattle.json", battle_settings_panel())
for scene in ("3_Level", "3_Level_IAM"):
    write("scenes/%s.json" % scene, match_scene(scene))
print("LAN panels and match scenes written")
