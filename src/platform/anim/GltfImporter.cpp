/*
 * Turns the bytes of a binary glTF into a ModelAsset in three steps: the layout check, the
 * library's parse with images left encoded, and a Converter that copies the parsed model into the
 * engine's types. The Converter works through materials, meshes, nodes, skins and animations, in
 * that order, because later steps check their indices against what earlier ones built. Accessor
 * data is read through AccessorReader. Geometry, transforms and keys are mirrored in x along the
 * way, so the parts agree only if each is mirrored exactly once. The first fault stops the import
 * and no partial model is returned.
 */
#include "platform/anim/GltfImporter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "platform/anim/GlbPrecheck.hpp"
#include "platform/anim/TinyGltf.hpp"

#define STBI_NO_STDIO

#include <glm/gtx/matrix_decompose.hpp>

namespace kl {

namespace {

// --- handedness: mirror x ---
Vec3 mirror(Vec3 v) { return Vec3(-v.x, v.y, v.z); }
// Mirroring x reverses turns about y and z but keeps turns about x: 90 degrees about y becomes -90
// degrees about y.
Quat mirror(Quat q) { return quat_xyzw(q.x, -q.y, -q.z, q.w); }
// The mirror is its own inverse, so s * m * s is the same transform expressed in mirrored space.
// Products survive it, (s a s)(s b s) = s (a b) s, so parent and child matrices can be converted
// one by one.
Mat4 mirror(const Mat4& m) {
  const Mat4 s = glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f));
  return s * m * s;
}

std::string str(std::size_t i) { return std::to_string(i); }

// Reads an accessor as floats, `components` per element (normalised integers become 0..1 or -1..1).
class AccessorReader {
 public:
  // Keeps a reference to the model, which must outlive the reader.
  AccessorReader(const tinygltf::Model& m, std::string label) : m_(m), label_(std::move(label)) {}

