#pragma once
// HTML and SVG markup, written as it is made into a buffer that goes to a
// byte sink: elements with their attributes, and text. Every text and every
// attribute value is escaped, except the raw text of a style element, which
// HTML reads as it stands; element and attribute names are the program's own
// and written as they are.
//
// The markup is also well-formed XML: every element is closed (an element
// without content as <name/>), every value quoted, and no entity but the
// five of XML, so that an XML parser reads the page as a browser does.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/held_output.h"
#include "console/output_buffer.h"

namespace msmatch {

// One attribute: a text, or a coordinate written with at most two decimals.
class Attribute {
 public:
  Attribute(std::string_view name, std::string_view text) : name_(name), text_(text) {}
  Attribute(std::string_view name, const char* text) : name_(name), text_(text) {}
  Attribute(std::string_view name, const std::string& text) : name_(name), text_(text) {}
  Attribute(std::string_view name, double number) : name_(name), number_(number), isNumber_(true) {}
  Attribute(std::string_view name, int number) : Attribute(name, static_cast<double>(number)) {}

  std::string_view name() const { return name_; }
  bool isNumber() const { return isNumber_; }
  std::string_view text() const { return text_; }
  double number() const { return number_; }

 private:
  std::string_view name_;
  std::string_view text_;
  double number_ = 0;
  bool isNumber_ = false;
};

using Attributes = std::initializer_list<Attribute>;

// The text of a coordinate: at most two decimals, no trailing zeros, no
// negative zero ("12.5", "-3.25", "0").
std::string coordinateText(double value);
// Appends it to text.
void appendCoordinate(std::string& text, double value);

// Whether a text can be the raw content of an element such as style, which
// HTML reads as it stands up to the first "</": one that holds no "<" (so no
// "</"), no "&" and no "]]>" is also plain text to an XML reader, so that the
// two read the same characters. A ">" may stand in it ("a>b").
bool isRawText(std::string_view text);

class MarkupWriter final : public HeldOutput {
 public:
  explicit MarkupWriter(ByteSink& sink) : buffer_(sink) {}
  MarkupWriter(const MarkupWriter&) = delete;
  MarkupWriter& operator=(const MarkupWriter&) = delete;

  // "<!DOCTYPE html>" and a line end.
  void doctype();
  // <name attributes>: the element stays open until its close.
  void open(std::string_view name, Attributes attributes = {});
  // </name> of the innermost open element.
  void close();
  // <name attributes/>: an element without content.
  void empty(std::string_view name, Attributes attributes = {});
  // <name attributes>text</name>.
  void element(std::string_view name, Attributes attributes, std::string_view text);
  void element(std::string_view name, std::string_view text) { element(name, {}, text); }
  // A table's row of one figure: <tr><th scope="row">label</th><td>value</td></tr>.
  void figureRow(std::string_view label, std::string_view value);
  // Text content, escaped.
  void text(std::string_view text);
  // <name>text</name> with the text as it stands, for an element whose
  // content HTML does not unescape (style). The text must be raw text
  // (isRawText): asserted.
  void rawTextElement(std::string_view name, std::string_view text);
  // A line end between elements, for a reader of the source.
  void lineEnd() { emitByte('\n'); }

  // Elements open now.
  int depth() const { return depth_; }

  // Sends what is buffered.
  void flush() override;

 private:
  // Deeper than any page the program writes; each open asserts it.
  static constexpr int maxDepth = 32;

  void startTag(std::string_view name, Attributes attributes);
  // Where escaped text goes: a value takes the quotes' entities too.
  enum class EscapeFor { text, attributeValue };
  void escaped(std::string_view text, EscapeFor where);
  void emit(std::string_view bytes) { buffer_.put(bytes); }
  void emitByte(char byte) { buffer_.put(byte); }

  OutputBuffer<65536> buffer_;
  std::string_view open_[maxDepth];
  int depth_ = 0;
};

}  // namespace msmatch
