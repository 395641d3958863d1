/*
 * Holds preferences in three maps, one per type, and moves them to and from a JSON file. open()
 * reads the file through deserialise(), the setters change the maps and raise dirty_ through
 * changed(), and flush() writes the text of serialise() when dirty_ is set. An empty path_ means
 * the store lives in memory only, and open() leaves it so when it refuses a path. Each setter
 * removes the key from the other two maps, which keeps one type to a key.
 */
#include "platform/prefs/PreferenceStore.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/core/DebugLog.hpp"
#include "platform/core/FileSystem.hpp"
#include "platform/core/JsonFile.hpp"
#include "platform/core/NumberFormat.hpp"
#include "platform/core/Trace.hpp"

namespace kl {

namespace {

// The replace handler swaps invalid UTF-8 for the replacement character; the library's default
// would throw, and one bad string would stop the whole save.
std::string json_string(const std::string& s) { return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// The file's name for a moved-aside copy; the wall clock only names a file, it never reaches play.
// Two copies in one second get a count, so neither overwrites the other.
std::string corrupt_name(const std::string& path, FileSystem& files) {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::tm tm_utc{};
  gmtime_r(&now, &tm_utc);
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm_utc);
  std::string name = path + ".corrupt-" + stamp;
  for (int n = 2; files.kind(name) != PathKind::missing && n < 1000; ++n)
    name = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  return name;
}

}  // namespace

void PreferenceStore::open_in_memory() {
  path_.clear();
  ints_.clear();
  floats_.clear();
  strings_.clear();
  dirty_ = false;
}

Status PreferenceStore::open(const std::string& path) {
  // Emptied before any check, so a refused path leaves an empty store with no path, and a later
  // flush() writes nothing.
  open_in_memory();
  PathKind kind = files_.kind(path);
  // A folder, a device or a pipe is not ours to read, move or replace.
  if (kind == PathKind::other) return Error{"preference store " + path + ": not a regular file"};
  path_ = path;
  files_.remove_stale_temporaries(path);
  if (kind == PathKind::missing) return {};
  auto bytes = files_.read_file(path);
  std::vector<std::string> dropped;
  // A failed read and a bad layout both end up as an error in `loaded`, so both take the
  // move-aside route below.
  Status loaded = bytes ? deserialise(std::string(bytes->begin(), bytes->end()), path, &dropped) : Status(bytes.error());
  if (loaded) {
    for (const std::string& d : dropped) log_.warning(d);
    // The file still holds the dropped values: the next flush writes it without them.
    if (!dropped.empty()) changed();
    return {};
  }
  // Never crash on a bad save and never lose it silently: keep it beside the new one.
  std::string aside = corrupt_name(path, files_);
  Status moved = files_.rename(path, aside);
  log_.warning("preference store " + path + " is unreadable (" + loaded.message() + "); " +
               (moved ? "moved aside to " + aside : "could not move it aside: " + moved.message()) +
               "; starting from an empty store");
  ints_.clear();
  floats_.clear();
  strings_.clear();
  return {};
}

// Looks only in the int map: a key stored as the float 3.0 is not converted, and the caller gets
// the default.
int PreferenceStore::get_int(const std::string& key, int default_value) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? default_value : it->second;
}

float PreferenceStore::get_float(const std::string& key, float default_value) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? default_value : it->second;
}

std::string PreferenceStore::get_string(const std::string& key, const std::string& default_value) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? default_value : it->second;
}

void PreferenceStore::set_int(const std::string& key, int value) {
  trace_.emit("prefs", {{"key", key}, {"type", "int"}, {"value", value}});
  // Adding the counts makes both erases run; a short-circuiting || would skip the second once the
  // first had removed something.
  bool other_type = floats_.erase(key) + strings_.erase(key) > 0;
  // try_emplace leaves an existing value alone, so the old one is still there to compare: writing
  // 5 over 5 raises no flag, writing 5 over 7 does.
  auto [it, inserted] = ints_.try_emplace(key, value);
  if (inserted || other_type || it->second != value) {
    it->second = value;
    changed();
  }
}

void PreferenceStore::set_float(const std::string& key, float value) {
  trace_.emit("prefs", {{"key", key}, {"type", "float"}, {"value", Trace::float_value(value)}});
  // Checked before any erase, so a refused value leaves the key as it was, even when it holds
  // another type.
  if (!std::isfinite(value)) {
    log_.warning("preference store: float '" + key + "' is not finite; it keeps its stored value");
    return;
  }
  bool other_type = ints_.erase(key) + strings_.erase(key) > 0;
  auto [it, inserted] = floats_.try_emplace(key, value);
  // Bitwise comparison: -0 and 0 differ on disk, NaN equals itself.
  if (inserted || other_type || std::memcmp(&it->second, &value, sizeof value) != 0) {
    it->second = value;
    changed();
  }
}

