/*
 * Checks a binary glTF in two stages: first the header and chunk framing by byte offset, then the
 * ranges that the JSON describes. The JSON goes through the quick scan and a Checker; if either
 * objects, the full parse, a walk over its numbers and a second Checker run decide the result and
 * word the error. A Checker works in a fixed order, buffers, views, accessors, images, because
 * each stage looks up lengths that an earlier one recorded. The first fault ends the check.
 */
#include "platform/anim/GlbPrecheck.hpp"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/anim/GlbLayoutScan.hpp"
#include "platform/core/JsonFile.hpp"

namespace kl {

namespace {

// Copies the bytes because the offset need not be aligned for a 32-bit read. The caller must
// already know that four bytes exist from `at`.
std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;  // glTF binaries are little-endian, as every machine we build for
}

// Gives 0 for a type it does not know, which accessors turns into an error; sparse narrows the
// type to three known ones before calling.
int component_size(std::int64_t type) {
  switch (type) {
    case 5120: case 5121: return 1;  // byte, unsigned byte
    case 5122: case 5123: return 2;  // short, unsigned short
    case 5125: case 5126: return 4;  // unsigned int, float
    default: return 0;
  }
}

// Gives 0 for an unknown name, so a missing, non-string or misspelt type ends in the same message
// in accessors.
int components_in(const std::string& type) {
  static const std::map<std::string, int> kCounts = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4},
                                                     {"MAT2", 4},   {"MAT3", 9}, {"MAT4", 16}};
  auto it = kCounts.find(type);
  return it == kCounts.end() ? 0 : it->second;
}

// Every number in the document fits what the library and we read it into: whole numbers 32-bit ints,
// the rest single-precision floats. Gives the path of the first that does not ("" when all fit).
std::string first_misfit(const Json& v, const std::string& at, std::string& value) {
  // Unsigned is tested first because such a number counts as an integer as well: read as signed,
  // 18446744073709551615 would turn into -1 and seem to fit.
  bool fits = true;
  if (v.is_number_unsigned()) fits = v.get<std::uint64_t>() <= INT32_MAX;
  else if (v.is_number_integer()) fits = v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
  else if (v.is_number_float()) fits = std::fabs(v.get<double>()) <= static_cast<double>(FLT_MAX);
  if (!fits) {
    // `value` is written only here, at the misfit, and an empty result means that it was left
    // alone.
    value = short_json(v);
    return at.empty() ? "(root)" : at;
  }
  // Depth first and in order, building the path on the way down, as in "accessors[3].count". The
  // first non-empty path is passed straight up.
  if (v.is_array()) {
    for (std::size_t i = 0; i < v.size(); ++i)
      if (std::string m = first_misfit(v[i], at + "[" + std::to_string(i) + "]", value); !m.empty()) return m;
  } else if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (std::string m = first_misfit(it.value(), at.empty() ? it.key() : at + "." + it.key(), value); !m.empty()) return m;
  }
  return "";
}

// Holds a reference to the document, which must outlive it, and appends to its length tables as it
// goes, so one object serves one run.
class Checker {
 public:
  Checker(const Json& doc, std::uint64_t bin_size, std::uint64_t file_size, std::string label)
      : doc_(doc), bin_size_(bin_size), file_size_(file_size), label_(std::move(label)) {}

  Status run() {
    // The order matters: views looks up buffer_lengths_, and accessors and images look up
    // view_lengths_, which would still be empty if they ran sooner.
    for (auto step : {&Checker::buffers, &Checker::views, &Checker::accessors, &Checker::images}) {
      Status s = (this->*step)();
      if (!s) return s;
    }
    return {};
  }

 private:
  // Where a check is, as in "accessors[3].sparse.indices": spelled out only for a message, so that
  // a sound file costs no string per element.
  struct At {
    // The table and part are borrowed pointers; the callers pass string literals, so copying an At
    // costs nothing and nothing dangles.
    const char* table;
    std::size_t index;
    const char* part = "";
    std::string str() const { return std::string(table) + "[" + std::to_string(index) + "]" + part; }
  };

  Error fail(const std::string& where, const std::string& what) const { return Error{label_ + ": " + where + ": " + what}; }
  Error fail(const At& at, const std::string& what) const { return fail(at.str(), what); }

