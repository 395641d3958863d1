#pragma once
// Exact tests between placed 2D shapes, in plain float math in a fixed order.
#include "platform/EngineInternal.hpp"
#include "platform/core/Math.hpp"
#include "platform/physics/WorldShape2D.hpp"

namespace kl {

// How two 2D shapes meet: depth > 0 is overlap, and moving the first by normal * depth separates them.
struct ShapeContact2D {
  float depth = 0.0f;
  Vec2 normal{0.0f, 1.0f};  // from the second shape toward the first
  Vec2 point{0.0f};
};

// Contact between two 2D shapes.
ShapeContact2D shape_contact_2d(const WorldShape2D& first, const WorldShape2D& second);

}  // namespace kl
