"""The bot of the colour menu and the practice scene: a robot fighter on the shared skeleton.
Its armour (helmet, plates, fists, boots) is its own mesh node, "Bot_Costume", with one material
whose base-colour texture the game swaps among the six costume textures; the dark frame, joints
and visor are "Bot_Frame"."""
import numpy as np
from .gltf_builder import GltfBuilder
from .mesh_builder import MeshBuilder
from .png_io import encode_png, write_png
from .rig_nodes import add_skeleton, add_skin, joint_index
from .robot_builder import RobotBuilder
from .texture_atlas import Atlas

COSTUME_SWATCHES = ("shorts", "trim", "gloves", "glove_trim", "shoes", "sole", "top", "gear")
COSTUME_COLOURS = [  # menu order: "BotColor" 0..5
    ("yellow", (244, 200, 30)), ("blue", (40, 112, 232)), ("green", (44, 172, 72)),
    ("red", (222, 40, 40)), ("orange", (246, 132, 26)), ("silver", (196, 200, 210)),
]
BOT = dict(name="Bot", number=0, scale=1.0)
FRAME = {"skin": (46, 50, 60), "hair": (126, 132, 146), "glow": (90, 236, 255)}


def _swatches(main):
    main = np.array(main, float)
    dark = main * 0.42
    light = np.minimum(main * 0.75 + 70, 255)
    armour = {"top": main, "shorts": main * 0.86, "gear": light, "trim": dark, "gloves": main * 0.92,
              "glove_trim": dark * 1.2, "shoes": main * 0.8, "sole": dark * 0.6}
    return {**FRAME, **armour}


def bot_atlas(main):
    return Atlas({k: tuple(v) for k, v in _swatches(main).items()})


def costume_pixels(main):
    return bot_atlas(main).pixels()


def build_bot(path, tex_dir):
    gb = GltfBuilder()
    frame_atlas = bot_atlas(COSTUME_COLOURS[0][1])
    mesh = RobotBuilder(frame_atlas).build()
    # split the triangles: costume swatches go to the costume part
    costume_uvs = {tuple(np.round(frame_atlas.uv(k), 6)) for k in COSTUME_SWATCHES}
    parts = {True: MeshBuilder(), False: MeshBuilder()}
    remap = {True: {}, False: {}}
    for tri in mesh.tris:
        is_costume = tuple(np.round(mesh.uv[tri[0]], 6)) in costume_uvs
        mb, rm = parts[is_costume], remap[is_costume]
        ids = []
        for v in tri:
            if v not in rm:
                rm[v] = mb.vertex(mesh.pos[v], mesh.uv[v], mesh.wts[v], mesh.groups[v])
            ids.append(rm[v])
        mb.tri(*ids)
    files = []
    for i, (name, colour) in enumerate(COSTUME_COLOURS):
        fname = "bot_%d_%s.png" % (i, name)
        write_png(tex_dir + "/" + fname, costume_pixels(colour))
        files.append(fname)
    frame_tex = gb.texture(gb.image_png(encode_png(frame_atlas.pixels()), "Bot_Frame_atlas"))
    costume_tex = gb.texture(gb.image_png(encode_png(costume_pixels(COSTUME_COLOURS[0][1])), files[0]))
    frame_mat = gb.material("Bot_Frame", texture=frame_tex, metallic=0.6, roughness=0.45)
    costume_mat = gb.material("Bot_Costume", texture=costume_tex, metallic=0.2, roughness=0.5,
                              extras={"costume_textures": ["textures/models/" + f for f in files]})
    ji = joint_index()
    frame_mesh = gb.mesh("Bot_Frame", [parts[False].primitive(frame_mat, ji)])
    costume_mesh = gb.mesh("Bot_Costume", [parts[True].primitive(costume_mat, ji)])
    nodes, root = add_skeleton(gb, BOT["scale"])
    skin = add_skin(gb, nodes, "Bot_Skin", BOT["scale"])
    n1 = gb.node("Bot_Frame", mesh=frame_mesh, skin=skin)
    n2 = gb.node("Bot_Costume", mesh=costume_mesh, skin=skin)
    gb.scene("Bot", [n1, n2, root], extras={"costume_node": "Bot_Costume", "costume_textures": files})
    size = gb.write(path)
    return size, mesh.triangle_count(), files
