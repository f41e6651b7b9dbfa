#include "console/code_page_437.h"

#include <array>

namespace msmatch {
namespace {

// The Unicode character drawn for each code of the PC character set. Code 0
// is an empty cell, drawn as a blank.
// Sixteen codes a row, as the character set is laid out.
// clang-format off
constexpr char32_t glyphCodePoints[256] = {
    // 0x00 to 0x1F: the pictures shown for the control codes
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20 to 0x7E: ASCII, then 0x7F the house
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80 to 0xAF: accented letters, currency, punctuation
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0 to 0xDF: shades and box drawing
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0 to 0xFF: Greek and mathematics, then the no-break space
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// clang-format on

// The encoder below writes at most three bytes.
constexpr bool allInBasicPlane() {
  for (const char32_t codePoint : glyphCodePoints) {
    if (codePoint > 0xFFFF) return false;
  }
  return true;
}
static_assert(allInBasicPlane(), "every glyph lies in the Basic Multilingual Plane");

struct Utf8Glyph {
  char bytes[4];
  unsigned char length;
};

constexpr Utf8Glyph encodeUtf8(char32_t codePoint) {
  Utf8Glyph glyph{};
  if (codePoint < 0x80) {
    glyph.bytes[0] = static_cast<char>(codePoint);
    glyph.length = 1;
  } else if (codePoint < 0x800) {
    glyph.bytes[0] = static_cast<char>(0xC0 | (codePoint >> 6));
    glyph.bytes[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
    glyph.length = 2;
  } else {
    // Every glyph of the set lies in the Basic Multilingual Plane (asserted above).
    glyph.bytes[0] = static_cast<char>(0xE0 | (codePoint >> 12));
    glyph.bytes[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    glyph.bytes[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
    glyph.length = 3;
  }
  return glyph;
}

constexpr std::array<Utf8Glyph, 256> encodeAllGlyphs() {
  std::array<Utf8Glyph, 256> glyphs{};
  for (int code = 0; code < 256; ++code) glyphs[code] = encodeUtf8(glyphCodePoints[code]);
  return glyphs;
}

constexpr std::array<Utf8Glyph, 256> utf8Glyphs = encodeAllGlyphs();

}  // namespace

std::string_view glyphOf(unsigned char code) {
  const Utf8Glyph& glyph = utf8Glyphs[code];
  return {glyph.bytes, glyph.length};
}

int codeOfGlyph(char32_t codePoint) {
  // Code 0 is drawn as a blank but a typed blank is code 32, so the search
  // starts at code 1.
  for (int code = 1; code < 256; ++code) {
    if (glyphCodePoints[code] == codePoint) return code;
  }
  return -1;
}

}  // namespace msmatch
