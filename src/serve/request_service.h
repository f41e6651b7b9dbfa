#pragma once
// Request lines served one after another without printing, for the front
// ends that render outcomes rather than hold a dialogue.
//
// The lines are read as the dialogue reads them (the same line editing,
// fields and number scanner), from bytes as from a pipe: no terminal modes,
// no echo. Each line starts from a clean fault state and fresh design
// quantities, and a numeric fault ends only its own line, so every line's
// result is the same whatever lines came before it.
#include "console/console_output.h"
#include "console/key_decoder.h"
#include "console/line_input.h"
#include "serve/served_request.h"
#include "synthesis/request_entry.h"

namespace msmatch {

// What the service does beyond the dialogue's road. Every front end keeps
// the defaults; the benchmarks leave the board out to weigh its cost against
// the rest of a served line.
struct ServiceOptions {
  bool assessOnBoard = true;
};

// Serves one request from its nine typed values: everything in served is
// made anew but its line number, which the caller gives.
void serveTypedValues(const Extended (&typed)[typedValueCount], ServedRequest& served,
                      ServiceOptions options = {});

class RequestService {
 public:
  explicit RequestService(ByteSource& bytes, ServiceOptions options = {});
  RequestService(const RequestService&) = delete;
  RequestService& operator=(const RequestService&) = delete;

  // Reads the next request line and serves it. False at the end of the
  // input; a last line without a line end is still served.
  bool serveNext(ServedRequest& served);

 private:
  // The line editor's echo goes nowhere.
  class DroppedBytes final : public ByteSink {
   public:
    void write(const char*, std::size_t) override {}
  };

  ServiceOptions options_;
  DroppedBytes dropped_;
  ConsoleOutput echo_;
  PipedKeyDecoder keys_;
  LineInput input_;
  long long linesRead_ = 0;
};

}  // namespace msmatch
