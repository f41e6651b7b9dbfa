#include "request_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "console/console_output.h"
#include "console/field_text.h"
#include "console/key_source.h"
#include "console/line_input.h"
#include "numeric/extended_value.h"
#include "numeric/fault.h"
#include "numeric/microstrip_constants.h"
#include "scripted_console.h"
#include "synthesis/design_quantities.h"
#include "synthesis/line_section.h"
#include "synthesis/search_steps.h"
#include "synthesis/strip_model.h"

namespace msmatch::sweep {
namespace {

constexpr double largestReal = std::numeric_limits<Real>::max();
constexpr double smallestReal = std::numeric_limits<Real>::denorm_min();
constexpr double pi = 3.14159265;

// splitmix64: a stream of its own for every request of every seed.
class Random {
 public:
  Random(std::uint64_t seed, std::uint64_t index) : state_(mix(seed) ^ mix(~index)) {}

  std::uint64_t next() { return mix(state_ += 0x9e3779b97f4a7c15ULL); }
  double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }  // [0, 1)
  double between(double low, double high) { return low + unit() * (high - low); }
  double logBetween(double low, double high) {
    return std::exp(between(std::log(low), std::log(high)));
  }
  int below(int count) { return static_cast<int>(next() % static_cast<std::uint64_t>(count)); }
  bool chance(double p) { return unit() < p; }
  double sign() { return chance(0.5) ? 1 : -1; }
  template <typename T, std::size_t n>
  const T& pick(const T (&values)[n]) {
    return values[below(static_cast<int>(n))];
  }

 private:
  static std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
};

// The Real nearest to a double, kept inside the Real range: a typed value
// beyond it is a fault of the input line, not a request.
Real real(double value) { return static_cast<Real>(std::clamp(value, -largestReal, largestReal)); }

// A value as an engineer types it: so many decimals.
Real typed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return real(std::round(value * scale) / scale);
}

// The square of the line impedance in plain algebra; the design goes on to
// the width search only when it is positive.
double lineSquare(double a, double b, double c, double d) {
  return (a * (c * c + d * d) - c * (a * a + b * b)) / (c - a);
}

Board anyBoard(Random& random) {
  if (random.chance(0.6)) return random.pick(commonBoards);
  return {random.between(1, 13), random.logBetween(.004, .25), random.logBetween(.0001, .005)};
}

// A value typed with so many significant digits.
Real significant(double value, int digits) {
  if (value == 0 || !std::isfinite(value)) return real(value);
  return typed(value, digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value)))));
}

void setBoard(DesignRequest& r, const Board& board) {
  r.dielectricConstant = significant(board.er, 3);
  r.substrateThickness = significant(board.h, 3);
  r.conductorThickness = significant(board.t, 3);
}

// The strip model in double precision: impedance at effective width we, and
// the thickness correction.
double modelImpedance(double we, double er, double h) {
  const double fringe = microstrip::fringeFactor * std::pow(er, -microstrip::dielectricExponent) *
                        std::pow(we / h, -microstrip::widthExponent);
  return microstrip::impedanceScale * h / (we * std::sqrt(er) * (1 + fringe));
}

double thicknessCorrection(double h, double t) { return t / pi * (1 + std::log(2 * h / t)); }

// Two resistances whose quarter-wave line has this impedance, in either
// order, for an output or interstage network or an input one.
void setLine(DesignRequest& r, Random& random, double line) {
  const double ratio = random.logBetween(1.2, 20);
  double a = line * std::sqrt(ratio), b = line / std::sqrt(ratio);
  if (random.chance(0.5)) std::swap(a, b);
  r.networkType = real(1 + random.below(3));
  r.zaReal = real(a);
  r.zaImag = 0;
  r.zbReal = real(b);
  r.zbImag = 0;
}

void setFrequency(DesignRequest& r, Random& random) {
  r.freqGhz = random.chance(0.5) ? real(1 + random.below(40)) : typed(random.between(.5, 40), 2);
}

