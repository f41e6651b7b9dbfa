#pragma once
// The front ends of the program, one row each: the option that chooses it,
// its lines of the help and how it runs on the standard streams. A new front
// end is a new row; the command line, the help and main follow the table.
#include <optional>
#include <span>
#include <string_view>

#include "html/report_page.h"
#include "network_files/network_files.h"
#include "stage/stage_run.h"

namespace msmatch {

// What the command line sets for the front end it chooses.
struct FrontEndSettings {
  // --stub-impedance: the line and stub impedance of the single-stub
  // network; none: 50 ohm, or the default rule's.
  std::optional<double> stubImpedanceOhms;
  // --html-sections: how many lines of the page have their full section.
  long long htmlSections = defaultFullSections;
};

struct FrontEnd {
  // Empty for the one front end that runs when no option chooses another.
  std::string_view option;
  // The help's lines for the option, written without their indent; for the
  // front end without an option, the paragraph that says what the program
  // does without arguments.
  std::string_view help;
  // Runs on standard input and output until the input ends or a stop ends
  // it. An OutputFailure or InputFailure comes out of it for main to report.
  void (*run)(const FrontEndSettings& settings);
  // The same, each designed network also written as a Touchstone file
  // (--touchstone DIR, opened and checked by main); none for a front end
  // that takes no such option.
  void (*runWithNetworkFiles)(const FrontEndSettings& settings, NetworkFiles& files) = nullptr;
  // Whether it shows the single-stub network, which --stub-impedance sets.
  bool showsSingleStub = false;
};

// The rows in the order of the help; the front end without an option first.
std::span<const FrontEnd> frontEnds();

// msmatch --stage, beside the table: it reads no request lines. Gives the
// exit status; a refusal is written on standard error.
int runStageFrontEnd(const StageRun& run);

}  // namespace msmatch
