#include "transformer/chain_polynomials.h"

#include "numeric/invariant.h"

namespace msmatch::transformer {
namespace {

// t times p: a shift up by one power; the top coefficient must be free.
Polynomial timesT(const Polynomial& p, double scale) {
  MSMATCH_ASSERT(p.back() == 0);
  Polynomial shifted{};
  for (std::size_t k = 0; k + 1 < p.size(); ++k) shifted[k + 1] = scale * p[k];
  return shifted;
}

Polynomial sum(const Polynomial& x, const Polynomial& y, double ySign) {
  Polynomial s{};
  for (std::size_t k = 0; k < s.size(); ++k) s[k] = x[k] + ySign * y[k];
  return s;
}

// The chain times [[1, j z t], [j t / z, 1]] on the right.
ChainPolynomials timesLine(const ChainPolynomials& m, double z) {
  return {sum(m.a, timesT(m.b, 1 / z), -1), sum(m.b, timesT(m.a, z), 1),
          sum(m.g, timesT(m.d, 1 / z), 1), sum(m.d, timesT(m.g, z), -1)};
}

// The chain times d/d(ln z) of that line, [[0, j z t], [-j t / z, 0]].
ChainPolynomials timesLineDerivative(const ChainPolynomials& m, double z) {
  return {timesT(m.b, 1 / z), timesT(m.a, z), timesT(m.d, -1 / z), timesT(m.g, -z)};
}

}  // namespace

ChainPolynomials chainOf(const std::vector<double>& impedances) {
  MSMATCH_ASSERT(impedances.size() <= static_cast<std::size_t>(maximumSections));
  ChainPolynomials m;
  for (const double z : impedances) m = timesLine(m, z);
  return m;
}

ChainPolynomials chainDerivative(const std::vector<double>& impedances, std::size_t i) {
  MSMATCH_ASSERT(i < impedances.size() &&
                 impedances.size() <= static_cast<std::size_t>(maximumSections));
  ChainPolynomials m;
  for (std::size_t k = 0; k < impedances.size(); ++k) {
    m = k == i ? timesLineDerivative(m, impedances[k]) : timesLine(m, impedances[k]);
  }
  return m;
}

}  // namespace msmatch::transformer
