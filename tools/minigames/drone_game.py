# The drone game's content: the three crafts (a quadcopter, a helicopter and a flying-wing drone,
# each a model built of simple shapes), the landing base, the targets, the lasers, the scene
# "DroneSelection" where the reader picks a craft and the scene "dronesGame" where it flies.
UI, WORLD = 5, 0
ATLAS, FONT = "@UI Root/MinigamesAtlas:UIAtlas", "@UI Root/Font:UIFont"
CRAFT_SCALE = 2
BASE_AT = [0, 0, -6]
CRAFTS = [("Quadcopter", "droneIcon_0"), ("Helicopter", "droneIcon_1"), ("WingDrone", "droneIcon_2")]

RED, GREEN, ORANGE = [0.85, 0.2, 0.15, 1], [0.2, 0.6, 0.3, 1], [0.95, 0.55, 0.1, 1]
DARK, GREY, WHITE = [0.12, 0.12, 0.14, 1], [0.6, 0.62, 0.65, 1], [0.95, 0.95, 0.95, 1]
GLASS, BLADE = [0.6, 0.8, 1.0, 0.6], [0.2, 0.2, 0.22, 0.85]

def obj(name, comps=(), children=(), tag=None, layer=WORLD, pos=None, euler=None, scale=None, active=True):
    o = {"name": name, "layer": layer, "components": list(comps), "children": list(children)}
    if tag: o["tag"] = tag
    if pos is not None: o["position"] = pos
    if euler is not None: o["euler"] = euler
    if scale is not None: o["scale"] = scale
    if not active: o["active"] = False
    return o

def shape(name, kind, pos, size, colour, euler=None, tag=None, children=()):
    comps = [{"class": "MeshFilter", "fields": {"mesh": {"shape": kind, "size": [1, 1, 1]}}},
             {"class": "MeshRenderer", "fields": {"materials": [{"shader": "Diffuse", "color": colour}]}}]
    return obj(name, comps, children, tag=tag, pos=pos, euler=euler, scale=size)

def rotor(name, at, span, tag="helix", euler=None):
    """Two crossed blades on a hub; the rotor object spins about its own up axis."""
    blades = [shape("Blade", "box", [0, 0, 0], [span, 0.006, 0.03], BLADE),
              shape("Blade2", "box", [0, 0, 0], [0.03, 0.006, span], BLADE),
              shape("Hub", "cylinder", [0, 0, 0], [0.03, 0.02, 0.03], DARK)]
    return obj(name, [], blades, tag=tag, pos=at, euler=euler)

def quadcopter():
    kids = [shape("Body", "box", [0, 0.14, 0], [0.2, 0.07, 0.2], RED),
            shape("Camera", "ellipsoid", [0, 0.1, 0.1], [0.06, 0.06, 0.06], DARK)]
    for i, (x, z) in enumerate(((1, 1), (-1, 1), (1, -1), (-1, -1))):
        kids.append(shape("Arm%d" % i, "box", [x * 0.1, 0.14, z * 0.1], [0.03, 0.02, 0.3], DARK, euler=[0, 45 * x * z, 0]))
        kids.append(shape("Motor%d" % i, "cylinder", [x * 0.2, 0.16, z * 0.2], [0.04, 0.05, 0.04], GREY))
        kids.append(rotor("Rotor%d" % i, [x * 0.2, 0.19, z * 0.2], 0.2))
    for side in (-1, 1):
        kids.append(shape("Leg%d" % (side + 1), "box", [side * 0.07, 0.05, 0], [0.015, 0.1, 0.015], DARK))
        kids.append(shape("Skid%d" % (side + 1), "box", [side * 0.07, 0.005, 0], [0.015, 0.01, 0.24], DARK))
    return obj("Quadcopter", [], kids)

