#pragma once
// Reading JSON without exceptions: a parse error comes back as an Error naming the file, line and column.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Result.hpp"

namespace kl {

using Json = nlohmann::json;

// Parse `text`; on failure the message reads "<label>:<line>:<column>: <what went wrong>".
Result<Json> parse_json(std::string_view text, const std::string& label);

// The JSON type of a value in words ("number", "string", "object"...), for error messages.
std::string json_type_name(const Json& value);

// Compact JSON text of a value, with floats written by format_float where marked (see JsonWriter).
std::string dump_json(const Json& value);

}  // namespace kl
