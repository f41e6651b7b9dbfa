/*
 * Serves requests in turn until none is left, one JSON line each.
 */
#include "json/json_lines.h"

#include "json/request_json.h"
#include "serve/request_service.h"

namespace msmatch {

void runJsonLines(ByteSource& input, JsonWriter& out, const ServiceOptions& options) {
  RequestService requests(input, options);
  ServedRequest served;
  while (requests.serveNext(served)) {
    writeServedRequest(out, served);
    // Closing the top-level object writes no newline itself.
    out.endLine();
  }
}

}  // namespace msmatch
