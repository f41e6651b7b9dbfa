#include "touchstone/text_lines.h"

#include <cstddef>

namespace msmatch::touchstone {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::size_t longestQuotedToken = 40;

}  // namespace

std::string_view withoutComment(std::string_view line) { return line.substr(0, line.find('!')); }

std::vector<std::string_view> tokensOf(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && isBlank(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !isBlank(line[at])) ++at;
    if (at > start) tokens.push_back(line.substr(start, at - start));
  }
  return tokens;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerCase(a[i]) != lowerCase(b[i])) return false;
  }
  return true;
}

std::string quoted(std::string_view token) {
  constexpr char hexDigits[] = "0123456789abcdef";
  std::string text = "'";
  for (std::size_t i = 0; i < token.size() && i < longestQuotedToken; ++i) {
    const auto byte = static_cast<unsigned char>(token[i]);
    if (byte >= 0x20 && byte < 0x7f) {
      text += static_cast<char>(byte);
    } else {
      text += "\\x";
      text += hexDigits[byte >> 4];
      text += hexDigits[byte & 0xf];
    }
  }
  if (token.size() > longestQuotedToken) text += "...";
  return text + "'";
}

}  // namespace msmatch::touchstone
