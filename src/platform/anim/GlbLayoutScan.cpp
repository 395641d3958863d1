/*
 * Walks JSON text once by recursive descent, with a single forward cursor and no backtracking. The
 * walk starts in document, which builds a Json value for the four kept tables and passes a null
 * output for other keys, so those are checked but not stored. Objects and arrays come back through
 * value, which picks a reader from the first character. A false from any reader unwinds the whole
 * walk, and layout_tables then drops what was gathered so far.
 */
#include "platform/anim/GlbLayoutScan.hpp"

#include <cstdlib>
#include <cstdint>
#include <string>

namespace kl {

namespace {

// Good for one document: a failed read leaves the cursor and the depth count where they stood, and
// nothing resets them.
class Scan {
 public:
  explicit Scan(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool document(Json& kept) {
    space();
    if (!take('{')) return false;
    // The outermost object counts as one level, so object and array compare the full nesting with
    // kMaxJsonDepth.
    depth_ = 1;
    space();
    if (take('}')) return at_end();
    std::string key;
    for (;;) {
      space();
      key.clear();
      // A key is required after a comma too, so {"a":1,} is refused here. The text is stored even
      // for tables that are skipped, because the key decides whether the value is built.
      if (!take('"') || !string(&key)) return false;
      space();
      if (!take(':')) return false;
      space();
      if (key == "buffers" || key == "bufferViews" || key == "accessors" || key == "images") {
        Json v;
        if (!value(&v)) return false;
        kept[key] = std::move(v);  // a later key of one name replaces the earlier, as in the full parse
      } else if (!value(nullptr)) {
        return false;
      }
      space();
      if (take(',')) continue;
      if (take('}')) return at_end();
      return false;
    }
  }

 private:
  bool at_end() {
    space();
    // Only white space may follow the closing brace; other trailing text makes the scan give up.
    return p_ == end_;
  }
  void space() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool take(char c) {
    if (p_ < end_ && *p_ == c) {
      ++p_;
      return true;
    }
    return false;
  }

  // A value; built into `out` when it is given.
  bool value(Json* out) {
    // The text has no terminating zero, so the end is tested before each read of the cursor.
    if (p_ >= end_) return false;
    switch (*p_) {
      case '{': return object(out);
      case '[': return array(out);
      case '"': {
        ++p_;
        if (!out) return string(nullptr);
        std::string s;
        if (!string(&s)) return false;
        *out = std::move(s);
        return true;
      }
      case 't': return word("true", out, Json(true));
      case 'f': return word("false", out, Json(false));
      case 'n': return word("null", out, Json(nullptr));
      default: return number(out);
    }
  }

  bool word(std::string_view w, Json* out, Json v) {
    // The length is compared first, so the view never runs past the end. A longer word such as
    // "truex" passes here but fails in the caller, which then finds neither a comma nor a closing
    // bracket.
    if (static_cast<std::size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) return false;
    p_ += w.size();
    if (out) *out = std::move(v);
    return true;
  }

  bool object(Json* out) {
    ++p_;
    // Tested on entry, before any recursion, so the call stack stays bounded however deep the text
    // nests. The count is lowered only on success, since a failure ends the scan.
    if (++depth_ > kMaxJsonDepth) return false;
    if (out) *out = Json::object();
    space();
    if (!take('}')) {
      std::string key;
      for (;;) {
        space();
        key.clear();
        if (!take('"') || !string(out ? &key : nullptr)) return false;
        space();
        if (!take(':')) return false;
        space();
        if (out) {
          Json v;
          if (!value(&v)) return false;
          (*out)[key] = std::move(v);
        } else if (!value(nullptr)) {
          return false;
        }
        space();
        if (take(',')) continue;
        if (take('}')) break;
        return false;
      }
    }
    --depth_;
    return true;
  }

  bool array(Json* out) {
    ++p_;
    if (++depth_ > kMaxJsonDepth) return false;
    if (out) *out = Json::array();
    space();
    if (!take(']')) {
      for (;;) {
        space();
        if (out) {
          Json v;
          if (!value(&v)) return false;
          out->push_back(std::move(v));
        } else if (!value(nullptr)) {
          return false;
        }
        space();
        if (take(',')) continue;
        if (take(']')) break;
        return false;
      }
    }
    --depth_;
    return true;
  }

  // The rest of a string after its opening quote. Plain escapes only; \u and bytes outside ASCII
  // are left to the full parse (it checks their encoding).
  bool string(std::string* out) {
    while (p_ < end_) {
      const unsigned char c = static_cast<unsigned char>(*p_++);
      if (c == '"') return true;
      if (c < 0x20 || c >= 0x80) return false;
      if (c == '\\') {
        if (p_ >= end_) return false;
        char e = *p_++;
        switch (e) {
          // These three stand for themselves, so e already holds the character to store.
          case '"': case '\\': case '/': break;
          case 'b': e = '\b'; break;
          case 'f': e = '\f'; break;
          case 'n': e = '\n'; break;
          case 'r': e = '\r'; break;
          case 't': e = '\t'; break;
          default: return false;
        }
        if (out) out->push_back(e);
      } else if (out) {
        out->push_back(static_cast<char>(c));
      }
    }
    return false;
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  // Checks the form and the range from the digits alone and converts only when a value is wanted.
  // For a float, digits before the point plus the exponent may reach 38: 1.5e37 gives 1 + 37 and
  // passes, while 3e38 gives 1 + 38 and is left to the full parse although a float could hold it.
  bool number(Json* out) {
    const char* start = p_;
    const bool negative = take('-');
    if (p_ >= end_ || !digit(*p_)) return false;
    int int_digits = 0;      // significant digits before any point
    std::int64_t whole = 0;  // their value while it is small enough to matter
    // A leading zero ends the whole part, so in "01" the 1 is left over and the caller refuses it.
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ < end_ && digit(*p_)) {
        // Digits past the eleventh are counted but not added, so `whole` cannot overflow; more
        // than ten digits are refused below anyway.
        if (++int_digits <= 11) whole = whole * 10 + (*p_ - '0');
        ++p_;
      }
    }
    bool is_float = false;
    if (take('.')) {
      is_float = true;
      if (p_ >= end_ || !digit(*p_)) return false;
      while (p_ < end_ && digit(*p_)) ++p_;
    }
    int exponent = 0;
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      is_float = true;
      bool down = false;
      if (!take('+')) down = take('-');
      if (p_ >= end_ || !digit(*p_)) return false;
      int exp_digits = 0;
      while (p_ < end_ && digit(*p_)) {
        // Four digits at most keep the exponent within 9999, far from overflowing an int.
        if (++exp_digits > 4) return false;
        exponent = exponent * 10 + (*p_ - '0');
        ++p_;
      }
      if (down) exponent = -exponent;
    }
    if (!is_float) {
      if (int_digits > 10) return false;
      const std::int64_t v = negative ? -whole : whole;
      if (v < INT32_MIN || v > INT32_MAX) return false;
      // Negative numbers are stored as signed and the rest as unsigned, the distinction that
      // Checker::size tests when it refuses values below 0.
      if (out) *out = negative ? Json(static_cast<std::int64_t>(v)) : Json(static_cast<std::uint64_t>(v));
      return true;
    }
    // Below 10^38 whatever its digits, so inside single precision (about 3.4e38).
    if (int_digits + exponent > 38) return false;
    if (out) {
      // strtod needs a terminated string, which the text view is not, so the digits are copied
      // first.
      const std::string digits(start, p_);
      char* stop = nullptr;
      const double d = std::strtod(digits.c_str(), &stop);
      if (stop != digits.c_str() + digits.size()) return false;  // a locale with another decimal point
      *out = d;
    }
    return true;
  }

  const char* p_;
  const char* end_;
  int depth_ = 0;
};

}  // namespace

std::optional<Json> GlbLayoutScan::layout_tables(std::string_view text) {
  Json kept = Json::object();
  if (!Scan(text).document(kept)) return std::nullopt;
  return kept;
}

}  // namespace kl