  // Gives a flat list in which element i starts at i * components. The component count must match
  // exactly; nothing is padded or cut.
  Result<std::vector<float>> floats(int index, int components, const std::string& what) const {
    auto a = check(index, what);
    if (!a) return a.error();
    const tinygltf::Accessor& acc = **a;
    int n = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(acc.type));
    if (n != components)
      return Error{label_ + ": " + what + ": expected " + std::to_string(components) + " components, found " + std::to_string(n)};
    // Starts as zeros, which is the content glTF gives an accessor without a buffer view. Sparse
    // values are laid over the base afterwards, so the two reads must keep this order.
    std::vector<float> out(acc.count * static_cast<std::size_t>(n), 0.0f);
    if (acc.bufferView >= 0) {
      Status s = read_into(acc, acc.bufferView, acc.byteOffset, acc.count, acc.componentType, acc.normalized, n, out, nullptr, what);
      if (!s) return s.error();
    }
    if (acc.sparse.isSparse) {
      Status s = apply_sparse(acc, n, out, what);
      if (!s) return s.error();
    }
    return out;
  }

  // Reads whole numbers without passing through float, so large vertex indices stay exact. The
  // components per element are not checked here; for joints the caller compares the total size
  // instead.
  Result<std::vector<std::uint32_t>> uints(int index, const std::string& what) const {
    auto a = check(index, what);
    if (!a) return a.error();
    const tinygltf::Accessor& acc = **a;
    int n = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(acc.type));
    if (acc.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
        acc.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        acc.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
      return Error{label_ + ": " + what + ": expected unsigned integers"};
    std::vector<std::uint32_t> out(acc.count * static_cast<std::size_t>(n), 0u);
    // read_into takes both destinations; it writes only to `out` when that pointer is given, so
    // this one may stay empty.
    std::vector<float> unused;
    if (acc.bufferView >= 0) {
      Status s = read_into(acc, acc.bufferView, acc.byteOffset, acc.count, acc.componentType, false, n, unused, &out, what);
      if (!s) return s.error();
    }
    if (acc.sparse.isSparse) return Error{label_ + ": " + what + ": sparse integer accessors are not supported"};
    return out;
  }

  // Element count of an accessor (after check).
  std::size_t count(int index) const { return m_.accessors[static_cast<std::size_t>(index)].count; }

 private:
  // An absent accessor has index -1 in the library and fails here too, so callers with optional
  // data test for that first.
  Result<const tinygltf::Accessor*> check(int index, const std::string& what) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_.accessors.size())
      return Error{label_ + ": " + what + ": no accessor " + std::to_string(index)};
    return &m_.accessors[static_cast<std::size_t>(index)];
  }

  // Copies multi-byte values with memcpy because a file offset need not be aligned for the type.
  static float component(const std::uint8_t* p, int type, bool normalized) {
    switch (type) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        std::memcpy(&f, p, 4);
        return f;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? float(*p) / 255.0f : float(*p);
      case TINYGLTF_COMPONENT_TYPE_BYTE: {
        auto v = static_cast<std::int8_t>(*p);
        // Signed bytes reach -128, and -128 / 127 is about -1.008, so the result is clamped to -1.
        // Shorts get the same treatment below.
        return normalized ? std::max(float(v) / 127.0f, -1.0f) : float(v);
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return normalized ? float(v) / 65535.0f : float(v);
      }
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        std::int16_t v;
        std::memcpy(&v, p, 2);
        return normalized ? std::max(float(v) / 32767.0f, -1.0f) : float(v);
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        // A float holds whole numbers exactly only up to 2^24; larger ones are rounded.
        return float(v);
      }
      default: return 0.0f;
    }
  }

  static std::uint32_t component_uint(const std::uint8_t* p, int type) {
    switch (type) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
      }
      // Reads four bytes for any other type, so the type must be settled beforehand: uints admits
      // three unsigned types, and the layout check admits the same three for sparse indices.
      default: {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
      }
    }
  }

  // Copies `count` elements of `n` components from a buffer view; checks every bound first.
  Status read_into(const tinygltf::Accessor& acc, int view_index, std::size_t offset, std::size_t count, int type,
                   bool normalized, int n, std::vector<float>& out_f, std::vector<std::uint32_t>* out_u,
                   const std::string& what) const {
    // The destination must already hold count * n entries, since it is written by index and never
    // grown. Integers go to `out_u` when it is given, otherwise floats go to `out_f`.
    if (view_index < 0 || static_cast<std::size_t>(view_index) >= m_.bufferViews.size())
      return Error{label_ + ": " + what + ": no buffer view " + std::to_string(view_index)};
    const tinygltf::BufferView& view = m_.bufferViews[static_cast<std::size_t>(view_index)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m_.buffers.size())
      return Error{label_ + ": " + what + ": no buffer " + std::to_string(view.buffer)};
    const tinygltf::Buffer& buf = m_.buffers[static_cast<std::size_t>(view.buffer)];
    int csize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(type));
    if (csize <= 0) return Error{label_ + ": " + what + ": unknown component type " + std::to_string(type)};
    std::size_t elem = static_cast<std::size_t>(csize) * static_cast<std::size_t>(n);
    // A stride of 0 means that elements follow one another without gaps.
    std::size_t stride = view.byteStride ? view.byteStride : elem;
    (void)acc;
    // Bounds by division, never a product first: a huge count must not wrap past the check.
    if (count > 0) {
      // Measures against the bytes the library really loaded, where the layout check went by the
      // JSON's lengths. Each subtraction is covered by the test before it, and a count of 0 skips
      // the block because count - 1 would wrap.
      const std::size_t data = buf.data.size();
      if (view.byteOffset > data || view.byteLength > data - view.byteOffset || offset > view.byteLength ||
          elem > view.byteLength - offset || stride < elem || count - 1 > (view.byteLength - offset - elem) / stride)
        return Error{label_ + ": " + what + ": reaches past the end of its buffer"};
    }
    const std::uint8_t* base = buf.data.data() + view.byteOffset + offset;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* e = base + i * stride;
      for (int c = 0; c < n; ++c) {
        const std::uint8_t* p = e + static_cast<std::size_t>(c * csize);
        // The stride spaces the source only; the output is packed. With three 4-byte components
        // and a stride of 16, component 1 of element 2 is read 36 bytes past the base and written
        // to entry 7.
        std::size_t at = i * static_cast<std::size_t>(n) + static_cast<std::size_t>(c);
        if (out_u) (*out_u)[at] = component_uint(p, type);
        else out_f[at] = component(p, type, normalized);
      }
    }
    return {};
  }

  // Reads the replacement indices and values in full, then writes them over `out`, which must
  // already hold the base values.
  Status apply_sparse(const tinygltf::Accessor& acc, int n, std::vector<float>& out, const std::string& what) const {
    const auto& sp = acc.sparse;
    std::vector<std::uint32_t> idx(static_cast<std::size_t>(sp.count));
    std::vector<float> unused;
    Status s = read_into(acc, sp.indices.bufferView, static_cast<std::size_t>(sp.indices.byteOffset),
                         static_cast<std::size_t>(sp.count), sp.indices.componentType, false, 1, unused, &idx, what);
    if (!s) return s;
    // The values share the accessor's own component type and normalisation, while the indices have
    // a type of their own.
    std::vector<float> vals(static_cast<std::size_t>(sp.count) * static_cast<std::size_t>(n));
    s = read_into(acc, sp.values.bufferView, static_cast<std::size_t>(sp.values.byteOffset),
                  static_cast<std::size_t>(sp.count), acc.componentType, acc.normalized, n, vals, nullptr, what);
    if (!s) return s;
    for (std::size_t i = 0; i < idx.size(); ++i) {
      // The indices come from the binary data, so this is the first place their range can be
      // tested; without it the write below could land outside `out`. An index of 5 with three
      // components replaces entries 15 to 17.
      if (idx[i] >= acc.count) return Error{label_ + ": " + what + ": sparse index out of range"};
      for (int c = 0; c < n; ++c)
        out[idx[i] * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)] =
            vals[i * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)];
    }
    return {};
  }

  const tinygltf::Model& m_;
  std::string label_;
};