// A strip of this width (inches, beside the thickness correction) on the board.
DesignRequest targetWidth(Random& random, const Board& board, double width) {
  DesignRequest r;
  setBoard(r, board);
  setFrequency(r, random);
  const double h = r.substrateThickness, t = r.conductorThickness;
  double effective = width + thicknessCorrection(h, t);
  // No strip below zero effective width: a line above the narrowest strip.
  if (!(effective > 0)) effective = h * random.logBetween(1e-9, 1e-3);
  setLine(r, random, modelImpedance(effective, r.dielectricConstant, h));
  return r;
}

DesignRequest realisticBoard(Random& random) {
  DesignRequest r;
  setBoard(r, anyBoard(random));
  setFrequency(r, random);
  r.networkType = real(1 + random.below(3));
  constexpr double sources[] = {50, 75, 25, 100, 12.5};
  const bool inputNetwork = r.networkType == 1;
  // Mostly pairs that one section can match, as a designer would ask; the
  // rest as they come.
  const int tries = random.chance(0.8) ? 20 : 1;
  for (int i = 0; i < tries; ++i) {
    r.zaReal = inputNetwork && random.chance(0.7) ? real(random.pick(sources))
                                                  : typed(random.between(2, 150), 1);
    r.zaImag = inputNetwork ? 0 : typed(random.between(-150, 150), 1);
    r.zbReal = random.chance(0.3) ? real(random.pick(sources)) : typed(random.between(2, 150), 1);
    r.zbImag = typed(random.between(-150, 150), 1);
    if (lineSquare(r.zaReal, r.zaImag, r.zbReal, r.zbImag) > 0) break;
  }
  return r;
}

DesignRequest resistivePair(Random& random) {
  DesignRequest r;
  setBoard(r, anyBoard(random));
  setFrequency(r, random);
  r.networkType = real(1 + random.below(3));
  r.zaReal = typed(random.logBetween(1, 500), 1);
  r.zbReal = typed(random.logBetween(1, 500), 1);
  return r;
}

DesignRequest narrowStrip(Random& random) {
  Board board = anyBoard(random);
  switch (random.below(5)) {
    case 0: return targetWidth(random, board, random.logBetween(1e-7, .01));
    case 1: {  // the crossing below zero width, above the narrowest strip
      const double tc = thicknessCorrection(board.h, board.t);
      return targetWidth(random, board, -tc * random.between(0, 1.5));
    }
    case 2: {  // a conductor thick enough to leave no positive correction, or hardly any
      DesignRequest r = targetWidth(random, board, random.logBetween(1e-4, .3));
      r.conductorThickness = real(r.substrateThickness * random.between(4, 8));
      return r;
    }
    case 3:  // a thick conductor: the search can end below zero width
      board.t = board.h * random.between(.3, 1.5);
      return targetWidth(random, board, -thicknessCorrection(board.h, board.t) * random.unit());
    default: {  // a line far above the narrowest strip
      DesignRequest r = targetWidth(random, board, .1);
      r.zaReal *= real(random.logBetween(10, 1e4));
      return r;
    }
  }
}

DesignRequest binadeEdge(Random& random) {
  const double edge = std::ldexp(1.0, random.below(16) - 7);  // 2^-7 to 2^8 inches
  constexpr double offsets[] = {0, 1e-7, -1e-7, 1e-6, -1e-6, 3e-5, -3e-5, 1e-3, -1e-3};
  return targetWidth(random, anyBoard(random), edge * (1 + random.pick(offsets)));
}

DesignRequest finerStageStall(Random& random) {
  const double choice = random.unit();
  const double width = choice < .95    ? random.logBetween(256, 2048)       // stage 3
                       : choice < .995 ? random.logBetween(2048, 32768)     // stage 2
                                       : random.logBetween(32768, 262144);  // stage 1
  return targetWidth(random, anyBoard(random), width);
}

