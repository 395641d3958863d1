#pragma once
// Named clips played straight on the SkinnedModel of its object (or below it), without a state
// machine: play at once, or cross-fade over a time. The latest call wins: it becomes the clip that
// plays, and everything else fades out (or stops at once for play). Each call that finds its clip
// writes a `clip` trace event {object, clip, fade}. Asking for a clip the model does
// not have logs one warning naming the model and the clip, and changes nothing.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/BoundClip.hpp"
#include "platform/anim/JointPose.hpp"
#include "platform/anim/PoseBlender.hpp"
#include "platform/anim/WrapMode.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/TypeBuilder.hpp"

namespace kl {

class SkinnedModel;

class LegacyAnimation : public Component {
 public:
  static constexpr const char* kTypeName = "LegacyAnimation";
  static void reflect(TypeBuilder<LegacyAnimation>& t);

  // Scene fields.
  std::string clip;                 // played on start when play_automatically is set ("" for none)
  bool play_automatically = true;
  std::string wrap_mode = "default";  // "default" (the clip's own loop flag), "once", "loop", "ping_pong", "clamp_forever"
  float speed = 1.0f;               // playback speed of every clip

  // Plays a clip at once and stops every other clip. A clip still playing goes on from where it is;
  // one that has ended or never played starts from its beginning.
  void play(const std::string& name);
  // Fades a clip in over `fade` seconds while every other clip fades out. A clip still playing goes on
  // from where it is; one that has ended or never played starts from its beginning.
  void cross_fade(const std::string& name, float fade = 0.3f);
  // Stops every clip (the pose stays as it is).
  void stop();
  // The length in seconds of a clip of this model (0, with a warning, if it has none).
  float clip_length(const std::string& name) const;
  // Whether the latest play or cross-fade asked for this clip and it has not ended.
  bool is_playing(const std::string& name) const;
  // Whether the latest clip asked for is still playing.
  bool is_playing() const;
  // Overrides the wrap mode of one clip.
  void set_wrap_mode(const std::string& name, WrapMode mode);
  // Where the named clip is, in seconds (0 if it does not play).
  float time_of(const std::string& name) const;
  // Its weight in the mix (0 if it does not play).
  float weight_of(const std::string& name) const;
  // Every clip in the mix, in the order they were asked for (the state dump lists them).
  struct ClipState {
    std::string name;
    float time = 0.0f;    // seconds into the clip
    float weight = 0.0f;
    bool running = false;  // false once a clip that plays once has ended
  };
  std::vector<ClipState> playing_clips() const;

  // --- engine ---
  Status after_fields_loaded() override;
  void on_start() override;
  // One animation step of `dt` scaled seconds (called by the animation system).
  void animate(float dt);

 private:
  struct Playing {
    std::string name;
    const BoundClip* clip = nullptr;
    float time = 0.0f;
    float weight = 0.0f;
    float target = 0.0f;
    float rate = 0.0f;  // weight per second toward target
    bool running = false;
  };
  const BoundClip* find(const std::string& name) const;
  // The `clip` trace event of a play (fade 0) or a cross-fade.
  void trace_clip(const std::string& name, float fade) const;
  WrapMode mode_of(const Playing& p) const;
  float sample_time(const Playing& p) const;
  Playing* entry(const std::string& name);
  const Playing* entry(const std::string& name) const;

  mutable SkinnedModel* model_ = nullptr;
  mutable std::weak_ptr<const void> model_life_;
  mutable bool looked_ = false;
  WrapMode default_mode_ = WrapMode::clip_default;
  std::map<std::string, WrapMode> modes_;
  std::vector<Playing> playing_;
  std::string latest_;
  bool asked_ = false;
  std::vector<JointPose> pose_;
  PoseBlender blender_;
  mutable std::set<std::string> warned_;
};

}  // namespace kl
