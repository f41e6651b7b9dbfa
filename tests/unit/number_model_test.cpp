// The number model: stores, comparisons, the fault table and the four
// functions.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "numeric/elementary_functions.h"
#include "numeric/extended_value.h"
#include "numeric/fault.h"

namespace msmatch {
namespace {

class NumberModel : public ::testing::Test {
 protected:
  void SetUp() override {
    establishArithmeticSettings();
    clearPendingFault();
  }
  void TearDown() override { clearPendingFault(); }
};

struct StoreCase {
  const char* what;
  Extended value;
  Real expected;
  FaultCode fault;
};

TEST_F(NumberModel, AssignmentRoundsToNearestRealAndFaultsOnlyBeyondTheRange) {
  const Real unchanged = 7;
  const StoreCase cases[] = {
      {"largest Real as typed", 3.4028235E38, FLT_MAX, FaultCode::none},
      {"just below the overflow threshold", std::nextafter(0x1.ffffffp+127L, 0.0L), FLT_MAX,
       FaultCode::none},
      {"the overflow threshold itself", 0x1.ffffffp+127L, unchanged, FaultCode::overflow},
      {"3.5E38", 3.5E38, unchanged, FaultCode::overflow},
      {"-3.5E38", -3.5E38, unchanged, FaultCode::overflow},
      {"1E-45 becomes the smallest subnormal", 1E-45, std::numeric_limits<Real>::denorm_min(),
       FaultCode::none},
      {"1E-46 becomes zero", 1E-46, 0, FaultCode::none},
      {"tie goes to even (down)", 1 + 0x1p-24L, 1, FaultCode::none},
      {"tie goes to even (up)", 1 + 0x3p-24L, 1 + 0x1p-22f, FaultCode::none},
      {"one rounding from 64 bits", 0x1.000001000000001p0L, 1 + 0x1p-23f, FaultCode::none},
  };
  for (const StoreCase& c : cases) {
    clearPendingFault();
    Real target = unchanged;
    roundToReal(Ext::exactly(c.value), target);
    EXPECT_EQ(target, c.expected) << c.what;
    EXPECT_EQ(pendingFault(), c.fault) << c.what;
  }
}

TEST_F(NumberModel, NotANumberIsStoredWithoutFault) {
  Real target = 0;
  roundToReal(Ext::exactly(std::numeric_limits<Extended>::quiet_NaN()), target);
  EXPECT_TRUE(std::isnan(target));
  EXPECT_EQ(pendingFault(), FaultCode::none);
}

TEST_F(NumberModel, RepeatedStoresAccumulateRealRounding) {
  Real sum = 0;
  for (int i = 1; i <= 100; ++i) {
    store(sum, Ext(sum) + Ext(0.01), 1);
    if (i == 10) {
      EXPECT_EQ(sum, 0.099999994f);
    }
  }
  EXPECT_EQ(sum, 0.99999934f);
}

TEST_F(NumberModel, ComparisonsAreExactBetweenRealAndDouble) {
  const Real sixTenths = 0.6f;
  EXPECT_TRUE(Ext(sixTenths) > Ext(0.6));
  EXPECT_FALSE(Ext(sixTenths) == Ext(0.6));
  EXPECT_TRUE(Ext(-0.0f) == Ext(0));
  EXPECT_TRUE(Ext(1) <= Ext(1.0f));
  EXPECT_EQ(pendingFault(), FaultCode::none);
}

TEST_F(NumberModel, EveryComparisonWithNotANumberIsInvalid) {
  const Ext nan = Ext::exactly(std::numeric_limits<Extended>::quiet_NaN());
  using Compare = bool (*)(Ext, Ext);
  const Compare comparisons[] = {
      [](Ext a, Ext b) { return a < b; },  [](Ext a, Ext b) { return a <= b; },
      [](Ext a, Ext b) { return a > b; },  [](Ext a, Ext b) { return a >= b; },
      [](Ext a, Ext b) { return a == b; }, [](Ext a, Ext b) { return a != b; },
  };
  for (Compare compare : comparisons) {
    clearPendingFault();
    compare(nan, Ext(0));
    EXPECT_EQ(pendingFault(), FaultCode::invalidOperation);
    clearPendingFault();
    compare(Ext(0), nan);
    EXPECT_EQ(pendingFault(), FaultCode::invalidOperation);
  }
}

struct FaultCase {
  const char* what;
  Ext (*operation)();
  FaultCode fault;
};

TEST_F(NumberModel, FaultTable) {
  const FaultCase cases[] = {
      {"1 / 0", [] { return Ext(1) / Ext(0); }, FaultCode::divisionByZero},
      {"0 / 0", [] { return Ext(0) / Ext(0); }, FaultCode::divisionByZero},
      {"1 / -0", [] { return Ext(1) / Ext(-0.0); }, FaultCode::divisionByZero},
      {"extended overflow", [] { return Ext::exactly(LDBL_MAX) * Ext(2); }, FaultCode::overflow},
      {"extended overflow by addition",
       [] { return Ext::exactly(LDBL_MAX) + Ext::exactly(LDBL_MAX); }, FaultCode::overflow},
      {"squareRoot(-1)", [] { return squareRoot(Ext(-1)); }, FaultCode::invalidOperation},
      {"naturalLog(0)", [] { return naturalLog(Ext(0)); }, FaultCode::invalidOperation},
      {"naturalLog(-1)", [] { return naturalLog(Ext(-1)); }, FaultCode::invalidOperation},
      {"naturalLog(infinity)",
       [] { return naturalLog(Ext::exactly(std::numeric_limits<Extended>::infinity())); },
       FaultCode::invalidOperation},
      {"2^2048", [] { return powerOfTwo(Ext(2048)); }, FaultCode::invalidOperation},
      {"2^-16383.5", [] { return powerOfTwo(Ext(-16383.5)); }, FaultCode::invalidOperation},
      {"2^16384", [] { return powerOfTwo(Ext(16384)); }, FaultCode::overflow},
      {"power with y·log2 x of 4096", [] { return power(Ext(16), Ext(1024.5), 0); },
       FaultCode::invalidOperation},
      {"power with y·log2 x of 20000", [] { return power(Ext(2), Ext(20000.5), 0); },
       FaultCode::overflow},
      {"squareRoot(-0)", [] { return squareRoot(Ext(-0.0)); }, FaultCode::none},
      {"arcTangent of infinity",
       [] { return arcTangent(Ext::exactly(std::numeric_limits<Extended>::infinity())); },
       FaultCode::none},
      {"power(0, -0.836)", [] { return power(Ext(0), Ext(-0.836), 0); }, FaultCode::none},
      {"2^2047.5", [] { return powerOfTwo(Ext(2047.5)); }, FaultCode::none},
  };
  for (const FaultCase& c : cases) {
    clearPendingFault();
    c.operation();
    EXPECT_EQ(pendingFault(), c.fault) << c.what;
  }
}

TEST_F(NumberModel, TheFirstFaultCounts) {
  const Ext quotient = Ext(1) / Ext(0);
  Real target = 3;
  roundToReal(Ext(3.5E38), target);
  (void)quotient;
  EXPECT_EQ(pendingFault(), FaultCode::divisionByZero);
  EXPECT_EQ(target, 3);
}

struct ValueCase {
  const char* what;
  Ext (*operation)();
  Extended expected;
};

TEST_F(NumberModel, ExactValuesOfTheFunctions) {
  const ValueCase cases[] = {
      {"power(2, 24)", [] { return power(Ext(2), Ext(24), 0); }, 16777216},
      {"power(-2, 3)", [] { return power(Ext(-2), Ext(3), 0); }, -8},
      {"power(-2, -2)", [] { return power(Ext(-2), Ext(-2), 0); }, 0.25},
      {"power(0, 0)", [] { return power(Ext(0), Ext(0), 0); }, 1},
      {"power(-3, -0)", [] { return power(Ext(-3), Ext(-0.0), 0); }, 1},
      {"power(0, 2)", [] { return power(Ext(0), Ext(2), 0); }, 0},
      {"power(-2, 15), every bit set", [] { return power(Ext(-2), Ext(15), 0); }, -32768},
      {"power(3, 13), mixed bits", [] { return power(Ext(3), Ext(13), 0); }, 1594323},
      {"power(-1, 65537) past the bit loop", [] { return power(Ext(-1), Ext(65537), 0); }, -1},
      {"power(4, 0.5)", [] { return power(Ext(4), Ext(0.5), 0); }, 2},
      {"power(2, 0.25) directly", [] { return power(Ext(2), Ext(0.25), 0); },
       0x9.837f0518db8a96fp-3L},
      {"naturalLog(1)", [] { return naturalLog(Ext(1)); }, 0},
      {"arcTangent(1)", [] { return arcTangent(Ext(1)); }, 0xc.90fdaa22168c235p-4L},
      {"arcTangent(-1)", [] { return arcTangent(Ext(-1)); }, -0xc.90fdaa22168c235p-4L},
      {"arcTangent(-0)", [] { return arcTangent(Ext(-0.0)); }, -0.0L},
      {"2^-1", [] { return powerOfTwo(Ext(-1)); }, 0.5},
      {"2^1.5", [] { return powerOfTwo(Ext(1.5)); }, 0xb.504f333f9de6484p-2L},
      {"squareRoot(2)", [] { return squareRoot(Ext(2)); }, 0xb.504f333f9de6484p-3L},
  };
  for (const ValueCase& c : cases) {
    clearPendingFault();
    const Extended got = c.operation().value();
    EXPECT_EQ(got, c.expected) << c.what;
    EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << c.what;
    EXPECT_EQ(pendingFault(), FaultCode::none) << c.what;
  }
  EXPECT_EQ(static_cast<Real>(arcTangent(Ext(1)).value()), 0.785398185f);
  EXPECT_EQ(power(Ext(2), Ext(24), 0) == Ext(16777216.0f), true);
}

TEST_F(NumberModel, ZeroToANegativePowerIsANotANumberThatFaultsWhenCompared) {
  const Ext e3 = power(Ext(0), Ext(-0.836), 1798);
  EXPECT_TRUE(std::isnan(e3.value()));
  EXPECT_EQ(pendingFault(), FaultCode::none);
  const Ext passedOn = Ext(376.819437) / (e3 + Ext(1));
  EXPECT_TRUE(std::isnan(passedOn.value()));
  EXPECT_EQ(pendingFault(), FaultCode::none);
  EXPECT_FALSE(Ext(0) <= passedOn);
  EXPECT_EQ(pendingFault(), FaultCode::invalidOperation);
}

// Accuracy against the library's long double functions: within an ulp or two
// of Extended, which is all the number model asks of them. A power carries the
// rounding of t = y·log2 x into 2^t, about |t| units of the last place.
TEST_F(NumberModel, FunctionsAreAccurateToTheLastBits) {
  const auto ulps = [](Extended a, Extended b) {
    if (a == b) return 0.0L;
    return std::fabs(a - b) / (std::nextafter(std::fabs(b), LDBL_MAX) - std::fabs(b));
  };
  for (Extended x = 1e-6L; x < 1e6L; x *= 1.37L) {
    EXPECT_LE(ulps(naturalLog(Ext::exactly(x)).value(), std::log(x)), 2) << "ln " << (double)x;
    EXPECT_LE(ulps(arcTangent(Ext::exactly(x)).value(), std::atan(x)), 2) << "atan " << (double)x;
    EXPECT_LE(ulps(arcTangent(Ext::exactly(-x)).value(), std::atan(-x)), 2);
    for (const double y : {-0.836, -0.07240001, 0.1255, 0.0297, 2.5}) {
      const Extended t = std::fabs(y * std::log2(x));
      EXPECT_LE(ulps(power(Ext::exactly(x), Ext(y), 0).value(), std::pow(x, (Extended)y)), 4 + t)
          << "pow " << (double)x << " " << y;
    }
  }
  for (Extended t = -200; t < 200; t += 0.37L) {
    EXPECT_LE(ulps(powerOfTwo(Ext::exactly(t)).value(), std::exp2(t)), 2) << "2^" << (double)t;
  }
  EXPECT_EQ(pendingFault(), FaultCode::none);
}

// A check point stops with the code of the first fault and its own location;
// nothing is written here (the front ends say the stop).
using FaultStop = NumberModel;

TEST_F(FaultStop, CheckPointWithoutFaultGoesOn) { EXPECT_NO_THROW(checkPoint(1017)); }

TEST_F(FaultStop, CarriesCodeAndLocation) {
  struct Case {
    Ext (*fault)();
    FaultLocation location;
    FaultCode code;
  };
  const Case cases[] = {
      {[] { return Ext(1) / Ext(0); }, 1017, FaultCode::divisionByZero},
      {[] { return Ext(3.5E38); }, 100, FaultCode::overflow},
      {[] { return squareRoot(Ext(-1)); }, 2299, FaultCode::invalidOperation},
  };
  for (const Case& c : cases) {
    clearPendingFault();
    Real target = 0;
    try {
      store(target, c.fault(), c.location);
      ADD_FAILURE() << "no stop at " << c.location;
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.code, c.code) << c.location;
      EXPECT_EQ(stop.location, c.location);
    }
  }
}

TEST_F(FaultStop, NegativeBaseWithNonWholeExponentStopsAtOnce) {
  try {
    power(Ext(-2), Ext(0.5), 1798);
    ADD_FAILURE() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.code, FaultCode::invalidOperation);
    EXPECT_EQ(stop.location, 1798);
  }
}

TEST_F(FaultStop, AnEarlierFaultIsReportedByTheImmediateStop) {
  (void)(Ext(1) / Ext(0));
  try {
    power(Ext(-0.5), Ext(-0.836), 1798);
    ADD_FAILURE() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.code, FaultCode::divisionByZero);
    EXPECT_EQ(stop.location, 1798);
  }
}

}  // namespace
}  // namespace msmatch
