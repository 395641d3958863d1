#pragma once
// Reading JSON without exceptions: a parse error comes back as an Error naming the file, line and column.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Result.hpp"

namespace kl {

using Json = nlohmann::json;

// Arrays and objects nested deeper than this are refused at parse: nothing we ship comes near it,
// and every walk over a value (loaders, error messages, dumps) may then recurse safely.
inline constexpr int kMaxJsonDepth = 256;

// Parse `text`; on failure the message reads "<label>:<line>:<column>: <what went wrong>".
Result<Json> parse_json(std::string_view text, const std::string& label);

// The JSON type of a value in words ("number", "string", "object"...), for error messages.
std::string json_type_name(const Json& value);

// Compact JSON text of a value, with floats written by format_float where marked (see JsonWriter).
std::string dump_json(const Json& value);

// A value for an error message: compact JSON cut to about `max_chars`, "..." marking the cut.
std::string short_json(const Json& value, std::size_t max_chars = 60);

// Numbers that fit their type: false for another JSON type, for a float beyond single precision
// (it would be infinity) and for an integer outside 32 bits (it would wrap).
bool json_to_float(const Json& value, float& out);
bool json_to_int(const Json& value, int& out);

}  // namespace kl
