#pragma once
// The single-stub network as a small drawing, an inline SVG picture: from
// the Zb end the series line, at the Za end the shunt stub with its open or
// shorted far end, each strip drawn to a length in proportion to its
// wavelengths and labelled with its impedance and length.
#include <string_view>

#include "html/markup_writer.h"
#include "stub/single_stub.h"

namespace msmatch {

inline constexpr double stubDrawingWidth = 360;
inline constexpr double stubDrawingHeight = 200;

void writeStubNetworkDrawing(MarkupWriter& out, const stub::SingleStubDesign& design,
                             const stub::StubSolution& solution, std::string_view title);

}  // namespace msmatch
