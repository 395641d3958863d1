/*
 * Turns a fixed table of joints into the bytes of a glb, so that a test can have a whole character
 * without a model file. The table's order matters beyond the hierarchy: it is also the skin's
 * joint order and sets each joint's phase in the clips. fighter_glb adds the nodes first, because
 * the boxes and the skin read the joints' rest placement back from the builder, and then the body
 * and the clips if they are asked for. The options act on the nodes as they are added and leave
 * the shared table alone.
 */
#pragma once
// A 40-joint humanoid in the shape the game's characters use (Hips, Spine, ..., L_Hand, R_Foot), made
// in glTF space facing +z with its left side at +x, with a box of skinned mesh on every joint and
// clips whose every joint moves: enough to measure and to test clip libraries by joint name.
#include <cmath>
#include <string>
#include <vector>

#include "anim/GlbBuilder.hpp"

namespace kl::test {

struct FighterOptions {
  bool mesh = true;         // a skinned body
  bool clips = true;        // Idle, Walk, Punch, Crouch
  float arm_length = 1.0f;  // scales the arm bones (another hero's build)
  float hip_height = 1.0f;  // where the hips stand
};

// An empty parent hangs the joint directly under the Armature node, as for Hips.
struct FighterJoint {
  std::string name;
  std::string parent;
  Vec3 offset;  // from the parent, glTF space
};

// Built on the first call and shared from then on. A parent must stand before its children,
// because fighter_glb looks up the parent's node while it is still adding nodes. There are 10
// joints on the centre line and 15 on each side.
inline const std::vector<FighterJoint>& fighter_joints() {
  static const std::vector<FighterJoint> all = [] {
    std::vector<FighterJoint> j = {
        {"Hips", "", {0, 1.0f, 0}},          {"Spine", "Hips", {0, 0.15f, 0}},      {"Chest", "Spine", {0, 0.15f, 0}},
        {"Neck", "Chest", {0, 0.2f, 0}},     {"Head", "Neck", {0, 0.1f, 0}},        {"HeadTop", "Head", {0, 0.2f, 0}},
        {"Jaw", "Head", {0, 0.02f, 0.05f}},  {"L_Eye", "Head", {0.03f, 0.08f, 0.08f}}, {"R_Eye", "Head", {-0.03f, 0.08f, 0.08f}},
        {"Ponytail", "Head", {0, 0.1f, -0.1f}},
    };
    for (int side = 0; side < 2; ++side) {
      float sx = side == 0 ? 1.0f : -1.0f;  // the character's left is +x in glTF
      std::string p = side == 0 ? "L_" : "R_";
      j.push_back({p + "Shoulder", "Chest", {sx * 0.1f, 0.12f, 0}});
      j.push_back({p + "UpperArm", p + "Shoulder", {sx * 0.1f, 0, 0}});
      j.push_back({p + "ForeArm", p + "UpperArm", {sx * 0.25f, 0, 0}});
      j.push_back({p + "Wrist", p + "ForeArm", {sx * 0.25f, 0, 0}});
      j.push_back({p + "Hand", p + "Wrist", {sx * 0.08f, 0, 0}});
      j.push_back({p + "Thumb", p + "Wrist", {sx * 0.03f, 0, 0.03f}});
      j.push_back({p + "Fingers", p + "Wrist", {sx * 0.05f, 0, 0}});
      j.push_back({p + "UpLeg", "Hips", {sx * 0.1f, -0.05f, 0}});
      j.push_back({p + "Leg", p + "UpLeg", {0, -0.45f, 0}});
      j.push_back({p + "Ankle", p + "Leg", {0, -0.45f, 0}});
      j.push_back({p + "Foot", p + "Ankle", {0, -0.05f, 0.1f}});
      j.push_back({p + "Toe", p + "Foot", {0, 0, 0.08f}});
      j.push_back({p + "Toe_End", p + "Toe", {0, 0, 0.04f}});
      j.push_back({p + "Heel", p + "Ankle", {0, -0.05f, -0.04f}});
      j.push_back({p + "Knee", p + "Leg", {0, 0, 0.05f}});
    }
    return j;
  }();
  return all;
}

inline std::string fighter_glb(const FighterOptions& opt = {}) {
  GlbBuilder b;
  const auto& joints = fighter_joints();
  int armature = b.node("Armature");
  std::vector<int> ids;
  // ids grows in step with joints, so ids[i] exists only for joints already added. A name that is
  // not in the table, such as the empty parent of Hips, gives the armature.
  auto find = [&](const std::string& name) {
    for (std::size_t i = 0; i < joints.size(); ++i)
      if (name == joints[i].name) return ids[i];
    return armature;
  };
  for (const FighterJoint& j : joints) {
    Vec3 t = j.offset;
    // A joint's offset is the length of the bone above it, so scaling ForeArm and Wrist stretches
    // the upper arm and the forearm: at 1.2 each goes from 0.25 to 0.3. The hand and finger
    // offsets keep their size.
    bool arm = j.name.find("ForeArm") != std::string::npos || j.name.find("Wrist") != std::string::npos;
    if (arm) t *= opt.arm_length;
    if (j.name == "Hips") t.y = opt.hip_height;
    ids.push_back(b.node(j.name, find(j.parent), t));
  }
  if (opt.mesh) {
    GlbBuilder::MeshIn m;
    for (std::size_t j = 0; j < ids.size(); ++j) {
      // Column 3 of the global matrix is the joint's position in the model, so arm_length and
      // hip_height move the boxes too.
      Vec3 c = Vec3(b.global(ids[j])[3]);
      std::uint32_t base = static_cast<std::uint32_t>(m.positions.size());
      for (int k = 0; k < 8; ++k) {
        // The three low bits of k choose the sign on x, y and z: k = 5 gives (+, -, +).
        Vec3 d((k & 1) ? 0.03f : -0.03f, (k & 2) ? 0.03f : -0.03f, (k & 4) ? 0.03f : -0.03f);
        m.positions.push_back(c + d);
        m.normals.push_back(glm::normalize(d));
        // This is the place in the skin's joint list, not the node index, which is one higher
        // because the armature is node 0.
        m.joints.push_back({static_cast<std::uint16_t>(j), 0, 0, 0});
        m.weights.push_back(Vec4(1, 0, 0, 0));
      }
      // Counter-clockwise seen from outside, as glTF wants front faces: {4, 5, 6} goes along +x
      // and then +y, so it faces +z.
      const std::uint32_t faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                          {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
      for (auto& f : faces)
        for (std::uint32_t v : f) m.indices.push_back(base + v);
    }
    m.material = b.material("Skin", Vec4(0.9f, 0.7f, 0.6f, 1.0f));
    int mesh = b.mesh("Body", m);
    int body = b.node("Body");
    b.attach(body, mesh, b.skin(ids));
  }
  if (opt.clips) {
    struct ClipRecipe {
      const char* name;
      float length;
      nlohmann::json extras;
      float amplitude;
    };
    const ClipRecipe recipes[] = {
        {"Idle", 1.0f, {{"loop", true}}, 0.05f},
        {"Walk", 0.8f, {{"loop", true}}, 0.4f},
        {"Punch", 0.5f, {{"loop", false}, {"hit_time", 0.25}}, 0.8f},
        {"Crouch", 0.4f, {{"curves", {{"ColliderHeight", {{0, 2.0}, {0.4, 1.0}}}, {"ColliderCenter", {{0, 1.0}, {0.4, 0.5}}}}}}, 0.3f},
    };
    for (const ClipRecipe& s : recipes) {
      int a = b.animation(s.name, s.extras);
      // Thirty keys a second plus the closing one: Punch at 0.5 s gets 16. A clip needs at least
      // two keys, since the times and phases divide by keys - 1.
      int keys = static_cast<int>(s.length * 30.0f) + 1;
      std::vector<float> times;
      for (int k = 0; k < keys; ++k) times.push_back(s.length * float(k) / float(keys - 1));
      for (std::size_t j = 0; j < ids.size(); ++j) {
        std::vector<float> rot;
        for (int k = 0; k < keys; ++k) {
          // One full turn over the clip brings the last key back to the first pose, so a loop has
          // no jump. Adding j below gives neighbouring joints different angles at the same time.
          float phase = 6.2831853f * float(k) / float(keys - 1);
          float angle = s.amplitude * std::sin(phase + float(j));
          Quat q = glm::angleAxis(angle, glm::normalize(Vec3(1.0f, 0.3f * float(j % 3), 0.2f)));
          rot.insert(rot.end(), {q.x, q.y, q.z, q.w});
        }
        b.channel(a, ids[j], "rotation", times, rot);
      }
      // The hips carry the root motion: Walk goes 0.8 forward (+z) per round.
      std::vector<float> hips;
      for (int k = 0; k < keys; ++k) {
        float f = float(k) / float(keys - 1);
        float z = std::string(s.name) == "Walk" ? 0.8f * f : 0.0f;
        // Crouch sinks from 1.0 to 0.5 at an even rate, in step with its ColliderHeight curve,
        // which halves from 2.0 to 1.0.
        float y = std::string(s.name) == "Crouch" ? 1.0f - 0.5f * f : 1.0f;
        hips.insert(hips.end(), {0.0f, y, z});
      }
      // A second channel on the hips, beside their rotation. Its values replace the node's rest
      // translation while the clip plays and are not added to it.
      b.channel(a, ids[0], "translation", times, hips);
    }
  }
  return b.bytes();
}

}  // namespace kl::test
