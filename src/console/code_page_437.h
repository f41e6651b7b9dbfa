#pragma once
// The PC character set: the glyph shown for each 8-bit character code, and
// the code of a typed Unicode character.
#include <string_view>

namespace msmatch {

// UTF-8 text of the glyph of a code (code 0 is a blank cell).
std::string_view glyphOf(unsigned char code);

// The code whose glyph is the code point, or -1 when the set has none.
int codeOfGlyph(char32_t codePoint);

}  // namespace msmatch
