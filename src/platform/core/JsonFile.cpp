/*
 * Parses JSON text into a DOM, turns failures into positioned messages, and offers checked number
 * conversions and compact text for errors. Parsing drives a SAX handler that records the failure
 * and stops, and parse_json builds the message from that record afterwards. The depth limit
 * enforced there also bounds the recursion in append_short for parsed values.
 */
#include "platform/core/JsonFile.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace kl {

namespace {

// Builds the DOM like nlohmann's own parser and keeps the first error instead of throwing.
class ErrorKeepingSax : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  // The false turns off exceptions in the base class, so errors arrive only through the handler's
  // return values and fields.
  explicit ErrorKeepingSax(Json& out) : json_sax_dom_parser(out, false) {}
  bool parse_error(std::size_t position, const std::string& last_token,
                   const nlohmann::detail::exception& ex) {
    failed = true;
    error_position = position;
    token = last_token;
    what = ex.what();
    return false;
  }
  // The depth is counted here, before the value exists: a bomb of brackets costs nothing.
  bool start_object(std::size_t elements) { return deeper() && json_sax_dom_parser::start_object(elements); }
  bool start_array(std::size_t elements) { return deeper() && json_sax_dom_parser::start_array(elements); }
  bool end_object() {
    --depth;
    return json_sax_dom_parser::end_object();
  }
  bool end_array() {
    --depth;
    return json_sax_dom_parser::end_array();
  }
  bool failed = false;
  bool too_deep = false;
  std::size_t error_position = 0;
  std::string token;
  std::string what;

 private:
  // Level 256 is accepted and level 257 stops the parse. A refused start does not go through
  // parse_error, which is why too_deep is a flag of its own.
  bool deeper() {
    if (++depth <= kMaxJsonDepth) return true;
    too_deep = true;
    return false;
  }
  int depth = 0;
};

// Stops early only once out is longer than limit, so short_json can tell from the length that text
// was cut. One long string may still overshoot by its full size.
void append_short(const Json& v, std::string& out, std::size_t limit) {
  if (out.size() > limit) return;
  if (v.is_array()) {
    out += '[';
    bool first = true;
    for (const Json& e : v) {
      if (out.size() > limit) return;
      if (!first) out += ',';
      first = false;
      append_short(e, out, limit);
    }
    out += ']';
  } else if (v.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (out.size() > limit) return;
      if (!first) out += ',';
      first = false;
      out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ':';
      append_short(it.value(), out, limit);
    }
    out += '}';
  } else {
    out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

}  // namespace

Result<Json> parse_json(std::string_view text, const std::string& label) {
  Json out;
  ErrorKeepingSax sax(out);
  // The final true demands that the whole text is one value, so trailing characters are an error.
  bool ok = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
  if (sax.too_deep) return Error{label + ": not valid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
  if (!ok || sax.failed) {
    std::size_t pos = std::min(sax.error_position, text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < pos; ++i) {
      if (text[i] == '\n') { ++line; column = 1; } else { ++column; }
    }
    std::string what = sax.what;
    // nlohmann's text starts with "[json.exception.parse_error.101] parse error at line 1, column 2: ".
    auto colon = what.find(": ");
    if (colon != std::string::npos) what = what.substr(colon + 2);
    if (what.empty()) what = "not valid JSON";
    if (what.size() > 200) what = what.substr(0, 197) + "...";
    return Error{label + ":" + std::to_string(line) + ":" + std::to_string(column) + ": not valid JSON: " + what};
  }
  return out;
}

std::string json_type_name(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "a value";
  }
}

// The replace handler substitutes invalid UTF-8, where the default one would throw.
std::string dump_json(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string short_json(const Json& value, std::size_t max_chars) {
  std::string out;
  append_short(value, out, max_chars);
  // With the default 60, longer text keeps 57 characters plus the dots; a limit of 3 or less
  // leaves just the dots.
  if (out.size() > max_chars) out = out.substr(0, max_chars > 3 ? max_chars - 3 : 0) + "...";
  return out;
}

bool json_to_float(const Json& value, float& out) {
  if (!value.is_number()) return false;
  double d = value.get<double>();
  // Checked as a double, before the narrowing cast could lose the overflow.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
  out = static_cast<float>(d);
  return true;
}

bool json_to_int(const Json& value, int& out) {
  // The parser stores non-negative integers as unsigned, so they are tested as such first. Read as
  // int64, 18446744073709551615 would turn into -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT32_MAX)) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (!value.is_number_integer()) return false;
  auto x = value.get<std::int64_t>();
  if (x < INT32_MIN || x > INT32_MAX) return false;
  out = static_cast<int>(x);
  return true;
}

}  // namespace kl
