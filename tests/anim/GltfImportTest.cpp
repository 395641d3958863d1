// Importing glTF binaries: handedness, winding, skins, track interpolation, clip extras, textures,
// and the faults a broken file must be refused for.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "anim/AnimTestSupport.hpp"
#include "anim/GlbBuilder.hpp"
#include "platform/anim/GltfImporter.hpp"
#include "support/CaseName.hpp"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace kl::test {
namespace {

std::vector<std::uint8_t> as_bytes(const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

// Goes through bytes(), so each use also exercises the container layout. The path names the model
// for messages; nothing is written to disk here.
Result<std::shared_ptr<ModelAsset>> import(const GlbBuilder& b) {
  return GltfImporter::import_glb(as_bytes(b.bytes()), "assets/models/test.glb");
}

// A character facing +z: a nose in front, a left hand at +x, a head turned 90 degrees to its left.
GlbBuilder facing_character() {
  GlbBuilder b;
  int root = b.node("Character");
  b.node("Nose", root, Vec3(0.0f, 1.6f, 0.1f));
  b.node("L_Hand", root, Vec3(0.5f, 1.0f, 0.0f));
  // Sine and cosine of 45 degrees, half the turn, as a quaternion needs.
  float h = std::sqrt(0.5f);
  b.node("LookLeft", root, Vec3(0.0f), Vec4(0.0f, h, 0.0f, h));  // +90 degrees about +y in glTF
  return b;
}

// Runs the whole way from a file through a scene to live objects. The importer goes from glTF's
// right-handed space to the engine's left-handed one by negating x, so +z stays forward while the
// left hand moves from x = 0.5 to -0.5.
TEST_F(AnimTest, AModelMadeFacingPlusZFacesPlusZWithItsLeftHandAtMinusX) {
  write("assets/models/c.glb", facing_character().bytes());
  load_ok(R"({"objects": [{"name": "Fighter", "children": [{"name": "Model", "components": [
      {"type": "SkinnedModel", "fields": {"model": "assets/models/c.glb"}}]}]}]})");
  SceneObject* nose = find("Fighter/Model/Character/Nose");
  SceneObject* hand = find("Fighter/Model/Character/L_Hand");
  SceneObject* look = find("Fighter/Model/Character/LookLeft");
  // Stops here if a node did not become a scene object, as the lines below use all three pointers.
  ASSERT_TRUE(nose && hand && look);
  expect_near3(nose->transform().position(), Vec3(0.0f, 1.6f, 0.1f));
  expect_near3(hand->transform().position(), Vec3(-0.5f, 1.0f, 0.0f));
  // Turning to its own left stays a turn to the left: forward goes from +z to -x.
  expect_near3(look->transform().forward(), Vec3(-1.0f, 0.0f, 0.0f));

  // Turned around (yaw 180), the fighter's left hand is on the world's +x side.
  find("Fighter")->transform().set_local_rotation(quat_from_euler_degrees(Vec3(0, 180, 0)));
  expect_near3(hand->transform().position(), Vec3(0.5f, 1.0f, 0.0f));
}

// Negating x alone turns a triangle's winding round: with the indices in their old order the cross
// product below would be (0, 0, -1). The importer therefore has to reorder the indices as well as
// mirror the vertices.
TEST(GltfImport, TrianglesKeepFacingOutwardAndNormalsAreMirrored) {
  GlbBuilder b;
  GlbBuilder::MeshIn m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};  // counter-clockwise seen from +z: faces +z
  m.normals = {{0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}};
  m.indices = {0, 1, 2};
  b.attach(b.node("Tri"), b.mesh("Tri", m));
  auto model = import(b);
  ASSERT_TRUE(model.is_ok()) << model.message();
  const MeshData& mesh = *(*model)->meshes[0].primitives[0].mesh;
  // The corners are fetched through the index list, since the winding lives there and not in the
  // vertex order.
  const Vec3& a = mesh.vertices[mesh.indices[0]].position;
  const Vec3& p1 = mesh.vertices[mesh.indices[1]].position;
  const Vec3& p2 = mesh.vertices[mesh.indices[2]].position;
  expect_near3(glm::normalize(glm::cross(p1 - a, p2 - a)), Vec3(0, 0, 1));
  // Vertex 1 is still vertex 1, so only the indices were reordered.
  expect_near3(mesh.vertices[1].position, Vec3(-1, 0, 0));
  // The normal leans towards x on purpose; one along z would look the same with or without
  // mirroring.
  expect_near3(mesh.vertices[0].normal, Vec3(-0.6f, 0, 0.8f));
  // The mesh has no joints, so it must not be marked as skinned.
  EXPECT_FALSE(mesh.skinned);
}

