#pragma once
// An upright quad of a picture at (x, y) of size w x h, for the 2D batching tests.
#include "platform/render/DrawList2D.hpp"

namespace kl::test {

inline Quad2D rect(float x, float y, float w, float h, const Texture* tex, Vec4 clip = Quad2D{}.clip) {
  Quad2D q;
  q.corners[0] = Vec2(x, y);
  q.corners[1] = Vec2(x + w, y);
  q.corners[2] = Vec2(x + w, y + h);
  q.corners[3] = Vec2(x, y + h);
  q.texture = tex;
  q.clip = clip;
  return q;
}

}  // namespace kl::test
