#include "json/json_lines.h"

#include "json/request_json.h"
#include "serve/request_service.h"

namespace msmatch {

void runJsonLines(ByteSource& input, JsonWriter& out, ServiceOptions options,
                  const ServedHook& eachServed) {
  RequestService requests(input, options);
  ServedRequest served;
  while (requests.serveNext(served)) {
    if (eachServed) eachServed(served);
    writeServedRequest(out, served);
    out.endLine();
  }
}

}  // namespace msmatch
