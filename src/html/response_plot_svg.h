#pragma once
// A plot of responses in dB against frequency, as an inline SVG picture the
// size of the return-loss plot (and scaled with it on a narrow screen): the
// curves given, bands shaded, the design frequency marked, a limit line
// when there is one, and the frequencies where the data has its own points
// marked on each curve, so that a reader sees what lies between them is
// interpolated. The stage draws its whole amplifier's gain and return
// losses with it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/markup_writer.h"

namespace msmatch {

struct ResponsePoint {
  double frequencyGhz;
  double valueDb;  // not finite: off the scale (a perfect match), drawn at the edge
  bool marked;     // one of the data's own points
};

struct ResponseCurve {
  std::string_view className;  // "curve", "board-curve", ...
  std::vector<ResponsePoint> points;
};

struct ShadedBand {
  double lowGhz;
  double highGhz;
};

struct ResponseLimit {
  double valueDb;
  std::string label;
};

struct ResponsePlot {
  std::string title;
  std::string axisTitle;  // "Gain (dB)"
  double lowGhz;
  double highGhz;
  double bottomDb;
  double topDb;
  double designGhz;
  std::vector<ShadedBand> bands;
  std::optional<ResponseLimit> limit;
  std::vector<ResponseCurve> curves;
};

// bottomDb below topDb, lowGhz below highGhz.
void writeResponsePlot(MarkupWriter& out, const ResponsePlot& plot);

}  // namespace msmatch