DesignRequest widestStrip(Random& random) {
  if (random.chance(0.5)) return targetWidth(random, anyBoard(random), random.logBetween(3e5, 1e9));
  // A board of thousands of inches or more under ordinary impedances.
  DesignRequest r = realisticBoard(random);
  const double scale = random.logBetween(1e4, 1e30);
  r.substrateThickness = real(r.substrateThickness * scale);
  r.conductorThickness = real(r.conductorThickness * scale);
  return r;
}

// Each numeric fault that a design can still reach.
DesignRequest faultingRequest(Random& random) {
  DesignRequest r = realisticBoard(random);
  switch (random.below(8)) {
    case 0:  // lineImpedanceSquared beyond Real (1017)
      r.zaReal = real(random.logBetween(1e20, 1e38));
      r.zbReal = real(largestReal / r.zaReal * random.between(1.5, 100));
      r.zaImag = r.zbImag = 0;
      break;
    case 1:  // tanNumerator beyond Real (1163)
      r.zaReal = real(random.logBetween(1e-3, 1));
      r.zbReal = real(random.logBetween(1e37, 3e38));
      r.zaImag = r.zbImag = 0;
      break;
    case 2:  // freeSpaceWavelength beyond Real (1560)
      r.freqGhz = real(random.sign() * random.logBetween(1e-45, 3e-38));
      break;
    case 3:  // uncorrectedLength beyond Real (1605)
      r.freqGhz = real(random.logBetween(4e-38, 1e-30));
      r.dielectricConstant = real(random.logBetween(1e-45, 1e-20));
      break;
    case 4:  // scaledHeight beyond Real (1740)
      r.substrateThickness = real(random.logBetween(9.1e35, 3.4e38));
      break;
    case 5: {  // ER below 1 on a wide strip: the guide factor's root or divisor (2299)
      Board board = anyBoard(random);
      board.er = random.logBetween(1e-4, .9);
      r = targetWidth(random, board, board.h * random.logBetween(20, 3000));
      break;
    }
    case 6: {  // lineLength beyond Real (2316): ER below 1, a quarter wave of nearly the
               // largest Real, the divisor t4 of the guide factor just above zero
      Board board = anyBoard(random);
      board.er = random.logBetween(.005, .06);
      const double length = random.between(.5, 1);  // of the largest Real
      // t4 = 1 - 0.63 (1 - ER) (We/H)^0.1255 below ER length^2 overflows the length.
      const double t4 = board.er * length * length * random.between(.05, 1.2);
      const double ratio = std::pow((1 - t4) / (microstrip::wideStripFactor * (1 - board.er)),
                                    1 / microstrip::wideStripExponent);
      r = targetWidth(random, board, board.h * ratio);
      r.networkType = 2;  // the quarter wave of two resistances
      const double wavelength = largestReal * length * 4 * std::sqrt(r.dielectricConstant);
      r.freqGhz = real(2.997925E10 / (2.54E9 * wavelength));
      break;
    }
    default: {  // widthRatio beyond Real (2169): a tiny substrate, a tiny line and
                // ER, a strip of inches
      const double er = random.logBetween(1e-44, 1e-30);
      const double line = random.logBetween(1e-22, 1e-18);
      const double ratio = microstrip::impedanceScale / (line * std::sqrt(er));  // about We / H
      r.dielectricConstant = real(er);
      r.substrateThickness = real(random.logBetween(.05, 50) / ratio);
      r.conductorThickness = real(r.substrateThickness * random.between(.01, .5));
      r.networkType = 2;
      r.zaReal = real(line * 2);
      r.zbReal = real(line / 2);
      r.zaImag = r.zbImag = 0;
      break;
    }
  }
  return r;
}

