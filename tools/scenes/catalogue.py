"""Writes every scene, object template and state machine, and the scene catalogue
(assets/build.json) in build order: the start-up scene, the twenty ladder fights, the menus, the
showcase scenes, then the older scenes in their places. Run from the project root after the models
(the scenes read the arenas' lights and the models' node paths):
    python3 -m tools.scenes.catalogue
"""
from . import make_scenes, menu_scenes, older_scenes, showcase_scenes, scene_kit


def write_all(write):
    """Hands every file to write(path, doc), the catalogue last."""
    scenes = [{"name": "Startup", "file": "assets/scenes/Startup.json"}]
    scenes += make_scenes.write_all(write)
    scenes += menu_scenes.write_all(write)
    scenes += showcase_scenes.write_all(write)
    scenes = older_scenes.place(scenes, write)
    write("assets/build.json", {"scenes": scenes})


def main():
    write_all(scene_kit.write)


if __name__ == "__main__":
    main()
