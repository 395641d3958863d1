/*
 * Picks a codec at compile time from a field's C++ type and uses it to convert the field in both
 * directions. A read checks the JSON kind, then fills its output or returns an Error saying what
 * was expected and what came instead. References travel as object paths: reading resolves them
 * through FieldContext and pairs the pointer with a life token, and writing asks the live target
 * for its path. Assets go through the context's AssetStore, and arrays hand each item to the
 * element type's codec.
 */
#pragma once
// Reading field values from scene JSON and writing them into dumps, one codec per C++ field type.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Asset.hpp"
#include "platform/core/AssetStore.hpp"
#include "platform/core/FieldContext.hpp"
#include "platform/core/FieldType.hpp"
#include "platform/core/JsonFile.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Trace.hpp"

namespace kl {

using OJson = nlohmann::ordered_json;

// The primary template stays undefined, so a field of an unlisted type fails to compile instead of
// failing at load. The second parameter gives enable_if a place to select whole families of types,
// as the component and asset codecs do.
template <class T, class = void>
struct FieldCodec;  // no codec: the field's type cannot be reflected

namespace codec_detail {
Status expected(const std::string& what, const Json& got);
Result<SceneObject*> resolve_object(const Json& v, const FieldContext& ctx);
OJson object_path_or_null(const SceneObject* o);
// Fills N consecutive floats starting at out; the vector codecs pass &out.x and so rely on glm
// keeping the components adjacent. Each one is stored as soon as it is checked, so after an error
// the earlier components may already hold new values: [1, 2, "a"] read as a Vec3 has set x and y.
template <int N>
Status read_vec(float* out, const Json& v) {
  if (!v.is_array() || v.size() != N) return expected("an array of " + std::to_string(N) + " numbers", v);
  for (int i = 0; i < N; ++i) {
    if (!json_to_float(v[static_cast<std::size_t>(i)], out[i]))
      return expected("an array of " + std::to_string(N) + " numbers that fit a float", v);
  }
  return {};
}
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
  static FieldType type() { return {FieldType::Kind::boolean, {}, {}}; }
  static OJson write(const bool& v) { return v; }
  static Status read(bool& out, const Json& v, const FieldContext&) {
    if (!v.is_boolean()) return codec_detail::expected("true or false", v);
    out = v.get<bool>();
    return {};
  }
};

template <>
struct FieldCodec<int> {
  static FieldType type() { return {FieldType::Kind::integer, {}, {}}; }
  static OJson write(const int& v) { return v; }
  static Status read(int& out, const Json& v, const FieldContext&) {
    // Two checks give two messages: 3.0 is a JSON float and is refused here, while 3000000000 is a
    // whole number and is refused by the range check below.
    if (!v.is_number_integer()) return codec_detail::expected("a whole number", v);
    if (!json_to_int(v, out)) return codec_detail::expected("an int in 32-bit range", v);
    return {};
  }
};

template <>
struct FieldCodec<float> {
  static FieldType type() { return {FieldType::Kind::real, {}, {}}; }
  static OJson write(const float& v) { return Trace::float_value(v); }
  static Status read(float& out, const Json& v, const FieldContext&) {
    // Integers pass too, so 2 reads as 2.0f. A number such as 1e39 passes here but is refused
    // below, being beyond the largest float.
    if (!v.is_number()) return codec_detail::expected("a number", v);
    if (!json_to_float(v, out)) return codec_detail::expected("a number that fits a float", v);
    return {};
  }
};

template <>
struct FieldCodec<std::string> {
  static FieldType type() { return {FieldType::Kind::string, {}, {}}; }
  static OJson write(const std::string& v) { return v; }
  static Status read(std::string& out, const Json& v, const FieldContext&) {
    if (!v.is_string()) return codec_detail::expected("a string", v);
    out = v.get<std::string>();
    return {};
  }
};

template <>
struct FieldCodec<Vec2> {
  static FieldType type() { return {FieldType::Kind::vec2, {}, {}}; }
  static OJson write(const Vec2& v) { return OJson::array({Trace::float_value(v.x), Trace::float_value(v.y)}); }
  static Status read(Vec2& out, const Json& v, const FieldContext&) { return codec_detail::read_vec<2>(&out.x, v); }
};

template <>
struct FieldCodec<Vec3> {
  static FieldType type() { return {FieldType::Kind::vec3, {}, {}}; }
  static OJson write(const Vec3& v) {
    return OJson::array({Trace::float_value(v.x), Trace::float_value(v.y), Trace::float_value(v.z)});
  }
  static Status read(Vec3& out, const Json& v, const FieldContext&) { return codec_detail::read_vec<3>(&out.x, v); }
};

template <>
struct FieldCodec<Vec4> {
  static FieldType type() { return {FieldType::Kind::vec4, {}, {}}; }
  static OJson write(const Vec4& v) {
    return OJson::array(
        {Trace::float_value(v.x), Trace::float_value(v.y), Trace::float_value(v.z), Trace::float_value(v.w)});
  }
  static Status read(Vec4& out, const Json& v, const FieldContext&) { return codec_detail::read_vec<4>(&out.x, v); }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
  static FieldType type() { return {FieldType::Kind::object, {}, {}}; }
  static OJson write(const Ref<SceneObject>& v) { return codec_detail::object_path_or_null(v.get()); }
  static Status read(Ref<SceneObject>& out, const Json& v, const FieldContext& ctx) {
    auto r = codec_detail::resolve_object(v, ctx);
    if (!r) return r.error();
    // There are two levels of null: r itself is false on an error, while *r is a null pointer when
    // the JSON was null, which clears the reference. The life token makes the Ref read as null
    // once the object is gone.
    out = *r ? Ref<SceneObject>(*r, (*r)->life_token()) : Ref<SceneObject>();
    return {};
  }
};

template <>
struct FieldCodec<Ref<Transform>> {
  static FieldType type() { return {FieldType::Kind::transform, {}, {}}; }
  static OJson write(const Ref<Transform>& v) {
    // The test must come before the dereference: an empty or expired Ref yields null from
    // operator->, so it is written as null.
    return codec_detail::object_path_or_null(v ? &v->object() : nullptr);
  }
  static Status read(Ref<Transform>& out, const Json& v, const FieldContext& ctx) {
    auto r = codec_detail::resolve_object(v, ctx);
    if (!r) return r.error();
    // The transform is tied to its object's life token, so the reference expires together with the
    // object.
    out = *r ? Ref<Transform>(&(*r)->transform(), (*r)->life_token()) : Ref<Transform>();
    return {};
  }
};

// A reference to a component of type C: the scene gives the object's path, the first C on it is used.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static FieldType type() { return {FieldType::Kind::component, C::kTypeName, {}}; }
  static OJson write(const Ref<C>& v) { return codec_detail::object_path_or_null(v ? &v->object() : nullptr); }
  static Status read(Ref<C>& out, const Json& v, const FieldContext& ctx) {
    auto r = codec_detail::resolve_object(v, ctx);
    if (!r) return r.error();
    if (!*r) {
      out = Ref<C>();
      return {};
    }
    // The path only names an object, so that object must also carry a C. Without one the read
    // fails and out keeps its old value.
    C* c = (*r)->template get_component<C>();
    if (!c) return Error{"object '" + (*r)->path() + "' has no " + std::string(C::kTypeName) + " component"};
    // Uses the component's own token, unlike the Transform codec, which takes the object's.
    out = Ref<C>(c, c->life_token());
    return {};
  }
};