// The image loader given to tinygltf: keep the encoded bytes, decode them later.
bool keep_image_bytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                      const unsigned char* bytes, int size, void*) {
  // Returning false makes the library's load fail.
  if (!bytes || size <= 0) return false;  // the view's range was checked before the library ran
  image->image.assign(bytes, bytes + size);
  // Marks the bytes as still encoded, so `image` holds a PNG file and not pixels;
  // Converter::texture relies on that.
  image->as_is = true;
  return true;
}

// Borrows the parsed model for one run and fills a fresh ModelAsset. Indices are kept as they are
// in the file, so entry i of a list here is entry i there.
class Converter {
 public:
  Converter(const tinygltf::Model& m, std::string label) : m_(m), label_(std::move(label)), read_(m, label_) {}

  Result<std::shared_ptr<ModelAsset>> run() {
    out_ = std::make_shared<ModelAsset>();
    // Meshes check their material numbers, nodes their meshes, and skins and animations their
    // nodes against lists that are already filled, so moving a step forward would make valid files
    // fail.
    for (auto step : {&Converter::materials, &Converter::meshes, &Converter::nodes, &Converter::skins,
                      &Converter::animations}) {
      Status s = (this->*step)();
      if (!s) return s.error();
    }
    return out_;
  }

 private:
  Error fail(const std::string& what) const { return Error{label_ + ": " + what}; }

  // Follows the two steps from texture to image. The cache is keyed by the image, so two textures
  // that show one image share a single Texture.
  Result<AssetRef<Texture>> texture(int texture_index, const std::string& where) {
    if (texture_index < 0 || static_cast<std::size_t>(texture_index) >= m_.textures.size())
      return Error{label_ + ": " + where + ": no texture " + std::to_string(texture_index)};
    int image = m_.textures[static_cast<std::size_t>(texture_index)].source;
    if (image < 0 || static_cast<std::size_t>(image) >= m_.images.size())
      return Error{label_ + ": " + where + ": texture " + std::to_string(texture_index) + " has no image"};
    auto cached = images_.find(image);
    if (cached != images_.end()) return cached->second;
    const tinygltf::Image& img = m_.images[static_cast<std::size_t>(image)];
    std::string name = "image " + std::to_string(image) + (img.name.empty() ? "" : " '" + img.name + "'");
    if (img.image.empty()) return Error{label_ + ": " + name + ": not embedded in the file"};
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size is tested first, so the comparison has eight bytes to read. Only the signature is
    // checked at this point.
    if (img.image.size() < 8 || !std::equal(kPng, kPng + 8, img.image.begin()))
      return Error{label_ + ": " + name + ": only PNG images are supported"};
    // Decoded when a renderer first draws it, as picture files are: a headless run never pays for it.
    auto tex = Texture::from_png(label_ + ": " + name, std::vector<std::uint8_t>(img.image.begin(), img.image.end()));
    if (!tex) return tex.error();
    (*tex)->set_path(label_ + "#" + (img.name.empty() ? "image" + std::to_string(image) : img.name));
    // Stored only after success, so a failed image never enters the cache.
    AssetRef<Texture> ref = *tex;
    images_[image] = ref;
    return ref;
  }

  Status materials() {
    for (std::size_t i = 0; i < m_.materials.size(); ++i) {
      const tinygltf::Material& mat = m_.materials[i];
      ModelMaterial out;
      out.name = mat.name.empty() ? "Material" + str(i) : mat.name;
      const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
      // Any other length leaves the colour that ModelMaterial starts with.
      if (f.size() == 4)
        out.base_color = Vec4(float(f[0]), float(f[1]), float(f[2]), float(f[3]));
      if (mat.pbrMetallicRoughness.baseColorTexture.index >= 0) {
        auto t = texture(mat.pbrMetallicRoughness.baseColorTexture.index, "material '" + out.name + "'");
        if (!t) return t.error();
        out.base_color_texture = *t;
      }
      // Only BLEND counts as transparent; other modes, MASK among them, are treated as not
      // transparent.
      out.transparent = mat.alphaMode == "BLEND";
      // The presence of the extension is enough; its content is not read.
      out.unlit = mat.extensions.count("KHR_materials_unlit") != 0;
      out.double_sided = mat.doubleSided;
      if (mat.extras.IsObject() && mat.extras.Has("blend")) {
        const tinygltf::Value& blend = mat.extras.Get("blend");
        // The type is tested before the text is fetched. "alpha" is accepted as the plain spelling
        // and leaves `additive` false, while other words are refused so that a typing error is
        // noticed.
        if (!blend.IsString() || (blend.Get<std::string>() != "additive" && blend.Get<std::string>() != "alpha"))
          return fail("material '" + out.name + "': extras field 'blend' must be \"additive\" or \"alpha\"");
        out.additive = blend.Get<std::string>() == "additive";
      }
      out_->materials.push_back(std::move(out));
    }
    return {};
  }

