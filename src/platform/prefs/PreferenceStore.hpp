#pragma once
// The persistent preference store: int, float and string values by key, kept across launches.
//
// A read names the key and optionally a default; a missing key, or one holding another type, reads
// as that default (else 0, 0.0 or ""). A write is visible at once. flush() writes the file
// atomically, and only when something changed: writing a key with the type and value it already
// holds is no change. A float that is not finite is never stored (the file could not hold it).
//
// File: {"version": 1, "int": {...}, "float": {...}, "string": {...}}, keys sorted, floats in the
// shortest digits that read back as the same single-precision value.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"

namespace kl {

class DebugLog;
class FileSystem;
class Trace;

class PreferenceStore {
 public:
  PreferenceStore(Trace& trace, DebugLog& log, FileSystem& files) : trace_(trace), log_(log), files_(files) {}

  // Reads the store from `path` (missing: empty store). A value that is bad or does not fit its type
  // is dropped with one warning naming the key; the rest is kept. A file that is not JSON, or not
  // laid out as a store, is moved aside to "<path>.corrupt-<timestamp>" with one warning, and the
  // store starts empty. A path that names anything but a regular file is refused and left alone.
  Status open(const std::string& path);
  // In-memory only (tests, benchmarks): flush writes nothing.
  void open_in_memory();
  const std::string& path() const { return path_; }

  int get_int(const std::string& key, int default_value = 0) const;
  void set_int(const std::string& key, int value);
  float get_float(const std::string& key, float default_value = 0.0f) const;
  void set_float(const std::string& key, float value);
  std::string get_string(const std::string& key, const std::string& default_value = std::string()) const;
  void set_string(const std::string& key, const std::string& value);

  // Writes the file if anything changed since the last flush. An unwritable folder is logged once
  // and play goes on from memory.
  void flush();
  // Whether to fsync the file and its folder (on by default; benchmarks compare).
  void set_sync(bool sync) { sync_ = sync; }
  bool dirty() const { return dirty_; }

  // The file's text for the current values.
  std::string serialise() const;
  // Replaces the values from file text; an error says what is wrong with the layout. Values that
  // do not fit are left out, each with a line in `dropped`.
  Status deserialise(const std::string& text, const std::string& label, std::vector<std::string>* dropped = nullptr);

 private:
  void changed();
  Trace& trace_;
  DebugLog& log_;
  FileSystem& files_;
  std::string path_;
  std::map<std::string, int> ints_;
  std::map<std::string, float> floats_;
  std::map<std::string, std::string> strings_;
  bool dirty_ = false;
  bool sync_ = true;
  bool write_failed_logged_ = false;
};

}  // namespace kl
