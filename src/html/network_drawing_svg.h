#pragma once
// A matching network as a small drawing, an inline SVG picture, drawn from
// its elements alone: from the Za end on the left to the Zb end on the
// right, series lines as strips along the through line, series lumped parts
// as their symbols on it, and shunt stubs and shunt lumped parts hanging
// from it to their open or shorted end or to ground. Each strip is drawn to
// a length in proportion to its wavelengths, each element labelled with its
// figures. Any kind of network draws here without code of its own.
#include <string_view>

#include "html/markup_writer.h"
#include "network/network.h"

namespace msmatch {

// The least size of the picture: a wider cascade widens it.
inline constexpr double networkDrawingWidth = 360;
inline constexpr double networkDrawingHeight = 200;

void writeNetworkDrawing(MarkupWriter& out, const network::Network& network,
                         std::string_view title);

}  // namespace msmatch
