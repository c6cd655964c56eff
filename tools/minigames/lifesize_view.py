# The scene "LifeSize": a beetle on the page that the reader walks with the joystick, grows to a
# bigger size and back, and sees through a stereo camera (the VR view) from behind it; a flower
# that hums three times while the beetle stands in it, and a butterfly circling the flower while
# the VR view is on.
import drone_game as d

UI = d.UI
BROWN, SHELL, LEAF = [0.35, 0.2, 0.1, 1], [0.15, 0.35, 0.2, 1], [0.3, 0.6, 0.25, 1]
SMALL, BIG = 1, 2.5

def beetle_model():
    kids = [d.shape("Shell", "ellipsoid", [0, 0.28, -0.05], [0.5, 0.3, 0.7], SHELL),
            d.shape("Seam", "box", [0, 0.43, -0.05], [0.01, 0.02, 0.6], d.DARK),
            d.shape("Head", "ellipsoid", [0, 0.22, 0.36], [0.26, 0.2, 0.2], d.DARK),
            d.shape("EyeLeft", "ellipsoid", [-0.09, 0.26, 0.44], [0.05, 0.05, 0.05], d.WHITE),
            d.shape("EyeRight", "ellipsoid", [0.09, 0.26, 0.44], [0.05, 0.05, 0.05], d.WHITE),
            d.shape("AntennaLeft", "cylinder", [-0.07, 0.33, 0.52], [0.012, 0.22, 0.012], d.DARK, euler=[60, 0, 20]),
            d.shape("AntennaRight", "cylinder", [0.07, 0.33, 0.52], [0.012, 0.22, 0.012], d.DARK, euler=[60, 0, -20])]
    for k in range(3):
        for side in (-1, 1):
            kids.append(d.shape("Leg%d%s" % (k, "LR"[side > 0]), "cylinder", [side * 0.3, 0.1, 0.2 - 0.2 * k], [0.025, 0.3, 0.025], BROWN, euler=[0, 0, side * 60]))
    clips = [{"name": "walk", "length": 1, "wrapMode": "Loop"}, {"name": "idle", "length": 2, "wrapMode": "Loop"},
             {"name": "hero", "length": 3, "wrapMode": "Once"}]
    return d.obj("Model", [{"class": "LegacyAnimation", "fields": {"clips": clips, "clip": "idle"}}], kids)

def flower():
    petals = [d.shape("Petal%d" % k, "ellipsoid", [0.25 * [1, 0, -1, 0][k], 0.9, 0.25 * [0, 1, 0, -1][k]], [0.3, 0.06, 0.3], [0.95, 0.4, 0.6, 1]) for k in range(4)]
    return d.obj("Flower", [{"class": "BoxCollider", "fields": {"isTrigger": True, "size": [1.2, 2, 1.2], "center": [0, 1, 0]}},
                           {"class": "AudioSource", "fields": {"clip": "audio/sounds/Flap", "volume": 0.7}},
                           {"class": "handController", "fields": {"pauseOne": 0.3, "pauseTwo": 0.5, "pauseThree": 0.5}}],
                 [d.shape("Stem", "cylinder", [0, 0.45, 0], [0.05, 0.9, 0.05], LEAF),
                  d.shape("Heart", "ellipsoid", [0, 0.92, 0], [0.2, 0.12, 0.2], [1, 0.85, 0.2, 1])] + petals, pos=[3, 0, 3])

def butterfly():
    wings = [d.shape("Wing" + s, "ellipsoid", [x * 0.16, 0, 0], [0.3, 0.02, 0.22], [0.95, 0.6, 0.1, 1], euler=[0, 0, x * 25]) for s, x in (("Left", -1), ("Right", 1))]
    return d.obj("Butterfly", [{"class": "SharkTomatic", "fields": {"target": "@Flower", "speed": 2}}],
                 [d.shape("Body", "ellipsoid", [0, 0, 0], [0.05, 0.05, 0.25], d.DARK)] + wings, pos=[4.5, 1.6, 3])

def fade_in():
    return [{"class": "UIPanel", "fields": {"alpha": 0, "depth": 5}},
            {"class": "TweenAlpha", "enabled": False, "fields": {"from": 0, "to": 1, "duration": 0.4}}]

# The battle mantis beside the page, sized by the life-size slider from its own model scale up
# to MANTIS_MAX; the slider's button slides along with the value.
MANTIS_MAX, SLIDER_START = 6, 0.15
# The cameras draw the page's layer and the battle characters' own.
BATTLE_LAYER = 8
SEEN = 1 | 1 << BATTLE_LAYER

def battle_character():
    return [{"template": "Characters/Mantis", "name": "Mantis", "position": [-2.5, 0, 1.5], "euler": [0, 150, 0]},
            d.obj("MantisSize", [{"class": "LifeSize", "fields": {
                "character": "@Mantis:Character", "behaviour": "@Mantis:CharacterBehaviour",
                "maxSize": MANTIS_MAX, "multiplier": MANTIS_MAX}}])]

