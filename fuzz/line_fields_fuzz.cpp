// The field reader and the number scanner on arbitrary lines.
//
// The first input byte chooses the check:
// - even: the rest is one typed line (every code but 8, 13 and 27, at most
//   255 of them). Its fields are read until the line is used up; the scan
//   position only moves forward and stays within the line, every value is
//   finite, and two readers whose buffers hold different stale characters
//   past the line give the same fields bit for bit, so neither looked past
//   it. A reader that tells a listener what it passes over gives the same
//   fields too, and each note stands within the line at a field already
//   read, in the order of the fields. The scanner is also run from every
//   position of an exactly sized copy, where a read past the end is an
//   AddressSanitizer report.
// - odd: the rest describes nine valid numbers, which are written out,
//   joined with the allowed separators and typed as one line; the nine
//   fields must be exactly those numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/console_output.h"
#include "console/key_source.h"
#include "console/line_input.h"
#include "numeric/number_model.h"
#include "scripted_console.h"

namespace {

using msmatch::Extended;
using msmatch::Key;

// The dialogue's prompt: "? ", and a line end after Enter.
constexpr msmatch::PromptOptions dataLine{
    .promptText = "", .showQuestionMark = true, .endLine = true};

bool sameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// Keys from a list of lines, each ended by Enter.
class TypedLines : public msmatch::testing::ScriptedKeys {
 public:
  void add(const std::string& text) {
    type(text).press(msmatch::testing::codeKey(msmatch::enterKey));
  }
};

struct Field {
  Extended value;
  int scanPosition;
};

// Reads one field more than the line has characters (an unreadable character
// stops the reader for good, so the end need not be reached); checks the
// position and the values on the way.
std::vector<Field> readAllFields(msmatch::LineInput& input) {
  std::vector<Field> fields;
  const int length = input.line().length;
  int position = input.line().scanPosition;
  if (position != 0) std::abort();
  for (int call = 0; call <= length + 1; ++call) {
    const Extended value = input.nextNumberField();
    const int now = input.line().scanPosition;
    if (now < position || now > length) std::abort();
    if (!std::isfinite(value)) std::abort();
    if (position == length && (now != position || value != 0)) std::abort();
    fields.push_back({value, now});
    position = now;
  }
  return fields;
}

// Keeps what the reader tells, and checks each note as it comes: within the
// line, at the field just read (0 for the cut of a full line), in order.
class CheckedNotes : public msmatch::ReadingListener {
 public:
  explicit CheckedNotes(const msmatch::LineInput& input) : input_(input) {}
  void noted(const msmatch::FieldNote& note) override {
    if (note.column < 0 || note.column > msmatch::maxLineLength) std::abort();
    if (note.event == msmatch::FieldEvent::lineFull) {
      if (note.field != 0 || note.column != msmatch::maxLineLength) std::abort();
      // Told of the line as entered, and only of a full one.
      if (input_.line().length != msmatch::maxLineLength) std::abort();
      return;
    }
    if (note.column > input_.line().length || note.field < lastField_) std::abort();
    if (note.field < 1) std::abort();
    if ((note.event == msmatch::FieldEvent::flawedNumber) !=
        (note.flaw != msmatch::NumberFlaw::none))
      std::abort();
    lastField_ = note.field;
  }

 private:
  const msmatch::LineInput& input_;
  int lastField_ = 0;
};

// Types the line into a reader whose buffer holds a full line of the filler
// first, and reads all its fields; with a listener, when asked.
std::vector<Field> fieldsAfterFiller(const std::string& line, char filler, bool listened = false) {
  msmatch::testing::DiscardedBytes sink;
  msmatch::ConsoleOutput output(sink);
  TypedLines keys;
  keys.add(std::string(msmatch::maxLineLength, filler));
  keys.add(line);
  msmatch::LineInput input(output, keys);
  CheckedNotes notes(input);
  if (listened) input.listenForReading(&notes);
  if (!input.readInputLine(dataLine)) std::abort();
  if (!input.readInputLine(dataLine)) std::abort();
  if (input.line().length != static_cast<int>(line.size())) std::abort();
  return readAllFields(input);
}

void checkArbitraryLine(const std::uint8_t* data, std::size_t size) {
  std::string line;
  for (std::size_t i = 0; i < size && line.size() < msmatch::maxLineLength; ++i) {
    const std::uint8_t c = data[i];
    if (c != msmatch::backspaceKey && c != msmatch::enterKey && c != msmatch::escapeKey)
      line.push_back(static_cast<char>(c));
  }
  // Stale digits and stale blanks past the line: a reader that looked past
  // its length would see a difference.
  const std::vector<Field> a = fieldsAfterFiller(line, '7');
  const std::vector<Field> b = fieldsAfterFiller(line, ' ');
  const std::vector<Field> heard = fieldsAfterFiller(line, '7', true);
  if (a.size() != b.size() || a.size() != heard.size()) std::abort();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!sameBits(a[i].value, b[i].value) || a[i].scanPosition != b[i].scanPosition) std::abort();
    if (!sameBits(a[i].value, heard[i].value) || a[i].scanPosition != heard[i].scanPosition)
      std::abort();
  }

  // The scanner from every position of an exactly sized copy.
  const int length = static_cast<int>(line.size());
  std::unique_ptr<unsigned char[]> exact(new unsigned char[line.size() + 1]);
  std::memcpy(exact.get(), line.data(), line.size());
  for (int start = 0; start <= length; ++start) {
    const msmatch::ScannedNumber number = msmatch::scanNumber(exact.get() + start, length - start);
    if (number.consumed < 0 || number.consumed > length - start) std::abort();
    if (!std::isfinite(number.value)) std::abort();
  }
}