// The joint's rest pose and its inverse bind matrix reach the importer by different routes. If
// just one of them were mirrored, their product would not be the identity and the mesh would jump
// at the bind pose.
TEST(GltfImport, NodeMatricesAndInverseBindMatricesAreMirroredConsistently) {
  GlbBuilder b;
  // A joint placed by a matrix: turned +90 degrees about y and moved to (1, 2, 3), glTF space.
  Mat4 m = glm::translate(Mat4(1.0f), Vec3(1, 2, 3)) * glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
  int joint = b.node_with_matrix("Joint", m);
  GlbBuilder::MeshIn mesh;
  mesh.positions = {{1, 2, 4}, {2, 2, 3}, {1, 3, 3}};
  mesh.indices = {0, 1, 2};
  mesh.joints = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  mesh.weights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
  b.attach(b.node("Body"), b.mesh("Body", mesh), b.skin({joint}));
  auto model = import(b);
  ASSERT_TRUE(model.is_ok()) << model.message();
  // The joint was the first node added, so it has index 0.
  const ModelNode& n = (*model)->nodes[0];
  expect_near3(n.rest.translation, Vec3(-1, 2, 3));
  // In glTF the quarter turn takes +z to +x; mirrored, it takes +z to -x.
  expect_near3(n.rest.rotation * Vec3(0, 0, 1), Vec3(-1, 0, 0));
  // At the bind pose, joint matrix times inverse bind is the identity: the mesh stays where it is.
  Mat4 joint_world = glm::translate(Mat4(1.0f), n.rest.translation) * glm::mat4_cast(n.rest.rotation);
  // The joint has no parent, so its rest transform is already its place in the model.
  Mat4 skin = joint_world * (*model)->skins[0].inverse_bind[0];
  for (const Vertex& v : (*model)->meshes[0].primitives[0].mesh->vertices)
    expect_near3(Vec3(skin * Vec4(v.position, 1.0f)), v.position);
  EXPECT_TRUE((*model)->meshes[0].primitives[0].mesh->skinned);
  EXPECT_EQ((*model)->root_joint, 0);
}

