#!/usr/bin/env python3
# Generates the mini-games' content: the icon atlas (content/Minigames/Atlas), the ant's walking and
# flying state machines (content/Minigames/Animators), the drone game's target (content/Minigames)
# and its scenes "DroneSelection" and "dronesGame", the life-size and VR view "LifeSize", and
# "ThreeDrones" with its cube game. The ant scenes' flight is added by
# tools/explore/make_explore_content.py through ant_flight.py.
# Usage: tools/minigames/make_minigames_content.py [CONTENT_DIR]
import json, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import icons
import drone_game
import lifesize_view

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', '..', 'content')
FOLDER = ROOT + '/Minigames'

def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    json.dump(data, open(path, 'w'), indent=1)

def two_states(first, second, clips, flag, second_when):
    """A base layer that goes from `first` to `second` while the bool `flag` is `second_when`."""
    params = [{"name": "isFlying", "type": "Bool"}, {"name": "Distance", "type": "Float"},
              {"name": "isTouched", "type": "Bool"}]
    there, back = ("If", "IfNot") if second_when else ("IfNot", "If")
    return {"parameters": params, "clips": clips,
            "layers": [{"name": "Base Layer", "weight": 1, "defaultState": first,
                        "states": [{"name": first, "clip": first}, {"name": second, "clip": second}],
                        "transitions": [
                            {"from": first, "to": second, "duration": 0.1, "hasExitTime": False,
                             "conditions": [{"parameter": flag, "mode": there}]},
                            {"from": second, "to": first, "duration": 0.2, "hasExitTime": False,
                             "conditions": [{"parameter": flag, "mode": back}]}]}]}

def ant_controllers():
    """The ant walks (and reacts to a touch) on the page and hovers (and comes in to land) in the air."""
    write(FOLDER + '/Animators/AntWalk.json', two_states(
        "Idle", "Touched", {"Idle": {"length": 2, "wrapMode": "Loop"}, "Touched": {"length": 1.2, "wrapMode": "Once"}}, "isTouched", True))
    write(FOLDER + '/Animators/AntFly.json', two_states(
        "Hover", "Landing", {"Hover": {"length": 0.4, "wrapMode": "Loop"}, "Landing": {"length": 0.6, "wrapMode": "Loop"}}, "isFlying", False))

os.makedirs(FOLDER + '/Atlas', exist_ok=True)
write(FOLDER + '/Atlas/Minigames.json', icons.write_atlas(FOLDER + '/Atlas', 'Minigames'))
ant_controllers()
write(FOLDER + '/DroneTarget.json', drone_game.target_template())
write(ROOT + '/scenes/DroneSelection.json', drone_game.selection_scene())
write(ROOT + '/scenes/dronesGame.json', drone_game.game_scene())
write(ROOT + '/scenes/LifeSize.json', lifesize_view.scene())
write(FOLDER + '/Cube.json', drone_game.cube_template())
write(ROOT + '/scenes/ThreeDrones.json', drone_game.three_drones_scene())
print(len(icons.NAMES), "icons")
