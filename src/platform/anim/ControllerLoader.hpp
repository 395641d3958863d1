#pragma once
// Reads a controller file's JSON into an AnimatorController, checking every key, type, state name and
// condition. Errors name the file, the layer, the state and the field:
//   "assets/anim/player.json: layer 'Base Layer': state 'Punch': transitions[0]: field 'to': no state 'Idel'"
#include "platform/EngineInternal.hpp"
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.hpp"
#include "platform/core/JsonFile.hpp"
#include "platform/core/Result.hpp"

namespace kl {

class ControllerLoader {
 public:
  static Result<std::shared_ptr<AnimatorController>> parse(const Json& doc, const std::string& file);
};

}  // namespace kl
