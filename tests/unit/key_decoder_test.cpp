// Byte sequences from a terminal or a pipe, and the keys they are.
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace msmatch {
namespace {

constexpr int pause = -1;   // in a byte script: a gap longer than any escape delay
constexpr int noCode = -1;  // in a key list: a key without a character code

// Bytes as a script; a pause makes nextByteWithin give nothing.
class ScriptedBytes final : public ByteSource {
 public:
  explicit ScriptedBytes(std::vector<int> script) : script_(std::move(script)) {}

  bool nextByte(unsigned char& byte) override {
    while (next_ < script_.size() && script_[next_] == pause) ++next_;
    return take(byte);
  }
  bool nextByteWithin(int milliseconds, unsigned char& byte) override {
    longestDelayAsked = std::max(longestDelayAsked, milliseconds);
    if (next_ < script_.size() && script_[next_] == pause) {
      ++next_;
      return false;
    }
    return take(byte);
  }

  int longestDelayAsked = 0;

 private:
  bool take(unsigned char& byte) {
    if (next_ == script_.size()) return false;
    byte = static_cast<unsigned char>(script_[next_++]);
    return true;
  }
  std::vector<int> script_;
  std::size_t next_ = 0;
};

std::vector<int> bytesOf(const std::string& text) {
  std::vector<int> bytes;
  for (char c : text) bytes.push_back(static_cast<unsigned char>(c));
  return bytes;
}

const std::string esc = "\x1b";

std::vector<int> allKeys(KeySource& keys) {
  std::vector<int> result;
  Key key;
  while (keys.nextKey(key)) {
    result.push_back(key.hasCode ? key.code : noCode);
    if (result.size() > 1000) break;  // a decoder that never ends its input
  }
  return result;
}

struct DecodingCase {
  const char* name;
  std::vector<int> bytes;
  std::vector<int> keys;
};

const std::vector<DecodingCase> terminalCases = {
    {"printable characters", bytesOf("1,5E1 x"), {'1', ',', '5', 'E', '1', ' ', 'x'}},
    {"Enter is CR and Ctrl+J a character", {13, 10}, {13, 10}},
    {"Backspace, Ctrl+H and the erase character", {8, 127}, {8, 8}},
    {"other control codes", {0, 1, 3, 4, 9, 19, 17, 26, 31}, {0, 1, 3, 4, 9, 19, 17, 26, 31}},
    {"Esc alone", {27, pause, 'a'}, {27, 'a'}},
    {"Esc at the end of the input", {27}, {27}},
    {"Esc twice", {27, 27, pause}, {27, 27}},
    {"Left cursor key", bytesOf(esc + "[D"), {8}},
    {"Left cursor key in application mode", bytesOf(esc + "OD"), {8}},
    {"Right, Up, Down", bytesOf(esc + "[C" + esc + "[A" + esc + "[B"), {noCode, noCode, noCode}},
    {"Ctrl+Left has parameters", bytesOf(esc + "[1;5D"), {noCode}},
    {"Delete, Page Down, F5, F12",
     bytesOf(esc + "[3~" + esc + "[6~" + esc + "[15~" + esc + "[24~"),
     {noCode, noCode, noCode, noCode}},
    {"F1 and Home as SS3 keys", bytesOf(esc + "OP" + esc + "OH"), {noCode, noCode}},
    {"Linux console F1", bytesOf(esc + "[[A"), {noCode}},
    {"Shift+Tab", bytesOf(esc + "[Z"), {noCode}},
    {"sequence ends at its final byte", bytesOf(esc + "[Ab"), {noCode, 'b'}},
    {"Alt+x", {27, 'x', 'y'}, {noCode, 'y'}},
    {"Alt+[ then a pause", {27, '[', pause, 'A'}, {noCode, 'A'}},
    {"Alt+O then a pause", {27, 'O', pause, 'D'}, {noCode, 'D'}},
    {"a cut sequence gives back the byte that follows", {27, '[', '1', 13}, {noCode, 13}},
    {"Alt with a UTF-8 character", {27, 0xC3, 0xA9, 'z'}, {noCode, 'z'}},
    {"UTF-8 character of the set", {0xC3, 0xA9, 0xE2, 0x96, 0x91}, {130, 176}},
    {"UTF-8 glyph of a control code", {0xE2, 0x98, 0xBA}, {1}},
    {"UTF-8 character outside the set",
     {0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80},
     {noCode, noCode}},
    {"stray continuation and bad leads", {0x80, 0xC0, 0xFF, 'a'}, {noCode, noCode, noCode, 'a'}},
    {"lead byte followed by ASCII", {0xC3, 'a'}, {noCode, 'a'}},
    {"lead byte then a pause", {0xC3, pause, 'a'}, {noCode, 'a'}},
    {"overlong and surrogate forms", {0xE0, 0x80, 0xA9, 0xED, 0xA0, 0x80}, {noCode, noCode}},
};

TEST(TerminalKeyDecoder, DecodesEachByteSequenceAsItsKeys) {
  for (const DecodingCase& c : terminalCases) {
    ScriptedBytes bytes(c.bytes);
    TerminalKeyDecoder keys(bytes, 127, 4);
    EXPECT_EQ(allKeys(keys), c.keys) << c.name;
    EXPECT_LE(bytes.longestDelayAsked, 50) << c.name;
  }
}

TEST(TerminalKeyDecoder, TheEraseCharacterIsTheTerminalsOwn) {
  ScriptedBytes bytes({8, 127, 21});
  TerminalKeyDecoder keys(bytes, 21, 4);  // a terminal whose erase key is Ctrl+U
  EXPECT_EQ(allKeys(keys), (std::vector<int>{8, 127, 8}));
}

// The keys marked as the end of the input on an empty line; each keeps its
// code, for the editor to store anywhere else in a line.
std::vector<int> endOfInputKeys(KeySource& keys) {
  std::vector<int> result;
  Key key;
  while (keys.nextKey(key)) {
    if (key.endsInputOnEmptyLine) result.push_back(key.code);
  }
  return result;
}

TEST(TerminalKeyDecoder, TheEndOfFileCharacterIsTheTerminalsOwn) {
  struct Case {
    const char* name;
    int endOfFileCharacter;
    std::vector<int> marked;
  };
  const Case cases[] = {
      {"Ctrl+D, the usual one", 4, {4, 4}},
      {"a terminal whose end-of-file key is Ctrl+X", 24, {24}},
      {"a terminal without one", TerminalKeyDecoder::noEndOfFileCharacter, {}},
  };
  for (const Case& c : cases) {
    // Ctrl+D, Ctrl+X, Ctrl+D after an Esc sequence, and a Right key.
    ScriptedBytes bytes(
        bytesOf("\x04"
                "a\x18" +
                esc + "[C\x04"));
    TerminalKeyDecoder keys(bytes, 127, c.endOfFileCharacter);
    EXPECT_EQ(endOfInputKeys(keys), c.marked) << c.name;
  }
}

const std::vector<DecodingCase> pipedCases = {
    {"a line with LF", bytesOf("1,2\n"), {'1', ',', '2', 13}},
    {"CR LF is one Enter", bytesOf("a\r\nb\r\n"), {'a', 13, 'b', 13}},
    {"lone CR, and CR CR LF", bytesOf("a\rb\r\r\n"), {'a', 13, 'b', 13, 13}},
    {"LF CR is two Enters", bytesOf("\n\r"), {13, 13}},
    {"CR LF LF is two Enters", bytesOf("\r\n\n"), {13, 13}},
    {"no escape sequences", bytesOf(esc + "[D"), {27, '[', 'D'}},
    {"Backspace, Esc and other bytes as they are", {8, 27, 127, 0, 3, 9}, {8, 27, 127, 0, 3, 9}},
    {"no UTF-8 decoding", {0xC3, 0xA9, 0xFF}, {0xC3, 0xA9, 0xFF}},
    {"the end right after CR", bytesOf("5\r"), {'5', 13}},
    {"empty input", {}, {}},
};

TEST(PipedKeyDecoder, DecodesEachByteAsAKey) {
  for (const DecodingCase& c : pipedCases) {
    ScriptedBytes bytes(c.bytes);
    PipedKeyDecoder keys(bytes);
    EXPECT_EQ(allKeys(keys), c.keys) << c.name;
  }
}

TEST(PipedKeyDecoder, AByte4IsACharacterThatEndsNothing) {
  ScriptedBytes bytes(bytesOf("\x04\n1\x04\n"));
  PipedKeyDecoder keys(bytes);
  EXPECT_EQ(endOfInputKeys(keys), std::vector<int>{});
}

}  // namespace
}  // namespace msmatch
