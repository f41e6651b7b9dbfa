#pragma once
// The lines of a Touchstone file as the reader takes them: the comment cut
// off, the rest split into tokens, and a token quoted for a message.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace msmatch::touchstone {

// A line of a file, from 1; 0 for none. Unsigned and wide: a file of more
// lines than an int counts is still named by its own lines.
using LineNumber = std::uint64_t;

// The line up to its first '!', which starts a comment anywhere.
std::string_view withoutComment(std::string_view line);

// The tokens between blanks, tabs and carriage returns.
std::vector<std::string_view> tokensOf(std::string_view line);

bool sameIgnoringCase(std::string_view a, std::string_view b);

// A token for a message, in quotes: bytes that are not printable ASCII as
// \xNN, and a long token cut short with "...", so that a message stays one
// short line whatever the file holds.
std::string quoted(std::string_view token);

}  // namespace msmatch::touchstone