template <class A>
struct FieldCodec<AssetRef<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
  static FieldType type() { return {FieldType::Kind::asset, A::kKind, {}}; }
  static OJson write(const AssetRef<A>& v) { return v ? OJson(v->path()) : OJson(nullptr); }
  static Status read(AssetRef<A>& out, const Json& v, const FieldContext& ctx) {
    // Null clears the reference without touching the store. For a string, ctx.assets must be set,
    // since it is used below without a test; a failed load passes its error on and leaves out as
    // it was.
    if (v.is_null()) {
      out = nullptr;
      return {};
    }
    if (!v.is_string()) return codec_detail::expected("an asset path or null", v);
    auto r = ctx.assets->load<A>(v.get<std::string>());
    if (!r) return r.error();
    out = *r;
    return {};
  }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static FieldType type() {
    // Describes the element type as well, so nested vectors build a chain of FieldTypes.
    FieldType t{FieldType::Kind::array, {}, std::make_shared<FieldType>(FieldCodec<E>::type())};
    return t;
  }
  static OJson write(const std::vector<E>& v) {
    OJson a = OJson::array();
    for (const auto& e : v) a.push_back(FieldCodec<E>::write(e));
    return a;
  }
  static Status read(std::vector<E>& out, const Json& v, const FieldContext& ctx) {
    if (!v.is_array()) return codec_detail::expected("an array", v);
    // Items are built aside and moved in at the end, so an error in one element leaves out
    // unchanged. Errors gain the index at each level: [1, "a"] read as ints starts with "element
    // 1: expected a whole number".
    std::vector<E> items(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      Status s = FieldCodec<E>::read(items[i], v[i], ctx);
      if (!s) return Error{"element " + std::to_string(i) + ": " + s.message()};
    }
    out = std::move(items);
    return {};
  }
};

}  // namespace kl
