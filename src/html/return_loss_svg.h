#pragma once
// The return-loss plot of one design, as an inline SVG picture: the return
// loss in dB over the span of frequencies, the 14 dB line of VSWR 1.5, the
// band in which the VSWR stays at or below it shaded, the design frequency
// marked, and axes with their units and round ticks. Beside the curve of the
// reported section, those of the board design and of the reported strip on
// the board, under the board model.
#include <string_view>

#include "html/markup_writer.h"
#include "html/match_picture.h"
#include "html/plot_axis.h"
#include "html/sampled_curves.h"

namespace msmatch {

inline constexpr double returnLossPictureWidth = 680;
inline constexpr double returnLossPictureHeight = 250;
// Samples of each curve over the span, evenly spaced.
inline constexpr int returnLossCurveSamples = 241;

// The plotting area in the picture's units.
struct PlotArea {
  double left;
  double top;
  double right;
  double bottom;
};
inline constexpr PlotArea returnLossPlotArea{58, 12, 664, 204};

// Return loss from the bottom to the top of the plot, in dB.
struct DecibelRange {
  double bottom;
  double top;
};

// 0 up to the next 10 dB above the curve, at least 20 and at most 50 dB (a
// deeper match runs off the top); below 0 only for a curve that goes there
// (a reflection above 1), down to -40 dB at most.
DecibelRange returnLossRange(const std::vector<ReturnLossSample>& curve);

// The clip of every plot's curves to its plotting area, written once in the
// page's shared drawings; each curve refers to it by its id.
inline constexpr std::string_view returnLossClipId = "return-loss-clip";
void writeReturnLossClipDefinition(MarkupWriter& out);

// The grid, the ticks and the axes' titles of a plot in dB against
// frequency, in the return-loss plot's area: every such plot of the page
// looks alike.
void writeFrequencyGrid(MarkupWriter& out, const LinearScale& x, const LinearScale& y,
                        FrequencySpan span, DecibelRange decibels, std::string_view axisTitle);

// The decibel range is that of all three curves.
void writeReturnLossPlot(MarkupWriter& out, const MatchPicture& match, const BoardPictures& boards,
                         FrequencySpan span, std::string_view title);

// One curve of a plot, drawn in its class's style.
struct ReturnLossCurve {
  std::string_view className;
  std::vector<ReturnLossSample> samples;
};

// The same plot of any curves, on one decibel range for all, the band given
// shaded (none: no shading), the design frequency marked; the curves drawn
// in their order, the last on top.
void writeReturnLossCurves(MarkupWriter& out, double frequencyGhz,
                           const std::optional<MatchBandGhz>& shadedBand,
                           const std::vector<ReturnLossCurve>& curves, FrequencySpan span,
                           std::string_view title);

}  // namespace msmatch
