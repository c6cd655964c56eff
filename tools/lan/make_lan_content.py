#!/usr/bin/env python3
"""Content of the LAN battle: the battle panel and the server menu the stick-insect scenes
instance (Prefab/BattlePanel, Prefab/ServerMenu), the server button template
(Prefab/ServerButton). The pictures come from tools/pictures (make_lan_pictures).

Run from the repository root: python3 tools/lan/make_lan_content.py"""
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
                            {"class": "UITable", "fields": {"columns": 1, "padding": [0, 4]}}], tag="ServerList", pos=[-169, 110, 0]),
        obj("Seeking", [label("Looking for other players...", 338, 40)], pos=[0, 0, 0]),
        obj("StartServer", [sprite("StartGame", 160, 48, depth=42), box(160, 48),
                            button([call(menu, "StartLocalServer")])], pos=[0, -200, 0]),
    ], pos=[0, 0, 0])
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
                                                             "width": 96, "height": 96, "depth": 21}}])],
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


def match_scene(name):
    """The match scene the networking kit loads when both devices have joined."""
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0.6, -0.8], "euler": [35, 0, 0],
         "components": [{"class": "Camera", "fields": {"fieldOfView": 45, "nearClipPlane": 0.01}}]},
        {"name": "Light", "euler": [50, -30, 0], "components": [{"class": "Light", "fields": {"type": "Directional"}}]},
        obj("UI Camera", [{"class": "Camera", "fields": {"orthographic": True, "orthographicSize": 360, "nearClipPlane": 0.1,
                                                         "cullingMask": 32, "depth": 1, "clearFlags": "Depth"}},
                          {"class": "UICamera"}], tag="GUICamera", pos=[0, 0, -100]),
    ]}


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


write("Prefab/ServerButton.json", server_button())
write("Prefab/ServerMenu.json", server_menu())
write("Prefab/BattlePanel.json", battle_panel())
for scene in ("3_Level", "3_Level_IAM"):
    write("scenes/%s.json" % scene, match_scene(scene))
print("LAN panels and match scenes written")
