#pragma once
// A rectangle of a picture's texels: columns x0 .. x1 - 1, rows y0 .. y1 - 1.

namespace kl {

struct TexelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

}  // namespace kl
