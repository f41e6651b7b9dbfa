#include "transformer/quarter_wave_transformer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

#include "numeric/invariant.h"
#include "transformer/chain_polynomials.h"

namespace msmatch::transformer {
namespace {

constexpr std::size_t maximumOrder = static_cast<std::size_t>(maximumSections);
using Vector = std::array<double, maximumOrder>;
using Matrix = std::array<Vector, maximumOrder>;

// The ends normalised to sqrt(R1 R2): r1 r2 = 1.
struct Ends {
  double r1;
  double r2;
};

// T_N(y) in powers of y, by T_(n+1) = 2 y T_n - T_(n-1).
Polynomial chebyshevCoefficients(int n) {
  Polynomial previous{1};
  Polynomial current{0, 1};
  if (n == 0) return previous;
  for (int k = 1; k < n; ++k) {
    Polynomial next{};
    for (std::size_t p = 0; p + 1 < next.size(); ++p) next[p + 1] = 2 * current[p];
    for (std::size_t p = 0; p < next.size(); ++p) next[p] -= previous[p];
    previous = current;
    current = next;
  }
  return current;
}

// F(theta) / cos^N(theta) as a polynomial in t = tan(theta), divided by its
// value at t = 0: with cos = 1 / sqrt(1 + t^2), the term c_m (cos / cos_m)^m
// of T_N is c_m cos_m^-m cos^N (1 + t^2)^((N - m) / 2). One for the binomial.
Polynomial responseShape(int sections, std::optional<double> bandEdgeCosine) {
  Polynomial shape{1};
  if (!bandEdgeCosine) return shape;
  shape = {};
  const Polynomial chebyshev = chebyshevCoefficients(sections);
  for (int m = sections; m >= 0; m -= 2) {
    const double coefficient =
        chebyshev[static_cast<std::size_t>(m)] / std::pow(*bandEdgeCosine, m);
    // (1 + t^2)^i by the binomial coefficients.
    const int i = (sections - m) / 2;
    double binomial = 1;
    for (int k = 0; k <= i; ++k) {
      shape[static_cast<std::size_t>(2 * k)] += coefficient * binomial;
      binomial = binomial * (i - k) / (k + 1);
    }
  }
  const double atZero = shape[0];
  for (double& c : shape) c /= atZero;
  return shape;
}

// The equations: the odd coefficients of b - g (t^1, t^3, ... up to t^N)
// and the even ones of r2 a - r1 d - (r2 - r1) shape from t^2 on; N of them.
struct Equations {
  Ends ends;
  int sections;
  Polynomial shape;

  std::size_t count() const { return static_cast<std::size_t>(sections); }

  Vector of(const ChainPolynomials& m, bool withTarget) const {
    Vector f{};
    std::size_t row = 0;
    for (int p = 1; p <= sections; p += 2) {
      const std::size_t k = static_cast<std::size_t>(p);
      f[row++] = m.b[k] - m.g[k];
    }
    for (int p = 2; p <= sections; p += 2) {
      const std::size_t k = static_cast<std::size_t>(p);
      const double target = withTarget ? (ends.r2 - ends.r1) * shape[k] : 0;
      f[row++] = ends.r2 * m.a[k] - ends.r1 * m.d[k] - target;
    }
    MSMATCH_ASSERT(row == count());
    return f;
  }

  Vector residual(const std::vector<double>& z) const { return of(chainOf(z), true); }

  Matrix jacobian(const std::vector<double>& z) const {
    Matrix j{};
    for (std::size_t i = 0; i < count(); ++i) {
      const Vector column = of(chainDerivative(z, i), false);
      for (std::size_t r = 0; r < count(); ++r) j[r][i] = column[r];
    }
    return j;
  }
};

double largest(const Vector& v, std::size_t n) {
  double m = 0;
  for (std::size_t i = 0; i < n; ++i) m = std::max(m, std::abs(v[i]));
  return m;
}

// Solves j x = f by Gaussian elimination with partial pivoting; false when
// j is singular.
bool solve(Matrix j, Vector f, std::size_t n, Vector& x) {
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < n; ++r) {
      if (std::abs(j[r][col]) > std::abs(j[pivot][col])) pivot = r;
    }
    if (j[pivot][col] == 0) return false;
    std::swap(j[pivot], j[col]);
    std::swap(f[pivot], f[col]);
    for (std::size_t r = col + 1; r < n; ++r) {
      const double factor = j[r][col] / j[col][col];
      for (std::size_t c = col; c < n; ++c) j[r][c] -= factor * j[col][c];
      f[r] -= factor * f[col];
    }
  }
  for (std::size_t r = n; r-- > 0;) {
    double s = f[r];
    for (std::size_t c = r + 1; c < n; ++c) s -= j[r][c] * x[c];
    x[r] = s / j[r][r];
  }
  return true;
}

