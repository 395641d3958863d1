/*
 * Collects a glTF document as JSON beside one growing binary buffer, and joins the two into a glb
 * when bytes() is called. Calls that add something return its index in the matching table, which
 * later calls take, so parents come before children, images before materials, and nodes and meshes
 * before they are attached. Numeric data flows through accessor() or add_accessor() into
 * add_view(), which places it in the buffer. Hierarchy and rest matrices are also kept outside the
 * JSON, so that skin() can work out bind poses. Indices and counts go unchecked, which lets tests
 * write faulty models as well as sound ones.
 */
#pragma once
// Writes small glTF 2.0 binaries for tests, in glTF's own right-handed space, so that each test can
// make exactly the model it needs (a nose at +z, a left hand at +x, a cubic-spline track...).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace kl::test {

class GlbBuilder {
 public:
  using Json = nlohmann::json;

  // Nodes and the one scene exist from the start because node() writes to both. Other tables are
  // made on first use, since glTF does not allow empty ones.
  GlbBuilder() {
    doc_["asset"] = {{"version", "2.0"}, {"generator", "kickline tests"}};
    doc_["scenes"] = Json::array({Json{{"nodes", Json::array()}}});
    doc_["scene"] = 0;
    doc_["nodes"] = Json::array();
  }

  // A node in glTF space; rotation is [x, y, z, w]. Parentless nodes join the scene.
  int node(const std::string& name, int parent = -1, Vec3 t = Vec3(0.0f), Vec4 r = Vec4(0, 0, 0, 1),
           Vec3 s = Vec3(1.0f)) {
    // Values equal to glTF's defaults are left out, as a reader fills in the same ones.
    Json n = {{"name", name}};
    if (t != Vec3(0.0f)) n["translation"] = {t.x, t.y, t.z};
    if (r != Vec4(0, 0, 0, 1)) n["rotation"] = {r.x, r.y, r.z, r.w};
    if (s != Vec3(1.0f)) n["scale"] = {s.x, s.y, s.z};
    int index = static_cast<int>(doc_["nodes"].size());
    doc_["nodes"].push_back(n);
    // parents_ and rest_ must gain one entry for each node, in the same order, because global()
    // indexes them by node number.
    parents_.push_back(parent);
    rest_.push_back(compose(t, r, s));
    if (parent < 0) {
      doc_["scenes"][0]["nodes"].push_back(index);
    } else {
      // Fetched after the push_back above, which may move the array's elements and would leave an
      // earlier reference dangling.
      Json& p = doc_["nodes"][static_cast<std::size_t>(parent)];
      if (!p.contains("children")) p["children"] = Json::array();
      p["children"].push_back(index);
    }
    return index;
  }

  // A node given by a matrix (column-major, glTF space).
  int node_with_matrix(const std::string& name, const Mat4& m) {
    int index = node(name);
    std::vector<float> v(16);
    // glm stores its 16 floats column by column, as glTF does, so the 64 bytes can be copied
    // straight over.
    std::memcpy(v.data(), &m[0][0], 64);
    doc_["nodes"][static_cast<std::size_t>(index)]["matrix"] = v;
    // node() recorded an identity rest matrix; without this line skin() would compute the wrong
    // inverse bind for the joint.
    rest_[static_cast<std::size_t>(index)] = m;
    return index;
  }