def size_slider():
    size = "@MantisSize:LifeSize"
    return d.obj("SizeSlider", [d.sprite("Timer", width=300, height=24, depth=6),
                                {"class": "BoxCollider", "fields": {"size": [300, 60, 1]}},
                                {"class": "UISlider", "fields": {"value": SLIDER_START / MANTIS_MAX,
                                                                 "onChange": [d.call(size, "OnSizeSlider")]}},
                                {"class": "LifeSizeSliderController", "fields": {
                                    "minValue": 0, "maxValue": 1, "button": "@UI Root/SizeSlider/Button"}}],
                 [d.obj("Button", [d.sprite("Plus", 56, depth=7)], layer=UI, pos=[34, 0, 0])],
                 layer=UI, pos=[-380, 290, 0])

def scene():
    walk = "@Beetle:walkController"
    size = "@UI Root/LifeSizeContainer:lifeSizeController"
    vr_rig = d.obj("VRCamera", [{"class": "StereoCamera", "fields": {"eyeSeparation": 0.12, "fieldOfView": 70, "cullingMask": SEEN}}], [
        d.obj("LeftEye", [{"class": "Camera", "fields": {"depth": -2, "clearFlags": "SolidColor", "backgroundColor": [0.55, 0.75, 0.95, 1]}}]),
        d.obj("RightEye", [{"class": "Camera", "fields": {"depth": -2, "clearFlags": "SolidColor", "backgroundColor": [0.55, 0.75, 0.95, 1]}}])],
        pos=[0, 1.1, -2.6], euler=[18, 0, 0])
    beetle = d.obj("Beetle", [
        {"class": "CharacterController", "fields": {"center": [0, 0.3, 0], "radius": 0.3, "height": 0.6}},
        {"class": "AudioSource", "fields": {"clip": "audio/minigames/Footstep", "volume": 0.5}},
        {"class": "walkController", "fields": {"speed": 1.2, "walkAudioSynch": 0.25, "leftJoystick": "@UI Root/JoystickContainer/Joystick:UIJoystick",
                                               "walkSound": "@Beetle:AudioSource", "genericRoboticSound": "@Beetle/Voice:AudioSource"}}],
        [beetle_model(), d.obj("Voice", [{"class": "AudioSource", "fields": {"clip": "audio/minigames/Voice"}}]), vr_rig], pos=[0, 0.02, 0])
    ui = [
        d.button("VRButton", "VR", [d.call("@UI Root/VRButton:VRController", "OnSwitchCamera")], [560, 290, 0], 100, [{"class": "VRController"}]),
        d.obj("JoystickContainer", fade_in(), [
            d.obj("Joystick", [d.sprite("JoystickPad", 200, depth=8), {"class": "BoxCollider", "fields": {"size": [200, 200, 1]}},
                               {"class": "UIJoystick", "fields": {"thumb": "@UI Root/JoystickContainer/Joystick/Thumb"}}],
                  [d.obj("Thumb", [d.sprite("JoystickThumb", 90, depth=9)], layer=UI)], layer=UI, pos=[-500, -220, 0])], layer=UI),
        d.obj("PlayContainer", fade_in(), [d.button("Play", "Play", [d.call(walk, "OnPlayAnimation", ["hero"])], [500, -260, 0], 110)], layer=UI),
        size_slider(),
        d.obj("LifeSizeContainer", fade_in() + [{"class": "lifeSizeController", "fields": {
            "plus": [BIG] * 3, "minus": [SMALL] * 3, "speed": 2, "currentObject": "@Beetle", "robotController": "@Beetle",
            "plusButton": "@UI Root/LifeSizeContainer/Plus", "minusButton": "@UI Root/LifeSizeContainer/Minus",
            "mainSound": "@UI Root/LifeSizeContainer:AudioSource",
            "growSound": ["audio/minigames/Shrink", "audio/minigames/Grow", "audio/minigames/IsBig"],
            "walkSpeed": 1.2, "gravity": 20, "smoothSpeed": 10, "smoothDirection": 10, "speedTrigger": 0.2, "speedDivision": 1.5}},
            {"class": "AudioSource"}], [
            d.button("Plus", "Plus", [d.call(size, "OnSize")], [360, -260, 0], 110),
            d.button("Minus", "Minus", [d.call(size, "OnSize")], [360, -260, 0], 110, active=False)], layer=UI),
    ]
    return {"objects": [
        d.obj("Main Camera", [{"class": "Camera", "fields": {"fieldOfView": 50, "depth": -1, "clearFlags": "SolidColor", "backgroundColor": [0.55, 0.75, 0.95, 1], "cullingMask": SEEN}}],
              tag="MainCamera", pos=[0, 5, -8], euler=[30, 0, 0]),
        d.light(),
        d.page(14),
        beetle, flower(), butterfly(), *battle_character(),
        d.ui_root(ui),
    ]}
