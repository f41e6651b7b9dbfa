#include "console/code_page_437.h"

#include <gtest/gtest.h>

#include <string>

namespace msmatch {
namespace {

// The one code point of a UTF-8 glyph, or 0xFFFFFFFF when it is not exactly one.
char32_t decodeSingle(std::string_view text) {
  if (text.empty()) return 0xFFFFFFFF;
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t length = byte(0) < 0x80    ? 1
                       : byte(0) >= 0xF0 ? 4
                       : byte(0) >= 0xE0 ? 3
                       : byte(0) >= 0xC0 ? 2
                                         : 0;
  if (length == 0 || text.size() != length) return 0xFFFFFFFF;
  char32_t codePoint = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0xFFFFFFFF;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  return codePoint;
}

TEST(CodePage437, KnownGlyphs) {
  const struct {
    unsigned char code;
    const char* glyph;
  } known[] = {{1, "☺"},   {2, "☻"},       {3, "♥"},   {7, "•"},   {8, "◘"},   {9, "○"},
               {10, "◙"},  {13, "♪"},      {15, "☼"},  {16, "►"},  {19, "‼"},  {20, "¶"},
               {21, "§"},  {27, "←"},      {28, "∟"},  {31, "▼"},  {127, "⌂"}, {128, "Ç"},
               {155, "¢"}, {158, "₧"},     {159, "ƒ"}, {168, "¿"}, {169, "⌐"}, {176, "░"},
               {179, "│"}, {186, "║"},     {196, "─"}, {201, "╔"}, {206, "╬"}, {219, "█"},
               {223, "▀"}, {224, "α"},     {225, "ß"}, {230, "µ"}, {236, "∞"}, {240, "≡"},
               {248, "°"}, {249, "∙"},     {250, "·"}, {251, "√"}, {252, "ⁿ"}, {253, "²"},
               {254, "■"}, {255, "\u00A0"}};
  for (const auto& entry : known) EXPECT_EQ(glyphOf(entry.code), entry.glyph) << int{entry.code};
}

TEST(CodePage437, PrintableAsciiIsItself) {
  for (int code = 32; code <= 126; ++code) {
    EXPECT_EQ(glyphOf(static_cast<unsigned char>(code)), std::string(1, static_cast<char>(code)));
    EXPECT_EQ(codeOfGlyph(static_cast<char32_t>(code)), code);
  }
}

TEST(CodePage437, EveryCodeHasOneGlyphThatLeadsBackToIt) {
  for (int code = 1; code <= 255; ++code) {
    const char32_t codePoint = decodeSingle(glyphOf(static_cast<unsigned char>(code)));
    ASSERT_NE(codePoint, char32_t{0xFFFFFFFF}) << code;
    EXPECT_EQ(codeOfGlyph(codePoint), code) << code;
  }
}

TEST(CodePage437, CodeZeroIsABlankCellThatCannotBeTyped) {
  EXPECT_EQ(glyphOf(0), " ");
  EXPECT_EQ(codeOfGlyph(U' '), 32);
  EXPECT_EQ(codeOfGlyph(0), -1);
}

TEST(CodePage437, CharactersOutsideTheSetHaveNoCode) {
  for (char32_t codePoint :
       {char32_t{7}, char32_t{27}, char32_t{0x7F}, char32_t{0x80}, char32_t{0xC0}, char32_t{0x20AC},
        char32_t{0x2639}, char32_t{0x1F600}}) {
    EXPECT_EQ(codeOfGlyph(codePoint), -1) << static_cast<unsigned>(codePoint);
  }
}

}  // namespace
}  // namespace msmatch
