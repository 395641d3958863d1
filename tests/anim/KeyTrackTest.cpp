// Key tracks sampled with a search hint give the very bits a search from scratch gives, whatever
// order the times come in (clips play forward, loop back, jump on a state change, run backward).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/anim/KeyTrack.hpp"

namespace kl::test {
namespace {

template <class T>
bool same_bits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

KeyTrack<Quat> rotations(Interpolation how) {
  KeyTrack<Quat> k;
  k.interpolation = how;
  // Two keys share a time (a cut in the clip); the spacing is uneven.
  k.times = {0.0f, 0.1f, 0.25f, 0.25f, 0.5f, 0.9f, 1.0f};
  for (std::size_t i = 0; i < k.times.size(); ++i) {
    Quat q = glm::normalize(quat_xyzw(0.1f * static_cast<float>(i), 0.3f, -0.2f * static_cast<float>(i), 1.0f));
    if (how == Interpolation::cubic_spline) {
      k.values.push_back(q * 0.5f);
      k.values.push_back(q);
      k.values.push_back(q * -0.25f);
    } else {
      k.values.push_back(q);
    }
  }
  return k;
}

TEST(KeyTrack, SamplesWithAHintMatchSamplesWithout) {
  struct Case {
    const char* what;
    std::vector<float> times;
  } cases[] = {
      {"forward a frame at a time", {0.0f, 1 / 60.0f, 2 / 60.0f, 3 / 60.0f, 0.2f, 0.24f, 0.25f, 0.26f, 0.49f, 0.5f, 0.95f}},
      {"loops back to the start", {0.9f, 0.99f, 0.01f, 0.02f, 0.9f, 0.05f}},
      {"jumps both ways", {0.7f, 0.12f, 0.99f, 0.26f, 0.1f, 0.25f}},
      {"runs backward", {1.0f, 0.8f, 0.6f, 0.4f, 0.25f, 0.2f, 0.0f}},
      {"before, on and after the keys", {-1.0f, 0.0f, 0.1f, 1.0f, 2.0f, 0.3f}},
  };
  for (Interpolation how : {Interpolation::step, Interpolation::linear, Interpolation::cubic_spline}) {
    const KeyTrack<Quat> k = rotations(how);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      std::size_t hint = 0;
      for (float t : c.times) EXPECT_TRUE(same_bits(k.sample(t, hint), k.sample(t))) << "t = " << t;
    }
  }
}

}  // namespace
}  // namespace kl::test
