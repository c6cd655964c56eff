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

# The label words: English, French, Korean. Each must fit its button at the label's size (the
# content test checks the printed width); "ok" is the dialogs' word, shipped with them.
WORDS = {
    "menutitle": ("Insects", "Insectes", "곤충"),
    "scanbook": ("Scan the book", "Scanner le livre", "책 스캔하기"),
    "instructions": ("Instructions", "Mode d'emploi", "사용 방법"),
    "freesample": ("Free sample", "Extrait gratuit", "무료 체험판"),
    "moreapps": ("More apps", "Autres applis", "다른 앱"),
    "settings": ("Settings", "Réglages", "설정"),
    "home": ("Home", "Accueil", "홈"),
    "restart": ("Reset", "Recommencer", "처음부터"),
    "helpbutton": ("Help", "Aide", "도움말"),
    "snapshot": ("Snapshot", "Photo", "사진 찍기"),
    "snapshots": ("Snapshots", "Photos", "사진"),
    "close": ("Close", "Fermer", "닫기"),
    "save": ("Save", "Enregistrer", "저장"),
    "play": ("Play", "Jouer", "놀이"),
    "battle": ("Battle", "Combat", "배틀"),
    "customise": ("Customise", "Personnaliser", "꾸미기"),
}
LANGUAGES = ("English", "French", "Korean")
# The scene text of each word is its English text; the dialogs' "ok" is not in the table.
ENGLISH_WORD = {texts[0]: word for word, texts in WORDS.items()} | {"OK": "ok"}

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

def localized_label(text, *args, **kwargs):
    """A label showing the word whose English text is `text`; the scene keeps the English."""
    return [label(text, *args, **kwargs), {"class": "LocalizedLabel", "fields": {"word": ENGLISH_WORD[text]}}]

def text_font(owner):
    """The language's text font (Latin with accents, or Hangul), switched by device and country."""
    return obj("TextFont", [{"class": "UIFont", "fields": {"fontPath": "Wayfarer_TEXT/English/GB/Font/Font"}},
                            {"class": "AtlasFontSwitchController", "fields": {"ReferenceAtlas": owner + "TextFont:UIFont", "AtlasName": "Font"}}])

def button(name, text, clicks, pos, width=260, height=64, atlas=ATLAS, font="@TextFont:UIFont", active=True, depth=10):
    """A sprite button with a label; `clicks` are the bindings its click runs."""
    return obj(name, [{"class": "UISprite", "fields": {"atlas": atlas, "spriteName": "Button", "width": width, "height": height, "depth": depth}},
                      {"class": "BoxCollider", "fields": {"size": [width, height, 1]}},
                      {"class": "UIButton", "fields": {"onClick": clicks}}],
               [obj("Label", localized_label(text, 26 if height >= 60 else 20, width - 20, height - 16, font, depth + 2))],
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
    TEXT = P + "TextFont:UIFont"
    bar_buttons = [
        button("Home", "Home", [call(P + ":SettingsController", "OnHome")], [0, 180, 0], 200, 56),
        button("Reset", "Reset", [call(P + ":SettingsController", "OnReset")], [0, 115, 0], 200, 56),
        button("Info", "Help", [call(P + ":SettingsController", "OnInfo")], [0, 50, 0], 200, 56),
        # The bar closes first, so the capture shows the view the reader sees behind it.
        button("Snapshot", "Snapshot", [call(P + ":SettingsController", "OnGear", [0]),
                                        call(P + ":SettingsController", "OnSnapshot")], [0, -15, 0], 200, 56),
        button("Close", "Close", [call(P + ":SettingsController", "OnGear", [0])], [0, -80, 0], 200, 56),
    ]
    # The bar is the panel's first position tween: it slides in from the left edge, between the gear
    # and the AR menu's feature buttons below it.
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
               [bar, atlas_object(), text_font(P), gear, shutter, features, help_overlay, share, cover("Fader", "Fader", True)])

# ---------------------------------------------------------------- the main menu
def root_menu():
    M = "@Menu:MainMenuController"
    T = "@UI Root/TextFont:UIFont"
    ui = obj("UI Root", [], [
        obj("Camera", [{"class": "Camera", "fields": {"orthographic": True, "orthographicSize": 360, "cullingMask": 32, "depth": 10}},
                       {"class": "UICamera"}], tag="GUICamera", pos=[0, 0, -100]),
        atlas_object(),
        obj("Background", [{"class": "UITexture", "fields": {"texturePath": "Textures/DarkGreen", "width": 1280, "height": 720, "depth": 0}}]),
        text_font("@UI Root/"),
        obj("Title", localized_label("Insects", 64, 900, 90, T, 5), pos=[0, 230, 0]),
        button("Scan", "Scan the book", [call(M, "OnLoadScene")], [0, 90, 0], 360, 72, "@UI Root/Atlas:UIAtlas", T),
        button("Instructions", "Instructions", [call(M, "OnInstructions")], [0, 0, 0], 360, 72, "@UI Root/Atlas:UIAtlas", T),
        button("Demo", "Free sample", [call(M, "OnDemo")], [0, -90, 0], 360, 72, "@UI Root/Atlas:UIAtlas", T, active=False),
        button("OtherApps", "More apps", [call(M, "OnOtherApps")], [0, -180, 0], 360, 72, "@UI Root/Atlas:UIAtlas", T),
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

def write_text(relative, text):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)

for word, texts in WORDS.items():
    for language, text in zip(LANGUAGES, texts):
        write_text(f"Text/{language}/Default/{word}.txt", text)
write("Prefab/SettingsPanel.json", settings_panel())
write("scenes/Root_Menu.json", root_menu())
write("scenes/CameraCheck.json", step_scene("CameraPermission", "StorageCheck"))
write("scenes/StorageCheck.json", step_scene("PhotoPermission", "Root_Menu", [{"class": "AndroidWarning"}]))
