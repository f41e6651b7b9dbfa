#include "csv/csv_rows.h"

#include "csv/request_csv.h"
#include "serve/request_service.h"

namespace msmatch {

void runCsvRows(ByteSource& input, CsvWriter& out, const ServiceOptions& options) {
  const bool withNetworks = !options.networks.asBefore();
  writeCsvHeader(out, withNetworks);
  out.endRow();
  RequestService requests(input, options);
  ServedRequest served;
  while (requests.serveNext(served)) {
    writeServedRequest(out, served, withNetworks);
    out.endRow();
  }
}

}  // namespace msmatch