def helicopter():
    kids = [shape("Cabin", "ellipsoid", [0, 0.2, 0.02], [0.22, 0.2, 0.36], GREEN),
            shape("Canopy", "ellipsoid", [0, 0.23, 0.12], [0.17, 0.13, 0.18], GLASS),
            shape("Boom", "cylinder", [0, 0.22, -0.28], [0.05, 0.32, 0.05], GREEN, euler=[90, 0, 0]),
            shape("Fin", "box", [0, 0.29, -0.43], [0.01, 0.12, 0.07], GREEN),
            shape("Mast", "cylinder", [0, 0.33, 0], [0.02, 0.06, 0.02], DARK),
            rotor("MainRotor", [0, 0.37, 0], 0.6),
            # The tail rotor turns about its own up axis, which points sideways.
            rotor("TailRotor", [0.03, 0.25, -0.43], 0.12, tag=None, euler=[0, 0, 90])]
    for side in (-1, 1):
        kids.append(shape("Skid%d" % (side + 1), "box", [side * 0.1, 0.01, 0.02], [0.015, 0.015, 0.36], DARK))
        for z in (-0.06, 0.1):
            kids.append(shape("Strut%d%d" % (side + 1, int(z * 100) + 10), "box", [side * 0.09, 0.06, z], [0.012, 0.1, 0.012], DARK))
    return obj("Helicopter", [], kids)

def wing_drone():
    kids = [shape("Fuselage", "ellipsoid", [0, 0.15, 0], [0.1, 0.08, 0.36], ORANGE),
            shape("Canopy", "ellipsoid", [0, 0.19, 0.06], [0.06, 0.04, 0.12], GLASS),
            shape("WingLeft", "box", [-0.17, 0.15, -0.04], [0.32, 0.02, 0.14], ORANGE, euler=[0, -30, 0]),
            shape("WingRight", "box", [0.17, 0.15, -0.04], [0.32, 0.02, 0.14], ORANGE, euler=[0, 30, 0]),
            shape("WingletLeft", "box", [-0.31, 0.19, -0.12], [0.01, 0.08, 0.08], DARK),
            shape("WingletRight", "box", [0.31, 0.19, -0.12], [0.01, 0.08, 0.08], DARK),
            # A pusher propeller at the tail, turning about the craft's length.
            rotor("Propeller", [0, 0.15, -0.2], 0.22, euler=[90, 0, 0]),
            shape("Gear", "box", [0, 0.05, 0.02], [0.012, 0.1, 0.012], DARK),
            shape("Wheel", "ellipsoid", [0, 0.01, 0.02], [0.03, 0.03, 0.02], DARK)]
    return obj("WingDrone", [], kids)

MODELS = [quadcopter, helicopter, wing_drone]

def lasers():
    """Three beams from the craft's nose: the middle one and one on each side, each a trigger that
    hits what it passes through."""
    out = []
    for i, x in enumerate((0, -0.12, 0.12)):
        beam = shape("Beam", "cylinder", [0, 0, 10], [0.03, 20, 0.03], [1, 0.15, 0.1, 0.9], euler=[90, 0, 0])
        # Each beam sounds its shot as it appears (the middle one only: three would be one noise).
        sound = [{"class": "AudioSource", "fields": {"clip": "audio/minigames/Laser", "playOnAwake": True, "volume": 0.6}}] if i == 0 else []
        out.append(obj("Laser%d" % (i + 1), [{"class": "BoxCollider", "fields": {"isTrigger": True, "size": [0.06, 0.06, 20], "center": [0, 0, 10]}},
                                              {"class": "destroyTarget"}] + sound,
                       [beam], pos=[x, 0.15, 0.2], active=False))
    return out

def target_template():
    rings = [shape("Ring%d" % k, "cylinder", [0, 1.5, -0.02 * k], [1.4 - 0.45 * k, 0.04, 1.4 - 0.45 * k], [WHITE, RED, WHITE, RED][k], euler=[90, 0, 0]) for k in range(3)]
    sparks = [shape("Spark%d" % k, "ellipsoid", [0.3 * ((k * 7) % 5 - 2) / 2, 0.3 * ((k * 3) % 5 - 2) / 2, 0], [0.12, 0.12, 0.12], [1, 0.85, 0.2, 1]) for k in range(6)]
    hit = obj("Hit", [{"class": "InactiveAfter", "fields": {"inactiveAfter": 1.5}}], sparks, active=False)
    # A trigger: beams hit it, the craft flies through it.
    return obj("DroneTarget", [{"class": "BoxCollider", "fields": {"isTrigger": True, "size": [1.5, 2.3, 0.5], "center": [0, 1.15, 0]}}],
               [hit, shape("Post", "cylinder", [0, 0.4, 0.05], [0.08, 0.8, 0.08], [0.45, 0.3, 0.15, 1])] + rings + [
                   shape("Bull", "cylinder", [0, 1.5, -0.07], [0.25, 0.04, 0.25], [1, 0.85, 0.1, 1], euler=[90, 0, 0])],
               tag="target")

