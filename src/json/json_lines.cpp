#include "json/json_lines.h"

#include "json/request_json.h"
#include "serve/request_service.h"

namespace msmatch {

void runJsonLines(ByteSource& input, JsonWriter& out, const ServedHook& eachServed) {
  RequestService requests(input);
  ServedRequest served;
  while (requests.serveNext(served)) {
    if (eachServed) eachServed(served);
    writeServedRequest(out, served);
    out.endLine();
  }
}

}  // namespace msmatch
