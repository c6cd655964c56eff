#!/usr/bin/env python3
# Generates the builder's content: the save manager's object template (content/Prefab/
# SaveSceneManager.json), made when a scene has no manager of its own.
# Usage: tools/builder/make_builder_content.py [CONTENT_DIR]
import json, os, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')

# Key names the builder's components carry (the stored-setting catalogue lists them).
SAVE_TO_LOAD = "RobotToLoad"


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def save_manager_template():
    return {"name": "SaveSceneManager", "layer": 0,
            "components": [{"class": "SaveSceneManager", "fields": {"ppSaveToLoad": SAVE_TO_LOAD}}]}


write("Prefab/SaveSceneManager.json", save_manager_template())