PAD = 0.06  # the pad's height above the page: the base's origin is on top of it

def base():
    h = [shape("H%d" % k, "box", [p[0], 0.004, p[2]], s, WHITE) for k, (p, s) in enumerate((([-0.35, 0, 0], [0.12, 0.01, 0.9]), ([0.35, 0, 0], [0.12, 0.01, 0.9]), ([0, 0, 0], [0.6, 0.01, 0.12])))]
    pad = shape("Pad", "cylinder", [0, -PAD / 2, 0], [2.4, PAD, 2.4], DARK)
    ring = shape("Ring", "cylinder", [0, -PAD + 0.02, 0], [2.7, 0.04, 2.7], [0.95, 0.75, 0.1, 1])
    return obj("Base", [{"class": "BoxCollider", "fields": {"size": [2.4, PAD, 2.4], "center": [0, -PAD / 2, 0]}}],
               [ring, pad] + h, pos=[BASE_AT[0], PAD, BASE_AT[2]])

def call(target, method, args=None):
    b = {"target": target, "method": method}
    if args is not None: b["args"] = args
    return b

def sprite(name, size=96, alpha=1, depth=10, width=None, height=None):
    return {"class": "UISprite", "fields": {"atlas": ATLAS, "spriteName": name, "width": width or size, "height": height or size, "depth": depth, "color": [1, 1, 1, alpha]}}

def label(text, size=32, width=200, height=50, depth=14, colour=(1, 1, 1, 1)):
    return {"class": "UILabel", "fields": {"font": FONT, "text": text, "fontSize": size, "width": width, "height": height, "depth": depth, "color": list(colour)}}

def button(name, icon, clicks, pos, size=100, comps=(), active=True):
    return obj(name, [sprite(icon, size), {"class": "BoxCollider", "fields": {"size": [size, size, 1]}},
                      {"class": "UIButton", "fields": {"onClick": clicks}}] + list(comps), layer=UI, pos=pos, active=active)

def fade_out(duration=0.3):
    """Forward hides the widget, reverse shows it again."""
    return {"class": "TweenAlpha", "enabled": False, "fields": {"from": 1, "to": 0, "duration": duration}}

def ui_root(kids):
    return obj("UI Root", [], [
        obj("UI Camera", [{"class": "Camera", "fields": {"orthographic": True, "orthographicSize": 360, "nearClipPlane": 0.1, "cullingMask": 1 << UI, "depth": 10, "clearFlags": "Depth"}},
                          {"class": "UICamera"}], tag="GUICamera", layer=UI, pos=[0, 0, -100]),
        obj("MinigamesAtlas", [{"class": "UIAtlas", "fields": {"atlasPath": "Minigames/Atlas/Minigames"}}], layer=UI),
        obj("Font", [{"class": "UIFont", "fields": {"fontPath": "GUI/HD/UIFont"}}], layer=UI),
        obj("Fader", [{"class": "UIPanel", "fields": {"depth": 30}},
                      {"class": "UITexture", "fields": {"texturePath": "GUI/Shared/White", "color": [0, 0, 0, 1], "width": 1280, "height": 720, "depth": 90}},
                      {"class": "TweenAlpha", "fields": {"from": 1, "to": 0, "duration": 0.5}}], tag="fader", layer=UI),
    ] + kids, layer=UI)

def light():
    return obj("Sun", [{"class": "Light", "fields": {"type": "Directional", "intensity": 1.1}}], euler=[50, -30, 0])

def page(size):
    """The book's page the game is played on: something to stand and land on."""
    o = shape("Page", "box", [0, -0.05, 0], [size, 0.1, size], [0.93, 0.9, 0.8, 1])
    o["components"].append({"class": "BoxCollider"})
    return o

def ground():
    return page(26)

