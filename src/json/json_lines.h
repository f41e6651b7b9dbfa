#pragma once
// The front end for scripts: one JSON object per request line, one line
// each (JSON Lines), and nothing else; no banner, no prompt.
#include "console/key_decoder.h"
#include "json/json_writer.h"
#include "serve/request_service.h"

namespace msmatch {

// Answers every request line of the input, then returns. An input that
// flushes the writer before every read that may wait (FileBytes does) lets a
// script send one line and read its answer.
void runJsonLines(ByteSource& input, JsonWriter& out, const ServiceOptions& options = {});

}  // namespace msmatch