// Three channels on one node, each with its own interpolation, must end up in one track without
// mixing their modes.
TEST(GltfImport, TracksSampleWithTheFilesInterpolation) {
  GlbBuilder b;
  int n = b.node("N");
  int a = b.animation("Move");
  // Six values for two keys: (0, 0, 0) and (2, 4, 6).
  b.channel(a, n, "translation", {0.0f, 1.0f}, {0, 0, 0, 2, 4, 6}, "STEP");
  b.channel(a, n, "scale", {0.0f, 1.0f}, {1, 1, 1, 3, 3, 3}, "LINEAR");
  // Cubic spline from 0 to 1 in x with zero tangents: smoothstep, 0.5 at the middle, 0.15625 at a quarter.
  b.channel(a, n, "rotation", {0.0f, 2.0f},
            {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0,   // in, value (identity), out
             0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},  // in, value (+90 degrees... y=1 is 180 about y), out
            "CUBICSPLINE");
  auto model = import(b);
  ASSERT_TRUE(model.is_ok()) << model.message();
  const AnimationClip& clip = *(*model)->clips[0];
  // The rotation track ends last, at 2, and sets the clip's length although the other two end at
  // 1.
  EXPECT_FLOAT_EQ(clip.length, 2.0f);
  const NodeTrack& tr = clip.tracks[0];
  // A step holds the first key until the second is reached, so 0.99 still gives zero and 1.0 gives
  // the new value at once.
  expect_near3(tr.translation.sample(0.99f), Vec3(0));
  expect_near3(tr.translation.sample(1.0f), Vec3(-2, 4, 6));  // mirrored x
  // A quarter of the way from 1 to 3 is 1.5. Scale has no handedness, so nothing is negated.
  expect_near3(tr.scale.sample(0.25f), Vec3(1.5f));
  EXPECT_EQ(tr.rotation.interpolation, Interpolation::cubic_spline);
  // Halfway the spline is (0, 0.5, 0, 0.5) in glTF, normalised; mirrored y becomes -y.
  Quat mid = tr.rotation.sample(1.0f);
  EXPECT_NEAR(mid.y, -std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(mid.w, std::sqrt(0.5f), 1e-4f);
  // A time past the last key holds that key. The absolute value is compared because q and -q are
  // the same rotation.
  Quat end = tr.rotation.sample(5.0f);
  EXPECT_NEAR(std::fabs(end.y), 1.0f, 1e-5f);
}

// Extras are where a clip carries game data that glTF has no field for. The made_by key is one the
// importer does not know, and it must not cause a refusal.
TEST(GltfImport, ClipExtrasGiveLoopHitTimeAndCurves) {
  GlbBuilder b;
  int n = b.node("Hips");
  int a = b.animation("Crouch", {{"loop", true}, {"hit_time", 0.25}, {"curves", {{"ColliderHeight", {{0, 2.0}, {0.5, 1.0}}}}},
                                 {"made_by", "someone"}});
  // The track ends at 0.4 and the curve at 0.5, so the length check below tells which of them was
  // used.
  b.channel(a, n, "translation", {0.0f, 0.4f}, {0, 1, 0, 0, 0.5f, 0});
  auto model = import(b);
  ASSERT_TRUE(model.is_ok()) << model.message();
  const AnimationClip& clip = *(*model)->find_clip("Crouch");
  EXPECT_TRUE(clip.loop);
  EXPECT_FLOAT_EQ(clip.hit_time, 0.25f);
  EXPECT_FLOAT_EQ(clip.length, 0.5f);  // the curve is longer than the track
  ASSERT_NE(clip.curve("ColliderHeight"), nullptr);
  // Halfway between (0, 2.0) and (0.5, 1.0) the curve gives 1.5; past its end it stays at 1.0.
  EXPECT_FLOAT_EQ(clip.curve("ColliderHeight")->sample(0.25f), 1.5f);
  EXPECT_FLOAT_EQ(clip.curve("ColliderHeight")->sample(9.0f), 1.0f);
}

TEST(GltfImport, AnEmbeddedPngBecomesTheMaterialTexture) {
  // Four different pixels, the last one half transparent, so that a flipped row, swapped channels
  // or lost alpha would show in the comparison.
  std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  std::vector<std::uint8_t> png;
  // The encoder hands its output to this callback, which appends it to the vector passed as
  // context. The final argument is the row stride: 2 pixels of 4 bytes.
  stbi_write_png_to_func([](void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  }, &png, 2, 2, 4, rgba.data(), 8);
  GlbBuilder b;
  int mat = b.material("Shirt", Vec4(0.5f, 0.5f, 1.0f, 1.0f), b.png_image("shirt", png));
  GlbBuilder::MeshIn m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.indices = {0, 1, 2};
  m.material = mat;
  b.attach(b.node("Shirt"), b.mesh("Shirt", m));
  auto model = import(b);
  ASSERT_TRUE(model.is_ok()) << model.message();
  const ModelMaterial& material = (*model)->materials[0];
  ASSERT_TRUE(material.base_color_texture);
  EXPECT_EQ(material.base_color_texture->width(), 2);
  // PNG is lossless, so the pixels must come back exactly.
  EXPECT_EQ(material.base_color_texture->pixels(), rgba);
  // The colour factor stays apart from the texture and is not multiplied into its pixels.
  EXPECT_EQ(material.base_color, Vec4(0.5f, 0.5f, 1.0f, 1.0f));
}

// Covers both accepted values of blend. The word alpha must leave the flag off, so it is not
// enough for the key to be there.
TEST(GltfImport, AMaterialAsksForAdditiveBlendingInItsExtras) {
  GlbBuilder b;
  int glow = b.material("Glow", Vec4(1.0f));
  b.material_extras(glow, {{"blend", "additive"}});
  int plain = b.material("Plain", Vec4(1.0f));
  b.material_extras(plain, {{"blend", "alpha"}});
  auto model = import(b);
  ASSERT_TRUE(model.is_ok()) << model.message();
  EXPECT_TRUE((*model)->materials[0].additive);
  EXPECT_FALSE((*model)->materials[1].additive);
}

// A model's bytes with its JSON chunk changed by `edit` (the binary chunk kept as it is).
std::string edited(const std::string& glb, const std::function<void(nlohmann::json&)>& edit) {
  // In a glb the first chunk's length stands at byte 12, its type at 16 and its text at 20. The
  // length is copied out with memcpy, as the string's data need not be aligned for a 32-bit read.
  std::uint32_t json_length;
  std::memcpy(&json_length, glb.data() + 12, 4);
  nlohmann::json doc = nlohmann::json::parse(glb.substr(20, json_length));
  edit(doc);
  std::string json = doc.dump();
  while (json.size() % 4) json.push_back(' ');
  // The rest begins at the binary chunk's own header, so that chunk needs no rebuilding.
  std::string rest = glb.substr(20 + json_length);
  auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  // Both lengths are written anew. With the old ones the importer would refuse the file for its
  // size, and the fault under test would never be reached.
  return "glTF" + u32(2) + u32(static_cast<std::uint32_t>(20 + json.size() + rest.size())) +
         u32(static_cast<std::uint32_t>(json.size())) + "JSON" + json + rest;
}

// The same with the JSON chunk's text itself changed, for faults no JSON value can hold: the first
// `from` in the compact text becomes `to` (an empty `from` adds `to` at the end).
std::string spliced(const std::string& glb, const std::string& from, const std::string& to) {
  std::uint32_t json_length;
  std::memcpy(&json_length, glb.data() + 12, 4);
  // Parsing and dumping drops the padding and sorts the keys, which gives the callers a known text
  // to search. The change is made after that, so it reaches the importer letter for letter.
  std::string json = nlohmann::json::parse(glb.substr(20, json_length)).dump();
  // With text to replace, `from` has to occur in the JSON: replace() throws when find() comes back
  // empty-handed.
  if (from.empty()) json += to;
  else json.replace(json.find(from), from.size(), to);
  while (json.size() % 4) json.push_back(' ');
  std::string rest = glb.substr(20 + json_length);
  auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  return "glTF" + u32(2) + u32(static_cast<std::uint32_t>(20 + json.size() + rest.size())) +
         u32(static_cast<std::uint32_t>(json.size())) + "JSON" + json + rest;
}

// The smallest sound model, as a base for the faults. The mesh's positions are accessor 0 on view
// 0, 36 bytes, and its indices are accessor 1, 12 bytes, so the binary chunk holds 48.
std::string one_triangle() {
  GlbBuilder b;
  GlbBuilder::MeshIn m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.indices = {0, 1, 2};
  b.attach(b.node("T"), b.mesh("T", m));
  return b.bytes();
}

// One way to break a file. The model is made by a function, so it is built when its test runs and
// not when the cases are registered.
struct BadModel {
  const char* what;
  std::function<std::string()> make;
  const char* message_part;
};

// GoogleTest finds this by argument lookup and prints the case's description; otherwise it would
// show the struct's raw bytes.
void PrintTo(const BadModel& c, std::ostream* os) { *os << c.what; }

class GltfFaultTest : public ::testing::TestWithParam<BadModel> {};

// A refusal has to come back as a failed result whose message names both the file and the fault.
// Matching the fault's own words keeps a case from passing because of some other error.
TEST_P(GltfFaultTest, IsRefusedWithTheFileNamed) {
  std::string bytes = GetParam().make();
  auto model = GltfImporter::import_glb(as_bytes(bytes), "assets/models/bad.glb");
  ASSERT_FALSE(model.is_ok()) << GetParam().what;
  EXPECT_NE(model.message().find("assets/models/bad.glb"), std::string::npos) << model.message();
  EXPECT_NE(model.message().find(GetParam().message_part), std::string::npos) << model.message();
}

// The cases go from the container through names, extras and references to sizes and JSON text.
// Each breaks one thing in a model that is otherwise sound, so the expected message can come from
// that fault alone.
INSTANTIATE_TEST_SUITE_P(
    Faults, GltfFaultTest,
    ::testing::Values(
        BadModel{"not a glb", [] { return std::string("{\"asset\": {}}"); }, "not a glTF binary"},
        BadModel{"cut short", [] { return facing_character().bytes().substr(0, 40); }, "does not match the file's 40 bytes"},
        BadModel{"bad loop extra", [] {
                   GlbBuilder b;
                   int n = b.node("N");
                   // The string "yes" is not a JSON boolean. The clip has a real channel, so the
                   // extra is all that is wrong with it.
                   b.channel(b.animation("A", {{"loop", "yes"}}), n, "scale", {0.0f}, {1, 1, 1});
                   return b.bytes();
                 }, "animation 'A': extras field 'loop': expected true or false"},
        BadModel{"unknown blend", [] {
                   GlbBuilder b;
                   b.material_extras(b.material("Glow", Vec4(1.0f)), {{"blend", "screen"}});
                   return b.bytes();
                 }, "material 'Glow': extras field 'blend' must be \"additive\" or \"alpha\""},
        BadModel{"curve keys", [] {
                   GlbBuilder b;
                   int n = b.node("N");
                   // The second key holds a time without a value. Keys are counted from 0, so the
                   // message speaks of key 1.
                   b.channel(b.animation("A", {{"curves", {{"H", {{1.0, 2.0}, {0.5}}}}}}), n, "scale", {0.0f}, {1, 1, 1});
                   return b.bytes();
                 }, "curve 'H': key 1: expected [t, v]"},
        BadModel{"two clips of one name", [] {
                   GlbBuilder b;
                   int n = b.node("N");
                   b.channel(b.animation("A"), n, "scale", {0.0f}, {1, 1, 1});
                   b.channel(b.animation("A"), n, "scale", {0.0f}, {1, 1, 1});
                   return b.bytes();
                 }, "two animations are named 'A'"},
        BadModel{"joint past the skin", [] {
                   GlbBuilder b;
                   int j = b.node("J");
                   GlbBuilder::MeshIn m;
                   m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
                   m.indices = {0, 1, 2};
                   // The skin has one joint, so 0 is the highest index allowed; vertex 1 asks for
                   // 3.
                   m.joints = {{0, 0, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, 0}};
                   m.weights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
                   b.attach(b.node("Body"), b.mesh("Body", m), b.skin({j}));
                   return b.bytes();
                 }, "mesh uses joint 3 but its skin has 1"},
        BadModel{"index past the vertices", [] {
                   GlbBuilder b;
                   GlbBuilder::MeshIn m;
                   m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
                   m.indices = {0, 1, 7};
                   b.attach(b.node("T"), b.mesh("T", m));
                   return b.bytes();
                 }, "index 7 is past the last vertex"},
        BadModel{"times and values differ", [] {
                   GlbBuilder b;
                   int n = b.node("N");
                   // Three floats make one VEC3, against two key times.
                   b.channel(b.animation("A"), n, "translation", {0.0f, 1.0f}, {0, 0, 0});
                   return b.bytes();
                 }, "2 times but 1 values"},
        // Counts, lengths and offsets are checked against the file before anything is read or
        // allocated by them.
        BadModel{"accessor count that wraps a product", [] {
                   // At 12 bytes an element, this count times the size is 3 * 2^64 + 12, which
                   // wraps to 12 in 64 bits. A check made after multiplying would see a range that
                   // fits in the 36-byte view.
                   return edited(one_triangle(), [](auto& d) { d["accessors"][0]["count"] = (1ull << 62) + 1; });
                 }, "accessors[0].count: 4611686018427387905 does not fit its type"},
        BadModel{"translation beyond single precision", [] {
                   // 1e39 is a fine double, but the largest float is about 3.4e38, so it would
                   // turn into infinity.
                   return edited(one_triangle(), [](auto& d) { d["nodes"][0]["translation"] = {0.0, 1e39, 0.0}; });
                 }, "nodes[0].translation[1]: 1e+39 does not fit its type"},
        BadModel{"accessor count far past its view", [] {
                   // No wrapping this time: 250000000 elements of 12 bytes are 3000000000 bytes,
                   // against a view of 36.
                   return edited(one_triangle(), [](auto& d) { d["accessors"][0]["count"] = 250000000; });
                 }, "accessors[0]: 250000000 elements from byte 0 reach past the end of buffer view"},
        BadModel{"accessor without a view larger than the file", [] {
                   // An accessor without a view is legal glTF and stands for zeros, so there is no
                   // view to hold the count against. This one would have a tiny file demand 24 MB,
                   // and the file's own size has to be the limit.
                   return edited(one_triangle(), [](auto& d) {
                     d["accessors"][0].erase("bufferView");
                     d["accessors"][0]["count"] = 2000000;
                   });
                 }, "more than the file holds"},
        BadModel{"image view past its buffer", [] {
                   GlbBuilder b;
                   b.material("M", Vec4(1.0f), b.png_image("img", std::vector<std::uint8_t>(64, 0x89)));
                   // The image was the first data added, so its view is number 0. The range is
                   // refused before its bytes count as an image.
                   return edited(b.bytes(), [](auto& d) { d["bufferViews"][0]["byteLength"] = 5000000; });
                 }, "bufferViews[0]: bytes 0 + 5000000 lie outside its buffer"},
        BadModel{"buffer of no bytes", [] {
                   return edited(one_triangle(), [](auto& d) { d["buffers"][0]["byteLength"] = 0; });
                 }, "buffers[0]: field 'byteLength': expected 1 or more"},
        BadModel{"buffer longer than the binary chunk", [] {
                   // The binary chunk holds just 48 bytes.
                   return edited(one_triangle(), [](auto& d) { d["buffers"][0]["byteLength"] = 1000000; });
                 }, "is more than the binary chunk's"},
        // Faults in the text, wherever they lie (in the tables the layout checks read or not).
        BadModel{"trailing comma", [] { return spliced(one_triangle(), "\"nodes\":[{", "\"nodes\":[{\"extras\":[1,2,],"); },
                 "not valid JSON"},
        BadModel{"leading zero", [] { return spliced(one_triangle(), "\"nodes\":[{", "\"nodes\":[{\"extras\":01,"); },
                 "not valid JSON"},
        BadModel{"raw tab in a string", [] { return spliced(one_triangle(), "\"nodes\":[{", "\"nodes\":[{\"extras\":\"a\tb\","); },
                 "not valid JSON"},
        BadModel{"text after the root", [] { return spliced(one_triangle(), "", " x"); }, "not valid JSON"},
        BadModel{"float just past single precision in extras", [] {
                   // Extras carry free-form values, and their numbers are held to the same limits:
                   // 3.5e38 lies a little above the largest float.
                   return spliced(one_triangle(), "\"nodes\":[{", "\"nodes\":[{\"extras\":{\"x\":3.5e38},");
                 }, "nodes[0].extras.x: 3.5e+38 does not fit its type"},
        BadModel{"whole number one past 32 bits in extras", [] {
                   // 2147483647 is the largest signed 32-bit integer; the test at the end of the
                   // file shows that one accepted.
                   return spliced(one_triangle(), "\"nodes\":[{", "\"nodes\":[{\"extras\":{\"x\":2147483648},");
                 }, "nodes[0].extras.x: 2147483648 does not fit its type"},
        BadModel{"a later buffers table replaces the first", [] {
                   // The keys are sorted, so text put in before scenes comes after the real
                   // buffers table. JSON parsers commonly let the last of two equal keys win, so a
                   // check that looked at the first table alone would miss the zero length.
                   return spliced(one_triangle(), "\"scenes\":", "\"buffers\":[{\"byteLength\":0}],\"scenes\":");
                 }, "buffers[0]: field 'byteLength': expected 1 or more"},
        BadModel{"extras nested too deep", [] {
                   return edited(one_triangle(), [](auto& d) {
                     nlohmann::json deep = 1;
                     // Each pass wraps the value in one more array, 300 in all, well past the
                     // limit of 256.
                     for (int i = 0; i < 300; ++i) deep = nlohmann::json::array({deep});
                     d["nodes"][0]["extras"] = deep;
                   });
                 }, "nested deeper than 256 levels"}),
    NameByWhat());

// Plain JSON the quick first pass leaves to the full parse is still read: escapes it does not take,
// numbers at the very edge of their types.
TEST(GltfImport, UncommonButSoundJsonIsRead) {
  struct Case {
    const char* from;
    const char* to;
  };
  // The first case changes the mesh's name, because meshes sorts before nodes and so holds the
  // first match. The second uses a float below the maximum and both ends of the signed 32-bit
  // range. In the third, x comes to 1e-41, which a float can hold only as a subnormal, while -0
  // and 1E+2 are valid but rare spellings.
  for (Case c : {Case{"\"name\":\"T\"", "\"name\":\"T\\u00e9\""},
                 Case{"\"nodes\":[{", "\"nodes\":[{\"extras\":{\"x\":3.0e38,\"y\":-2147483648,\"z\":2147483647},"},
                 Case{"\"nodes\":[{", "\"nodes\":[{\"extras\":{\"x\":0.00000000001e-30,\"y\":-0,\"z\":1E+2},"}}) {
    auto model = GltfImporter::import_glb(as_bytes(spliced(one_triangle(), c.from, c.to)), "assets/models/test.glb");
    ASSERT_TRUE(model.is_ok()) << c.to << ": " << model.message();
    // Success alone could hide a document read in part, so the mesh has to be there too.
    EXPECT_EQ((*model)->meshes.size(), 1u) << c.to;
  }
}

}  // namespace
}  // namespace kl::test
