#pragma once
// One request through the design twice, once with the width search the
// program uses and once with the walk, from the same quantities: the two
// must end the same way (the same outcome, or the same fault at the same
// check point) and leave every stored quantity with the same bits.
#include <string>

#include "synthesis/design_request.h"
#include "synthesis/width_search.h"

namespace msmatch::sweep {

// The walk's own budget of passes, some half a second of it: the walks of
// the widest strips take tens of millions.
inline constexpr int defaultWalkBudget = 2000000;

struct SearchComparison {
  // How the design ended, e.g. "matched", "no strip wide enough",
  // "Error 6 at 1740"; for a request that ends before the width search,
  // its outcome after "before the search: ".
  std::string ending;
  bool searched = false;  // the width search ran
  // The walk ran out of its budget: the program's search is held only to
  // its bound on measurements.
  bool walkOverBudget = false;
  // The same ending and bits (when the walk finished), and no more
  // measurements than the bound.
  bool agrees = true;
  std::string difference;  // the first thing that differs, when one does
  SearchTrace walk;
  SearchTrace fast;
};

// The line-section stages, then the width search by each way and the guide
// wavelength after a match. Leaves no fault pending.
SearchComparison compareSearches(const DesignRequest& request, int walkBudget = defaultWalkBudget);

// How the design ends with the program's width search alone, named as in
// SearchComparison::ending. Leaves no fault pending.
std::string designEnding(const DesignRequest& request);

}  // namespace msmatch::sweep
