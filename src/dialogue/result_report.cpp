#include "dialogue/result_report.h"

#include <string_view>

#include "numeric/fault.h"

namespace msmatch {
namespace {

constexpr std::string_view inputHeading = "                INPUT NETWORK LINE PARAMETERS";
constexpr std::string_view outputHeading = "                OUTPUT NETWORK LINE PARAMETERS";
constexpr std::string_view interstageHeading = "              INTERSTAGE NETWORK LINE PARAMETERS";
constexpr std::string_view impedanceLabel = "    IMPEDANCE       =";
constexpr std::string_view lengthLabel = "    LENGTH          =";
constexpr std::string_view widthLabel = "    WIDTH           =";
constexpr std::string_view ohmsUnit = "OHMS";
constexpr std::string_view inchUnit = "IN.";  // with a point, unlike the echo's "IN"
constexpr std::string_view noMatchLine = "BASIC MATCH NOT POSSIBLE WITH DATA ENTERED.";

// Check points of the result lines; none of them can see a fault.
constexpr FaultLocation afterImpedanceLinePrinted = 2330;
constexpr FaultLocation afterLengthLinePrinted = 2340;
constexpr FaultLocation afterWidthLinePrinted = 2350;

// The kind is the heading's rule (networkKindOf): 1.5 and 2.5 come under the
// input heading, whatever layout the echo chose.
std::string_view headingOf(NetworkKind network) {
  switch (network) {
    case NetworkKind::interstage: return interstageHeading;
    case NetworkKind::output: return outputHeading;
    case NetworkKind::input: break;
  }
  return inputHeading;
}

void printResultLine(ConsoleOutput& out, std::string_view label, Real value, std::string_view unit,
                     FaultLocation afterPrinted) {
  out.printString(label);
  out.printZoneSeparator();
  out.printNumber(value);
  out.printZoneSeparator();
  out.printString(unit);
  out.printEndOfLine();
  checkPoint(afterPrinted);
}

}  // namespace

void printClosingEmptyLines(ConsoleOutput& out) {
  out.printEndOfLine();
  out.printEndOfLine();
  out.printEndOfLine();
}

void printHeadingBlock(ConsoleOutput& out, NetworkKind network) {
  out.printEndOfLine();
  out.printString(headingOf(network));
  out.printEndOfLine();
  out.printEndOfLine();
}

void printResultLines(ConsoleOutput& out, const DesignQuantities& quantities) {
  printResultLine(out, impedanceLabel, quantities.lineImpedance, ohmsUnit,
                  afterImpedanceLinePrinted);
  printResultLine(out, lengthLabel, quantities.lineLength, inchUnit, afterLengthLinePrinted);
  printResultLine(out, widthLabel, quantities.stripWidth, inchUnit, afterWidthLinePrinted);
}

void printResultBlock(ConsoleOutput& out, const DesignQuantities& quantities) {
  printResultLines(out, quantities);
  printClosingEmptyLines(out);
}

void printNoMatchLines(ConsoleOutput& out) {
  out.printEndOfLine();
  out.printString(noMatchLine);
  out.printEndOfLine();
}

void printNoMatchReport(ConsoleOutput& out) {
  printNoMatchLines(out);
  printClosingEmptyLines(out);
}

}  // namespace msmatch
