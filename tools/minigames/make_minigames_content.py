#!/usr/bin/env python3
# Generates the mini-games' content: the icon atlas (content/Minigames/Atlas), the ant's walking and
# flying state machines (content/Minigames/Animators), the drone game's target (content/Minigames)
# and its scenes "DroneSelection" and "dronesGame", and the life-size and VR view "LifeSize". The ant scenes' flight is added by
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

def ant_controllers():
    params = [{"name": "isFlying", "type": "Bool"}, {"name": "Distance", "type": "Float"},
              {"name": "isTouched", "type": "Bool"}]
    walk = {"parameters": params,
            "clips": {"Idle": {"length": 2, "wrapMode": "Loop"}, "Touched": {"length": 1.2, "wrapMode": "Once"}},
            "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle",
                        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Touched", "clip": "Touched"}],
                        "transitions": [
                            {"from": "Idle", "to": "Touched", "duration": 0.1, "hasExitTime": False,
                             "conditions": [{"parameter": "isTouched", "mode": "If"}]},
                            {"from": "Touched", "to": "Idle", "duration": 0.2, "hasExitTime": False,
                             "conditions": [{"parameter": "isTouched", "mode": "IfNot"}]}]}]}
    fly = {"parameters": params,
           "clips": {"Hover": {"length": 0.4, "wrapMode": "Loop"}, "Landing": {"length": 0.6, "wrapMode": "Loop"}},
           "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Hover",
                       "states": [{"name": "Hover", "clip": "Hover"}, {"name": "Landing", "clip": "Landing"}],
                       "transitions": [
                           {"from": "Hover", "to": "Landing", "duration": 0.2, "hasExitTime": False,
                            "conditions": [{"parameter": "isFlying", "mode": "IfNot"}]},
                           {"from": "Landing", "to": "Hover", "duration": 0.2, "hasExitTime": False,
                            "conditions": [{"parameter": "isFlying", "mode": "If"}]}]}]}
    write(FOLDER + '/Animators/AntWalk.json', walk)
    write(FOLDER + '/Animators/AntFly.json', fly)

os.makedirs(FOLDER + '/Atlas', exist_ok=True)
write(FOLDER + '/Atlas/Minigames.json', icons.write_atlas(FOLDER + '/Atlas', 'Minigames'))
ant_controllers()
write(FOLDER + '/DroneTarget.json', drone_game.target_template())
write(ROOT + '/scenes/DroneSelection.json', drone_game.selection_scene())
write(ROOT + '/scenes/dronesGame.json', drone_game.game_scene())
write(ROOT + '/scenes/LifeSize.json', lifesize_view.scene())
print(len(icons.NAMES), "icons")
