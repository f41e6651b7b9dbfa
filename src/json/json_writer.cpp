#include "json/json_writer.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "console/number_chars.h"
#include "numeric/invariant.h"
#include "numeric/length_unit.h"

namespace msmatch {
namespace {

constexpr char hexDigits[] = "0123456789abcdef";

}  // namespace

JsonNumber::JsonNumber(double value) : bits_(std::bit_cast<std::uint64_t>(value)) {
  // As number() writes it: JSON has no infinity and no not-a-number.
  if (!std::isfinite(value)) {
    keep("null");
  } else {
    const NumberChars chars(value);
    keep(chars.view());
  }
}

void JsonNumber::keep(std::string_view text) {
  MSMATCH_ASSERT(text.size() <= capacity);
  std::memcpy(text_, text.data(), text.size());
  length_ = text.size();
}

bool JsonNumber::isOf(double value) const { return std::bit_cast<std::uint64_t>(value) == bits_; }

void JsonWriter::beginObject() { open('{'); }
void JsonWriter::endObject() { close('}'); }
void JsonWriter::beginArray() { open('['); }
void JsonWriter::endArray() { close(']'); }

// The names are the program's own, plain ASCII: written as they are.
void JsonWriter::key(std::string_view name) {
  beforeValue();
  char* at = buffer_.room(name.size() + 3);
  *at++ = '"';
  std::memcpy(at, name.data(), name.size());
  at += name.size();
  *at++ = '"';
  *at++ = ':';
  buffer_.commit(at);
  afterKey_ = true;
  if (mils_ && name.ends_with("_in")) inchMember_.assign(name.substr(0, name.size() - 3));
}

void JsonWriter::milsAfter(std::optional<double> inches) {
  if (inchMember_.empty()) return;
  const std::string name = inchMember_ + "_mil";
  inchMember_.clear();
  key(name);
  if (!inches || !std::isfinite(*inches)) return null();
  numberText(*inches * milsPerInch);
}

template <typename Number>
void JsonWriter::numberText(Number value) {
  beforeValue();
  emit(NumberChars(value).view());
}

void JsonWriter::realPair(std::string_view name, Real first, Real second) {
  key(name);
  beginArray();
  real(first);
  real(second);
  endArray();
}

void JsonWriter::numberPair(std::string_view name, double first, double second) {
  key(name);
  beginArray();
  number(first);
  number(second);
  endArray();
}

void JsonWriter::real(Real value) {
  if (!std::isfinite(value)) return null();
  numberText(value);
  milsAfter(static_cast<double>(value));
}

void JsonWriter::number(double value) {
  if (!std::isfinite(value)) return null();
  doubleText(value);
  milsAfter(value);
}

void JsonWriter::doubleText(double value) {
  beforeValue();
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // Fibonacci hashing: the high bits of the product mix every bit of the value.
  RecentText& recent = recentTexts_[(bits * 0x9E3779B97F4A7C15u) >> (64 - recentTextBits)];
  if (recent.length == 0 || recent.bits != bits) {
    const NumberChars chars(value);
    const std::string_view text = chars.view();
    MSMATCH_ASSERT(text.size() <= sizeof recent.text);
    std::memcpy(recent.text, text.data(), text.size());
    recent.length = static_cast<std::uint8_t>(text.size());
    recent.bits = bits;
  }
  emit(std::string_view(recent.text, recent.length));
}

void JsonWriter::number(const JsonNumber& text) {
  beforeValue();
  emit(text.view());
  milsAfter(text.value());
}

void JsonWriter::integer(long long value) {
  inchMember_.clear();
  numberText(value);
}

void JsonWriter::string(std::string_view text) {
  inchMember_.clear();
  beforeValue();
  quoted(text);
}

namespace {

// The code point of the UTF-8 sequence at text[i], and its length; a byte that
// starts no valid sequence stands for U+FFFD on its own.
char32_t decodeUtf8(std::string_view text, std::size_t i, std::size_t& length) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  length = 1;
  std::size_t more = 0;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    code = lead & 0x07u;
  } else {
    return U'\uFFFD';
  }
  for (std::size_t k = 1; k <= more; ++k) {
    if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) return U'\uFFFD';
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  length = more + 1;
  return code;
}

}  // namespace

// Quotes, backslashes and control characters escaped, and every character
// beyond ASCII as its \u escape (a pair beyond the Basic Multilingual Plane),
// so that the text is printable ASCII; other bytes as they are, each run of
// them at once.
void JsonWriter::quoted(std::string_view text) {
  emitByte('"');
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (code >= 0x20 && code < 0x7f && code != '"' && code != '\\') continue;
    emit(text.substr(plainFrom, i - plainFrom));
    plainFrom = i + 1;
    if (code == '"' || code == '\\') {
      const char escaped[2] = {'\\', text[i]};
      emit(std::string_view(escaped, 2));
    } else if (code < 0x80) {
      escapeCodeUnit(code);
    } else {
      std::size_t length = 1;
      const char32_t point = decodeUtf8(text, i, length);
      if (point > 0xFFFF) {
        escapeCodeUnit(0xD800 + ((point - 0x10000) >> 10));
        escapeCodeUnit(0xDC00 + ((point - 0x10000) & 0x3FF));
      } else {
        escapeCodeUnit(point);
      }
      i += length - 1;
      plainFrom = i + 1;
    }
  }
  emit(text.substr(plainFrom));
  emitByte('"');
}

void JsonWriter::escapeCodeUnit(char32_t unit) {
  const char escaped[6] = {'\\',
                           'u',
                           hexDigits[(unit >> 12) & 15],
                           hexDigits[(unit >> 8) & 15],
                           hexDigits[(unit >> 4) & 15],
                           hexDigits[unit & 15]};
  emit(std::string_view(escaped, 6));
}

void JsonWriter::boolean(bool value) {
  inchMember_.clear();
  beforeValue();
  emit(value ? "true" : "false");
}

void JsonWriter::null() {
  beforeValue();
  emit("null");
  milsAfter(std::nullopt);
}

void JsonWriter::endLine() {
  emitByte('\n');
  afterKey_ = false;
}

void JsonWriter::flush() { buffer_.flush(); }

// A value after a key follows its colon; any other value in a container
// after the first is preceded by a comma.
void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (depth_ == 0) return;
  if (hasValue_[depth_ - 1]) emitByte(',');
  hasValue_[depth_ - 1] = true;
}

void JsonWriter::open(char bracket) {
  MSMATCH_ASSERT(depth_ < maxDepth);
  inchMember_.clear();  // a length is a number, never a container
  beforeValue();
  emitByte(bracket);
  hasValue_[depth_++] = false;
}

void JsonWriter::close(char bracket) {
  MSMATCH_ASSERT(depth_ > 0);
  --depth_;
  emitByte(bracket);
}

}  // namespace msmatch
