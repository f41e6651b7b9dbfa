#pragma once
// The CSV row of one served request line: its line number, the nine stored
// values, the outcome and, where it has them, the design's figures or why
// there is none; the cells that an outcome has no value for are empty.
#include "csv/csv_writer.h"
#include "serve/network_kinds.h"
#include "serve/served_request.h"

namespace msmatch {

// The names of the columns, one header row. Every network of a list
// shown: two more at the end, networks and recommended_network.
void writeCsvHeader(CsvWriter& out, NetworksShown shown = NetworksShown::outcomesOwn);

void writeServedRequest(CsvWriter& out, const ServedRequest& served,
                        NetworksShown shown = NetworksShown::outcomesOwn);

}  // namespace msmatch