  Status meshes() {
    for (std::size_t i = 0; i < m_.meshes.size(); ++i) {
      const tinygltf::Mesh& mesh = m_.meshes[i];
      ModelMesh out;
      out.name = mesh.name.empty() ? "Mesh" + str(i) : mesh.name;
      // Primitives take the mesh's name, and "#0", "#1" and so on are added only when there is
      // more than one.
      for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
        auto prim = primitive(mesh.primitives[p], "mesh '" + out.name + "' primitive " + str(p));
        if (!prim) return prim.error();
        (*prim)->name = out.name + (mesh.primitives.size() > 1 ? "#" + str(p) : "");
        // A primitive without a material carries -1, which passes the range test and is kept as it
        // is.
        int material = mesh.primitives[p].material;
        if (material >= static_cast<int>(out_->materials.size()))
          return fail("mesh '" + out.name + "' primitive " + str(p) + ": no material " + std::to_string(material));
        out.primitives.push_back(ModelPrimitive{std::move(*prim), material});
      }
      out_->meshes.push_back(std::move(out));
    }
    return {};
  }

  // Builds one mesh from separate attribute arrays. POSITION sets the vertex count, and each other
  // attribute present must match it, since the fill loop indexes all of them by the same vertex
  // number.
  Result<std::shared_ptr<MeshData>> primitive(const tinygltf::Primitive& prim, const std::string& where) {
    // The library leaves the mode at -1 when the file gives none, and glTF's default is triangles.
    if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES)
      return Error{label_ + ": " + where + ": only triangle lists are supported (mode " + std::to_string(prim.mode) + ")"};
    // Gives -1 for an attribute that is absent, the same mark the library uses for an unset index.
    auto attr = [&](const char* name) {
      auto it = prim.attributes.find(name);
      return it == prim.attributes.end() ? -1 : it->second;
    };
    int pos_acc = attr("POSITION");
    if (pos_acc < 0) return Error{label_ + ": " + where + ": no POSITION attribute"};
    auto positions = read_.floats(pos_acc, 3, where + " POSITION");
    if (!positions) return positions.error();
    const std::size_t n = positions->size() / 3;
    auto mesh = std::make_shared<MeshData>();
    mesh->vertices.resize(n);
    for (std::size_t v = 0; v < n; ++v)
      mesh->vertices[v].position = mirror(Vec3((*positions)[3 * v], (*positions)[3 * v + 1], (*positions)[3 * v + 2]));

    // An absent attribute is no error: `dst` stays empty, and the fill loop takes an empty list to
    // mean that the attribute is not there.
    auto per_vertex = [&](const char* name, int comps, std::vector<float>& dst) -> Status {
      int a = attr(name);
      if (a < 0) return {};
      auto r = read_.floats(a, comps, where + " " + name);
      if (!r) return r.error();
      if (r->size() != n * static_cast<std::size_t>(comps)) return fail(where + ": " + name + " count differs from POSITION");
      dst = std::move(*r);
      return {};
    };
    std::vector<float> normals, uvs, colors, weights;
    for (auto [name, comps, dst] : {std::tuple<const char*, int, std::vector<float>*>{"NORMAL", 3, &normals},
                                    {"TEXCOORD_0", 2, &uvs}, {"WEIGHTS_0", 4, &weights}}) {
      Status s = per_vertex(name, comps, *dst);
      if (!s) return s.error();
    }
    int color_acc = attr("COLOR_0");
    // Colours may have three or four components, and floats demands an exact count, so the
    // accessor's type is looked up beforehand. A bad index leaves 4 here and is reported by
    // floats.
    int color_comps = 4;
    if (color_acc >= 0 && static_cast<std::size_t>(color_acc) < m_.accessors.size() &&
        m_.accessors[static_cast<std::size_t>(color_acc)].type == TINYGLTF_TYPE_VEC3)
      color_comps = 3;
    {
      Status s = per_vertex("COLOR_0", color_comps, colors);
      if (!s) return s.error();
    }
    std::vector<std::uint32_t> joints;
    if (int ja = attr("JOINTS_0"); ja >= 0) {
      auto r = read_.uints(ja, where + " JOINTS_0");
      if (!r) return r.error();
      // Also catches joints stored with other than four components, because uints does not check
      // that itself.
      if (r->size() != n * 4) return fail(where + ": JOINTS_0 must hold four joints per vertex");
      joints = std::move(*r);
    }
    for (std::size_t v = 0; v < n; ++v) {
      Vertex& vx = mesh->vertices[v];
      if (!normals.empty()) vx.normal = mirror(Vec3(normals[3 * v], normals[3 * v + 1], normals[3 * v + 2]));
      if (!uvs.empty()) vx.uv = Vec2(uvs[2 * v], uvs[2 * v + 1]);
      if (!colors.empty()) {
        const float* c = &colors[v * static_cast<std::size_t>(color_comps)];
        // Three-component colours become fully opaque.
        vx.color = Vec4(c[0], c[1], c[2], color_comps == 4 ? c[3] : 1.0f);
      }
      if (!joints.empty() && !weights.empty()) {
        Vec4 w(weights[4 * v], weights[4 * v + 1], weights[4 * v + 2], weights[4 * v + 3]);
        float sum = w.x + w.y + w.z + w.w;
        // Scales the weights to a sum of 1, so four weights of 0.5 become 0.25 each. A sum of 0
        // gives zero weights and not a division by zero, and the joint check in skins passes over
        // such slots.
        vx.weights = sum > 0.0f ? w / sum : Vec4(0.0f);
        for (int k = 0; k < 4; ++k) {
          std::uint32_t j = joints[4 * v + static_cast<std::size_t>(k)];
          // Joints are stored in 16 bits, and a larger number would be cut to a different joint
          // without notice.
          if (j > 0xffff) return fail(where + ": joint index " + std::to_string(j) + " is too large");
          vx.joints[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(j);
        }
      }
    }
    mesh->skinned = !joints.empty() && !weights.empty();

    if (prim.indices >= 0) {
      auto idx = read_.uints(prim.indices, where + " indices");
      if (!idx) return idx.error();
      mesh->indices = std::move(*idx);
    } else {
      // Without indices, each run of three vertices is a triangle, so the list simply counts 0, 1,
      // 2 and on.
      mesh->indices.resize(n);
      for (std::size_t v = 0; v < n; ++v) mesh->indices[v] = static_cast<std::uint32_t>(v);
    }
    // Checked together with the range test below before the triangles are walked, because
    // smooth_normals indexes the vertices without testing.
    if (mesh->indices.size() % 3 != 0) return fail(where + ": index count is not a multiple of 3");
    for (std::uint32_t i : mesh->indices)
      if (i >= n) return fail(where + ": index " + std::to_string(i) + " is past the last vertex");
    // Mirroring turned every triangle inside out: swap two corners back.
    for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) std::swap(mesh->indices[t + 1], mesh->indices[t + 2]);
    // Must come after the corner swap, since the corner order decides which way a face normal
    // points. The positions are mirrored by now, so these normals need no mirroring of their own.
    if (normals.empty()) smooth_normals(*mesh);
    mesh->compute_bounds();
    return mesh;
  }

  static void smooth_normals(MeshData& mesh) {
    std::vector<Vec3> acc(mesh.vertices.size(), Vec3(0.0f));
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const Vec3& a = mesh.vertices[mesh.indices[t]].position;
      const Vec3& b = mesh.vertices[mesh.indices[t + 1]].position;
      const Vec3& c = mesh.vertices[mesh.indices[t + 2]].position;
      // Left at its natural length, twice the triangle's area, so larger faces pull a shared
      // vertex's normal further towards their own.
      Vec3 face = glm::cross(b - a, c - a);
      for (int k = 0; k < 3; ++k) acc[mesh.indices[t + static_cast<std::size_t>(k)]] += face;
    }
    for (std::size_t v = 0; v < acc.size(); ++v) {
      float len = glm::length(acc[v]);
      // A vertex with no triangle, or only flat ones, has no direction to scale, so it gets
      // straight up.
      mesh.vertices[v].normal = len > 0.0f ? acc[v] / len : Vec3(0.0f, 1.0f, 0.0f);
    }
  }

  // Works in passes: copy each node and check its links, set the parents from the child lists,
  // rule out loops, then collect the roots. Later passes index nodes without testing because the
  // first has checked the child numbers.
  Status nodes() {
    const std::size_t count = m_.nodes.size();
    // Sized once up front, so node numbers from the file can be used directly and references into
    // the list stay valid.
    out_->nodes.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      const tinygltf::Node& src = m_.nodes[i];
      ModelNode& node = out_->nodes[i];
      node.name = src.name.empty() ? "Node" + str(i) : src.name;
      // Nodes without a mesh or skin carry -1, which passes both tests and is kept.
      if (src.mesh >= static_cast<int>(out_->meshes.size())) return fail("node '" + node.name + "': no mesh " + std::to_string(src.mesh));
      if (src.skin >= static_cast<int>(m_.skins.size())) return fail("node '" + node.name + "': no skin " + std::to_string(src.skin));
      node.mesh = src.mesh;
      node.skin = src.skin;
      // A node carries either a whole matrix or separate parts. The matrix is mirrored first and
      // then split, so the parts come out already in mirrored space.
      if (src.matrix.size() == 16) {
        Mat4 m;
        // glTF lists a matrix column by column, which is also how glm indexes it.
        for (int c = 0; c < 4; ++c)
          for (int r = 0; r < 4; ++r) m[c][r] = float(src.matrix[static_cast<std::size_t>(c * 4 + r)]);
        m = mirror(m);
        Vec3 skew;
        Vec4 perspective;
        Quat rot;
        // Skew and perspective are required by the call but are dropped; the rest pose keeps only
        // translation, rotation and scale.
        glm::decompose(m, node.rest.scale, rot, node.rest.translation, skew, perspective);
        node.rest.rotation = glm::normalize(rot);
      } else {
        if (src.translation.size() == 3)
          node.rest.translation = mirror(Vec3(float(src.translation[0]), float(src.translation[1]), float(src.translation[2])));
        if (src.rotation.size() == 4)
          node.rest.rotation = glm::normalize(mirror(quat_xyzw(float(src.rotation[0]), float(src.rotation[1]),
                                                               float(src.rotation[2]), float(src.rotation[3]))));
        // Scale is not mirrored, because a scale along the axes is unchanged by s * m * s: the two
        // sign flips cancel out.
        if (src.scale.size() == 3) node.rest.scale = Vec3(float(src.scale[0]), float(src.scale[1]), float(src.scale[2]));
      }
      for (int c : src.children) {
        if (c < 0 || static_cast<std::size_t>(c) >= count) return fail("node '" + node.name + "': no child node " + std::to_string(c));
        node.children.push_back(c);
      }
    }
    for (std::size_t i = 0; i < count; ++i)
      for (int c : out_->nodes[i].children) {
        ModelNode& child = out_->nodes[static_cast<std::size_t>(c)];
        // Also catches a child listed twice under the same parent, as the first mention has
        // already set `parent`.
        if (child.parent != -1) return fail("node '" + child.name + "' has two parents");
        child.parent = static_cast<int>(i);
      }
    // A node that is its own ancestor would hang every walk up the tree.
    for (std::size_t i = 0; i < count; ++i) {
      // A chain without a loop has fewer steps than there are nodes, so exceeding the count proves
      // a loop. The walks up the tree in skins have no such limit and depend on this pass.
      std::size_t steps = 0;
      for (int p = out_->nodes[i].parent; p != -1; p = out_->nodes[static_cast<std::size_t>(p)].parent)
        if (++steps > count) return fail("node '" + out_->nodes[i].name + "' is its own ancestor");
    }
    // Takes the file's default scene, else its first one. With no scenes at all it is -1, and the
    // nodes without a parent become the roots.
    int scene = m_.defaultScene >= 0 ? m_.defaultScene : (m_.scenes.empty() ? -1 : 0);
    if (scene >= static_cast<int>(m_.scenes.size())) return fail("no scene " + std::to_string(scene));
    if (scene >= 0) {
      for (int r : m_.scenes[static_cast<std::size_t>(scene)].nodes) {
        if (r < 0 || static_cast<std::size_t>(r) >= count) return fail("the scene names no node " + std::to_string(r));
        // A root is drawn from the top of the tree, so one that also hangs below another node is
        // refused.
        if (out_->nodes[static_cast<std::size_t>(r)].parent != -1)
          return fail("scene root '" + out_->nodes[static_cast<std::size_t>(r)].name + "' has a parent");
        out_->roots.push_back(r);
      }
    } else {
      for (std::size_t i = 0; i < count; ++i)
        if (out_->nodes[i].parent == -1) out_->roots.push_back(static_cast<int>(i));
    }
    return {};
  }

  // Copies the skins, then checks the meshes drawn with them, and last picks the model's root
  // joint. The second part needs nodes and meshes to be complete, since only a node ties a mesh to
  // a skin.
  Status skins() {
    for (std::size_t i = 0; i < m_.skins.size(); ++i) {
      const tinygltf::Skin& src = m_.skins[i];
      ModelSkin skin;
      skin.name = src.name.empty() ? "Skin" + str(i) : src.name;
      for (int j : src.joints) {
        if (j < 0 || static_cast<std::size_t>(j) >= out_->nodes.size()) return fail("skin '" + skin.name + "': no joint node " + std::to_string(j));
        skin.joints.push_back(j);
      }
      // Identity matrices stand in when the file gives no inverse bind matrices.
      skin.inverse_bind.assign(skin.joints.size(), Mat4(1.0f));
      if (src.inverseBindMatrices >= 0) {
        auto m = read_.floats(src.inverseBindMatrices, 16, "skin '" + skin.name + "' inverse bind matrices");
        if (!m) return m.error();
        if (m->size() != skin.joints.size() * 16) return fail("skin '" + skin.name + "': one inverse bind matrix per joint expected");
        for (std::size_t j = 0; j < skin.joints.size(); ++j) {
          Mat4 mat;
          // The file and glm both store columns one after another, so the sixteen floats can be
          // copied in one block.
          std::memcpy(&mat[0][0], &(*m)[j * 16], sizeof(float) * 16);
          skin.inverse_bind[j] = mirror(mat);
        }
      }
      out_->skins.push_back(std::move(skin));
    }
    // Every skinned mesh's joint indices must name joints of the skin it is drawn with.
    for (const ModelNode& node : out_->nodes) {
      // Only nodes with both a mesh and a skin matter. A mesh drawn by several nodes is checked
      // once for each, as their skins may hold different numbers of joints.
      if (node.mesh < 0 || node.skin < 0) continue;
      std::size_t joints = out_->skins[static_cast<std::size_t>(node.skin)].joints.size();
      for (const ModelPrimitive& p : out_->meshes[static_cast<std::size_t>(node.mesh)].primitives)
        for (const Vertex& v : p.mesh->vertices)
          for (int k = 0; k < 4; ++k)
            if (v.weights[k] > 0.0f && v.joints[static_cast<std::size_t>(k)] >= joints)
              return fail("node '" + node.name + "': mesh uses joint " + std::to_string(v.joints[static_cast<std::size_t>(k)]) +
                          " but its skin has " + std::to_string(joints));
    }
    if (!out_->skins.empty()) {
      const ModelSkin& first = out_->skins[0];
      // The root joint is the first joint of the first skin that has no ancestor in that skin. If
      // joint node 5 hangs below joint node 4, node 5 is passed over and node 4 is chosen.
      std::set<int> in_skin(first.joints.begin(), first.joints.end());
      for (int j : first.joints) {
        bool topmost = true;
        for (int p = out_->nodes[static_cast<std::size_t>(j)].parent; p != -1; p = out_->nodes[static_cast<std::size_t>(p)].parent)
          if (in_skin.count(p)) topmost = false;
        if (topmost) {
          out_->root_joint = j;
          break;
        }
      }
    }
    return {};
  }

  // Reads a sampler's keys into a track, converted to our space.
  template <class T>
  Status track(const tinygltf::AnimationSampler& sampler, KeyTrack<T>& out, int components, const std::string& where) {
    // An empty name counts as linear, glTF's default.
    if (sampler.interpolation == "STEP") out.interpolation = Interpolation::step;
    else if (sampler.interpolation == "CUBICSPLINE") out.interpolation = Interpolation::cubic_spline;
    else if (sampler.interpolation == "LINEAR" || sampler.interpolation.empty()) out.interpolation = Interpolation::linear;
    else return fail(where + ": unknown interpolation '" + sampler.interpolation + "'");
    auto times = read_.floats(sampler.input, 1, where + " times");
    if (!times) return times.error();
    auto values = read_.floats(sampler.output, components, where + " values");
    if (!values) return values.error();
    std::size_t keys = times->size();
    // A cubic key holds three values in a row: the tangent coming in, the value and the tangent
    // going out. Ten cubic keys of three components therefore need 10 * 3 * 3 = 90 floats.
    std::size_t per_key = out.interpolation == Interpolation::cubic_spline ? 3 : 1;
    if (values->size() != keys * per_key * static_cast<std::size_t>(components))
      return fail(where + ": " + std::to_string(keys) + " times but " + std::to_string(values->size() / static_cast<std::size_t>(components)) + " values");
    // Equal neighbouring times are allowed; only a step backwards is refused.
    for (std::size_t k = 1; k < keys; ++k)
      if ((*times)[k] < (*times)[k - 1]) return fail(where + ": key times go backwards");
    out.times = std::move(*times);
    out.values.resize(keys * per_key);
    for (std::size_t v = 0; v < out.values.size(); ++v) {
      const float* f = &(*values)[v * static_cast<std::size_t>(components)];
      // Rotations are mirrored here. Vectors are not, because the same code reads translations,
      // which need it, and scales, which do not; animations mirrors the translations itself.
      if constexpr (std::is_same_v<T, Quat>) {
        Quat q = mirror(quat_xyzw(f[0], f[1], f[2], f[3]));
        // Tangents are not unit quaternions; key values are.
        bool is_value = per_key == 1 || v % 3 == 1;
        out.values[v] = is_value ? glm::normalize(q) : q;
      } else {
        out.values[v] = Vec3(f[0], f[1], f[2]);
      }
    }
    return {};
  }

  // Builds one clip per animation and gathers the channels of a node into one NodeTrack, so its
  // translation, rotation and scale end up together.
  Status animations() {
    std::set<std::string> names;
    for (std::size_t a = 0; a < m_.animations.size(); ++a) {
      const tinygltf::Animation& src = m_.animations[a];
      auto clip = std::make_shared<AnimationClip>();
      clip->name = src.name.empty() ? "Animation" + str(a) : src.name;
      std::string where = "animation '" + clip->name + "'";
      // Covers made-up names too: an unnamed second animation becomes "Animation1" and clashes
      // with one that is really called that.
      if (!names.insert(clip->name).second) return fail("two animations are named '" + clip->name + "'");
      std::map<int, std::size_t> track_of_node;
      for (std::size_t c = 0; c < src.channels.size(); ++c) {
        const tinygltf::AnimationChannel& ch = src.channels[c];
        std::string cw = where + " channel " + str(c);
        // Skipped before the node and sampler are checked, so faults in such a channel do not stop
        // the import.
        if (ch.target_path == "weights") continue;  // morph targets are not drawn
        if (ch.target_node < 0 || static_cast<std::size_t>(ch.target_node) >= out_->nodes.size())
          return fail(cw + ": no target node " + std::to_string(ch.target_node));
        if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= src.samplers.size())
          return fail(cw + ": no sampler " + std::to_string(ch.sampler));
        // Offers the index that a new track would get. If the node already has one, emplace keeps
        // the old index and nothing is added.
        auto [it, fresh] = track_of_node.emplace(ch.target_node, clip->tracks.size());
        if (fresh) clip->tracks.push_back(NodeTrack{ch.target_node, {}, {}, {}});
        // Fetched anew for each channel, since adding a track may move the others in memory.
        NodeTrack& t = clip->tracks[it->second];
        cw += " (" + out_->nodes[static_cast<std::size_t>(ch.target_node)].name + " " + ch.target_path + ")";
        const auto& sampler = src.samplers[static_cast<std::size_t>(ch.sampler)];
        Status s;
        if (ch.target_path == "translation") {
          // Read as plain vectors and mirrored on the next line; tangents are mirrored with the
          // key values, as they are directions in the same space.
          s = track(sampler, t.translation, 3, cw);
          for (Vec3& v : t.translation.values) v = mirror(v);
        } else if (ch.target_path == "rotation") {
          s = track(sampler, t.rotation, 4, cw);
        } else if (ch.target_path == "scale") {
          s = track(sampler, t.scale, 3, cw);
        } else {
          return fail(cw + ": unknown target path");
        }
        if (!s) return s;
      }
      // The clip lasts until its latest key. Times do not go backwards within a track, so its last
      // entry is its largest.
      for (const NodeTrack& t : clip->tracks)
        for (const std::vector<float>* times : {&t.translation.times, &t.rotation.times, &t.scale.times})
          if (!times->empty()) clip->length = std::max(clip->length, times->back());
      Status s = extras(src.extras, *clip, where);
      if (!s) return s;
      out_->clips.push_back(std::move(clip));
    }
    return {};
  }

  // The clip's own settings from the animation's "extras".
  Status extras(const tinygltf::Value& ex, AnimationClip& clip, const std::string& where) {
    // An animation without extras is normal and keeps the defaults.
    if (ex.Type() == tinygltf::NULL_TYPE) return {};
    if (!ex.IsObject()) return fail(where + ": extras must be an object");
    for (const std::string& key : ex.Keys()) {
      const tinygltf::Value& v = ex.Get(key);
      std::string fw = where + ": extras field '" + key + "'";
      if (key == "loop") {
        if (!v.IsBool()) return fail(fw + ": expected true or false");
        clip.loop = v.Get<bool>();
      } else if (key == "hit_time") {
        // An explicit null leaves `hit_time` at its starting value, just as leaving the field out
        // does.
        if (v.Type() == tinygltf::NULL_TYPE) continue;  // no hit in this clip
        if (!v.IsNumber()) return fail(fw + ": expected seconds or null");
        clip.hit_time = float(v.GetNumberAsDouble());
      } else if (key == "curves") {
        if (!v.IsObject()) return fail(fw + ": expected {\"Name\": [[t, v], ...]}");
        for (const std::string& name : v.Keys()) {
          const tinygltf::Value& keys = v.Get(name);
          std::string cw = fw + ": curve '" + name + "'";
          // At least one key is needed, because the clip's length is taken from the curve's last
          // time below.
          if (!keys.IsArray() || keys.ArrayLen() == 0) return fail(cw + ": expected a non-empty array of [t, v] pairs");
          FloatCurve curve;
          curve.name = name;
          for (std::size_t k = 0; k < keys.ArrayLen(); ++k) {
            const tinygltf::Value& pair = keys.Get(static_cast<int>(k));
            if (!pair.IsArray() || pair.ArrayLen() != 2 || !pair.Get(0).IsNumber() || !pair.Get(1).IsNumber())
              return fail(cw + ": key " + str(k) + ": expected [t, v]");
            float t = float(pair.Get(0).GetNumberAsDouble());
            // Compared after narrowing to float, so the order that is checked is the order that is
            // stored.
            if (!curve.times.empty() && t < curve.times.back()) return fail(cw + ": key times go backwards");
            curve.times.push_back(t);
            curve.values.push_back(float(pair.Get(1).GetNumberAsDouble()));
          }
          // A curve that runs on after the last joint key lengthens the clip.
          clip.length = std::max(clip.length, curve.times.back());
          clip.curves.push_back(std::move(curve));
        }
      }
      // Other extras belong to other tools; they are left alone.
    }
    return {};
  }

  const tinygltf::Model& m_;
  // Must stay declared before read_, which is built from it: members are set up in the order of
  // their declaration, not of the constructor's list.
  std::string label_;
  AccessorReader read_;
  std::shared_ptr<ModelAsset> out_;
  // Keyed by the image's number in the file, not the texture's.
  std::map<int, AssetRef<Texture>> images_;
};

}  // namespace

// The model lives only in this call. The Converter copies what it keeps, image bytes included, so
// the returned asset does not point back into the model or into `bytes`.
Result<std::shared_ptr<ModelAsset>> GltfImporter::import_glb(const std::vector<std::uint8_t>& bytes, const std::string& label) {
  // Every length, offset and count is checked against the file before the library reads by them.
  Status sound = GlbPrecheck::check(bytes, label);
  if (!sound) return sound.error();
  tinygltf::TinyGLTF loader;
  // Must be set before loading, or the library would use its own image handling during the parse.
  loader.SetImageLoader(&keep_image_bytes, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  bool ok = loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()), "");
  if (!ok) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    return Error{label + ": cannot read the glTF file: " + (err.empty() ? "unknown fault" : err)};
  }
  return Converter(model, label).run();
}

}  // namespace kl
