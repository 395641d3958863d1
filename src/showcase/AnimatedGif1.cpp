/*
 * Picks a picture from the game time on each update and sets it on the object's MeshRenderer. No
 * frame counter is kept, so the picture follows from the time alone and slow frames skip pictures
 * instead of delaying them.
 */
#include "showcase/AnimatedGif1.hpp"

#include <cmath>

#include "platform/core.hpp"
#include "platform/render.hpp"

namespace kl {

void AnimatedGif1::reflect(TypeBuilder<AnimatedGif1>& t) {
  t.field("frames", &AnimatedGif1::frames).field("framesPerSecond", &AnimatedGif1::framesPerSecond);
}

int AnimatedGif1::index_at(double time, int framesPerSecond, std::size_t count) {
  // A negative rate would give a negative remainder and read before the list.
  if (count == 0 || framesPerSecond < 0) return -1;
  // With 4 pictures at 10 a second, time 0.75 gives 7.5, remainder 3.5, picture 3. A rate of 0
  // stays on picture 0.
  const double cycle = std::fmod(time * framesPerSecond, static_cast<double>(count));
  // The negated test also catches NaN, which must not reach the cast.
  if (!(cycle >= 0.0)) return -1;
  return static_cast<int>(std::floor(cycle));
}

void AnimatedGif1::on_update() {
  const int index = index_at(engine().time().time, framesPerSecond, frames.size());
  if (index < 0) {
    // warned_ is not reset here, so the log gets one line per component, not one per update.
    if (!warned_)
      engine().log().warning("AnimatedGif1 on '" + object().path() + "': " +
                             (frames.empty() ? std::string("no pictures")
                                             : "framesPerSecond " + std::to_string(framesPerSecond) + " is negative") +
                             "; the material stays as it is");
    warned_ = true;
    return;
  }
  if (MeshRenderer* r = object().get_component<MeshRenderer>()) r->set_texture(frames[static_cast<std::size_t>(index)]);
}

}  // namespace kl
