# The tap reaction of the creatures standing on their pages: a touch area tagged "touchCollider"
# (a box for the long thin creatures, a sphere for the rest), the tap controller, and an "Action"
# state in the creature's page animator: fliers lift off with their wings fluttering, the hunters
# rear up, the others hop. Called by tools/explore/make_explore_content.py.
import math

TOUCH_TAG = "touchCollider"
PAUSE_TIME = 1.2
ACTION_LENGTH = 1.0
# Creatures a box fits better than a sphere; the butterfly's controller is the eagle's twin.
BOXED = ("Centipede", "StickInsect")
CONTROLLERS = {c: "TapControllerBox" for c in BOXED}
CONTROLLERS["Butterfly"] = "TapControllerEagle"
FLIERS = {"Hornet": ("ForeWingL", "ForeWingR", "HindWingL", "HindWingR"),
          "Butterfly": ("ForeWingL", "ForeWingR", "HindWingL", "HindWingR")}
REARING = ("Mantis", "Scorpion", "Spider")
# Heights in metres above the page (the body's parent is the page, not scaled).
HOP, LIFT_OFF, REAR_ANGLE = 0.02, 0.03, -28
HALF_LENGTH = 0.07  # of a creature standing on its page (make_explore_content.PAGE_LENGTH / 2)


def controller_class(c):
    return CONTROLLERS.get(c, "TapController")


def touch_area(c, lo, hi):
    """The area a tap must hit, in the model's own units (it sits below the scaled body)."""
    centre = [round((lo[i] + hi[i]) / 2, 5) for i in range(3)]
    if c in BOXED:
        size = [round(hi[i] - lo[i], 5) for i in range(3)]
        collider = {"class": "BoxCollider", "fields": {"center": centre, "size": size}}
    else:
        radius = max(hi[i] - lo[i] for i in range(3)) / 2
        collider = {"class": "SphereCollider", "fields": {"center": centre, "radius": round(radius, 5)}}
    return {"name": "TouchArea", "tag": TOUCH_TAG, "layer": 0, "components": [collider]}


def lift_keys(rest, height):
    """Up over the first 30 %, held to 60 %, down by 90 %: the held top shows the reaction."""
    x, y, z = rest
    return [[0, x, y, z], [0.3, x, y + height, z], [0.6, x, y + height, z], [0.9, x, y, z], [1, x, y, z]]


def flutter_keys(side, amplitude=35, beats=8):
    keys = []
    for k in range(beats * 4 + 1):
        t = k / (beats * 4)
        keys.append([round(t, 4), 0, 0, round(side * amplitude * math.sin(2 * math.pi * beats * t), 3)])
    return keys


def action_curves(c, body):
    """Pose curves of the reaction; path "" is the creature's body on the page."""
    rest, yaw = body["position"], body["euler"][1]
    if c in REARING:
        # Nose up about the body's middle, lifted so that the tail stays on the page.
        pitch = [[0, 0, yaw, 0], [0.3, REAR_ANGLE, yaw, 0], [0.6, REAR_ANGLE, yaw, 0], [0.9, 0, yaw, 0], [1, 0, yaw, 0]]
        rise = HALF_LENGTH * math.sin(math.radians(-REAR_ANGLE))
        return [{"path": "", "position": lift_keys(rest, round(rise, 4)), "rotation": pitch}]
    if c in FLIERS:
        wings = [{"path": w, "rotation": flutter_keys(-1 if w.endswith("L") else 1)} for w in FLIERS[c]]
        return [{"path": "", "position": lift_keys(rest, LIFT_OFF)}] + wings
    return [{"path": "", "position": lift_keys(rest, HOP)}]


def add_action_state(controller, c, body):
    """The "isTouched" parameter and the "Action" state next to the idle ones."""
    controller["parameters"].append({"name": "isTouched", "type": "Bool"})
    controller["clips"]["Action"] = {"length": ACTION_LENGTH, "wrapMode": "Once", "curves": action_curves(c, body)}
    layer = controller["layers"][0]
    layer["states"].append({"name": "Action", "clip": "Action"})
    for idle in ("Idle", "HotSpot"):
        layer["transitions"].append({"from": idle, "to": "Action", "duration": 0.1, "hasExitTime": False,
                                     "conditions": [{"parameter": "isTouched", "mode": "If"}]})
    layer["transitions"].append({"from": "Action", "to": "Idle", "duration": 0.1, "hasExitTime": False,
                                 "conditions": [{"parameter": "isTouched", "mode": "IfNot"}]})
    return controller


def add_tap_reaction(body, c, lo, hi):
    """Puts the touch area and the tap controller on the creature standing on its page."""
    body["children"] = body.get("children", []) + [touch_area(c, lo, hi)]
    body["components"].append({"class": controller_class(c), "fields": {"pauseTime": PAUSE_TIME}})
    return body