def selection_scene():
    cards = []
    for i, (name, icon) in enumerate(CRAFTS):
        x = (i - 1) * 360
        cards.append(obj(name, [sprite("Panel", width=300, height=300, depth=8), {"class": "BoxCollider", "fields": {"size": [300, 300, 1]}},
                                {"class": "UIButton", "fields": {"onClick": [call("@SceneFlow:droneSelectionController", "OnDroneSelection", [str(i)])]}}],
                         [obj("Icon", [sprite(icon, 200, depth=10)], layer=UI, pos=[0, 20, 0]),
                          obj("Name", [label({"Quadcopter": "Quadcopter", "Helicopter": "Helicopter", "WingDrone": "Wing drone"}[name], 30, 280)], layer=UI, pos=[0, -115, 0])],
                         layer=UI, pos=[x, 60, 0]))
    models = []
    for i, make in enumerate(MODELS):
        m = make()
        m["position"], m["euler"], m["scale"] = [(i - 1) * 1.6, 0, 0], [15, 200, 0], [2.2] * 3
        models.append(m)
    return {"objects": [
        obj("Main Camera", [{"class": "Camera", "fields": {"fieldOfView": 40, "clearFlags": "SolidColor", "backgroundColor": [0.55, 0.75, 0.95, 1], "cullingMask": 1}}],
            tag="MainCamera", pos=[0, -0.6, -6]),
        light(),
        obj("Showroom", [], models, pos=[0, -1.6, 0]),
        obj("Flare", [{"class": "ParticleSystem", "fields": {"emissionRate": 20, "startLifetime": 1.5}}], pos=[0, 1.5, 0]),
        obj("SceneFlow", [{"class": "droneSelectionController", "fields": {"flare": "@Flare:ParticleSystem"}}]),
        ui_root([obj("Title", [label("Choose your drone", 48, 800, 70)], layer=UI, pos=[0, 290, 0]),
                 obj("Cards", [], cards, layer=UI),
                 button("Back", "Home", [call("@SceneFlow:droneSelectionController", "OnLoadBack", ["Root_Menu"])], [-560, 290, 0], 90)]),
    ]}

