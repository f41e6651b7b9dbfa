#include "serve/network_kinds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "assessment/board_warnings.h"
#include "assessment/stub_assessment.h"
#include "numeric/invariant.h"
#include "serve/dc_path_words.h"
#include "serve/double_stub_networks.h"
#include "serve/lumped_networks.h"
#include "serve/outcome_words.h"
#include "serve/served_networks.h"
#include "serve/transformer_networks.h"

namespace msmatch {
namespace {

constexpr std::string_view allWord = "all";

// "msmatch: --networks 'ITEM': WHAT; see 'msmatch --help'"
Refusal refusedWith(std::string_view item, std::string_view what) {
  std::string message = "msmatch: --networks '";
  message.append(item).append("': ").append(what).append("; see 'msmatch --help'");
  return {message};
}

OrRefusal<KindParameters> noParameters(std::string_view parameters) {
  if (!parameters.empty()) return Refusal{"takes no parameters"};
  return KindParameters{};
}

// A design line's section; a no match has none, for the cause of the no
// match.
ServedNetworks produceSection(const KindContext& context) {
  const ServedRequest& s = context.served;
  if (const Designed* design = s.designed()) {
    const DesignedSection section = designedSectionOf(s.request, design->quantities);
    return sectionNetworks(reportedSectionNetwork(section), design->check, design->board);
  }
  const NoMatch* noMatch = s.noMatch();
  MSMATCH_ASSERT(noMatch != nullptr);
  const DesignRequest& r = s.request;
  ServedNetwork none{.network = {.kind = "section",
                                 .za = {r.zaReal, r.zaImag},
                                 .zb = {r.zbReal, r.zbImag},
                                 .frequencyGhz = r.freqGhz,
                                 .elements = {}},
                     .elementBoardReasons = {},
                     .reason = wordsOf(noMatch->cause).reason,
                     .check = std::nullopt,
                     .boardCheck = std::nullopt,
                     .boardReason = std::nullopt,
                     .warnings = {}};
  return {{none}, std::nullopt};
}

// The single stub of the pair: the no match's own, or designed for a
// design line on the same terms.
ServedNetworks produceSingleStub(const KindContext& context) {
  const ServedRequest& s = context.served;
  if (const NoMatch* noMatch = s.noMatch()) return stubNetworks(noMatch->stub);
  return stubNetworks(
      assessStub(s.request, context.stubImpedanceOhms, {.choice = context.list.stubs}));
}

ServedNetworks produceDoubleStub(const KindContext& context) {
  return doubleStubNetworks(
      context.served.request,
      {context.stubImpedanceOhms, context.list.stubSpacingWavelengths, context.list.stubs});
}

ServedNetworks produceLumped(const KindContext& context) {
  return lumpedNetworks(context.served.request);
}

// A transformer's item: binomial:N or chebyshev:N:RIPPLE, as N and the
// ripple's reflection.
template <transformer::TransformerResponse response>
OrRefusal<KindParameters> transformerParameters(std::string_view parameters) {
  const OrRefusal<transformer::TransformerKind> kind = transformerKindOf(response, parameters);
  if (kind.refused()) return Refusal{kind.refusal()};
  return KindParameters{{static_cast<double>(kind.value().sections), kind.value().ripple}};
}

// The transformer of the pair, design or no match; its end lines of the
// stub impedance where Za is complex.
template <transformer::TransformerResponse response>
ServedNetworks produceTransformer(const KindContext& context) {
  const std::vector<double>& values = context.parameters.values;
  MSMATCH_ASSERT(values.size() == 2);
  return transformerNetworks(context.served.request,
                             {response, static_cast<int>(values[0]), values[1]},
                             context.stubImpedanceOhms);
}

// A new kind is a row: its word, its words, its parse and its producer.
constexpr NetworkKindRow rows[] = {
    {.word = "section",
     .words = {.title = "one section", .stripWord = "BOARD"},
     .parse = noParameters,
     .produce = produceSection},
    {.word = "single_stub",
     .words = {.title = "single stub", .stripWord = ""},
     .parse = noParameters,
     .produce = produceSingleStub},
    {.word = "double_stub",
     .words = {.title = "double stub", .stripWord = ""},
     .parse = noParameters,
     .produce = produceDoubleStub},
    {.word = "binomial",
     .words = {.title = "binomial transformer", .stripWord = ""},
     .parse = transformerParameters<transformer::TransformerResponse::binomial>,
     .produce = produceTransformer<transformer::TransformerResponse::binomial>,
     .parametersShown = ":N",
     .parametersInAll = "3"},
    {.word = "chebyshev",
     .words = {.title = "Chebyshev transformer", .stripWord = ""},
     .parse = transformerParameters<transformer::TransformerResponse::chebyshev>,
     .produce = produceTransformer<transformer::TransformerResponse::chebyshev>,
     .parametersShown = ":N:RIPPLE",
     .parametersInAll = "3:0.05"},
    {.word = "lumped",
     .words = {.title = "L section", .stripWord = ""},
     .parse = noParameters,
     .produce = produceLumped},
};

OrRefusal<KindChoice> kindChoiceOf(std::string_view item) {
  const std::size_t colon = item.find(':');
  const std::string_view word = item.substr(0, colon);
  const NetworkKindRow* row = networkKindOf(word);
  if (!row) return refusedWith(item, "no such network kind");
  const std::string_view parameters =
      colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
  // A colon with nothing after it is a parameter left out, not none.
  if (colon != std::string_view::npos && (parameters.empty() || parameters.back() == ':')) {
    return refusedWith(item, "an empty parameter");
  }
  OrRefusal<KindParameters> parsed = row->parse(parameters);
  if (parsed.refused()) {
    std::string what(row->word);
    what.append(" ").append(parsed.refusal());
    return refusedWith(item, what);
  }
  return KindChoice{row, std::move(parsed.value())};
}

bool sameChoices(const std::vector<KindChoice>& a, const std::vector<KindChoice>& b) {
  return std::ranges::equal(a, b, [](const KindChoice& x, const KindChoice& y) {
    return x.row == y.row && x.parameters.values == y.parameters.values;
  });
}

// The width of a board band: an open band's is the widest of all.
double boardBandWidth(const ServedNetwork& n) {
  if (!n.boardCheck || !n.boardCheck->band) return -1;
  const MatchBandGhz& band = *n.boardCheck->band;
  if (!std::isfinite(band.highGhz)) return std::numeric_limits<double>::infinity();
  return band.highGhz - band.lowGhz;
}

bool matchesOnBoard(const ServedNetwork& n) {
  return n.boardCheck && !belowMatchReturnLoss(n.boardCheck->returnLossDb);
}

}  // namespace

std::span<const NetworkKindRow> networkKinds() { return rows; }

const NetworkKindRow* networkKindOf(std::string_view word) {
  const auto found = std::ranges::find(rows, word, &NetworkKindRow::word);
  return found == std::ranges::end(rows) ? nullptr : &*found;
}

NetworksShown networksShownFor(const NetworkList& list) {
  return list.asBefore() ? NetworksShown::outcomesOwn : NetworksShown::everyListed;
}

NetworkList defaultNetworkList() {
  return {{{networkKindOf("section"), {}}, {networkKindOf("single_stub"), {}}}, true};
}

OrRefusal<NetworkList> parseNetworkList(std::string_view text) {
  NetworkList list{{}, false};
  if (text == allWord) {
    for (const NetworkKindRow& row : rows) {
      OrRefusal<KindParameters> parameters = row.parse(row.parametersInAll);
      MSMATCH_ASSERT(!parameters.refused());
      list.kinds.push_back({&row, std::move(parameters.value())});
    }
  } else {
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = text.find(',', start);
      const std::string_view item = text.substr(start, comma - start);
      if (item.empty()) return refusedWith(text, "an empty item");
      OrRefusal<KindChoice> choice = kindChoiceOf(item);
      if (choice.refused()) return Refusal{choice.refusal()};
      for (const KindChoice& earlier : list.kinds) {
        if (earlier.row == choice.value().row &&
            earlier.parameters.values == choice.value().parameters.values) {
          return refusedWith(item, "given twice");
        }
      }
      list.kinds.push_back(std::move(choice.value()));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  // The default spelt out is the default: today's outputs exactly.
  list.outcomesOwn = sameChoices(list.kinds, defaultNetworkList().kinds);
  return list;
}

bool NetworkList::names(std::string_view word) const {
  return std::ranges::any_of(kinds, [word](const KindChoice& c) { return c.row->word == word; });
}

ServedNetworks outcomesOwnNetworks(const ServedRequest& served) {
  const KindParameters none;
  const NetworkList list = defaultNetworkList();
  // A no match's stub is designed already; its impedance is in it.
  if (served.designed() != nullptr) return produceSection({served, std::nullopt, none, list});
  return produceSingleStub({served, std::nullopt, none, list});
}

ServedNetworks networksFor(const ServedRequest& served, const NetworkList& list,
                           std::optional<double> stubImpedanceOhms) {
  if (list.asBefore()) return outcomesOwnNetworks(served);
  ServedNetworks all;
  std::optional<std::size_t> kindsChoice;
  if (list.outcomesOwn) {
    // The outcome's own, whose single stub keeps the stubs chosen already.
    all = outcomesOwnNetworks(served);
    kindsChoice = all.recommended;
  } else {
    for (const KindChoice& choice : list.kinds) {
      const ServedNetworks made =
          choice.row->produce({served, stubImpedanceOhms, choice.parameters, list});
      if (!kindsChoice && made.recommended) kindsChoice = all.networks.size() + *made.recommended;
      all.networks.insert(all.networks.end(), made.networks.begin(), made.networks.end());
    }
  }
  addDcWords(all, networkKindOf(served.request));
  all.recommended = recommendedNetwork(all.networks, kindsChoice, list);
  return all;
}

std::optional<std::size_t> recommendedNetwork(const std::vector<ServedNetwork>& networks,
                                              std::optional<std::size_t> kindsChoice,
                                              const NetworkList& list) {
  if (list.asBefore()) return kindsChoice;
  std::optional<std::size_t> widest;
  std::optional<std::size_t> widestWithoutDcPath;
  const auto wider = [&networks](std::size_t i, const std::optional<std::size_t>& than) {
    return !than || boardBandWidth(networks[i]) > boardBandWidth(networks[*than]);
  };
  for (std::size_t i = 0; i < networks.size(); ++i) {
    if (!matchesOnBoard(networks[i])) continue;
    if (wider(i, widest)) widest = i;
    if (!hasDcPathToGround(networks[i]) && wider(i, widestWithoutDcPath)) {
      widestWithoutDcPath = i;
    }
  }
  if (!widest) return kindsChoice;
  if (widestWithoutDcPath && hasDcPathToGround(networks[*widest]) &&
      boardBandWidth(networks[*widestWithoutDcPath]) >=
          dcFreeBandShare * boardBandWidth(networks[*widest])) {
    return widestWithoutDcPath;
  }
  return widest;
}

}  // namespace msmatch
