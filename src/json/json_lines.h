#pragma once
// The front end for scripts: one JSON object per request line, one line
// each (JSON Lines), and nothing else; no banner, no prompt.
#include "console/key_decoder.h"
#include "json/json_writer.h"
#include "serve/request_service.h"
#include "serve/served_hook.h"

namespace msmatch {

// Answers every request line of the input, then returns. An input that
// flushes the writer before every read that may wait (FileBytes does) lets a
// script send one line and read its answer. Without the board assessment
// (the benchmarks' option) a design's object has no board keys.
// eachServed, when given, is called with each line before its answer is
// written.
void runJsonLines(ByteSource& input, JsonWriter& out, ServiceOptions options = {},
                  const ServedHook& eachServed = {});

}  // namespace msmatch
