#!/usr/bin/env python3
# Generates the menus' content: the main menu scene (content/scenes/Root_Menu.json) with its
# buttons and the persistent AR root, the boot chain's permission scenes (CameraCheck,
# StorageCheck, which also shows the one-time AR warning) and the settings panel every creature
# scene carries (content/Prefab/SettingsPanel.json: gear and bar, the AR menu's feature buttons,
# help overlays, share page, the back key). The creature scenes instance the panel (tools/explore/make_explore_content.py).
# Usage: tools/menus/make_menu_content.py [CONTENT_DIR]
import json, os, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
UI = 5
ATLAS, FONT = "@Atlas:UIAtlas", "@Atlas:UIFont"

def obj(name, comps=(), children=(), tag=None, pos=None, active=True, layer=UI):
    o = {"name": name, "layer": layer, "components": list(comps), "children": list(children)}
    if tag: o["tag"] = tag
    if pos is not None: o["position"] = pos
    if not active: o["active"] = False
    return o

def tween(kind, enabled=False, **fields):
    return {"class": kind, "enabled": enabled, "fields": fields}

def call(target, method, args=None):
    b = {"target": target, "method": method}
    if args is not None: b["args"] = args
    return b

def label(text, size=24, width=240, height=40, atlas_font=FONT, depth=12, colour=None):
    f = {"font": atlas_font, "text": text, "fontSize": size, "width": width, "height": height, "depth": depth}
    if colour: f["color"] = colour
    return {"class": "UILabel", "fields": f}

def button(name, text, clicks, pos, width=260, height=64, atlas=ATLAS, font=FONT, active=True, depth=10):
    """A sprite button with a label; `clicks` are the bindings its click runs."""
    return obj(name, [{"class": "UISprite", "fields": {"atlas": atlas, "spriteName": "Button", "width": width, "height": height, "depth": depth}},
                      {"class": "BoxCollider", "fields": {"size": [width, height, 1]}},
                      {"class": "UIButton", "fields": {"onClick": clicks}}],
               [obj("Label", [label(text, 26 if height >= 60 else 20, width - 20, height - 16, font, depth + 2)])],
               pos=pos, active=active)

def cover(name, tag, start_covered):
    """A full-screen black cover whose alpha tween uncovers the scene when it starts; played in
    reverse (or forward, for the back key) it covers the screen again before a scene change."""
    return obj(name, [{"class": "UIPanel", "fields": {"depth": 30}},
                      {"class": "UITexture", "fields": {"texturePath": "GUI/Shared/White", "color": [0, 0, 0, 1], "width": 1280, "height": 720, "depth": 90}},
                      tween("TweenAlpha", enabled=start_covered, **{"from": 1, "to": 0, "duration": 0.5})], tag=tag)

def atlas_object():
    return {"name": "Atlas", "layer": UI, "components": [
        {"class": "UIAtlas", "fields": {"atlasPath": "GUI/HD/UI"}},
        {"class": "UIFont", "fields": {"fontPath": "GUI/HD/UIFont"}}]}

# ---------------------------------------------------------------- the settings panel
# The gear, the bar and the feature buttons share the scene's UI depth, so the explore view's own
# panels stay on top of them; the help, the share page and the covers are panels above everything.
OVERLAY = {"class": "UIPanel", "fields": {"depth": 20}}

