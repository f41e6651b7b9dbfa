#pragma once
// The network kinds a served request can carry, one row each: the kind's
// word (in --networks and in every front end), its words for the front
// ends, how an item of --networks gives its parameters, and its producer,
// which designs the kind's networks for one request. A new kind is one row
// here, its synthesis and its tests; the renderers take its networks in
// the shape every network has and show it by its words.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/refusal.h"
#include "serve/served_request.h"
#include "stub/double_stub.h"
#include "stub/stub_choice.h"

namespace msmatch {

// An item's parameters, after the kind's word and a colon each
// ("chebyshev:3:0.05" gives 3 and 0.05), as the kind's parse reads them.
struct KindParameters {
  std::vector<double> values;
};

// What a producer designs from: the served request as its road left it
// (the request, the outcome, a design's check and board assessment, a no
// match's single stub), the service's stub impedance and the item's
// parameters.
struct NetworkList;

struct KindContext {
  const ServedRequest& served;
  std::optional<double> stubImpedanceOhms;
  const KindParameters& parameters;
  // The stubs kept (--stub) and the double stub's spacing (--stub-spacing).
  const NetworkList& list;
};

// How the front ends name a kind.
struct KindWords {
  std::string_view title;  // "single stub": the page's tables and the --board heading
  // What --board calls each of the kind's strips; empty: each by its part
  // (LINE, STUB). The section's one strip has always been the board's.
  std::string_view stripWord;
};

struct NetworkKindRow {
  std::string_view word;
  KindWords words;
  // The parameters after the word, empty when the item has none; a
  // refusal says what is wrong with them.
  OrRefusal<KindParameters> (*parse)(std::string_view parameters);
  // Every network of the kind for the request: each designed one, or one
  // without elements and a reason word when the kind cannot match it; and
  // the one the kind itself recommends among them.
  ServedNetworks (*produce)(const KindContext& context);
  // Its parameters as the help shows them after the word (":N"), and the
  // ones "all" gives it ("3"); empty for a kind without parameters.
  std::string_view parametersShown = "";
  std::string_view parametersInAll = "";
};

// The rows, in the order that "all" lists them.
std::span<const NetworkKindRow> networkKinds();

// The row of a kind's word; none for a word that is no kind.
const NetworkKindRow* networkKindOf(std::string_view word);

// One item of --networks: its kind and its parameters.
struct KindChoice {
  const NetworkKindRow* row;
  KindParameters parameters;
};

// What --networks asks for. The default list (section,single_stub) is the
// outcome's own network: a design carries its section and a no match its
// single stub, as before the option. Any other list designs every listed
// kind for every line, in the order listed.
struct NetworkList {
  std::vector<KindChoice> kinds;
  bool outcomesOwn = true;  // the default's rule
  // --stub: the stubs every stub network keeps. Given (any of its words),
  // the networks are shown as a list even with the default kinds: each
  // with what it does at DC, the recommendation by the band.
  stub::StubChoice stubs = stub::StubChoice::any;
  bool stubsGiven = false;
  // --stub-spacing: the double stub's, in wavelengths.
  double stubSpacingWavelengths = stub::defaultSpacingWavelengths;

  // Every output as before the options: the outcome's own networks, its
  // own recommendation, no DC words, no list in the front ends.
  bool asBefore() const { return outcomesOwn && !stubsGiven; }
  bool names(std::string_view word) const;
};

NetworkList defaultNetworkList();

// What a front end shows of a line's networks: the outcome's own (the
// section or the single stub), or every network of a --networks list.
enum class NetworksShown { outcomesOwn, everyListed };
NetworksShown networksShownFor(const NetworkList& list);

// The value of --networks: kind items separated by commas, or "all" (every
// row). A word that is no kind, a bad parameter, an empty item or a kind
// given twice is refused with one line naming it.
OrRefusal<NetworkList> parseNetworkList(std::string_view text);

// The networks of one served request, design or no match, for the list.
ServedNetworks networksFor(const ServedRequest& served, const NetworkList& list,
                           std::optional<double> stubImpedanceOhms);

// The outcome's own networks whatever the list: a design's section, a no
// match's single stub, as the default list gives them. The page's tables
// of the outcome and the Touchstone file show these.
ServedNetworks outcomesOwnNetworks(const ServedRequest& served);

// Which of the networks is recommended. As before the options: the one its
// kind recommends (the section; else the single stub's recommended
// solution). Any other list, or --stub: among the networks whose return
// loss on the board reaches a match's at the design frequency, the one
// with the widest VSWR 1.5 band on the board (the first listed of equals),
// unless that one has a DC path to ground and the widest of those without
// one has at least dcFreeBandShare of its band: then that one, which does
// not put the transistor's bias at ground; when
// none reaches a match, the first that its kind recommends.
// kindsChoice: the first network that its kind recommends, none when no
// kind recommends one.
inline constexpr double dcFreeBandShare = 0.9;

std::optional<std::size_t> recommendedNetwork(const std::vector<ServedNetwork>& networks,
                                              std::optional<std::size_t> kindsChoice,
                                              const NetworkList& list);

}  // namespace msmatch