// Any Real: zeros of either sign, whole numbers, ordinary and extreme
// magnitudes, subnormals, values next to 1 and next to the largest Real.
Real absurdReal(Random& random) {
  switch (random.below(10)) {
    case 0: return random.chance(0.8) ? 0.0f : -0.0f;
    case 1: return real(random.below(11) - 5);
    case 2:
    case 3: return real(random.sign() * random.logBetween(1e-3, 1e3));
    case 7: return real(random.sign() * largestReal * random.between(.5, 1));
    case 8: return real(random.sign() * random.logBetween(smallestReal, 1.2e-38));
    case 9: return real(1 + random.sign() * random.logBetween(1e-7, 1e-2));
    default: return real(random.sign() * random.logBetween(smallestReal, largestReal));
  }
}

DesignRequest absurdValues(Random& random) {
  DesignRequest r;
  for (Real* field : {&r.networkType, &r.zaReal, &r.zaImag, &r.zbReal, &r.zbImag, &r.freqGhz,
                      &r.dielectricConstant, &r.substrateThickness, &r.conductorThickness}) {
    *field = absurdReal(random);
  }
  if (random.chance(0.85)) r.networkType = real(1 + random.below(3));
  // Mostly searches that get somewhere: positive substrate values.
  if (random.chance(0.7)) {
    r.dielectricConstant = std::fabs(r.dielectricConstant);
    r.substrateThickness = std::fabs(r.substrateThickness);
    r.conductorThickness = std::fabs(r.conductorThickness);
  }
  return r;
}

// The strip impedance as the search stores it with the strip at this width,
// or 0 when the board gives none.
Real storedStripImpedance(const DesignRequest& r, Real width) {
  DesignQuantities q;
  clearPendingFault();
  try {
    search::setUpSearch(r, q);
    q.stripWidth = width;
    if (!search::effectiveWidthIsPositive(q)) return 0;
    const search::StripModel model(r, q);
    model.measure(q);
  } catch (const ProgramStop&) {
    clearPendingFault();
    return 0;
  }
  return q.stripImpedance;
}

// An input network from 1 ohm to Zb whose quarter wave has this very line
// impedance: Zb the square of the line, moved a spacing of Reals at a time
// until the line section stores the line exactly (or near it after a few).
void setExactLine(DesignRequest& r, Real line) {
  r.networkType = 1;
  r.zaReal = 1;
  r.zaImag = r.zbImag = 0;
  r.zbReal = real(static_cast<double>(line) * static_cast<double>(line));
  for (int attempt = 0; attempt < 16; ++attempt) {
    DesignQuantities q;
    clearPendingFault();
    try {
      if (lineImpedanceStage(r, q) != DesignOutcome::matched) return;
    } catch (const ProgramStop&) {
      clearPendingFault();
      return;
    }
    if (q.lineImpedance == line) return;
    r.zbReal =
        std::nextafter(r.zbReal, q.lineImpedance < line ? std::numeric_limits<Real>::max() : 0.0f);
  }
}

// A conductor so thick that its correction dwarfs the steps of the search:
// the stored effective width stays the same over many widths of a stage (a
// plateau), or over all of them. The line impedance is the strip impedance
// of one plateau to the Real, as the search stores it, so that the strip
// there rounds to the line itself: it passes, and nothing proves the widths
// below it but their own plateau.
DesignRequest plateauBoard(Random& random) {
  DesignRequest r;
  r.dielectricConstant = significant(anyBoard(random).er, 3);
  // Mostly a correction of 1 to 10^7 inches, whose plateaus hold up to
  // thousands of widths of a stage; now and then one beyond the widest strip,
  // where one plateau holds every width the search can reach.
  const double t = random.chance(0.9) ? random.logBetween(.3, 3e6) : random.logBetween(3e6, 1e19);
  r.conductorThickness = significant(t, random.chance(0.5) ? 2 : 8);
  r.substrateThickness = significant(t * random.logBetween(.2, 1e6), random.chance(0.5) ? 2 : 8);
  setFrequency(r, random);
  // Mostly a strip of inches beside the correction, so that the walk is short.
  const double width =
      random.chance(0.9) ? random.logBetween(1e-5, 20) : random.logBetween(20, 3e4);
  const Real line = storedStripImpedance(r, real(width));
  if (line > 0) setExactLine(r, line);
  return r;
}

