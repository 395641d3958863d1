#include "platform/core/JsonFile.hpp"

#include <algorithm>

namespace kl {

namespace {

// Builds the DOM like nlohmann's own parser and keeps the first error instead of throwing.
class ErrorKeepingSax : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  explicit ErrorKeepingSax(Json& out) : json_sax_dom_parser(out, false) {}
  bool parse_error(std::size_t position, const std::string& last_token,
                   const nlohmann::detail::exception& ex) {
    failed = true;
    error_position = position;
    token = last_token;
    what = ex.what();
    return false;
  }
  bool failed = false;
  std::size_t error_position = 0;
  std::string token;
  std::string what;
};

}  // namespace

Result<Json> parse_json(std::string_view text, const std::string& label) {
  Json out;
  ErrorKeepingSax sax(out);
  bool ok = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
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

std::string dump_json(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace kl