  // The array `key` of the document, empty when absent.
  Result<const Json*> list(const char* key) const {
    // Static because its address is returned: the caller gets a pointer either to this or into the
    // document, and owns neither.
    static const Json kEmpty = Json::array();
    // Looked up with contains first, since indexing a constant object by a key it lacks is not
    // allowed.
    if (!doc_.contains(key)) return &kEmpty;
    const Json& v = doc_[key];
    if (!v.is_array()) return fail(key, "expected an array");
    for (const Json& e : v)
      if (!e.is_object()) return fail(key, "expected an array of objects");
    return &v;
  }

  // A whole number of 0 or more; `fallback` when absent (-1: required).
  Result<std::uint64_t> size(const Json& obj, const char* key, const At& where, std::int64_t fallback) const {
    if (!obj.contains(key)) {
      if (fallback < 0) return fail(where, "field '" + std::string(key) + "' is missing");
      return static_cast<std::uint64_t>(fallback);
    }
    const Json& v = obj[key];
    // The whole-number test comes first, so 2.0 is refused as a float. An unsigned value needs no
    // sign test; a signed one is read and must not be negative.
    if (!v.is_number_integer() || (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() < 0))
      return fail(where, "field '" + std::string(key) + "': expected a whole number of 0 or more, got " + short_json(v));
    return v.get<std::uint64_t>();
  }

  // At most one entry gets through, so buffer_lengths_ ends with one length or none, and with none
  // each buffer view is refused.
  Status buffers() {
    auto l = list("buffers");
    if (!l) return l.error();
    for (std::size_t i = 0; i < (*l)->size(); ++i) {
      const Json& b = (**l)[i];
      const At where{"buffers", i};
      if (b.contains("uri")) return fail(where, "only the file's own binary chunk can hold a buffer (no 'uri')");
      if (i > 0) return fail(where, "only one buffer, the file's binary chunk, is supported");
      auto len = size(b, "byteLength", where, -1);
      if (!len) return len.error();
      if (*len == 0) return fail(where, "field 'byteLength': expected 1 or more");
      // The chunk may be longer than the buffer, as it is when padded; only a buffer longer than
      // the chunk is refused.
      if (*len > bin_size_)
        return fail(where, "field 'byteLength': " + std::to_string(*len) + " is more than the binary chunk's " +
                               std::to_string(bin_size_) + " bytes");
      buffer_lengths_.push_back(*len);
    }
    return {};
  }

  Status views() {
    auto l = list("bufferViews");
    if (!l) return l.error();
    for (std::size_t i = 0; i < (*l)->size(); ++i) {
      const Json& v = (**l)[i];
      const At where{"bufferViews", i};
      auto buffer = size(v, "buffer", where, -1);
      if (!buffer) return buffer.error();
      if (*buffer >= buffer_lengths_.size()) return fail(where, "field 'buffer': no buffer " + std::to_string(*buffer));
      std::uint64_t have = buffer_lengths_[*buffer];
      auto offset = size(v, "byteOffset", where, 0);
      if (!offset) return offset.error();
      auto length = size(v, "byteLength", where, -1);
      if (!length) return length.error();
      // Compares by subtraction so that no sum can wrap. With 100 bytes, an offset of 90 and a
      // length of 20, 20 is more than the 10 left. The offset test must stay first, or have -
      // *offset could go below zero.
      if (*offset > have || *length == 0 || *length > have - *offset)
        return fail(where, "bytes " + std::to_string(*offset) + " + " + std::to_string(*length) +
                               " lie outside its buffer of " + std::to_string(have));
      auto stride = size(v, "byteStride", where, 0);
      if (!stride) return stride.error();
      // A stride of 0, given or by default, means tightly packed; fits_view puts the element size
      // in its place.
      if (*stride != 0 && (*stride < 4 || *stride > 252 || *stride % 4 != 0))
        return fail(where, "field 'byteStride': expected a multiple of 4 from 4 to 252");
      // Both lists grow together, so one view index serves for either.
      view_lengths_.push_back(*length);
      view_strides_.push_back(*stride);
    }
    return {};
  }