  int material(const std::string& name, Vec4 color, int image = -1) {
    Json m = {{"name", name}, {"pbrMetallicRoughness", {{"baseColorFactor", {color.x, color.y, color.z, color.w}}}}};
    if (image >= 0) {
      if (!doc_.contains("textures")) doc_["textures"] = Json::array();
      // A material points at a texture, which in turn points at the image, so each textured
      // material gets its own texture entry.
      int tex = static_cast<int>(doc_["textures"].size());
      doc_["textures"].push_back({{"source", image}});
      m["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", tex}};
    }
    if (!doc_.contains("materials")) doc_["materials"] = Json::array();
    doc_["materials"].push_back(m);
    return static_cast<int>(doc_["materials"].size()) - 1;
  }
  // Replaces extras set earlier on the same material.
  void material_extras(int material, Json extras) { doc_["materials"][static_cast<std::size_t>(material)]["extras"] = std::move(extras); }

  // Takes a file that is already encoded and stores its bytes unchanged, so a test can also pass
  // bytes that are no real PNG.
  int png_image(const std::string& name, const std::vector<std::uint8_t>& png) {
    int view = add_view(png.data(), png.size());
    if (!doc_.contains("images")) doc_["images"] = Json::array();
    doc_["images"].push_back({{"name", name}, {"bufferView", view}, {"mimeType", "image/png"}});
    return static_cast<int>(doc_["images"].size()) - 1;
  }

  // The vertex lists run in parallel, one entry per position. The joints are places in the skin's
  // joint list, and weights are written only when joints are given.
  struct MeshIn {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // may be empty
    std::vector<std::uint32_t> indices;
    std::vector<std::array<std::uint16_t, 4>> joints;  // may be empty
    std::vector<Vec4> weights;
    int material = -1;
  };

  int mesh(const std::string& name, const MeshIn& in) {
    Json attrs;
    // glTF requires min and max on positions, hence the bounds.
    attrs["POSITION"] = accessor(flat(in.positions), "VEC3", true);
    if (!in.normals.empty()) attrs["NORMAL"] = accessor(flat(in.normals), "VEC3");
    if (!in.joints.empty()) {
      std::vector<std::uint16_t> j;
      for (const auto& a : in.joints) j.insert(j.end(), a.begin(), a.end());
      int view = add_view(j.data(), j.size() * 2);
      // 5123 is glTF's code for unsigned 16-bit values, matching the two bytes per entry above;
      // 5125 below is unsigned 32-bit.
      attrs["JOINTS_0"] = add_accessor(view, 5123, in.joints.size(), "VEC4");
      attrs["WEIGHTS_0"] = accessor(flat(in.weights), "VEC4");
    }
    Json prim = {{"attributes", attrs}};
    int view = add_view(in.indices.data(), in.indices.size() * 4);
    prim["indices"] = add_accessor(view, 5125, in.indices.size(), "SCALAR");
    if (in.material >= 0) prim["material"] = in.material;
    if (!doc_.contains("meshes")) doc_["meshes"] = Json::array();
    doc_["meshes"].push_back({{"name", name}, {"primitives", Json::array({prim})}});
    return static_cast<int>(doc_["meshes"].size()) - 1;
  }

  // A skin over `joints`; inverse bind matrices come from the nodes' rest placement.
  int skin(const std::vector<int>& joints) {
    std::vector<float> m;
    for (int j : joints) {
      // Matrix k belongs to joints[k], so both lists must keep the same order. The joints need
      // their final parents by now, as the inverse is taken from the whole chain.
      Mat4 inv = glm::inverse(global(j));
      const float* p = &inv[0][0];
      m.insert(m.end(), p, p + 16);
    }
    if (!doc_.contains("skins")) doc_["skins"] = Json::array();
    doc_["skins"].push_back({{"joints", joints}, {"inverseBindMatrices", accessor(m, "MAT4")}});
    return static_cast<int>(doc_["skins"].size()) - 1;
  }

  void attach(int node_index, int mesh_index, int skin_index = -1) {
    Json& n = doc_["nodes"][static_cast<std::size_t>(node_index)];
    n["mesh"] = mesh_index;
    if (skin_index >= 0) n["skin"] = skin_index;
  }

  int animation(const std::string& name, const Json& extras = Json()) {
    if (!doc_.contains("animations")) doc_["animations"] = Json::array();
    Json a = {{"name", name}, {"channels", Json::array()}, {"samplers", Json::array()}};
    // A null extras leaves the key out altogether.
    if (!extras.is_null()) a["extras"] = extras;
    doc_["animations"].push_back(a);
    return static_cast<int>(doc_["animations"].size()) - 1;
  }

  // `path`: "translation", "rotation" or "scale"; `values` flat (cubic: in, value, out per key).
  void channel(int anim, int node_index, const std::string& path, const std::vector<float>& times,
               const std::vector<float>& values, const std::string& interpolation = "LINEAR") {
    // The reference survives the accessor() calls below even when they add a table to the
    // document, because nlohmann's default object is a std::map, whose elements do not move.
    Json& a = doc_["animations"][static_cast<std::size_t>(anim)];
    // glTF requires min and max on key times.
    int in = accessor(times, "SCALAR", true);
    int out = accessor(values, path == "rotation" ? "VEC4" : "VEC3");
    a["samplers"].push_back({{"input", in}, {"output", out}, {"interpolation", interpolation}});
    // Each channel has a sampler of its own, so the one just added is the last.
    a["channels"].push_back({{"sampler", a["samplers"].size() - 1}, {"target", {{"node", node_index}, {"path", path}}}});
  }

  // For changes the other methods do not offer. Edits to nodes here do not reach parents_ or
  // rest_, so skin() would not see them.
  Json& doc() { return doc_; }

  // The finished .glb file.
  std::string bytes() const {
    // Works on copies, so the builder can be added to and written out again.
    Json d = doc_;
    // The buffer's length is given without the chunk's padding: 70 bytes of data are declared as
    // 70 in a chunk of 72.
    if (!bin_.empty()) d["buffers"] = Json::array({Json{{"byteLength", bin_.size()}}});
    std::string json = d.dump();
    while (json.size() % 4) json.push_back(' ');
    std::vector<std::uint8_t> bin = bin_;
    while (bin.size() % 4) bin.push_back(0);
    std::string out;
    auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    // 12 bytes of file header, then 8 bytes of length and type before each chunk. The padding must
    // already be in place, because both lengths count it.
    std::uint32_t total = 12 + 8 + static_cast<std::uint32_t>(json.size()) + (bin.empty() ? 0 : 8 + static_cast<std::uint32_t>(bin.size()));
    out.append("glTF");
    u32(2);
    u32(total);
    u32(static_cast<std::uint32_t>(json.size()));
    out.append("JSON");
    out += json;
    if (!bin.empty()) {
      u32(static_cast<std::uint32_t>(bin.size()));
      // The length is passed explicitly because the type's fourth byte is a zero, at which a plain
      // append would stop.
      out.append("BIN\0", 4);
      out.append(reinterpret_cast<const char*>(bin.data()), bin.size());
    }
    return out;
  }

  // A node's rest matrix in the whole model (glTF space).
  Mat4 global(int n) const {
    Mat4 m = rest_[static_cast<std::size_t>(n)];
    // Goes up from the node to its root, putting each parent's matrix on the left so that the
    // node's own transform is applied first.
    for (int p = parents_[static_cast<std::size_t>(n)]; p >= 0; p = parents_[static_cast<std::size_t>(p)])
      m = rest_[static_cast<std::size_t>(p)] * m;
    return m;
  }

 private:
  static Mat4 compose(Vec3 t, Vec4 r, Vec3 s) {
    // glTF's order: scale first, then rotation, then translation.
    return glm::translate(Mat4(1.0f), t) * glm::mat4_cast(quat_xyzw(r.x, r.y, r.z, r.w)) * glm::scale(Mat4(1.0f), s);
  }
  template <class V>
  static std::vector<float> flat(const std::vector<V>& v) {
    std::vector<float> out;
    for (const V& x : v)
      for (int i = 0; i < V::length(); ++i) out.push_back(x[i]);
    return out;
  }
  // Pads before adding, so each view starts on a multiple of 4, as 32-bit data needs. After a
  // first view of 6 bytes the next starts at 8, and the padding belongs to neither.
  int add_view(const void* data, std::size_t size) {
    while (bin_.size() % 4) bin_.push_back(0);
    std::size_t offset = bin_.size();
    const auto* p = static_cast<const std::uint8_t*>(data);
    bin_.insert(bin_.end(), p, p + size);
    if (!doc_.contains("bufferViews")) doc_["bufferViews"] = Json::array();
    doc_["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
    return static_cast<int>(doc_["bufferViews"].size()) - 1;
  }
  int add_accessor(int view, int component_type, std::size_t count, const std::string& type) {
    if (!doc_.contains("accessors")) doc_["accessors"] = Json::array();
    doc_["accessors"].push_back({{"bufferView", view}, {"componentType", component_type}, {"count", count}, {"type", type}});
    return static_cast<int>(doc_["accessors"].size()) - 1;
  }
  int accessor(const std::vector<float>& v, const std::string& type, bool bounds = false) {
    // A type not named here counts as 16 components, which is right for MAT4.
    int comps = type == "SCALAR" ? 1 : type == "VEC2" ? 2 : type == "VEC3" ? 3 : type == "VEC4" ? 4 : 16;
    int view = add_view(v.data(), v.size() * 4);
    // 5126 is glTF's code for 32-bit floats. Nine floats as VEC3 make a count of 3.
    int a = add_accessor(view, 5126, v.size() / static_cast<std::size_t>(comps), type);
    if (bounds && !v.empty()) {
      std::vector<float> lo(v.begin(), v.begin() + comps), hi = lo;
      for (std::size_t i = 0; i < v.size(); ++i) {
        // The flat list repeats its components, so the remainder tells which one v[i] is. Points
        // (0,0,0), (1,0,0) and (0,1,0) give min (0,0,0) and max (1,1,0).
        std::size_t c = i % static_cast<std::size_t>(comps);
        lo[c] = std::min(lo[c], v[i]);
        hi[c] = std::max(hi[c], v[i]);
      }
      doc_["accessors"][static_cast<std::size_t>(a)]["min"] = lo;
      doc_["accessors"][static_cast<std::size_t>(a)]["max"] = hi;
    }
    return a;
  }

  // The glTF JSON without its buffers entry, which bytes() adds to its copy once the size is
  // known.
  Json doc_;
  std::vector<std::uint8_t> bin_;
  std::vector<int> parents_;
  // Local matrices, each relative to the node's parent, in glTF space.
  std::vector<Mat4> rest_;
};

}  // namespace kl::test
