#pragma once
// The Touchstone reader: two-port S-parameters from a version 1 file (.s2p)
// or a version 2.0 file, at any reference resistance, with the noise
// parameters after them when the file gives them (network_records.h). A file that is not such a
// file gets one message, "FILE:LINE: what", that names the line where the reader saw it.
//
// Version 1: an option line "# <unit> S <MA|DB|RI> R <ohms>" before the
// data (its tokens in any order and case, each optional: GHz, S, MA and R 50
// by default; a later option line is ignored), then one record per
// frequency, frequency then S11 S21 S12 S22, each record starting on a line
// of its own and running over as many lines as it needs in whole pairs,
// every record wrapped as the first one is (else it may be one-port data),
// the frequencies strictly increasing. A line of five numbers whose frequency is not above
// the last one opens the noise parameters. A file named .sNp with N other
// than 2 is refused.
//
// Version 2.0: [Version] 2.0 first, then the option line, [Number of Ports]
// 2, [Two-Port Data Order] (12_21 or 21_12), [Number of Frequencies],
// optionally [Reference] (one resistance per port, which overrides the
// option line's R), [Number of Noise Frequencies], [Matrix Format] Full and
// [Begin Information] ... [End Information] (skipped); then [Network Data]
// with exactly that many records, optionally [Noise Data], and
// [End], after which nothing is read.
//
// A '!' starts a comment anywhere on a line. A line ends at LF, CR LF or a
// lone CR; a UTF-8 byte-order mark at the start is skipped.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/refusal.h"
#include "touchstone/text_lines.h"
#include "touchstone/two_port_data.h"

namespace msmatch::touchstone {

// The file's text, or its refusal "FILE:LINE: what"; fileName is how the
// message names it, and its ending (.s2p, .s4p, ...) gives the number of
// ports of a version 1 file.
OrRefusal<TwoPortData> readTouchstone(std::string_view text, std::string_view fileName);

// As readTouchstone, the text's first line counted as line linesBefore + 1:
// the way to a file's far lines without the lines before them.
OrRefusal<TwoPortData> readTouchstoneAfterLines(std::string_view text, std::string_view fileName,
                                                LineNumber linesBefore);

// The bounds of a file read from its path: a transistor's file is a few
// kilobytes, and 4 MiB holds some 100,000 frequencies; a line of 9 numbers
// is a few hundred bytes. Reading stops as soon as one is passed, whatever
// the file is (a pipe or a device too).
inline constexpr std::size_t largestTouchstoneFileBytes = 4 << 20;
inline constexpr std::size_t longestTouchstoneLineBytes = 64 * 1024;  // its end not counted

// The file at the path, named by the path; a file that cannot be read is
// refused with "PATH: cannot be read: <reason>", one beyond the bounds with
// "PATH: larger than ..." or "PATH:LINE: a line longer than ...".
OrRefusal<TwoPortData> readTouchstoneFile(const std::string& path);

}  // namespace msmatch::touchstone
