#pragma once
// The front end for spreadsheets: one header row, then one row per request
// line, in comma-separated values; nothing else.
#include "console/key_decoder.h"
#include "csv/csv_writer.h"
#include "serve/request_service.h"

namespace msmatch {

// Writes the header, answers every request line of the input, then returns.
void runCsvRows(ByteSource& input, CsvWriter& out, const ServiceOptions& options = {});

}  // namespace msmatch
