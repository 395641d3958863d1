/*
 * Holds the error text and the reference lookup that the field codecs share. Null JSON resolves to
 * a null object and counts as success, while a path that finds nothing is an error naming that
 * path.
 */
#include "platform/core/FieldCodec.hpp"

namespace kl {
namespace codec_detail {

Status expected(const std::string& what, const Json& got) {
  return Error{"expected " + what + ", got " + json_type_name(got) + " " + short_json(got)};
}

Result<SceneObject*> resolve_object(const Json& v, const FieldContext& ctx) {
  if (v.is_null()) return static_cast<SceneObject*>(nullptr);
  if (!v.is_string()) return expected("an object path or null", v).error();
  SceneObject* o = ctx.find(v.get<std::string>());
  if (!o) return Error{"no object at path '" + v.get<std::string>() + "'"};
  return o;
}

OJson object_path_or_null(const SceneObject* o) { return o ? OJson(o->path()) : OJson(nullptr); }

}  // namespace codec_detail
}  // namespace kl
