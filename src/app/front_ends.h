#pragma once
// The front ends of the program, one row each: the option that chooses it,
// its lines of the help, what it reads, what it takes beside, and how it
// runs on the standard streams. A new front end is a new row; the command
// line, the help and main follow the table.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "html/report_page.h"
#include "network/etching.h"
#include "network_files/network_files.h"
#include "numeric/length_unit.h"
#include "numeric/refusal.h"
#include "stage/stage_request.h"
#include "stage/stage_run.h"

namespace msmatch {

// What the command line sets for the front end it chooses.
struct FrontEndSettings {
  // --stub-impedance: the line and stub impedance of the single-stub
  // network; none: 50 ohm, or the default rule's.
  std::optional<double> stubImpedanceOhms;
  // --touchstone DIR [--force]: each designed network also written as a
  // Touchstone file; none: no files.
  std::optional<NetworkFilesOptions> networkFiles;
  // For a row that reads request lines with --touchstone: DIR as main
  // opened and checked it, before any input was read; every line's file is
  // made in it.
  NetworkFiles* lineFiles = nullptr;
  // --via-diameter, --conductivity, --roughness, --loss-tangent: the board
  // as etched, for --json; none: the board design alone.
  std::optional<network::Etching> etching;
  // --html-sections: how many lines of the page have their full section.
  long long htmlSections = defaultFullSections;
  // --networks LIST: the network kinds each request line is given.
  NetworkList networks = defaultNetworkList();
  // For a row that reads stage files: the stage, with its files, and the
  // form it is written in (that of the row given with it, as --json); for
  // the line calculator, its board and frequency and its form.
  StageRequest stage;
  StageForm stageForm = StageForm::text;
  // --units: the unit in which lengths are read and shown.
  LengthUnit units = LengthUnit::inch;
};

// What a row reads: request lines on standard input, the transistors'
// files that its option names (one after each time it is given), or the
// line calculator's questions on standard input. The last two need the
// board and the frequency of the options, and take the form of the row
// given with them (--json).
enum class FrontEndReads { requestLines, stageFiles, stripQuestions };

struct FrontEnd {
  // Empty for the one front end that runs when no option chooses another.
  std::string_view option;
  // The help's lines for the option, written without their indent; for the
  // front end without an option, the paragraph that says what the program
  // does without arguments; for a row that reads stage files, its paragraph
  // after the options.
  std::string_view help;
  // Runs until the input ends or a stop ends it; gives the exit status, a
  // refusal written on standard error. An OutputFailure, InputFailure or
  // NetworkFileFailure comes out of it for main to report.
  int (*run)(const FrontEndSettings& settings);
  FrontEndReads reads = FrontEndReads::requestLines;
  // Whether it writes each designed network's file with --touchstone DIR.
  bool takesNetworkFiles = false;
  // Whether its page takes --html-sections K, the lines with full sections.
  bool takesPageSections = false;
  // Whether it shows the single-stub network, which --stub-impedance sets.
  bool showsSingleStub = false;
  // Whether it takes --networks LIST, the network kinds of each line.
  bool takesNetworkList = false;
  // The form in which it writes a stage when a row that reads stage files
  // is given with it (--stage with --json); none: it writes no stage.
  std::optional<StageForm> stageForm = std::nullopt;
  // Whether it reads and shows lengths in the unit of --units; the
  // dialogue's echo shows inches, whatever was meant.
  bool takesUnits = false;
};

// The rows in the order of the help; the front end without an option first.
std::span<const FrontEnd> frontEnds();

// "--board, --json and --html": the options of the rows that have the
// property, in the order of the help, the last two joined by lastJoin.
std::string optionsOfRows(std::span<const FrontEnd> rows, bool (*has)(const FrontEnd&),
                          std::string_view lastJoin);

// Whether the chosen row writes its request lines' files in DIR, which main
// then opens once and checks before any input is read.
bool writesLineFiles(const FrontEnd& frontEnd, const FrontEndSettings& settings);

}  // namespace msmatch