void PreferenceStore::set_string(const std::string& key, const std::string& value) {
  trace_.emit("prefs", {{"key", key}, {"type", "string"}, {"value", value}});
  bool other_type = ints_.erase(key) + floats_.erase(key) > 0;
  auto [it, inserted] = strings_.try_emplace(key, value);
  if (inserted || other_type || it->second != value) {
    it->second = value;
    changed();
  }
}

void PreferenceStore::changed() { dirty_ = true; }

// The maps iterate in key order, so equal contents give the same text. In each section `first`
// decides the comma before an entry, and afterwards whether the closing brace follows at once or
// goes on a line of its own.
std::string PreferenceStore::serialise() const {
  // Written by hand so that floats keep their shortest single-precision digits.
  std::string out = "{\n  \"version\": 1,\n  \"int\": {";
  bool first = true;
  for (auto& [k, v] : ints_) {
    out += (first ? "\n    " : ",\n    ") + json_string(k) + ": " + std::to_string(v);
    first = false;
  }
  out += first ? "},\n  \"float\": {" : "\n  },\n  \"float\": {";
  first = true;
  for (auto& [k, v] : floats_) {
    out += (first ? "\n    " : ",\n    ") + json_string(k) + ": " + format_float(v);
    first = false;
  }
  out += first ? "},\n  \"string\": {" : "\n  },\n  \"string\": {";
  first = true;
  for (auto& [k, v] : strings_) {
    out += (first ? "\n    " : ",\n    ") + json_string(k) + ": " + json_string(v);
    first = false;
  }
  out += first ? "}\n}\n" : "\n  }\n}\n";
  return out;
}

// Fills local maps and moves them in only after the whole text has passed, so an error leaves the
// present values and dirty_ untouched. A missing section just means no values of that type, while
// an unknown one is an error.
Status PreferenceStore::deserialise(const std::string& text, const std::string& label, std::vector<std::string>* dropped) {
  auto parsed = parse_json(text, label);
  if (!parsed) return parsed.error();
  const Json& doc = *parsed;
  if (!doc.is_object()) return Error{label + ": expected an object"};
  int version = 0;
  if (!doc.contains("version") || !json_to_int(doc["version"], version) || version != 1)
    return Error{label + ": field 'version': expected 1"};
  std::map<std::string, int> ints;
  std::map<std::string, float> floats;
  std::map<std::string, std::string> strings;
  auto drop = [&](const std::string& where, const std::string& expected, const Json& v) {
    if (dropped) dropped->push_back(where + ": expected " + expected + ", got " + short_json(v) + "; the key is left out");
  };
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& section = it.key();
    if (section == "version") continue;
    if (section != "int" && section != "float" && section != "string")
      return Error{label + ": unknown section '" + section + "'"};
    if (!it->is_object()) return Error{label + ": section '" + section + "' must be an object"};
    for (auto kv = it->begin(); kv != it->end(); ++kv) {
      std::string where = label + ": " + section + "." + kv.key();
      const Json& v = kv.value();
      if (section == "int") {
        int x = 0;
        if (json_to_int(v, x)) ints[kv.key()] = x;
        else drop(where, "a whole number that fits an int", v);
      } else if (section == "float") {
        float x = 0.0f;
        if (json_to_float(v, x)) floats[kv.key()] = x;
        else drop(where, "a number that fits a float", v);
      } else {
        if (v.is_string()) strings[kv.key()] = v.get<std::string>();
        else drop(where, "a string", v);
      }
    }
  }
  ints_ = std::move(ints);
  floats_ = std::move(floats);
  strings_ = std::move(strings);
  // Cleared because the maps now come from the text; open() raises it again if values were
  // dropped, which has to happen after this call.
  dirty_ = false;
  return {};
}

void PreferenceStore::flush() {
  if (!dirty_) return;
  if (path_.empty()) {
    dirty_ = false;
    return;
  }
  auto slash = path_.rfind('/');
  // For "saves/prefs.json" this makes "saves"; a bare name, or a file directly under the root, has
  // no folder to make.
  if (slash != std::string::npos && slash > 0) files_.make_dirs(path_.substr(0, slash));
  Status s = files_.write_file_atomic(path_, serialise(), sync_);
  if (!s) {
    // Keep playing from memory; say it once, not every frame.
    if (!write_failed_logged_) log_.warning("cannot save preferences to " + path_ + ": " + s.message());
    // dirty_ stays set, so each later flush tries again, though only the first failure is logged.
    write_failed_logged_ = true;
    return;
  }
  dirty_ = false;
  trace_.emit("flush");
}

}  // namespace kl