def settings_panel():
    P = "@"  # references inside the template start at its root
    bar_buttons = [
        button("Home", "Home", [call(P + ":SettingsController", "OnHome")], [0, 120, 0], 200, 56),
        button("Reset", "Reset", [call(P + ":SettingsController", "OnReset")], [0, 50, 0], 200, 56),
        button("Info", "Help", [call(P + ":SettingsController", "OnInfo")], [0, -20, 0], 200, 56),
        # The bar closes first, so the capture shows the view the reader sees behind it.
        button("Snapshot", "Snapshot", [call(P + ":SettingsController", "OnGear", [0]),
                                        call(P + ":SettingsController", "OnSnapshot")], [0, -90, 0], 200, 56),
        button("Close", "Close", [call(P + ":SettingsController", "OnGear", [0])], [0, -160, 0], 200, 56),
    ]
    # The bar is the panel's first position tween: it slides in from the left edge.
    bar = obj("Bar", [tween("TweenPosition", **{"from": [-820, 0, 0], "to": [-520, 0, 0], "duration": 0.4})], bar_buttons, pos=[-820, 0, 0])
    gear = button("Gear", "Settings", [call(P + ":SettingsController", "OnGear", [1])], [-540, 250, 0], 180, 56)
    # The camera button the snapshot help points at: a snapshot at any time, bar open or not.
    shutter = obj("Camera", [{"class": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "CameraButton", "width": 96, "height": 96, "depth": 10}},
                             {"class": "BoxCollider", "fields": {"size": [96, 96, 1]}},
                             {"class": "UIButton", "fields": {"onClick": [call(P + ":SettingsController", "OnSnapshot")]}}], pos=[560, -280, 0])
    help_overlay = obj("Help", [OVERLAY, tween("TweenAlpha", **{"from": 0, "to": 1, "duration": 0.4})], [
        obj("HelpContainer", [tween("TweenPosition", **{"from": [0, -800, 0], "to": [0, 0, 0], "duration": 0.5})], [
            {"template": "Prefab/HelpPicture", "name": "Help"},
            button("CloseHelp", "OK", [call(P + ":SettingsController", "OnCloseHelpARLoader")], [-110, -170, 0], 160, 56),
            # The snapshot page of the help, the first time; afterwards it closes the help.
            button("ScreenshotHelp", "Snapshots", [call(P + ":SettingsController", "OnStartScreenshotHelp")], [110, -170, 0], 200, 56)],
            tag="helpContainer", pos=[0, -800, 0]),
        obj("HelpContainerScreen", [tween("TweenPosition", **{"from": [0, -800, 0], "to": [0, 0, 0], "duration": 0.5})], [
            {"template": "Prefab/SnapshotHelp", "name": "SnapshotHelp"},
            button("CloseScreenshotHelp", "OK", [call(P + ":SettingsController", "OnCloseHelp")], [0, -170, 0], 160, 56)],
            tag="helpContainerScreen", pos=[0, -800, 0])], tag="help")
    # The page dims the scene behind it; the snapshot sits in a white frame with an even border.
    share = obj("SharePage", [OVERLAY, tween("TweenPosition", **{"from": [0, 900, 0], "to": [0, 0, 0], "duration": 0.5})], [
        obj("Dim", [{"class": "UITexture", "fields": {"texturePath": "GUI/Shared/White", "color": [0, 0, 0, 0.7], "width": 1280, "height": 720, "depth": 39}}]),
        obj("Frame", [{"class": "UITexture", "fields": {"texturePath": "GUI/Shared/White", "color": [1, 1, 1, 1], "width": 900, "height": 522, "depth": 40}}], pos=[0, 40, 0]),
        obj("Snapshot", [{"class": "UITexture", "fields": {"width": 864, "height": 486, "depth": 41}},
                         {"class": "snapShotLoader", "fields": {"window": P + "SharePage:TweenPosition"}}], tag="snapshot", pos=[0, 40, 0]),
        button("Save", "Save", [call(P + ":SettingsController", "OnDisk")], [-150, -300, 0], 220, 60, depth=45),
        button("CloseShare", "Close", [call(P + ":SettingsController", "OnCloseSharePage")], [150, -300, 0], 220, 60, depth=45)],
        tag="ShareBackground", pos=[0, 900, 0])
    # The AR menu's feature buttons (which show depends on the scene): play places a chosen
    # character alone for snapshots, battle is the LAN match; both start at the character choice.
    features = obj("ARMenu", [
        {"class": "ARMenuController", "fields": {"mainAtlas": ATLAS}},
        {"class": "ARFeaturesController", "fields": {"PlayButton": P + "ARMenu/Play", "BattleButton": P + "ARMenu/Battle"}}], [
        button("Play", "Play", [call(P + "ARMenu/Play:SetGameModeOnClick", "OnClick"),
                                call(P + "ARMenu:ARMenuController", "OnLoad", ["BattleLoader"])], [-540, -290, 0], 200, 56),
        button("Battle", "Battle", [call(P + "ARMenu/Battle:SetGameModeOnClick", "OnClick"),
                                    call(P + "ARMenu:ARMenuController", "OnLoad", ["BattleLoader"])], [-540, -220, 0], 200, 56),
        # The builder: its slot menu, in the builder's game mode.
        button("Customize", "Customise", [call(P + "ARMenu/Customize:SetGameModeOnClick", "OnClick"),
                                          call(P + "ARMenu:ARMenuController", "OnLoad", ["BuilderMenu"])], [-540, -150, 0], 200, 56),
        cover("Fader", "fader", True)])
    features["children"][0]["components"].append({"class": "SetGameModeOnClick", "fields": {"gameMode": "SnapShare"}})
    features["children"][1]["components"].append({"class": "SetGameModeOnClick", "fields": {"gameMode": "LANMode"}})
    features["children"][2]["components"].append({"class": "SetGameModeOnClick", "fields": {"gameMode": "Customize"}})
    return obj("SettingsPanel",
               [{"class": "UIPanel"}, {"class": "SettingsController"}, {"class": "AndroidBackButtonController"}],
               [bar, atlas_object(), gear, shutter, features, help_overlay, share, cover("Fader", "Fader", True)])

