#include "platform/anim/PoseBlender.hpp"

#include <algorithm>

namespace kl {

void PoseBlender::begin(const std::vector<JointPose>& below) {
  below_ = &below;
  sums_.assign(below.size(), Sum{});
  total_ = 0.0f;
}

void PoseBlender::add(const BoundClip& clip, float clip_time, float weight, bool pin_root_xz) {
  total_ += weight;
  if (weight <= 0.0f) return;
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const BoundTrack& bt = clip.tracks[i];
    const std::size_t slot = static_cast<std::size_t>(bt.slot);
    const NodeTrack& tr = *bt.track;
    Sum& sum = sums_[slot];
    if (!tr.translation.empty()) {
      Vec3 v = tr.translation.sample(clip_time, bt.key_hint[0]) + bt.translation_offset;
      if (pin_root_xz && static_cast<int>(i) == clip.root_track) {
        v.x = clip.root_start.x;
        v.z = clip.root_start.z;
      }
      sum.t += v * weight;
      sum.wt += weight;
    }
    if (!tr.rotation.empty()) {
      const Quat q = tr.rotation.sample(clip_time, bt.key_hint[1]);
      const Quat& ref = (*below_)[slot].rotation;
      // Added a component at a time: a quaternion rebuilt as a vector went through memory and
      // stalled on the halves it had just stored.
      const bool flip = q.x * ref.x + q.y * ref.y + q.z * ref.z + q.w * ref.w < 0.0f;  // same hemisphere
      sum.r.x += (flip ? -q.x : q.x) * weight;
      sum.r.y += (flip ? -q.y : q.y) * weight;
      sum.r.z += (flip ? -q.z : q.z) * weight;
      sum.r.w += (flip ? -q.w : q.w) * weight;
      sum.wr += weight;
    }
    if (!tr.scale.empty()) {
      sum.s += tr.scale.sample(clip_time, bt.key_hint[2]) * weight;
      sum.ws += weight;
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
    const Sum& sum = sums_[i];
    if ((mask && !(*mask)[i]) || lw <= 0.0f || (sum.wt <= 0.0f && sum.wr <= 0.0f && sum.ws <= 0.0f)) {
      out[i] = b;
      continue;
    }
    // Written a field at a time: a whole pose put together on the stack and copied stalled on
    // reading back what it had just stored in pieces.
    const Vec3 mt = (sum.t + b.translation * (total - sum.wt)) * inv;
    const Vec3 ms = (sum.s + b.scale * (total - sum.ws)) * inv;
    Vec4 r = sum.r + Vec4(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w) * (total - sum.wr);
    float len = glm::length(r);
    const Quat mr = len > 1e-12f ? quat_xyzw(r.x / len, r.y / len, r.z / len, r.w / len) : b.rotation;
    JointPose& o = out[i];
    if (lw >= 1.0f) {
      o.translation = mt;
      o.rotation = mr;
      o.scale = ms;
    } else {
      o.translation = b.translation + (mt - b.translation) * lw;
      o.scale = b.scale + (ms - b.scale) * lw;
      o.rotation = glm::slerp(b.rotation, mr, lw);
    }
  }
}

}  // namespace kl
