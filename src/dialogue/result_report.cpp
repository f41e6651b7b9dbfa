#include "dialogue/result_report.h"

#include <string_view>

#include "numeric/extended_value.h"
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

// Check points of the heading's comparisons and the result lines; none of
// them can see a fault.
constexpr FaultLocation afterInterstageHeadingTest = 1120;
constexpr FaultLocation afterOutputHeadingTest = 1130;
constexpr FaultLocation afterImpedanceLinePrinted = 2330;
constexpr FaultLocation afterLengthLinePrinted = 2340;
constexpr FaultLocation afterWidthLinePrinted = 2350;

// The heading's own rule: 3, then 2, everything else under the input
// heading (so 1.5 and 2.5 too, whatever layout the echo chose).
std::string_view headingOf(const DesignRequest& request) {
  const bool interstage = Ext(request.networkType) == Ext(3);
  checkPoint(afterInterstageHeadingTest);
  if (interstage) return interstageHeading;
  const bool output = Ext(request.networkType) == Ext(2);
  checkPoint(afterOutputHeadingTest);
  if (output) return outputHeading;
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

void printClosingEmptyLines(ConsoleOutput& out) {
  out.printEndOfLine();
  out.printEndOfLine();
  out.printEndOfLine();
}

}  // namespace

void printHeadingBlock(ConsoleOutput& out, const DesignRequest& request) {
  out.printEndOfLine();
  out.printString(headingOf(request));
  out.printEndOfLine();
  out.printEndOfLine();
}

void printResultBlock(ConsoleOutput& out, const DesignQuantities& quantities) {
  printResultLine(out, impedanceLabel, quantities.lineImpedance, ohmsUnit,
                  afterImpedanceLinePrinted);
  printResultLine(out, lengthLabel, quantities.lineLength, inchUnit, afterLengthLinePrinted);
  printResultLine(out, widthLabel, quantities.stripWidth, inchUnit, afterWidthLinePrinted);
  printClosingEmptyLines(out);
}

void printNoMatchReport(ConsoleOutput& out) {
  out.printEndOfLine();
  out.printString(noMatchLine);
  out.printEndOfLine();
  printClosingEmptyLines(out);
}

}  // namespace msmatch
