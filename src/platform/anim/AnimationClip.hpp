#pragma once
// One animation of a model file: joint tracks, float curves and the clip's own settings (from the
// animation's glTF "extras": {"loop": bool, "hit_time": seconds, "curves": {"Name": [[t, v], ...]}}).
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/FloatCurve.hpp"
#include "platform/anim/KeyTrack.hpp"

namespace kl {

// The animated properties of one node of the clip's own file.
struct NodeTrack {
  int node = -1;  // node index in the file the clip came from
  KeyTrack<Vec3> translation;
  KeyTrack<Quat> rotation;
  KeyTrack<Vec3> scale;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0.0f;    // seconds: the last key of any track or curve
  bool loop = false;      // plays round and round unless a state or wrap mode says otherwise
  float hit_time = -1.0f; // seconds into the clip where the strike lands (-1: none given)
  std::vector<NodeTrack> tracks;
  std::vector<FloatCurve> curves;

  // The float curve of that name, or null.
  const FloatCurve* curve(std::string_view curve_name) const;
};

}  // namespace kl
