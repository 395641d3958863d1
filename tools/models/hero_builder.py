"""Writes one hero: skinned body mesh + skin + skeleton, one atlas texture."""
from .body_builder import BodyBuilder
from .gltf_builder import GltfBuilder
from .png_io import encode_png
from .rig_nodes import add_skeleton, add_skin, joint_index
from .texture_atlas import Atlas


def hero_atlas(hero):
    c = hero["colours"]
    colours = {"skin": hero["skin"], "hair": hero["hair"]}
    for k in ("shorts", "trim", "gloves", "glove_trim", "shoes", "sole", "gear", "wraps"):
        colours[k] = c[k]
    colours["top"] = c["top"] or c["shorts"]
    colours["skin_shade"] = tuple(int(v * 0.72) for v in hero["skin"])
    atlas = Atlas(colours)
    atlas.paint_face(hero["skin"], hero["hair"] if hero["hair_style"] != "bald" else hero.get("beard", hero["hair"]),
                     hero["eye"], hero["lips"], brow_tilt=hero.get("brow_tilt", 12),
                     lashes=hero.get("lashes", False), beard=hero.get("beard"))
    return atlas


def build_hero(hero, path, extra_nodes=None, extra_meshes=None, gb=None):
    """Returns (bytes written, triangle count). extra_nodes: joint -> [callables(gb) -> node]."""
    gb = gb or GltfBuilder()
    atlas = hero_atlas(hero)
    img = gb.image_png(encode_png(atlas.pixels()), hero["name"] + "_atlas")
    tex = gb.texture(img)
    mat = gb.material(hero["name"] + "_Skin", texture=tex, roughness=0.8)
    mesh = BodyBuilder(hero, atlas).build()
    prim = mesh.primitive(mat, joint_index(), scale=hero["scale"])
    mesh_idx = gb.mesh(hero["name"] + "_Body", [prim])
    extra = {}
    for joint, makers in (extra_nodes or {}).items():
        extra[joint] = [m(gb) for m in makers]
    nodes, root = add_skeleton(gb, hero["scale"], extra)
    skin = add_skin(gb, nodes, hero["name"] + "_Skin", hero["scale"])
    body = gb.node(hero["name"] + "_Body", mesh=mesh_idx, skin=skin)
    roots = [body, root] + list(extra_meshes or [])
    gb.scene(hero["name"], roots, extras={"hero": hero["number"], "height": round(7.5 * hero["scale"], 3)})
    size = gb.write(path)
    return size, mesh.triangle_count()
