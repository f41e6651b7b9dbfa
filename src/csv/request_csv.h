#pragma once
// The CSV row of one served request line: its line number, the nine stored
// values, the outcome and, where it has them, the design's figures or why
// there is none; the cells that an outcome has no value for are empty.
#include "csv/csv_writer.h"
#include "serve/served_request.h"

namespace msmatch {

// The names of the columns, one header row. withNetworks (--networks with
// a list other than the default): two more at the end, networks and
// recommended_network.
void writeCsvHeader(CsvWriter& out, bool withNetworks = false);

void writeServedRequest(CsvWriter& out, const ServedRequest& served, bool withNetworks = false);

}  // namespace msmatch