struct KindShare {
  RequestKind kind;
  int perMillion;
};

constexpr KindShare kindShares[] = {
    {RequestKind::realisticBoard, 450000}, {RequestKind::resistivePair, 80000},
    {RequestKind::narrowStrip, 80000},     {RequestKind::wideStrip, 40000},
    {RequestKind::binadeEdge, 50000},      {RequestKind::finerStageStall, 2000},
    {RequestKind::widestStrip, 5},         {RequestKind::faultingRequest, 40000},
    {RequestKind::plateauBoard, 60000},    {RequestKind::absurdValues, 197995},
};

RequestKind drawKind(Random& random) {
  int draw = random.below(1000000);
  for (const KindShare& share : kindShares) {
    if (draw < share.perMillion) return share.kind;
    draw -= share.perMillion;
  }
  return RequestKind::absurdValues;
}

// The text the stage writes a field as, which the dialogue reads back to
// the same Real.
std::string fieldText(Real value) { return fieldTextOf(static_cast<double>(value)); }

}  // namespace

const char* kindName(RequestKind kind) {
  switch (kind) {
    case RequestKind::realisticBoard: return "realistic board";
    case RequestKind::resistivePair: return "two resistances";
    case RequestKind::narrowStrip: return "narrow strip";
    case RequestKind::wideStrip: return "wide strip";
    case RequestKind::binadeEdge: return "binade edge";
    case RequestKind::finerStageStall: return "finer stage's stall";
    case RequestKind::widestStrip: return "beyond the widest strip";
    case RequestKind::faultingRequest: return "numeric fault";
    case RequestKind::plateauBoard: return "plateau board";
    case RequestKind::absurdValues: return "absurd values";
  }
  return "?";
}

DesignRequest sweepRequest(std::uint64_t seed, std::uint64_t index, RequestKind* kind) {
  Random random(seed, index);
  const RequestKind drawn = drawKind(random);
  if (kind != nullptr) *kind = drawn;
  switch (drawn) {
    case RequestKind::realisticBoard: return realisticBoard(random);
    case RequestKind::resistivePair: return resistivePair(random);
    case RequestKind::narrowStrip: return narrowStrip(random);
    case RequestKind::wideStrip:
      return targetWidth(random, anyBoard(random), random.logBetween(1, 250));
    case RequestKind::binadeEdge: return binadeEdge(random);
    case RequestKind::finerStageStall: return finerStageStall(random);
    case RequestKind::widestStrip: return widestStrip(random);
    case RequestKind::faultingRequest: return faultingRequest(random);
    case RequestKind::plateauBoard: return plateauBoard(random);
    case RequestKind::absurdValues: return absurdValues(random);
  }
  return realisticBoard(random);
}

std::string requestLine(const DesignRequest& r) {
  std::string line;
  for (Real value : {r.networkType, r.zaReal, r.zaImag, r.zbReal, r.zbImag, r.freqGhz,
                     r.dielectricConstant, r.substrateThickness, r.conductorThickness}) {
    if (!line.empty()) line += ',';
    line += fieldText(value);
  }
  return line;
}

DesignRequest typedRequest(const std::string& line) {
  testing::DiscardedBytes dropped;
  ConsoleOutput out(dropped);
  testing::ScriptedKeys keys;
  keys.type(line);
  LineInput input(out, keys);
  DesignRequest r;
  if (!input.readInputLine({.promptText = "", .showQuestionMark = true, .endLine = true})) return r;
  for (Real* field : {&r.networkType, &r.zaReal, &r.zaImag, &r.zbReal, &r.zbImag, &r.freqGhz,
                      &r.dielectricConstant, &r.substrateThickness, &r.conductorThickness}) {
    roundToReal(Ext::exactly(input.nextNumberField()), *field);
  }
  return r;
}

}  // namespace msmatch::sweep
