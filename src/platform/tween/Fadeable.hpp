#pragma once
// Anything whose alpha a fade tween can drive (mesh renderers, sprites, panel images).
namespace kl {

class Fadeable {
 public:
  virtual ~Fadeable() = default;
  // Current alpha, 0 transparent to 1 opaque.
  virtual float alpha() const = 0;
  virtual void set_alpha(float a) = 0;
};

}  // namespace kl
