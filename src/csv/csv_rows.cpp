#include "csv/csv_rows.h"

#include "csv/request_csv.h"
#include "serve/request_service.h"

namespace msmatch {

void runCsvRows(ByteSource& input, CsvWriter& out, const ServiceOptions& options) {
  const NetworksShown shown = networksShownFor(options.networks);
  writeCsvHeader(out, shown);
  out.endRow();
  // Without the networks' cells a row shows the board design's strip alone.
  ServiceOptions parts = options;
  if (shown == NetworksShown::outcomesOwn) parts.parts = ServedParts::boardDesign;
  RequestService requests(input, parts);
  ServedRequest served;
  while (requests.serveNext(served)) {
    writeServedRequest(out, served, shown);
    out.endRow();
  }
}

}  // namespace msmatch
