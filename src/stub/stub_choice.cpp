#include "stub/stub_choice.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace msmatch::stub {
namespace {

// The index of the least total (the first of equals).
template <typename Solution, typename Total>
std::size_t leastOf(const std::vector<Solution>& solutions, Total total) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < solutions.size(); ++i) {
    if (total(solutions[i]) < total(solutions[best])) best = i;
  }
  return best;
}

}  // namespace

bool allows(StubChoice choice, StubEnd end) {
  switch (choice) {
    case StubChoice::any: return true;
    case StubChoice::open: return end == StubEnd::open;
    case StubChoice::shorted: return end == StubEnd::shorted;
  }
  return true;
}

// Either end is found at every position, so a choice never leaves a
// designed network without a solution.
SingleStubDesign restrictedTo(SingleStubDesign design, StubChoice choice) {
  if (choice == StubChoice::any) return design;
  std::erase_if(design.solutions,
                [choice](const StubSolution& s) { return !allows(choice, s.end); });
  design.recommended = leastOf(design.solutions, [](const StubSolution& s) {
    return s.positionWavelengths + s.stubWavelengths;
  });
  return design;
}

DoubleStubDesign restrictedTo(DoubleStubDesign design, StubChoice choice) {
  if (choice == StubChoice::any) return design;
  std::erase_if(design.solutions, [choice](const DoubleStubSolution& s) {
    return !allows(choice, s.firstEnd) || !allows(choice, s.secondEnd);
  });
  design.recommended = leastOf(design.solutions, [](const DoubleStubSolution& s) {
    return s.firstStubWavelengths + s.secondStubWavelengths;
  });
  return design;
}

}  // namespace msmatch::stub
