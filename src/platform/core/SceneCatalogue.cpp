/*
 * Turns a parsed JSON list of scenes into an ordered table in which a scene's position is its
 * build index. Reading stops at the first bad entry with an error that names its place, such as
 * scenes[2], so a catalogue comes back only if its entries all passed.
 */
#include "platform/core/SceneCatalogue.hpp"

#include "platform/core/AssetStore.hpp"

namespace kl {

Result<SceneCatalogue> SceneCatalogue::from_json(const Json& doc, const std::string& label) {
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    return Error{label + ": expected an object with an array \"scenes\""};
  SceneCatalogue cat;
  const Json& list = doc["scenes"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& e = list[i];
    std::string where = label + ": scenes[" + std::to_string(i) + "]";
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
        !e["file"].is_string())
      return Error{where + ": expected {\"name\": string, \"file\": string}"};
    SceneEntry entry{e["name"].get<std::string>(), e["file"].get<std::string>()};
    // Compares with the entries accepted so far, so of two equal names the second is the one
    // reported.
    if (cat.index_of(entry.name) >= 0) return Error{where + ": scene name '" + entry.name + "' appears twice"};
    Status path_ok = AssetStore::check_path(entry.file);
    if (!path_ok) return Error{where + ".file: " + path_ok.message()};
    cat.scenes_.push_back(std::move(entry));
  }
  return cat;
}

int SceneCatalogue::index_of(std::string_view name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

const SceneEntry* SceneCatalogue::at(int index) const {
  // Accepts the result of index_of directly: its -1 gives null here.
  if (index < 0 || index >= size()) return nullptr;
  return &scenes_[static_cast<std::size_t>(index)];
}

}  // namespace kl
