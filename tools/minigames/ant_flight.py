# The ant's flight in the ant scenes: the ant standing on the page (its flying model, with wings,
# is child 4 and its walking model child 5), the fly button and the life-size button that shows
# while it flies. Called by tools/explore/make_explore_content.py for every creature scene.
ROOT_FOLDER = "Minigames"
ATLAS = "@MinigamesAtlas:UIAtlas"
UI, SHOWN, HIDDEN = 5, 9, 29
ANT_SCALE, BIG_ANT_SCALE = 3, 4
FLY_HEIGHT = 0.005  # e^3 x 0.005: the ant flies about 10 cm above the page

def relayer(o, layer):
    o["layer"] = layer
    for k in o.get("children", []):
        relayer(k, layer)
    return o

def icon(name, size=96, alpha=1):
    return {"class": "UISprite", "fields": {"atlas": ATLAS, "spriteName": name, "width": size, "height": size,
                                            "color": [1, 1, 1, alpha]}}

def ant(explore, scene):
    e = explore
    page = "@" + scene + "/FlyingAnt"
    dark = [0.05, 0.05, 0.05, 0.45]
    kids = [
        relayer(e.part("Shadow", "ellipsoid", [0, 0.0005, -0.004], [0.014, 0.0005, 0.03], dark), SHOWN),
        {"name": "TouchArea", "tag": "touchCollider", "layer": SHOWN,
         "components": [{"class": "SphereCollider", "fields": {"radius": 0.015}}]},
        relayer(e.obj("Footprints", [], [e.part("Step%d" % k, "ellipsoid", [0.004 * (1 if k % 2 else -1), 0.0003, -0.02 - 0.006 * k],
                                                 [0.002, 0.0003, 0.002], dark) for k in range(4)]), SHOWN),
        relayer(e.part("TapRing", "cylinder", [0, 0.0002, 0], [0.022, 0.0004, 0.022], [1, 0.85, 0.2, 0.25]), SHOWN),
        relayer(e.obj("Flying", [], e.model_parts("Ant") + e.wings(e.COLOURS["Ant"], [0.012, 0.008])), HIDDEN),
        relayer(e.obj("Walking", [], e.model_parts("Ant")), SHOWN),
    ]
    return {"name": "FlyingAnt", "tag": "Player", "layer": SHOWN, "scale": [ANT_SCALE] * 3,
            "components": [{"class": "Animator", "fields": {"controller": ROOT_FOLDER + "/Animators/AntWalk"}},
                           {"class": "TapControllerFly", "fields": {"flyToggle": "@FlyButton:SetFly",
                                                                    "lifeSizeContainer": "@LifeSizeContainer:TweenAlpha",
                                                                    "mainCollider": page + "/TouchArea:SphereCollider"}}],
            "children": kids}

def buttons():
    fade = {"class": "TweenAlpha", "enabled": False, "fields": {"from": 0, "to": 1, "duration": 0.3}}
    return [
        {"name": "MinigamesAtlas", "layer": UI,
         "components": [{"class": "UIAtlas", "fields": {"atlasPath": ROOT_FOLDER + "/Atlas/Minigames"}}]},
        {"name": "FlyButton", "tag": "flyButton", "layer": UI, "position": [580, 120, -1],
         "components": [icon("Fly"), {"class": "BoxCollider", "fields": {"size": [96, 96, 1]}},
                        {"class": "UIButton", "fields": {"onClick": [{"target": "@FlyButton:SetFly", "method": "FlyLand"}]}},
                        {"class": "SetFly", "fields": {"Height": FLY_HEIGHT, "speed": 2,
                                                       "lifesizeTween": "@LifeSizeContainer:TweenAlpha",
                                                       "walkingController": ROOT_FOLDER + "/Animators/AntWalk",
                                                       "flyingController": ROOT_FOLDER + "/Animators/AntFly"}}]},
        # Shown while the ant flies: a bigger ant, or back to its page size.
        {"name": "LifeSizeContainer", "layer": UI, "position": [580, 0, -1],
         "components": [icon("LifeSize", alpha=0), fade, {"class": "BoxCollider", "fields": {"size": [96, 96, 1]}},
                        {"class": "UIButton", "fields": {"onClick": [{"target": "@LifeSizeContainer:lifeSizeController", "method": "OnSize"}]}},
                        {"class": "lifeSizeController", "fields": {"plus": [BIG_ANT_SCALE] * 3, "minus": [ANT_SCALE] * 3, "speed": 2}}]},
    ]

def add_to_scene(name, objs, explore):
    """The ant scenes get the flying ant on the page of their marker, and its buttons."""
    if "Ant" not in name:
        return
    tracker = next(o for o in objs if o.get("name") == name)
    tracker.setdefault("children", []).append(ant(explore, name))
    objs.extend(buttons())
    size = next(o for o in objs if o.get("name") == "LifeSizeContainer")
    size["components"][-1]["fields"]["currentObject"] = "@" + name + "/FlyingAnt"
