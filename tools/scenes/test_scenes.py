"""The committed scenes, templates, state machines and catalogue are what the generators write now:
an edit to a generator that was not rebuilt, or a hand edit to a generated file, fails here.

Run from the project root: /usr/bin/python3 -m unittest tools.scenes.test_scenes
"""
import glob
import json
import os
import unittest

from .. import facts
from . import catalogue, scene_kit


class CommittedScenes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.written = {}
        catalogue.write_all(lambda path, doc: cls.written.__setitem__(path, scene_kit.text_of(doc)))

    def test_every_generated_file_is_committed_as_written(self):
        for path, text in sorted(self.written.items()):
            with self.subTest(path):
                with open(os.path.join(facts.REPO, path)) as f:
                    self.assertEqual(f.read(), text, "%s is not what the generator writes "
                                     "(run tools/scenes/build.sh)" % path)

    def test_every_scene_and_template_on_disk_is_generated_and_catalogued(self):
        on_disk = {os.path.relpath(p, facts.REPO)
                   for folder in ("scenes", "templates")
                   for p in glob.glob(os.path.join(facts.REPO, "assets", folder, "*.json"))}
        self.assertEqual(sorted(on_disk - set(self.written)), [], "files no generator writes")
        catalogued = {s["file"] for s in json.loads(self.written["assets/build.json"])["scenes"]}
        scenes = {p for p in on_disk if p.startswith("assets/scenes/")}
        self.assertEqual(catalogued, scenes)


if __name__ == "__main__":
    unittest.main()
