// The line editor: what each key does to the line and to the screen.
//
// The screen side is checked twice: the bytes must be those of a console that
// is given the prompt, the echo of each kept key and the erase
// (cursor-left, blank, cursor-left) for each removed one; and the column where
// the output stands afterwards is stated on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/line_input.h"
#include "scripted_console.h"

namespace msmatch {
namespace {

using namespace std::string_literals;

// The dialogue's prompt: "? ", and a line end after Enter.
constexpr PromptOptions dataLine{.promptText = "", .showQuestionMark = true, .endLine = true};
using testing::CapturedBytes;
using testing::codeKey;
using testing::keyWithoutCode;
using testing::ScriptedKeys;

const std::string erase = "\x1d \x1d";
const Key enter = codeKey(enterKey);
const Key backspace = codeKey(backspaceKey);
const Key escape = codeKey(escapeKey);
const Key ctrlD{true, 4, true};  // the terminal's end-of-input key

struct EditorCase {
  const char* name;
  ScriptedKeys keys;
  std::string promptText;
  bool showQuestionMark;
  bool endLine;
  bool entered;                     // what readInputLine returns
  std::vector<std::string> writes;  // what the screen must show, in order
  std::string line;                 // the line it holds afterwards
  int column;                       // where the output stands afterwards
};

std::string bytesOf(const std::vector<std::string>& writes, bool endLine) {
  CapturedBytes bytes;
  ConsoleOutput reference(bytes);
  for (const std::string& text : writes) reference.writeText(text);
  if (endLine) reference.printEndOfLine();
  reference.flush();
  return bytes.text;
}

std::vector<std::string> repeated(std::string text, int count) {
  return std::vector<std::string>(static_cast<std::size_t>(count), text);
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

ScriptedKeys typedRepeatedly(char c, int count) {
  ScriptedKeys keys;
  keys.type(std::string(static_cast<std::size_t>(count), c));
  return keys;
}

TEST(LineEditor, KeysPromptAndEcho) {
  const EditorCase cases[] = {
      {"prompt text without question mark, line left open",
       ScriptedKeys().type("1").press(enter),
       "AB",
       false,
       false,
       true,
       {"AB", "1"},
       "1",
       4},
      {"question mark after an empty prompt text, line ended",
       ScriptedKeys().type("1").press(enter),
       "",
       true,
       true,
       true,
       {"? ", "1"},
       "1",
       1},
      {"backspace on an empty line writes nothing",
       ScriptedKeys().press(backspace).press(enter),
       "",
       true,
       false,
       true,
       {"? "},
       "",
       3},
      {"esc on an empty line writes nothing",
       ScriptedKeys().press(escape).press(enter),
       "",
       true,
       false,
       true,
       {"? "},
       "",
       3},
      {"backspace removes the last character",
       ScriptedKeys().type("12").press(backspace).press(enter),
       "",
       true,
       false,
       true,
       {"? ", "1", "2", erase},
       "1",
       4},
      {"esc erases every character, the last first",
       ScriptedKeys().type("123").press(escape).type("4").press(enter),
       "",
       true,
       false,
       true,
       {"? ", "1", "2", "3", erase, erase, erase, "4"},
       "4",
       4},
      {"a key without a code appends and echoes code 0",
       ScriptedKeys().type("1").press(keyWithoutCode()).type("2").press(enter),
       "",
       true,
       false,
       true,
       {"? ", "1", "\0"s, "2"},
       "1\0"s
       "2",
       6},
      {"control codes are stored and echoed with their action",
       ScriptedKeys().type("\x03\n5").press(enter),
       "",
       true,
       false,
       true,
       {"? ", "\x03", "\n", "5"},
       "\x03\n5",
       2},
      {"erasing a tab moves back one column only",
       ScriptedKeys().type("\t").press(backspace).press(enter),
       "",
       true,
       false,
       true,
       {"? ", "\t", erase},
       "",
       8},
      {"erase across the automatic break at column 80",
       typedRepeatedly('a', 79).press(backspace).press(backspace).press(enter), "", true, false,
       true, std::vector<std::string>{"? "} + repeated("a", 79) + repeated(erase, 2),
       std::string(77, 'a'), 80},
      {"a full line ignores the 256th key; after a backspace one more is kept",
       typedRepeatedly('a', 256).press(backspace).type("b").press(enter), "", true, false, true,
       std::vector<std::string>{"? "} + repeated("a", 255) + std::vector<std::string>{erase, "b"},
       std::string(254, 'a') + "b", 18},
      {"end of input on a line with characters enters it, line end included",
       ScriptedKeys().type("12"),
       "",
       true,
       true,
       true,
       {"? ", "1", "2"},
       "12",
       1},
      {"end of input on an empty line enters nothing",
       ScriptedKeys(),
       "",
       true,
       true,
       false,
       {"? "},
       "",
       3},
      {"end of input after the line was erased enters nothing",
       ScriptedKeys().type("1").press(backspace),
       "",
       true,
       true,
       false,
       {"? ", "1", erase},
       "",
       3},
      {"Ctrl+D on an empty line ends the input; later keys are not read",
       ScriptedKeys().press(ctrlD).type("1").press(enter),
       "",
       true,
       true,
       false,
       {"? "},
       "",
       3},
      {"Ctrl+D after a character is code 4, stored and echoed",
       ScriptedKeys().type("1").press(ctrlD).type("2").press(enter),
       "",
       true,
       true,
       true,
       {"? ", "1", "\x04", "2"},
       "1\x04"
       "2",
       1},
      {"Ctrl+D on a line erased to empty ends the input",
       ScriptedKeys().type("1").press(backspace).press(ctrlD).type("2").press(enter),
       "",
       true,
       true,
       false,
       {"? ", "1", erase},
       "",
       3},
  };
  for (const EditorCase& c : cases) {
    SCOPED_TRACE(c.name);
    CapturedBytes bytes;
    ConsoleOutput output(bytes);
    ScriptedKeys keys = c.keys;
    LineInput input(output, keys);
    EXPECT_EQ(input.readInputLine({.promptText = c.promptText,
                                   .showQuestionMark = c.showQuestionMark,
                                   .endLine = c.endLine}),
              c.entered);
    output.flush();
    EXPECT_EQ(bytes.text, bytesOf(c.writes, c.endLine && c.entered));
    EXPECT_EQ(testing::lineText(input.line()), c.line);
    EXPECT_EQ(output.column(), c.column);
  }
}

// After Ctrl+D on an empty line the input has ended for good: the next
// line reads no key, as at the end of a pipe.
TEST(LineEditor, AfterCtrlDOnAnEmptyLineNoLineComes) {
  CapturedBytes bytes;
  ConsoleOutput output(bytes);
  ScriptedKeys keys;
  keys.press(ctrlD).type("1").press(enter);
  LineInput input(output, keys);
  EXPECT_FALSE(input.readInputLine(dataLine));
  EXPECT_FALSE(input.readInputLine(dataLine));
  EXPECT_EQ(testing::lineText(input.line()), "");
  Key key;
  EXPECT_TRUE(keys.nextKey(key) && key.code == '1') << "a key after Ctrl+D was taken";
}

// Keys typed ahead are echoed without a write per key: the console sends its
// buffer only when the key source has to wait (or the buffer is full).
TEST(LineEditor, TypedAheadKeysAreEchoedInOneWrite) {
  testing::RecordedWrites sink;
  ConsoleOutput output(sink);
  ScriptedKeys keys = typedRepeatedly('7', 40);
  keys.press(enter);
  LineInput input(output, keys);
  ASSERT_TRUE(input.readInputLine(dataLine));
  output.flush();
  EXPECT_EQ(sink.writes.size(), 1u);
  EXPECT_EQ(sink.all(), "? " + std::string(40, '7') + "\n");
}

}  // namespace
}  // namespace msmatch