  // `count` elements of `elem` bytes from `offset` into view `view`: checked without multiplying first.
  Status fits_view(std::uint64_t view, std::uint64_t offset, std::uint64_t count, std::uint64_t elem,
                   const At& where) const {
    // `count` must be 1 or more, because count - 1 below would wrap at 0; accessors and sparse
    // both refuse 0 before they call.
    if (view >= view_lengths_.size()) return fail(where, "field 'bufferView': no buffer view " + std::to_string(view));
    std::uint64_t length = view_lengths_[view];
    std::uint64_t stride = view_strides_[view] ? view_strides_[view] : elem;
    if (stride < elem) return fail(where, "its buffer view's stride is shorter than one element");
    // The last element needs only its own bytes, not a whole stride. With a length of 100, offset
    // 4, elements of 12 and stride 16, (100 - 4 - 12) / 16 is 5, so six elements fit: the sixth
    // starts at byte 84 and ends at 96.
    if (offset > length || elem > length - offset || count - 1 > (length - offset - elem) / stride)
      return fail(where, std::to_string(count) + " elements from byte " + std::to_string(offset) +
                             " reach past the end of buffer view " + std::to_string(view));
    return {};
  }

  Status accessors() {
    auto l = list("accessors");
    if (!l) return l.error();
    for (std::size_t i = 0; i < (*l)->size(); ++i) {
      const Json& a = (**l)[i];
      const At where{"accessors", i};
      auto ctype = size(a, "componentType", where, -1);
      if (!ctype) return ctype.error();
      int csize = component_size(static_cast<std::int64_t>(*ctype));
      if (csize == 0) return fail(where, "field 'componentType': unknown type " + std::to_string(*ctype));
      int n = a.contains("type") && a["type"].is_string() ? components_in(a["type"].get<std::string>()) : 0;
      if (n == 0) return fail(where, "field 'type': expected SCALAR, VEC2, VEC3, VEC4, MAT2, MAT3 or MAT4");
      auto count = size(a, "count", where, -1);
      if (!count) return count.error();
      if (*count == 0) return fail(where, "field 'count': expected 1 or more");
      // Between 1 and 4 * 16 = 64 bytes, so the division below has a divisor and the product
      // cannot overflow. Without a buffer view, a file of 1200 bytes may declare at most 100
      // elements of 12 bytes.
      const std::uint64_t elem = static_cast<std::uint64_t>(csize) * static_cast<std::uint64_t>(n);
      auto offset = size(a, "byteOffset", where, 0);
      if (!offset) return offset.error();
      if (a.contains("bufferView")) {
        auto view = size(a, "bufferView", where, -1);
        if (!view) return view.error();
        Status s = fits_view(*view, *offset, *count, elem, where);
        if (!s) return s;
      } else if (*count > file_size_ / elem) {
        // Zeros (or sparse values) the file does not hold: no bigger than the file itself.
        return fail(where, "field 'count': " + std::to_string(*count) + " elements without a buffer view is more than the file holds");
      }
      // Tested whether or not the accessor has a buffer view, since sparse values may lie over
      // plain zeros.
      if (a.contains("sparse")) {
        Status s = sparse(a["sparse"], *count, elem, At{"accessors", i, ".sparse"});
        if (!s) return s;
      }
    }
    return {};
  }

  // Checks the ranges of the two sparse tables but not the indices stored in them, which are
  // binary data; AccessorReader::apply_sparse compares those with the count as it reads them.
  Status sparse(const Json& sp, std::uint64_t count, std::uint64_t elem, const At& where) const {
    // The shape is settled first, so the lookups of "indices" and "values" below cannot miss.
    if (!sp.is_object() || !sp.contains("indices") || !sp["indices"].is_object() || !sp.contains("values") ||
        !sp["values"].is_object())
      return fail(where, "expected {\"count\", \"indices\": {...}, \"values\": {...}}");
    auto n = size(sp, "count", where, -1);
    if (!n) return n.error();
    if (*n == 0 || *n > count) return fail(where, "field 'count': expected 1 to the accessor's count");
    const Json& idx = sp["indices"];
    const At in_indices{where.table, where.index, ".sparse.indices"};
    auto itype = size(idx, "componentType", in_indices, -1);
    if (!itype) return itype.error();
    if (*itype != 5121 && *itype != 5123 && *itype != 5125)
      return fail(in_indices, "field 'componentType': expected an unsigned integer type");
    // Both tables hold n entries: the indices one integer each, the values one whole element of
    // the accessor's own type.
    for (auto [part, part_elem] : {std::pair<const Json*, std::uint64_t>{&idx, static_cast<std::uint64_t>(component_size(static_cast<std::int64_t>(*itype)))},
                                   {&sp["values"], elem}}) {
      // The pointer tells which of the two tables this turn handles, so that the message names the
      // right one.
      const At pw = part == &idx ? in_indices : At{where.table, where.index, ".sparse.values"};
      auto view = size(*part, "bufferView", pw, -1);
      if (!view) return view.error();
      auto offset = size(*part, "byteOffset", pw, 0);
      if (!offset) return offset.error();
      Status s = fits_view(*view, *offset, *n, part_elem, pw);
      if (!s) return s;
    }
    return {};
  }