# ---------------------------------------------------------------- the main menu
def root_menu():
    M = "@Menu:MainMenuController"
    ui = obj("UI Root", [], [
        obj("Camera", [{"class": "Camera", "fields": {"orthographic": True, "orthographicSize": 360, "cullingMask": 32, "depth": 10}},
                       {"class": "UICamera"}], tag="GUICamera", pos=[0, 0, -100]),
        atlas_object(),
        obj("Background", [{"class": "UITexture", "fields": {"texturePath": "Textures/DarkGreen", "width": 1280, "height": 720, "depth": 0}}]),
        obj("Title", [label("Insects", 64, 900, 90, "@UI Root/Atlas:UIFont", 5)], pos=[0, 230, 0]),
        button("Scan", "Scan the book", [call(M, "OnLoadScene")], [0, 90, 0], 360, 72, "@UI Root/Atlas:UIAtlas", "@UI Root/Atlas:UIFont"),
        button("Instructions", "Instructions", [call(M, "OnInstructions")], [0, 0, 0], 360, 72, "@UI Root/Atlas:UIAtlas", "@UI Root/Atlas:UIFont"),
        button("Demo", "Free sample", [call(M, "OnDemo")], [0, -90, 0], 360, 72, "@UI Root/Atlas:UIAtlas", "@UI Root/Atlas:UIFont", active=False),
        button("OtherApps", "More apps", [call(M, "OnOtherApps")], [0, -180, 0], 360, 72, "@UI Root/Atlas:UIAtlas", "@UI Root/Atlas:UIFont"),
        cover("Fader", "Fader", True),
    ])
    menu = obj("Menu", [
        {"class": "MainMenuController", "fields": {"SceneToLoad": "LanguageLoader", "DemoButtonAndroid": "@UI Root/Demo"}},
        {"class": "AndroidQuitController"}], layer=0)
    # The AR root outlives the menu: its session is off while the menu shows.
    ar_root = obj("ARCamera", [{"class": "dontDestroyLoader"}], [obj("AR Session", [{"class": "ArSession"}], layer=0)], layer=0)
    return {"objects": [ar_root, ui, menu]}

def step_scene(component, next_scene, extra=()):
    return {"objects": [obj("Step", [{"class": component, "fields": {"nextScene": next_scene}}] + list(extra), layer=0)]}

def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")

write("Prefab/SettingsPanel.json", settings_panel())
write("scenes/Root_Menu.json", root_menu())
write("scenes/CameraCheck.json", step_scene("CameraPermission", "StorageCheck"))
write("scenes/StorageCheck.json", step_scene("PhotoPermission", "Root_Menu", [{"class": "AndroidWarning"}]))