def game_scene():
    g = "@gameController:timeController"
    drone = "@DronesMarker/Drone:DroneController"
    hide_menu = [call("@UI Root/Menu/" + b + ":TweenAlpha", "PlayForward") for b in ("Play", "FreeFlight", "Reset", "Home")]
    show_controls = call("@UI Root/Controls:TweenPosition", "PlayForward")
    craft = obj("Drone", [
        {"class": "Rigidbody", "fields": {"mass": 1, "constraints": "FreezeRotation"}},
        {"class": "BoxCollider", "fields": {"center": [0, 0.26, 0]}},
        {"class": "AudioSource", "fields": {"clip": "audio/minigames/DroneEngine", "loop": True, "volume": 0.5}},
        {"class": "DroneController", "fields": {
            "drone": ["@DronesMarker/Drone/" + name for name, _ in CRAFTS],
            "tailRotors": ["@DronesMarker/Drone/Helicopter/TailRotor"],
            "elevationSpeed": 40, "movementSpeed": 3, "rotationSpeed": 3,
            "helixAngularSpeed": 6, "rotorAngularSpeed": 9,
            "leftJoystick": "@UI Root/Controls/LeftJoystick:UIJoystick", "rigthJoystick": "@UI Root/Controls/RightJoystick:UIJoystick",
            "basement": "@DronesMarker/Base", "droneSound": "@DronesMarker/Drone:AudioSource",
            "takeOffButton": "@UI Root/Controls/TakeOff", "landButton": "@UI Root/Controls/Land",
            "controller": "@UI Root/Controls:TweenPosition", "playButton": "@UI Root/DroneIcon:TweenAlpha",
            "highTarget": 3, "lowTarget": 0.5}},
        {"class": "LaserActive", "fields": {"lasers": ["@DronesMarker/Drone/Laser%d" % k for k in (1, 2, 3)]}}],
        [m() for m in MODELS] + lasers() + [
            obj("OnBoardCamera", [{"class": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.05, "depth": 1, "clearFlags": "SolidColor", "backgroundColor": [0.55, 0.75, 0.95, 1], "rect": [0.02, 0.66, 0.24, 0.3], "cullingMask": 1}}],
                pos=[0, 0.2, 0.15], active=False)],
        pos=[BASE_AT[0], PAD, BASE_AT[2]], scale=[CRAFT_SCALE] * 3)
    zone = shape("LandingZone", "cylinder", [BASE_AT[0], 0.006, BASE_AT[2]], [0.9, 0.004, 0.9], [0, 0, 0, 0.35])
    zone["components"].append({"class": "LandingZone", "fields": {"drone": "@DronesMarker/Drone"}})
    controls = obj("Controls", [{"class": "TweenPosition", "enabled": False, "fields": {"from": [0, -420, 0], "to": [0, 0, 0], "duration": 0.4}}], [
        obj("LeftJoystick", [sprite("JoystickPad", 200, depth=8), {"class": "BoxCollider", "fields": {"size": [200, 200, 1]}},
                             {"class": "UIJoystick", "fields": {"thumb": "@UI Root/Controls/LeftJoystick/Thumb"}}],
            [obj("Thumb", [sprite("JoystickThumb", 90, depth=9)], layer=UI)], layer=UI, pos=[-500, -220, 0]),
        obj("RightJoystick", [sprite("JoystickPad", 200, depth=8), {"class": "BoxCollider", "fields": {"size": [200, 200, 1]}},
                              {"class": "UIJoystick", "fields": {"thumb": "@UI Root/Controls/RightJoystick/Thumb"}}],
            [obj("Thumb", [sprite("JoystickThumb", 90, depth=9)], layer=UI)], layer=UI, pos=[500, -220, 0]),
        button("TakeOff", "TakeOff", [call(drone, "ToggleEngine")], [-260, -280, 0]),
        button("Land", "Land", [call(drone, "BackToBase")], [-260, -280, 0], active=False),
        button("Shot", "Laser", [call("@DronesMarker/Drone:LaserActive", m) for m in ("PressedOne", "PressedTwo", "PressedThree")], [260, -280, 0]),
    ], layer=UI, pos=[0, -420, 0])
    menu = obj("Menu", [], [
        button("Play", "Play", [call(g, "setGame"), call(g, "StartGame"), call("@gameController:targetSpawner", "CreateTarget"), show_controls] + hide_menu, [-240, 30, 0], 120, [fade_out()]),
        button("FreeFlight", "FreeFlight", [call(g, "setFreeFlight"), show_controls] + hide_menu, [-80, 30, 0], 120, [fade_out()]),
        button("Reset", "Reset", [call(g, "OnClose")], [80, 30, 0], 120, [fade_out()]),
        button("Home", "Home", [call("@SceneFlow:droneSelectionController", "OnLoadBack", ["DroneSelection"])], [240, 30, 0], 120, [fade_out()]),
    ], layer=UI)
    # The record panel fades as a whole: its alpha is the panel's.
    record = obj("RecordPanel", [{"class": "UIPanel", "fields": {"alpha": 0, "depth": 20}}, sprite("Panel", width=320, height=160, depth=20),
                                 {"class": "TweenAlpha", "enabled": False, "fields": {"from": 0, "to": 1, "duration": 0.4}}], [
        obj("Cup", [sprite("Record", 100, depth=21)], layer=UI, pos=[-90, 0, 0]),
        obj("Count", [label("0", 64, 140, 80, 22)], layer=UI, pos=[60, 0, 0])], layer=UI, pos=[0, 190, 0])
    clock = obj("Clock", [], [obj("Timer", [sprite("Timer", 56)], layer=UI, pos=[-50, 0, 0]),
                              obj("Time", [label("60", 44, 100, 60)], layer=UI, pos=[30, 0, 0])], layer=UI, pos=[0, 310, 0])
    # The drone's icon dims as the craft lands: the end of that fade has the game show the record.
    icon = obj("DroneIcon", [sprite("droneIcon_0", 80), {"class": "TweenAlpha", "enabled": False, "fields": {
        "from": 0.5, "to": 1, "duration": 0.3, "eventReceiver": "@gameController", "callWhenFinished": "ShowRecord"}}], layer=UI, pos=[-160, 310, 0])
    return {"objects": [
        obj("Main Camera", [{"class": "Camera", "fields": {"fieldOfView": 55, "clearFlags": "SolidColor", "backgroundColor": [0.55, 0.75, 0.95, 1], "cullingMask": 1}}],
            tag="MainCamera", pos=[0, 9, -19], euler=[28, 0, 0]),
        obj("MapCamera", [{"class": "Camera", "fields": {"orthographic": True, "orthographicSize": 12, "depth": 1, "clearFlags": "SolidColor", "backgroundColor": [0.55, 0.75, 0.95, 1], "rect": [0.74, 0.66, 0.24, 0.32], "cullingMask": 1}}],
            pos=[0, 30, 0], euler=[90, 0, 0], active=False),
        light(),
        obj("DronesMarker", [], [ground(), base(), craft, zone]),
        obj("gameController", [{"class": "timeController", "fields": {
            "timeLabel": "@UI Root/Clock/Time:UILabel", "drone": "@DronesMarker/Drone",
            "playButton": "@UI Root/Menu/Play:TweenAlpha", "resetButton": "@UI Root/Menu/Reset:TweenAlpha",
            "homeButton": "@UI Root/Menu/Home:TweenAlpha", "freeFlightButton": "@UI Root/Menu/FreeFlight:TweenAlpha",
            "controls": "@UI Root/Controls:TweenPosition", "record": "@UI Root/RecordPanel:TweenAlpha",
            "recordLabel": "@UI Root/RecordPanel/Count:UILabel",
            "onBoardCamera": "@DronesMarker/Drone/OnBoardCamera", "mapCamera": "@MapCamera",
            "shotButton": "@UI Root/Controls/Shot", "droneIcon": "@UI Root/DroneIcon:UISprite"}},
                               {"class": "targetSpawner", "fields": {"marker": "@DronesMarker", "target": "Minigames/DroneTarget"}}]),
        obj("SceneFlow", [{"class": "droneSelectionController"}]),
        ui_root([menu, controls, record, clock, icon]),
    ]}

