#include "json/json_writer.h"

#include <cmath>
#include <cstring>

#include "console/number_chars.h"
#include "numeric/invariant.h"

namespace msmatch {
namespace {

constexpr char hexDigits[] = "0123456789abcdef";

}  // namespace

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
}

template <typename Number>
void JsonWriter::numberText(Number value) {
  beforeValue();
  emit(NumberChars(value).view());
}

void JsonWriter::real(Real value) {
  if (!std::isfinite(value)) return null();
  numberText(value);
}

void JsonWriter::number(double value) {
  if (!std::isfinite(value)) return null();
  numberText(value);
}

void JsonWriter::integer(long long value) { numberText(value); }

void JsonWriter::string(std::string_view text) {
  beforeValue();
  quoted(text);
}

// Quotes, backslashes and control characters escaped; other bytes as they
// are, each run of them at once.
void JsonWriter::quoted(std::string_view text) {
  emitByte('"');
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (code >= 0x20 && code != '"' && code != '\\') continue;
    emit(text.substr(plainFrom, i - plainFrom));
    plainFrom = i + 1;
    if (code >= 0x20) {
      const char escaped[2] = {'\\', text[i]};
      emit(std::string_view(escaped, 2));
    } else {
      const char escaped[6] = {'\\', 'u', '0', '0', hexDigits[code >> 4], hexDigits[code & 15]};
      emit(std::string_view(escaped, 6));
    }
  }
  emit(text.substr(plainFrom));
  emitByte('"');
}

void JsonWriter::boolean(bool value) {
  beforeValue();
  emit(value ? "true" : "false");
}

void JsonWriter::null() {
  beforeValue();
  emit("null");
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
