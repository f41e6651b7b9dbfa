#include "html/markup_writer.h"

#include "console/number_chars.h"

#include "numeric/invariant.h"

namespace msmatch {

void appendCoordinate(std::string& text, double value) {
  const HundredthsChars digits(value);
  std::string_view written = digits.view();
  if (written.find('.') != std::string_view::npos) {
    while (written.back() == '0') written.remove_suffix(1);
    if (written.back() == '.') written.remove_suffix(1);
  }
  if (written == "-0") written = "0";
  text.append(written);
}

std::string coordinateText(double value) {
  std::string text;
  appendCoordinate(text, value);
  return text;
}

bool isRawText(std::string_view text) {
  return text.find_first_of("<&") == std::string_view::npos &&
         text.find("]]>") == std::string_view::npos;
}

void MarkupWriter::doctype() { emit("<!DOCTYPE html>\n"); }

void MarkupWriter::open(std::string_view name, Attributes attributes) {
  MSMATCH_ASSERT(depth_ < maxDepth);
  startTag(name, attributes);
  emitByte('>');
  open_[depth_++] = name;
}

void MarkupWriter::figureRow(std::string_view label, std::string_view value) {
  open("tr");
  element("th", {{"scope", "row"}}, label);
  element("td", value);
  close();
}

void MarkupWriter::close() {
  MSMATCH_ASSERT(depth_ > 0);
  const std::string_view name = open_[--depth_];
  emit("</");
  emit(name);
  emitByte('>');
}

void MarkupWriter::empty(std::string_view name, Attributes attributes) {
  startTag(name, attributes);
  emit("/>");
}

void MarkupWriter::element(std::string_view name, Attributes attributes, std::string_view text) {
  open(name, attributes);
  escaped(text, EscapeFor::text);
  close();
}

void MarkupWriter::text(std::string_view text) { escaped(text, EscapeFor::text); }

void MarkupWriter::rawTextElement(std::string_view name, std::string_view text) {
  MSMATCH_ASSERT(isRawText(text));
  open(name);
  emit(text);
  close();
}

void MarkupWriter::startTag(std::string_view name, Attributes attributes) {
  emitByte('<');
  emit(name);
  std::string number;
  for (const Attribute& attribute : attributes) {
    emitByte(' ');
    emit(attribute.name());
    emit("=\"");
    if (attribute.isNumber()) {
      number.clear();
      appendCoordinate(number, attribute.number());
      emit(number);
    } else {
      escaped(attribute.text(), EscapeFor::attributeValue);
    }
    emitByte('"');
  }
}

// In text, the characters that could start markup; in a value, the quotes
// too. Everything else goes out as it is, each run of it at once.
void MarkupWriter::escaped(std::string_view text, EscapeFor where) {
  const bool inAttribute = where == EscapeFor::attributeValue;
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string_view entity;
    switch (text[i]) {
      case '&': entity = "&amp;"; break;
      case '<': entity = "&lt;"; break;
      case '>': entity = "&gt;"; break;
      case '"':
        if (inAttribute) entity = "&quot;";
        break;
      case '\'':
        if (inAttribute) entity = "&#39;";
        break;
      default: break;
    }
    if (entity.empty()) continue;
    emit(text.substr(plainFrom, i - plainFrom));
    emit(entity);
    plainFrom = i + 1;
  }
  emit(text.substr(plainFrom));
}

void MarkupWriter::flush() { buffer_.flush(); }

}  // namespace msmatch
