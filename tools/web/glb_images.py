"""The page's copies of the models: the pictures inside them (the arenas' atlases, the effects'
sprites, the heroes' skins) are written by the model generator as full-colour PNGs, deflated
once. Here they become palette PNGs where pngquant scores them 95 or more (the floor the GUI's
pictures keep), deflated as hard as advpng goes; a picture that would not come out smaller stays
as it is. The binary chunk is laid out anew around the new lengths; every other view keeps its
bytes."""
import json
import os
import shutil
import struct
import subprocess
import tempfile

JSON_CHUNK, BIN_CHUNK = 0x4E4F534A, 0x004E4942


def squeeze_png(data):
    """PNG bytes -> the smallest of: the same picture quantised (when it keeps its look), the
    same pixels deflated harder, or the bytes as they came."""
    if not shutil.which("pngquant") or not shutil.which("advpng"):
        return data
    with tempfile.TemporaryDirectory() as work:
        src, out = os.path.join(work, "in.png"), os.path.join(work, "out.png")
        with open(src, "wb") as f:
            f.write(data)
        quantised = subprocess.run(["pngquant", "--force", "--speed", "1", "--strip", "--quality", "95-98",
                                    "--floyd=0.25", "--output", out, src], capture_output=True).returncode == 0
        if not quantised:
            shutil.copyfile(src, out)
        subprocess.run(["advpng", "-z", "-4", "-q", out], check=True)
        with open(out, "rb") as f:
            smaller = f.read()
    return smaller if len(smaller) < len(data) else data


def squeeze_images(glb, squeeze=squeeze_png):
    """glb bytes -> the same model with its embedded PNG pictures passed through `squeeze`."""
    if len(glb) < 20 or glb[:4] != b"glTF":
        raise ValueError("not a binary glTF file")
    json_len, json_type = struct.unpack_from("<II", glb, 12)
    if json_type != JSON_CHUNK:
        raise ValueError("the first chunk is not JSON")
    doc = json.loads(glb[20:20 + json_len])
    bin_at = 20 + json_len
    pictures = {im["bufferView"] for im in doc.get("images", [])
                if "bufferView" in im and im.get("mimeType") == "image/png"}
    if not pictures or bin_at + 8 > len(glb) or len(doc.get("buffers", [])) != 1:
        return glb
    data_len, data_type = struct.unpack_from("<II", glb, bin_at)
    if data_type != BIN_CHUNK:
        return glb
    data = glb[bin_at + 8:bin_at + 8 + data_len]
    views = doc["bufferViews"]
    if any(v.get("buffer", 0) != 0 for v in views):
        return glb

    blob, squeezed = bytearray(), {}
    # In the order the views sit in the chunk, each at a 4-byte boundary as before.
    for i in sorted(range(len(views)), key=lambda k: views[k].get("byteOffset", 0)):
        view = views[i]
        at = view.get("byteOffset", 0)
        if at + view["byteLength"] > len(data):
            raise ValueError(f"buffer view {i} runs past the binary chunk")
        part = data[at:at + view["byteLength"]]
        if i in pictures:
            if part not in squeezed:
                squeezed[part] = squeeze(part)
            part = squeezed[part]
        blob += b"\0" * (-len(blob) % 4)
        view["byteOffset"] = len(blob)
        view["byteLength"] = len(part)
        blob += part
    if all(len(new) >= len(old) for old, new in squeezed.items()):
        return glb  # no picture came out smaller: the file as it was
    blob += b"\0" * (-len(blob) % 4)
    doc["buffers"][0]["byteLength"] = len(blob)
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    out = struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(text) + 8 + len(blob))
    out += struct.pack("<II", len(text), JSON_CHUNK) + text
    out += struct.pack("<II", len(blob), BIN_CHUNK) + bytes(blob)
    return out if len(out) < len(glb) else glb
