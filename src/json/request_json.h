#pragma once
// The JSON object of one served request line: its line number, the nine
// stored values under names that say their unit, and its outcome.
#include "json/json_writer.h"
#include "serve/served_request.h"

namespace msmatch {

void writeServedRequest(JsonWriter& out, const ServedRequest& served);

}  // namespace msmatch
