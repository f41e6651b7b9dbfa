#pragma once
// The CSV row of one served request line: its line number, the nine stored
// values, the outcome and, where it has them, the design's figures or why
// there is none; the cells that an outcome has no value for are empty.
#include "csv/csv_writer.h"
#include "serve/served_request.h"

namespace msmatch {

// The names of the columns, one header row.
void writeCsvHeader(CsvWriter& out);

void writeServedRequest(CsvWriter& out, const ServedRequest& served);

}  // namespace msmatch