// Takes bytes from the fuzz input; zeros once it is used up.
class ByteStream {
 public:
  ByteStream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  unsigned take() { return next_ < size_ ? data_[next_++] : 0; }
  unsigned take(unsigned range) { return take() % range; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

struct NumberText {
  std::string typed;  // as it goes on the line
  Extended expected;
};

// A decimal number of 1 to 18 mantissa digits whose effective exponent lies
// within -18 to 18: then the scanner's one rounding of M x 10^n or M / 10^-n
// is the correctly rounded value of the text, which strtold gives too.
NumberText decimalNumber(ByteStream& bytes) {
  std::string text;
  const unsigned sign = bytes.take(3);
  if (sign == 1) text += '-';
  if (sign == 2) text += '+';
  const int digits = 1 + static_cast<int>(bytes.take(18));
  const int fractionDigits = static_cast<int>(bytes.take(static_cast<unsigned>(digits) + 1));
  const bool pointWithoutFraction = fractionDigits == 0 && bytes.take(4) == 0;
  for (int i = 0; i < digits; ++i) {
    if (i == digits - fractionDigits) text += '.';
    text += static_cast<char>('0' + bytes.take(10));
  }
  if (pointWithoutFraction) text += '.';
  std::string reference = text;
  const unsigned exponentForm = bytes.take(5);
  if (exponentForm != 0) {
    static const char letters[] = {'E', 'e', 'D', 'd'};
    const int effective = static_cast<int>(bytes.take(37)) - 18;
    const int exponent = effective + fractionDigits;
    const bool explicitPlus = exponent >= 0 && bytes.take(2) == 1;
    const int leadingZeros = static_cast<int>(bytes.take(3));
    std::string exponentText(static_cast<std::size_t>(leadingZeros), '0');
    exponentText += std::to_string(exponent < 0 ? -exponent : exponent);
    const std::string signText = exponent < 0 ? "-" : explicitPlus ? "+" : "";
    text += letters[exponentForm - 1];
    text += signText + exponentText;
    reference += 'E' + signText + exponentText;
  }
  return {text, std::strtold(reference.c_str(), nullptr)};
}

// A based integer: &H, &O, &Q, &B or a bare &, up to 16 bits, read as signed.
NumberText basedNumber(ByteStream& bytes) {
  static const char* const prefixes[] = {"&H", "&h", "&O", "&o", "&Q", "&q", "&B", "&b", "&"};
  static const int bases[] = {16, 16, 8, 8, 8, 8, 2, 2, 8};
  static const char hexDigits[] = "0123456789abcdefABCDEF";
  const unsigned kind = bytes.take(9);
  const int base = bases[kind];
  const unsigned value = bytes.take() | (bytes.take() << 8);
  std::string digits;
  for (unsigned rest = value; rest != 0; rest /= static_cast<unsigned>(base)) {
    const unsigned digit = rest % static_cast<unsigned>(base);
    const bool upper = digit >= 10 && bytes.take(2) == 1;
    digits.insert(digits.begin(), hexDigits[digit + (upper ? 6 : 0)]);
  }
  if (digits.empty()) digits = "0";
  digits.insert(0, bytes.take(3), '0');
  const int asSigned = value >= 32768 ? static_cast<int>(value) - 65536 : static_cast<int>(value);
  return {prefixes[kind] + digits, static_cast<Extended>(asSigned)};
}

std::string blanks(ByteStream& bytes, int least) {
  static const char kinds[] = {' ', '\t', '\n'};
  std::string text;
  const int count = least + static_cast<int>(bytes.take(2));
  for (int i = 0; i < count; ++i) text += kinds[bytes.take(3)];
  return text;
}

// Between two numbers: a comma with optional blanks around it, or blanks.
std::string separator(ByteStream& bytes) {
  if (bytes.take(2) == 0) return blanks(bytes, 1);
  return blanks(bytes, 0) + ',' + blanks(bytes, 0);
}

void checkNineNumbers(const std::uint8_t* data, std::size_t size) {
  ByteStream bytes(data, size);
  NumberText numbers[9];
  std::string line = blanks(bytes, 0);
  for (int i = 0; i < 9; ++i) {
    numbers[i] = bytes.take(4) == 0 ? basedNumber(bytes) : decimalNumber(bytes);
    if (i > 0) line += separator(bytes);
    line += numbers[i].typed;
  }
  line += blanks(bytes, 0);
  if (line.size() > msmatch::maxLineLength) return;  // cannot be typed whole

  msmatch::testing::DiscardedBytes sink;
  msmatch::ConsoleOutput output(sink);
  TypedLines keys;
  keys.add(line);
  msmatch::LineInput input(output, keys);
  if (!input.readInputLine(dataLine)) std::abort();
  for (const NumberText& number : numbers) {
    const Extended value = input.nextNumberField();
    if (!sameBits(value, number.expected)) std::abort();
  }
  if (input.line().scanPosition != input.line().length) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  msmatch::establishArithmeticSettings();
  if (data[0] % 2 == 0) {
    checkArbitraryLine(data + 1, size - 1);
  } else {
    checkNineNumbers(data + 1, size - 1);
  }
  return 0;
}
