#pragma once
// A strict reader of one JSON text, for the tests: every value with the text
// of its numbers as written, so that a number can be read back as the Real
// or the double it was written from.
#include <charconv>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace msmatch::testing {

struct JsonValue {
  enum class Type { null, boolean, number, string, array, object };
  Type type = Type::null;
  bool boolean = false;
  std::string text;                // a number as written, or a string's value
  std::vector<JsonValue> items;    // of an array; of an object, its members' values
  std::vector<std::string> names;  // of an object's members, in the order written

  bool isNull() const { return type == Type::null; }

  bool has(std::string_view key) const {
    for (const std::string& name : names)
      if (name == key) return true;
    return false;
  }

  const JsonValue& operator[](std::string_view key) const {
    if (type != Type::object) throw std::runtime_error("not an object: no " + std::string(key));
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == key) return items[i];
    throw std::runtime_error("no member " + std::string(key));
  }

  const JsonValue& operator[](std::size_t index) const {
    if (type != Type::array || index >= items.size()) throw std::runtime_error("no item");
    return items[index];
  }

  const std::vector<std::string>& keys() const { return names; }

  template <typename Number>
  Number as() const {
    if (type != Type::number) throw std::runtime_error("not a number");
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
      throw std::runtime_error("unreadable number " + text);
    return value;
  }

  const std::string& asString() const {
    if (type != Type::string) throw std::runtime_error("not a string");
    return text;
  }
};

namespace detail {

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  JsonValue document() {
    JsonValue value = valueHere();
    skipBlanks();
    if (at_ != text_.size()) fail("text after the value");
    return value;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error("JSON: " + what + " at byte " + std::to_string(at_));
  }

  void skipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }

  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  void expect(char c) {
    if (peek() != c) fail(std::string("expected '") + c + "'");
    ++at_;
  }

  void word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) fail("unknown word");
    at_ += w.size();
  }

  JsonValue valueHere() {
    skipBlanks();
    JsonValue value;
    switch (peek()) {
      case '{': object(value); break;
      case '[': array(value); break;
      case '"':
        value.type = JsonValue::Type::string;
        value.text = stringHere();
        break;
      case 't':
        word("true");
        value.type = JsonValue::Type::boolean;
        value.boolean = true;
        break;
      case 'f':
        word("false");
        value.type = JsonValue::Type::boolean;
        break;
      case 'n': word("null"); break;
      default: number(value); break;
    }
    return value;
  }

  void object(JsonValue& value) {
    value.type = JsonValue::Type::object;
    expect('{');
    skipBlanks();
    if (peek() == '}') {
      ++at_;
      return;
    }
    for (;;) {
      skipBlanks();
      std::string key = stringHere();
      skipBlanks();
      expect(':');
      value.names.push_back(std::move(key));
      value.items.push_back(valueHere());
      skipBlanks();
      if (peek() == '}') {
        ++at_;
        return;
      }
      expect(',');
    }
  }

  void array(JsonValue& value) {
    value.type = JsonValue::Type::array;
    expect('[');
    skipBlanks();
    if (peek() == ']') {
      ++at_;
      return;
    }
    for (;;) {
      value.items.push_back(valueHere());
      skipBlanks();
      if (peek() == ']') {
        ++at_;
        return;
      }
      expect(',');
    }
  }

  std::string stringHere() {
    expect('"');
    std::string s;
    for (;;) {
      if (at_ >= text_.size()) fail("unterminated string");
      const char c = text_[at_++];
      if (c == '"') return s;
      if (static_cast<unsigned char>(c) < 0x20) fail("control character in a string");
      if (c != '\\') {
        s += c;
        continue;
      }
      const char e = peek();
      ++at_;
      switch (e) {
        case '"': s += '"'; break;
        case '\\': s += '\\'; break;
        case '/': s += '/'; break;
        case 'b': s += '\b'; break;
        case 'f': s += '\f'; break;
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case 't': s += '\t'; break;
        case 'u': {
          unsigned code = codeUnit();
          if (code >= 0xDC00 && code <= 0xDFFF) fail("a low surrogate alone");
          if (code >= 0xD800 && code <= 0xDBFF) {
            if (peek() != '\\') fail("a high surrogate alone");
            ++at_;
            if (peek() != 'u') fail("a high surrogate alone");
            ++at_;
            const unsigned low = codeUnit();
            if (low < 0xDC00 || low > 0xDFFF) fail("a high surrogate alone");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(s, code);
          break;
        }
        default: fail("bad escape");
      }
    }
  }

  // The four hexadecimal digits of a \\u escape.
  unsigned codeUnit() {
    unsigned code = 0;
    if (at_ + 4 > text_.size()) fail("bad \\u escape");
    const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
    if (error != std::errc() || end != text_.data() + at_ + 4) fail("bad \\u escape");
    at_ += 4;
    return code;
  }

  static void appendUtf8(std::string& s, unsigned code) {
    if (code < 0x80) {
      s += static_cast<char>(code);
    } else if (code < 0x800) {
      s += static_cast<char>(0xC0 | (code >> 6));
      s += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      s += static_cast<char>(0xE0 | (code >> 12));
      s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (code >> 18));
      s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  bool digitHere() const { return peek() >= '0' && peek() <= '9'; }

  void digits() {
    if (!digitHere()) fail("expected a digit");
    while (digitHere()) ++at_;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  void number(JsonValue& value) {
    const std::size_t start = at_;
    if (peek() == '-') ++at_;
    if (peek() == '0') {
      ++at_;
    } else {
      digits();
    }
    if (peek() == '.') {
      ++at_;
      digits();
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      digits();
    }
    value.type = JsonValue::Type::number;
    value.text = std::string(text_.substr(start, at_ - start));
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace detail

inline JsonValue parseJson(std::string_view text) { return detail::JsonReader(text).document(); }

}  // namespace msmatch::testing
