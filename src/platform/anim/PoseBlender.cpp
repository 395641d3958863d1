#include "platform/anim/PoseBlender.hpp"

#include <algorithm>

namespace kl {

void PoseBlender::begin(const std::vector<JointPose>& below) {
  below_ = &below;
  const std::size_t n = below.size();
  t_.assign(n, Vec3(0.0f));
  s_.assign(n, Vec3(0.0f));
  r_.assign(n, Vec4(0.0f));
  wt_.assign(n, 0.0f);
  wr_.assign(n, 0.0f);
  ws_.assign(n, 0.0f);
  total_ = 0.0f;
}

void PoseBlender::add(const BoundClip& clip, float clip_time, float weight, bool pin_root_xz) {
  total_ += weight;
  if (weight <= 0.0f) return;
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const BoundTrack& bt = clip.tracks[i];
    const std::size_t slot = static_cast<std::size_t>(bt.slot);
    const NodeTrack& tr = *bt.track;
    if (!tr.translation.empty()) {
      Vec3 v = tr.translation.sample(clip_time) + bt.translation_offset;
      if (pin_root_xz && static_cast<int>(i) == clip.root_track) {
        v.x = clip.root_start.x;
        v.z = clip.root_start.z;
      }
      t_[slot] += v * weight;
      wt_[slot] += weight;
    }
    if (!tr.rotation.empty()) {
      Quat q = tr.rotation.sample(clip_time);
      const Quat& ref = (*below_)[slot].rotation;
      Vec4 v(q.x, q.y, q.z, q.w);
      if (q.x * ref.x + q.y * ref.y + q.z * ref.z + q.w * ref.w < 0.0f) v = -v;  // same hemisphere
      r_[slot] += v * weight;
      wr_[slot] += weight;
    }
    if (!tr.scale.empty()) {
      s_[slot] += tr.scale.sample(clip_time) * weight;
      ws_[slot] += weight;
    }
  }
}

void PoseBlender::finish(float layer_weight, const std::vector<std::uint8_t>* mask, std::vector<JointPose>& out) const {
  const std::vector<JointPose>& below = *below_;
  const std::size_t n = below.size();
  out.resize(n);
  // Shares beyond 1 are normalised; a total below 1 (a fade from nothing) leaves the rest to the pose below.
  const float total = std::max(total_, 1.0f);
  const float inv = 1.0f / total;
  const float lw = std::clamp(layer_weight, 0.0f, 1.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const JointPose& b = below[i];
    if ((mask && !(*mask)[i]) || lw <= 0.0f || (wt_[i] <= 0.0f && wr_[i] <= 0.0f && ws_[i] <= 0.0f)) {
      out[i] = b;
      continue;
    }
    JointPose m;
    m.translation = (t_[i] + b.translation * (total - wt_[i])) * inv;
    m.scale = (s_[i] + b.scale * (total - ws_[i])) * inv;
    Vec4 r = r_[i] + Vec4(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w) * (total - wr_[i]);
    float len = glm::length(r);
    m.rotation = len > 1e-12f ? quat_xyzw(r.x / len, r.y / len, r.z / len, r.w / len) : b.rotation;
    if (lw >= 1.0f) {
      out[i] = m;
    } else {
      out[i].translation = b.translation + (m.translation - b.translation) * lw;
      out[i].scale = b.scale + (m.scale - b.scale) * lw;
      out[i].rotation = glm::slerp(b.rotation, m.rotation, lw);
    }
  }
}

}  // namespace kl
