#pragma once
// The pictures of every network a --networks list gives a line, each from
// its elements alone: its drawing and its Smith chart path, a transformer's
// ripple band under them, and one return-loss plot with a curve for each
// network, the recommended one on top. Any kind shows here without code of
// its own.
#include "html/markup_writer.h"
#include "serve/served_networks.h"
#include "synthesis/design_request.h"

namespace msmatch {

void writeNetworksPictures(MarkupWriter& out, const DesignRequest& request,
                           const ServedNetworks& served);

}  // namespace msmatch