// The start: the small-reflection binomial steps in the logarithm of the
// impedance, ln(Z_(k+1) / Z_k) = 2^-N C(N, k) ln(R2 / R1).
std::vector<double> smallReflectionStart(Ends ends, int sections) {
  std::vector<double> z;
  double binomial = 1;
  double below = 0;
  const double scale = std::log(ends.r2 / ends.r1) / std::pow(2.0, sections);
  for (int k = 0; k < sections; ++k) {
    below += binomial;
    binomial = binomial * (sections - k) / (k + 1);
    z.push_back(ends.r1 * std::exp(scale * below));
  }
  return z;
}

// Newton's method on the logarithms of the impedances, each step halved
// until the equations improve. Converged when they hold to a few units in
// the last place of their terms.
std::optional<std::vector<double>> newton(const Equations& equations, std::vector<double> z) {
  const std::size_t n = equations.count();
  const double tolerance = 1e-14 * std::max(1.0, std::abs(equations.ends.r2 - equations.ends.r1));
  Vector f = equations.residual(z);
  for (int iteration = 0; iteration < 200; ++iteration) {
    const double size = largest(f, n);
    if (size <= tolerance) return z;
    Vector step{};
    if (!solve(equations.jacobian(z), f, n, step)) return std::nullopt;
    double scale = 1;
    bool improved = false;
    for (int halving = 0; halving < 40 && !improved; ++halving, scale /= 2) {
      std::vector<double> next = z;
      for (std::size_t i = 0; i < n; ++i) next[i] *= std::exp(-scale * step[i]);
      const Vector nextF = equations.residual(next);
      if (largest(nextF, n) < size) {
        z = std::move(next);
        f = nextF;
        improved = true;
      }
    }
    if (!improved) break;
  }
  return largest(f, n) <= 1e3 * tolerance ? std::optional(z) : std::nullopt;
}

// cos(theta_m) of the Chebyshev response: T_N(1 / cos(theta_m)) is the ratio
// of the ends' mismatch to the ripple, in the loss function's terms.
double bandEdgeCosine(const TransformerRequest& request) {
  const double r = request.portTwoOhms / request.portOneOhms;
  const double endsLoss = (r - 1) * (r - 1) / (4 * r);
  const double rippleLoss = request.ripple * request.ripple / (1 - request.ripple * request.ripple);
  const double secant = std::cosh(std::acosh(std::sqrt(endsLoss / rippleLoss)) / request.sections);
  return 1 / secant;
}

}  // namespace

double endsReflection(double portOneOhms, double portTwoOhms) {
  return std::abs(portTwoOhms - portOneOhms) / (portTwoOhms + portOneOhms);
}

TransformerDesign designTransformer(const TransformerRequest& request) {
  MSMATCH_ASSERT(request.sections >= 1 && request.sections <= maximumSections);
  MSMATCH_ASSERT(request.portOneOhms > 0 && request.portTwoOhms > 0);
  TransformerDesign design;
  std::optional<double> edgeCosine;
  if (request.response == TransformerResponse::chebyshev) {
    if (!(request.ripple > 0 &&
          request.ripple < endsReflection(request.portOneOhms, request.portTwoOhms))) {
      design.verdict = TransformerVerdict::rippleNotBelowEnds;
      return design;
    }
    edgeCosine = bandEdgeCosine(request);
    const double low = 2 * std::acos(*edgeCosine) / std::numbers::pi;
    design.band = EqualRippleBand{low, 2 - low};
  }
  const double mean = std::sqrt(request.portOneOhms * request.portTwoOhms);
  const Ends ends{request.portOneOhms / mean, request.portTwoOhms / mean};
  const Equations equations{ends, request.sections, responseShape(request.sections, edgeCosine)};
  const std::optional<std::vector<double>> z =
      newton(equations, smallReflectionStart(ends, request.sections));
  if (!z) {
    design.band.reset();
    return design;
  }
  design.verdict = TransformerVerdict::designed;
  for (const double normalised : *z) design.impedancesOhms.push_back(normalised * mean);
  return design;
}

}  // namespace msmatch::transformer
