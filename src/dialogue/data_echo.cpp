#include "dialogue/data_echo.h"

#include <string_view>

#include "numeric/extended_value.h"
#include "numeric/fault.h"
#include "synthesis/request_entry.h"

namespace msmatch {
namespace {

// Labels, blanks counted: the 31-character source label and the 36-character
// others reach the same print zone, so every first number stands in column 43.
constexpr std::string_view echoTitle = "                           DATA ENTERED";
constexpr std::string_view sourceLabel = "     SOURCE IMPEDANCE       =  ";
constexpr std::string_view loadLabel = "     LOAD IMPEDANCE              =  ";
constexpr std::string_view impedance1Label = "     IMPEDANCE NUMBER 1          =  ";
constexpr std::string_view impedance2Label = "     IMPEDANCE NUMBER 2          =  ";
constexpr std::string_view impedance3Label = "     IMPEDANCE NUMBER 3          =  ";
constexpr std::string_view impedance4Label = "     IMPEDANCE NUMBER 4          =  ";
constexpr std::string_view frequencyLabel = "     FREQUENCY                   =  ";
constexpr std::string_view dielectricLabel = "     DIELECTRIC CONSTANT         =  ";
constexpr std::string_view substrateLabel = "     SUBSTRATE THICKNESS         =  ";
constexpr std::string_view conductorLabel = "     CONDUCTOR THICKNESS         =  ";
constexpr std::string_view ohmsUnit = "OHMS";
constexpr std::string_view gigahertzUnit = "GHZ";
constexpr std::string_view inchUnit = "IN";  // the result lines write "IN." instead
constexpr std::string_view plusJ = "+J";
constexpr std::string_view minusJ = "-J";

// Check points of the echo's comparisons and number-printing lines (those of
// the input-network and reactive-source tests are with the tests). None of
// them can see a fault: every value printed here is a finite stored Real.
constexpr FaultLocation afterSourceLinePrinted = 220;
constexpr FaultLocation afterImpedance1SignTest = 230;
constexpr FaultLocation afterImpedance1LinePrinted = 240;
constexpr FaultLocation afterInterstageLayoutTest = 300;
constexpr FaultLocation afterImpedance3SignTest = 310;
constexpr FaultLocation afterImpedance3LinePrinted = 320;
constexpr FaultLocation afterImpedance4SignTest = 330;
constexpr FaultLocation afterImpedance4LinePrinted = 340;
constexpr FaultLocation afterLoadLinePrinted = 400;
constexpr FaultLocation afterImpedance2SignTest = 410;
constexpr FaultLocation afterImpedance2LinePrinted = 420;
constexpr FaultLocation afterFrequencyLinePrinted = 500;
constexpr FaultLocation afterDielectricLinePrinted = 510;
constexpr FaultLocation afterSubstrateLinePrinted = 520;
constexpr FaultLocation afterConductorLinePrinted = 530;

struct ComplexLineChecks {
  FaultLocation afterSignTest;
  FaultLocation afterLinePrinted;
};

// label; zone; value; zone; unit; end of line.
void printValueLine(ConsoleOutput& out, std::string_view label, Real value, std::string_view unit,
                    FaultLocation afterPrinted) {
  out.printString(label);
  out.printZoneSeparator();
  out.printNumber(value);
  out.printZoneSeparator();
  out.printString(unit);
  out.printEndOfLine();
  checkPoint(afterPrinted);
}

// label; zone; r; "+J" or "-J"; |x|; zone; "OHMS"; end of line. Negative zero
// is not below zero, so it prints "+J" and zero.
void printComplexLine(ConsoleOutput& out, std::string_view label, Real realPart, Real imaginaryPart,
                      ComplexLineChecks checks) {
  const bool negative = Ext(imaginaryPart) < Ext(0);
  checkPoint(checks.afterSignTest);
  Real magnitude = 0;
  roundToReal(abs(Ext(imaginaryPart)), magnitude);  // exact: a Real's magnitude is a Real
  out.printString(label);
  out.printZoneSeparator();
  out.printNumber(realPart);
  out.printString(negative ? minusJ : plusJ);
  out.printNumber(magnitude);
  out.printZoneSeparator();
  out.printString(ohmsUnit);
  out.printEndOfLine();
  checkPoint(checks.afterLinePrinted);
}

void printClosingLines(ConsoleOutput& out, const DesignRequest& request) {
  printValueLine(out, frequencyLabel, request.freqGhz, gigahertzUnit, afterFrequencyLinePrinted);

  // The dielectric constant has no unit and no second zone separator.
  out.printString(dielectricLabel);
  out.printZoneSeparator();
  out.printNumber(request.dielectricConstant);
  out.printEndOfLine();
  checkPoint(afterDielectricLinePrinted);

  printValueLine(out, substrateLabel, request.substrateThickness, inchUnit,
                 afterSubstrateLinePrinted);
  printValueLine(out, conductorLabel, request.conductorThickness, inchUnit,
                 afterConductorLinePrinted);
}

bool isNetworkType(const DesignRequest& request, int type, FaultLocation afterTest) {
  const bool equal = Ext(request.networkType) == Ext(type);
  checkPoint(afterTest);
  return equal;
}

}  // namespace

void printEchoOpening(ConsoleOutput& out) {
  out.printEndOfLine();
  out.printEndOfLine();
  out.printString(echoTitle);
  out.printEndOfLine();
  out.printEndOfLine();
}

void printEchoValues(ConsoleOutput& out, const DesignRequest& request) {
  // The source of an input network has passed its test: it is resistive.
  if (isInputNetwork(request)) {
    printValueLine(out, sourceLabel, request.zaReal, ohmsUnit, afterSourceLinePrinted);
    printComplexLine(out, impedance1Label, request.zbReal, request.zbImag,
                     {afterImpedance1SignTest, afterImpedance1LinePrinted});
  } else if (isNetworkType(request, 3, afterInterstageLayoutTest)) {
    printComplexLine(out, impedance3Label, request.zbReal, request.zbImag,
                     {afterImpedance3SignTest, afterImpedance3LinePrinted});
    printComplexLine(out, impedance4Label, request.zaReal, request.zaImag,
                     {afterImpedance4SignTest, afterImpedance4LinePrinted});
  } else {
    // Type 2 and every non-whole type: the load's zaImag is not shown.
    printValueLine(out, loadLabel, request.zaReal, ohmsUnit, afterLoadLinePrinted);
    printComplexLine(out, impedance2Label, request.zbReal, request.zbImag,
                     {afterImpedance2SignTest, afterImpedance2LinePrinted});
  }

  printClosingLines(out, request);
}

}  // namespace msmatch
