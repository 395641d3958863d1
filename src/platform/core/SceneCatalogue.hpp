#pragma once
// The scenes in build order (assets/build.json): index 0 starts the game.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/JsonFile.hpp"
#include "platform/core/Result.hpp"

namespace kl {

struct SceneEntry {
  std::string name;  // "Levela0"
  std::string file;  // "assets/scenes/Levela0.json"
};

class SceneCatalogue {
 public:
  // Reads {"scenes": [{"name": ..., "file": ...}, ...]}; names must be unique.
  static Result<SceneCatalogue> from_json(const Json& doc, const std::string& label);
  const std::vector<SceneEntry>& scenes() const { return scenes_; }
  // Build index of a name, or -1.
  int index_of(std::string_view name) const;
  const SceneEntry* at(int index) const;
  int size() const { return static_cast<int>(scenes_.size()); }

 private:
  std::vector<SceneEntry> scenes_;
};

}  // namespace kl
