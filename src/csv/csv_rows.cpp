#include "csv/csv_rows.h"

#include "csv/request_csv.h"
#include "serve/request_service.h"

namespace msmatch {

void runCsvRows(ByteSource& input, CsvWriter& out, const ServiceOptions& options) {
  const bool withNetworks = !options.networks.asBefore();
  writeCsvHeader(out, withNetworks);
  out.endRow();
  // Without the networks' cells a row shows the board design's strip alone.
  ServiceOptions parts = options;
  if (!withNetworks) parts.parts = ServedParts::boardDesign;
  RequestService requests(input, parts);
  ServedRequest served;
  while (requests.serveNext(served)) {
    writeServedRequest(out, served, withNetworks);
    out.endRow();
  }
}

}  // namespace msmatch
