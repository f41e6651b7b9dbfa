#include "json/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>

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
  emit("\"");
  emit(name);
  emit("\":");
  afterKey_ = true;
}

void JsonWriter::real(Real value) {
  if (!std::isfinite(value)) return null();
  beforeValue();
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  emit(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

void JsonWriter::number(double value) {
  if (!std::isfinite(value)) return null();
  beforeValue();
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  emit(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

void JsonWriter::integer(long long value) {
  beforeValue();
  char text[24];
  const auto written = std::to_chars(text, text + sizeof text, value);
  emit(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

void JsonWriter::string(std::string_view text) {
  beforeValue();
  quoted(text);
}

// Quotes, backslashes and control characters escaped; other bytes as they
// are, each run of them at once.
void JsonWriter::quoted(std::string_view text) {
  emit("\"");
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
  emit("\"");
}

void JsonWriter::null() {
  beforeValue();
  emit("null");
}

void JsonWriter::endLine() {
  emit("\n");
  afterKey_ = false;
}

void JsonWriter::flush() {
  if (buffered_ == 0) return;
  sink_.write(buffer_, buffered_);
  buffered_ = 0;
}

// A value after a key follows its colon; any other value in a container
// after the first is preceded by a comma.
void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (depth_ == 0) return;
  if (hasValue_[depth_ - 1]) emit(",");
  hasValue_[depth_ - 1] = true;
}

void JsonWriter::open(char bracket) {
  beforeValue();
  emit(std::string_view(&bracket, 1));
  hasValue_[depth_++] = false;
}

void JsonWriter::close(char bracket) {
  --depth_;
  emit(std::string_view(&bracket, 1));
}

void JsonWriter::emitInParts(std::string_view bytes) {
  while (!bytes.empty()) {
    if (buffered_ == sizeof buffer_) flush();
    const std::size_t room = sizeof buffer_ - buffered_;
    const std::size_t count = bytes.size() < room ? bytes.size() : room;
    std::memcpy(buffer_ + buffered_, bytes.data(), count);
    buffered_ += count;
    bytes.remove_prefix(count);
  }
}

}  // namespace msmatch
