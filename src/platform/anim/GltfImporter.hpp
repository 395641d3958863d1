#pragma once
// Turns a glTF 2.0 binary into a ModelAsset. glTF is right-handed (a character faces +z with its left
// hand at +x); our space is left-handed, so everything is mirrored in x on the way in: positions and
// normals (x, y, z) -> (-x, y, z), rotations (x, y, z, w) -> (x, -y, -z, w), matrices M -> S M S with
// S = diag(-1, 1, 1), and triangle winding is flipped. A model made facing +z faces +z in the game,
// and cross(b - a, c - a) of every imported triangle points out of the surface.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/ModelAsset.hpp"
#include "platform/core/Result.hpp"

namespace kl {

class GltfImporter {
 public:
  // `label` (the file's path) starts every error message.
  static Result<std::shared_ptr<ModelAsset>> import_glb(const std::vector<std::uint8_t>& bytes, const std::string& label);
};

}  // namespace kl
