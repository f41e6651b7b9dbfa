#pragma once
// A served line's figures for a test that expects its outcome: each throws
// (a failure of the test that names the bad access) where the line came to
// another outcome, or where a design's board was left out.
#include <variant>

#include "serve/outcome_words.h"
#include "serve/served_request.h"

namespace msmatch::testing {

inline const Designed& designOf(const ServedRequest& served) {
  return std::get<Designed>(served.outcome);
}
inline const NoMatch& noMatchOf(const ServedRequest& served) {
  return std::get<NoMatch>(served.outcome);
}
inline const BoardAssessment& boardOf(const ServedRequest& served) {
  return designOf(served).board.value();
}
// The networks of a design or of a no match.
inline const ServedNetworks& networksOf(const ServedRequest& served) {
  if (const NoMatch* noMatch = served.noMatch()) return noMatch->networks;
  return designOf(served).networks;
}

}  // namespace msmatch::testing
