#pragma once
// Request lines served one after another without printing, for the front
// ends that render outcomes rather than hold a dialogue.
//
// The lines are read as the dialogue reads them (the same line editing,
// fields and number scanner), from bytes as from a pipe: no terminal modes,
// no echo. Each line starts from a clean fault state and fresh design
// quantities, and a numeric fault ends only its own line, so every line's
// result is the same whatever lines came before it.
#include <optional>

#include "numeric/length_unit.h"

#include "console/console_output.h"
#include "console/key_decoder.h"
#include "console/line_input.h"
#include "network/etching.h"
#include "serve/line_reading.h"
#include "serve/network_kinds.h"
#include "serve/served_request.h"
#include "synthesis/request_entry.h"
#include "synthesis/request_stages.h"

namespace msmatch {

// What a front end renders of a line beyond the road's own figures, so
// that the service works out nothing more.
enum class ServedParts {
  // The networks with their checks, ideal and on the board, their bands and
  // warnings (--json, --html, --stage, the dialogue's --board).
  everything,
  // A design's section check, its board design and warnings, the board's
  // checks without their bands (--csv without --networks): no single stub
  // for a no match, no networks.
  boardDesign,
};

// What the service does beyond the dialogue's road. Every front end keeps
// the board on; the benchmarks leave it out to weigh its cost against the
// rest of a served line.
struct ServiceOptions {
  bool assessOnBoard = true;
  ServedParts parts = ServedParts::everything;
  // The line and stub impedance of the single-stub network that a no-match
  // line is given; none: 50 ohm, or the default rule's line impedance where
  // 50 ohm does not reach.
  std::optional<double> stubImpedanceOhms;
  // --networks: the kinds each line is given.
  NetworkList networks = defaultNetworkList();
  // The unit the request line's two thicknesses are typed in (--units);
  // they are stored in inches.
  LengthUnit thicknessUnit = LengthUnit::inch;
  // The board as etched (--via-diameter, --conductivity, --roughness,
  // --loss-tangent): each single-stub solution laid out and checked as it is
  // to be etched as well; none: only the board design.
  std::optional<network::Etching> etching = std::nullopt;
};

// Serves one request from its nine typed values: everything in served is
// made anew but its line number, which the caller gives.
void serveTypedValues(const Extended (&typed)[typedValueCount], ServedRequest& served,
                      const ServiceOptions& options = {});

// The networks the service gives a design or a no match of the road, for
// a front end that runs the road itself (the dialogue's --board).
ServedNetworks networksOfDesign(const DesignRequest& request, const DesignQuantities& quantities,
                                const DesignTrace& trace, const ServiceOptions& options);
ServedNetworks networksOfNoMatch(const DesignRequest& request, DesignOutcome cause,
                                 const ServiceOptions& options);

class RequestService {
 public:
  explicit RequestService(ByteSource& bytes, ServiceOptions options = {});
  RequestService(const RequestService&) = delete;
  RequestService& operator=(const RequestService&) = delete;

  // Reads the next request line and serves it, with the line as typed and
  // what its reading passed over; a blank or comment line is skipped. False
  // at the end of the input; a last line without a line end is still served.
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
  ReadingRecord reading_;
  long long linesRead_ = 0;
};

}  // namespace msmatch
