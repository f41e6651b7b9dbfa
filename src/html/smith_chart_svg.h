#pragma once
// The Smith chart of one design, as an inline SVG picture: normalised to the
// section's Z0, the grid of resistance circles and reactance arcs with their
// values, Zb, the arc through which the section turns it toward the
// generator, the impedance at the arc's end (the Za end), the conj(Za) it
// should reach, the impedance at the Za end over the VSWR 1.5 band, and where
// the reported strip on the board really lands: its impedance at the Za end
// at the design frequency under the board model.
#include <optional>
#include <string_view>
#include <vector>

#include "html/label_placement.h"
#include "html/markup_writer.h"
#include "html/match_picture.h"
#include "html/sampled_curves.h"
#include "html/smith_mapping.h"
#include "html/stub_picture.h"

namespace msmatch {

// A square picture of this many CSS pixels, the chart's rim inside it.
inline constexpr double smithPictureSize = 360;
inline constexpr ChartFrame smithChartFrame{180, 180, 150};

// Where the markers stand in the picture; none for a point off the chart (a
// negative resistance) or one that cannot be drawn.
struct SmithMarkers {
  std::optional<PicturePoint> zb;
  std::optional<PicturePoint> inputImpedance;
  std::optional<PicturePoint> conjugateZa;
  std::optional<PicturePoint> reportedOnBoard;  // none without a strip to judge
};

SmithMarkers smithMarkers(const MatchPicture& match, const BoardPictures& boards);

// The texts that stand where the grid puts them: its values round the axis
// and the rim, the normalisation in the corner.
std::vector<PictureText> smithGridTexts(double z0);

// The grid of every chart and its texts but the normalisation's value,
// written once in the page's shared drawings; each chart uses it by its id.
inline constexpr std::string_view smithGridId = "smith-grid";
void writeSmithGridDefinition(MarkupWriter& out);

// A placer for the labels of a Smith chart, inside the picture and clear of
// its grid's texts: every chart of the page labels its points through it,
// its markers avoided first.
LabelPlacer smithLabelPlacer(const std::vector<PictureText>& gridTexts);

struct SmithLabels {
  std::vector<PictureText> gridTexts;
  std::vector<PlacedLabel> labels;
};

// The chart of a section: Zb, conj(Za), Zin and the reported strip on the
// board, in that order, clear of each other, of the grid's texts, of every
// marker and of the band's edges.
SmithLabels sectionChartLabels(const MatchPicture& match, const BoardPictures& boards,
                               FrequencySpan span);

// The labels, written over everything else; a detached one with the line
// that joins it to its point.
void writeChartLabels(MarkupWriter& out, const std::vector<PlacedLabel>& labels);

// The picture; span is that of the return-loss plot, where a band without an
// upper edge ends its trace.
void writeSmithChart(MarkupWriter& out, const MatchPicture& match, const BoardPictures& boards,
                     FrequencySpan span, std::string_view title);

// Where the markers of a single-stub network stand: Zb, the stub's point on
// the line, and conj(Za), which the stub's susceptance reaches.
struct StubSmithMarkers {
  std::optional<PicturePoint> zb;
  std::optional<PicturePoint> stubPoint;
  std::optional<PicturePoint> conjugateZa;
};

StubSmithMarkers stubSmithMarkers(const StubPicture& stub);

// The chart of a single-stub network: Zb, conj(Za) and the stub's point,
// placed as a section's labels are.
SmithLabels stubChartLabels(const StubPicture& stub);

// The Smith chart of a single-stub network, normalised to its line's Z0:
// the path along the series line from Zb to the stub's point, then along
// the stub's susceptance at constant conductance to conj(Za).
void writeStubSmithChart(MarkupWriter& out, const StubPicture& stub, std::string_view title);

// The Smith chart of any network from its elements alone, normalised to
// its first strip's impedance (50 ohm without a strip): its path from Zb to
// the Za end, with Zb and conj(Za) marked and labelled.
void writeNetworkSmithChart(MarkupWriter& out, const network::Network& network,
                            std::string_view title);

}  // namespace msmatch