def cube_template():
    return obj("Cube", [{"class": "MeshFilter", "fields": {"mesh": {"shape": "box", "size": [1, 1, 1]}}},
                        {"class": "MeshRenderer", "fields": {"materials": [{"shader": "Diffuse", "color": [0.95, 0.5, 0.1, 1]}]}},
                        {"class": "BoxCollider", "fields": {"isTrigger": True}}], tag="cube", scale=[0.8] * 3)

def three_drones_scene():
    """Three crafts side by side, each on its base: the menu picks one, which then flies into cubes
    that appear one after another for 60 seconds."""
    kids, zones, sets, menu_buttons = [page(20)], [], [], []
    menu = "@DroneMenu:DroneMenu"
    for i, (name, icon) in enumerate(CRAFTS):
        n = i + 1
        x = (i - 1) * 4
        b = base()
        b["name"], b["position"] = "Base%d" % n, [x, PAD, -4]
        controller = "HelicopterController" if name == "Helicopter" else "DroneController"
        s = "@UI Root/Set%d/" % n
        extra = {"landSound": "@DronesMarker/Drone%d/LandSound:AudioSource" % n} if name == "Helicopter" else {}
        craft = obj("Drone%d" % n, [
            {"class": "Rigidbody", "fields": {"mass": 1, "constraints": "FreezeRotation"}},
            {"class": "BoxCollider", "fields": {"center": [0, 0.26, 0], "size": [0.6016151, 0.5175232, 0.5308604]}},
            {"class": "AudioSource", "fields": {"clip": "audio/minigames/DroneEngine", "loop": True, "volume": 0.5}},
            {"class": controller, "fields": {
                "elevationSpeed": 40, "movementSpeed": 3, "rotationSpeed": 3, "helixAngularSpeed": 6, "rotorAngularSpeed": 9,
                "leftJoystick": "@UI Root/Sticks/LeftJoystick:UIJoystick", "rigthJoystick": "@UI Root/Sticks/RightJoystick:UIJoystick",
                "basement": "@DronesMarker/Base%d" % n, "body": "@DronesMarker/Drone%d/%s" % (n, name),
                "droneSound": "@DronesMarker/Drone%d:AudioSource" % n,
                "takeOffButton": s + "TakeOff", "landButton": s + "Land", **extra}},
            {"class": "Spawner", "fields": {"target": "Minigames/Cube", "tagName": "cube", "minRangeX": -6, "maxRangeX": 6,
                                            "minRangeY": 1, "maxRangeY": 3, "minRangeZ": -6, "maxRangeZ": 6,
                                            "destroy": "@DronesMarker/Drone%d/HitSound:AudioSource" % n}}],
            [MODELS[i](), obj("HitSound", [{"class": "AudioSource", "fields": {"clip": "audio/minigames/Hit"}}]),
             obj("LandSound", [{"class": "AudioSource", "fields": {"clip": "audio/minigames/Landing"}}]),
             obj("DroneCamera", [{"class": "Camera", "fields": {"fieldOfView": 60, "depth": 1, "clearFlags": "SolidColor", "backgroundColor": [0.55, 0.75, 0.95, 1], "rect": [0.02, 0.66, 0.24, 0.3], "cullingMask": 1}}], pos=[0, 0.2, 0.15])],
            pos=[x, PAD, -4], scale=[CRAFT_SCALE] * 3)
        zone = shape("LandingZone%d" % n, "cylinder", [x, 0.006, -4], [0.9, 0.004, 0.9], [0, 0, 0, 0.35])
        zone["components"].append({"class": "LandingZone", "fields": {"drone": "@DronesMarker/Drone%d" % n}})
        kids += [b, craft]
        zones.append(zone)
        drone = "@DronesMarker/Drone%d:%s" % (n, controller)
        sets.append(obj("Set%d" % n, [], [
            button("TakeOff", "TakeOff", [call(drone, "ToggleEngine")], [-260, -280, 0]),
            button("Land", "Land", [call(drone, "BackToBase")], [-260, -280, 0], active=False),
            button("Play", "Target", [call("@DronesMarker/Drone%d:Spawner" % n, "LoadGame")], [260, -280, 0]),
            button("Back", "Home", [call(menu, "SelectionMenu"), call("@CubeClock:Timer", "BackPressed")], [-560, 290, 0], 90),
            obj("Time", [label("60.00", 40, 160, 60)], layer=UI, pos=[0, 300, 0])], layer=UI))
        menu_buttons.append(button("Choose%d" % n, icon, [call(menu, "Drone%dSelected" % n)], [(i - 1) * 300, 0, 0], 200))
    sticks = obj("Sticks", [], [
        obj(side + "Joystick", [sprite("JoystickPad", 200, depth=8), {"class": "BoxCollider", "fields": {"size": [200, 200, 1]}},
                                {"class": "UIJoystick", "fields": {"thumb": "@UI Root/Sticks/%sJoystick/Thumb" % side}}],
            [obj("Thumb", [sprite("JoystickThumb", 90, depth=9)], layer=UI)], layer=UI, pos=[x, -220, 0])
        for side, x in (("Left", -500), ("Right", 500))], layer=UI)
    game_over = obj("GameOver", [sprite("Panel", width=420, height=120, depth=20)],
                    [obj("Text", [label("Time is up!", 44, 400, 70, 22)], layer=UI)], layer=UI, pos=[0, 120, 0])
    return {"objects": [
        obj("DroneMenu", [{"class": "DroneMenu", "fields": {
            "menuButtons": ["@UI Root/Menu"], "gameButtons": ["@UI Root/Set%d" % n for n in (1, 2, 3)],
            "drones": ["@DronesMarker/Drone%d" % n for n in (1, 2, 3)], "bases": ["@DronesMarker/Base%d" % n for n in (1, 2, 3)],
            "landingZones": ["@LandingZone%d" % n for n in (1, 2, 3)],
            "droneCameras": ["@DronesMarker/Drone%d/DroneCamera" % n for n in (1, 2, 3)]}}]),
        obj("Main Camera", [{"class": "Camera", "fields": {"fieldOfView": 55, "clearFlags": "SolidColor", "backgroundColor": [0.55, 0.75, 0.95, 1], "cullingMask": 1}}],
            tag="MainCamera", pos=[0, 8, -16], euler=[26, 0, 0]),
        light(),
        obj("DronesMarker", [], kids),
        obj("CubeClock", [{"class": "Timer", "fields": {"timeLabels": ["@UI Root/Set%d/Time:UILabel" % n for n in (1, 2, 3)], "gameOver": "@UI Root/GameOver"}}]),
    ] + zones + [ui_root([obj("Menu", [], [obj("Title", [label("Pick a drone", 48, 600, 70)], layer=UI, pos=[0, 200, 0])] + menu_buttons, layer=UI),
                          sticks, game_over] + sets)]}