  Status images() {
    auto l = list("images");
    if (!l) return l.error();
    for (std::size_t i = 0; i < (*l)->size(); ++i) {
      const Json& im = (**l)[i];
      const At where{"images", i};
      if (im.contains("uri")) return fail(where, "only images embedded in the file are supported (no 'uri')");
      auto view = size(im, "bufferView", where, -1);
      if (!view) return view.error();
      // The view's own range was checked in views, so a valid index is enough here.
      if (*view >= view_lengths_.size()) return fail(where, "field 'bufferView': no buffer view " + std::to_string(*view));
    }
    return {};
  }

  const Json& doc_;
  // Stays 0 when the file has no binary chunk, and then a buffer of any length is refused.
  std::uint64_t bin_size_;
  std::uint64_t file_size_;
  std::string label_;
  std::vector<std::uint64_t> buffer_lengths_;
  std::vector<std::uint64_t> view_lengths_;
  std::vector<std::uint64_t> view_strides_;
};

}  // namespace

// The order of the tests keeps each read in bounds: the size test covers the 12-byte header and
// the first chunk's 8-byte header, and only then are fields read.
Status GlbPrecheck::check(const std::vector<std::uint8_t>& bytes, const std::string& label) {
  constexpr std::uint32_t kJson = 0x4E4F534A, kBin = 0x004E4942;
  if (bytes.size() < 20 || std::memcmp(bytes.data(), "glTF", 4) != 0) return Error{label + ": not a glTF binary (.glb) file"};
  if (u32_at(bytes, 4) != 2) return Error{label + ": glTF binary version " + std::to_string(u32_at(bytes, 4)) + ", expected 2"};
  // Held in 64 bits, so sums such as 20 + json_length + 8 cannot wrap, though each part comes from
  // a 32-bit field.
  const std::uint64_t length = u32_at(bytes, 8);
  if (length > bytes.size() || length < 20)
    return Error{label + ": the header's length " + std::to_string(length) + " does not match the file's " +
                 std::to_string(bytes.size()) + " bytes"};
  const std::uint64_t json_length = u32_at(bytes, 12);
  if (u32_at(bytes, 16) != kJson || json_length > length - 20)
    return Error{label + ": the first chunk is not a JSON chunk inside the file"};
  std::uint64_t bin_size = 0;
  const std::uint64_t bin_at = 20 + json_length;
  // With fewer than 8 bytes left there is no room for a chunk header, so the file counts as having
  // no binary chunk. That passes here and fails only if the JSON declares a buffer.
  if (bin_at + 8 <= length) {
    const std::uint64_t n = u32_at(bytes, static_cast<std::size_t>(bin_at));
    if (u32_at(bytes, static_cast<std::size_t>(bin_at + 4)) != kBin || n > length - bin_at - 8)
      return Error{label + ": the second chunk is not a binary chunk inside the file"};
    bin_size = n;
  }
  // Points into `bytes` without copying, so it holds only while they do.
  std::string_view text(reinterpret_cast<const char*>(bytes.data()) + 20, static_cast<std::size_t>(json_length));
  // The quick pass decides only that all is well; any fault is found again below and named there.
  if (auto tables = GlbLayoutScan::layout_tables(text); tables && Checker(*tables, bin_size, bytes.size(), label).run())
    return {};
  // Reached when the quick scan gave up or its Checker found a fault, so a file can still pass
  // from here on.
  auto doc = parse_json(text, label + " (JSON chunk)");
  if (!doc) return doc.error();
  // The Checker looks tables up by key, which needs an object at the root.
  if (!doc->is_object()) return Error{label + ": the JSON chunk is not an object"};
  std::string value;
  // The quick scan tests numbers as it reads them; on this route they get a walk of their own,
  // before the Checker converts any.
  if (std::string at = first_misfit(*doc, "", value); !at.empty())
    return Error{label + ": " + at + ": " + value +
                 " does not fit its type (a whole number beyond 32 bits or a float beyond single precision)"};
  return Checker(*doc, bin_size, bytes.size(), label).run();
}

}  // namespace kl
