// The road of one request as an observer sees it: which boundaries each
// outcome reaches, in what order, and where a fault cuts it short.
#include "synthesis/request_stages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace msmatch {
namespace {

std::string rejectedFor(Rejection reason) {
  return reason == Rejection::reactiveSource ? "rejected: reactive source"
                                             : "rejected: type out of range";
}
std::string headingOf(NetworkKind network) {
  return "heading " + std::to_string(static_cast<int>(network));
}
std::string noMatchFor(DesignOutcome cause) {
  return "no match " + std::to_string(static_cast<int>(cause));
}
std::string faultAt(FaultCode code, FaultLocation location) {
  return "fault " + std::to_string(static_cast<int>(code)) + " at " + std::to_string(location);
}
const std::string opened = "echo opened";
const std::string accepted = "echoed";
const std::string designed = "result";

// Every boundary as a line of text, and what the road handed over with it.
class RecordedRoad final : public StageObserver {
 public:
  void rejected(Rejection reason) override { events.push_back(rejectedFor(reason)); }
  void echoOpened() override { events.push_back(opened); }
  void echoed(const DesignRequest& request) override {
    events.push_back(accepted);
    echoedRequest = &request;
  }
  void heading(NetworkKind network) override { events.push_back(headingOf(network)); }
  void noMatch(DesignOutcome cause) override { events.push_back(noMatchFor(cause)); }
  void result(const DesignQuantities& quantities, const DesignTrace& trace) override {
    events.push_back(designed);
    resultQuantities = &quantities;
    resultTrace = trace;
  }
  void fault(const ProgramStop& stop) override {
    events.push_back(faultAt(stop.code, stop.location));
  }

  std::vector<std::string> events;
  const DesignRequest* echoedRequest = nullptr;
  const DesignQuantities* resultQuantities = nullptr;
  DesignTrace resultTrace;
};

struct RoadCase {
  const char* name;
  Extended typed[typedValueCount];
  std::vector<std::string> events;
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

class RequestRoad : public ::testing::TestWithParam<RoadCase> {
 protected:
  void SetUp() override { clearPendingFault(); }
  void TearDown() override { clearPendingFault(); }
};

TEST_P(RequestRoad, ReachesItsBoundariesInOrder) {
  const RoadCase& c = GetParam();
  DesignRequest request;
  DesignQuantities quantities;
  RecordedRoad road;
  runRequestStages(c.typed, request, quantities, road);
  EXPECT_EQ(road.events, c.events);
}

const NetworkKind input = NetworkKind::input;

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RequestRoad,
    ::testing::Values(
        RoadCase{"TypeBelowOne", {0.5}, {rejectedFor(Rejection::networkTypeOutOfRange)}},
        RoadCase{"TypeAboveThree",
                 {3.5, 50, 0, 10, 15, 4, 2.55, .031, .0014},
                 {rejectedFor(Rejection::networkTypeOutOfRange)}},
        // Refused after the echo has opened, before it is accepted.
        RoadCase{"ReactiveSource",
                 {1, 50, .001, 10, 15, 4, 2.55, .031, .0014},
                 {opened, rejectedFor(Rejection::reactiveSource)}},
        RoadCase{"NegativeReactiveSource",
                 {1, 50, -.0001, 10, 15, 4, 2.55, .031, .0014},
                 {opened, rejectedFor(Rejection::reactiveSource)}},
        // Only type 1 has a source: 1.5 with a reactive Za goes on, and is
        // designed under the heading's rule as an input network.
        RoadCase{"NonWholeTypeHasNoSourceTest",
                 {1.5, 50, 3, 10, 15, 4, 2.55, .031, .0014},
                 {opened, accepted, headingOf(input), designed}},
        RoadCase{"NegativeZeroSourceIsResistive",
                 {1, 50, -0.0, 10, 15, 4, 2.55, .031, .0014},
                 {opened, accepted, headingOf(input), designed}},
        RoadCase{"NoMatchAtTheLineSection",
                 {2, 50, 0, 50, 10, 4, 2.55, .031, .0014},
                 {opened, accepted, noMatchFor(DesignOutcome::equalResistances)}},
        RoadCase{"NoMatchAtTheInputTests",
                 {3, 50, 50, 10, 10, 0, 2.55, .031, .0014},
                 {opened, accepted, headingOf(NetworkKind::interstage),
                  noMatchFor(DesignOutcome::zeroFrequency)}},
        RoadCase{"NoMatchInTheWidthSearch",
                 {2, 200, 0, 100, 0, 4, 2.55, .031, .03},
                 {opened, accepted, headingOf(NetworkKind::output),
                  noMatchFor(DesignOutcome::negativeWidth)}},
        RoadCase{"Result",
                 {2, 50, 0, 100, 90, 4, 2.55, .031, .0014},
                 {opened, accepted, headingOf(NetworkKind::output), designed}},
        // Faults cut the road short wherever their check point stands.
        RoadCase{"FaultInTheStores", {2, 1E39, 0, 100, 0}, {faultAt(FaultCode::overflow, 100)}},
        RoadCase{"FaultInTheLineSection",
                 {2, 1E30, 0, 3E30, 0, 4, 2.55, .031, .0014},
                 {opened, accepted, faultAt(FaultCode::overflow, 1017)}},
        RoadCase{"FaultInTheWidthSearch",
                 {1, 50, 0, 10, 15, 1E-38, 2.55, .031, .0014},
                 {opened, accepted, headingOf(input), faultAt(FaultCode::overflow, 1560)}},
        RoadCase{"FaultInTheGuideWavelength",
                 {1, 50, 0, 10, 15, 4, .01, .031, .0014},
                 {opened, accepted, headingOf(input), faultAt(FaultCode::invalidOperation, 2299)}}),
    [](const ::testing::TestParamInfo<RoadCase>& test) { return std::string(test.param.name); });

// The road works on the caller's request and quantities and hands them on,
// with the traces of the search and of the guide wavelength filled in.
TEST(RequestRoad, HandsOnTheCallersStateAndTheTraces) {
  clearPendingFault();
  const Extended typed[typedValueCount] = {1, 50, 0, 10, 15, 4, 2.55, .031, .0014};
  DesignRequest request;
  DesignQuantities quantities;
  RecordedRoad road;
  runRequestStages(typed, request, quantities, road);
  ASSERT_EQ(road.events.back(), designed);
  EXPECT_EQ(road.echoedRequest, &request);
  EXPECT_EQ(request.dielectricConstant, 2.55f);
  EXPECT_EQ(road.resultQuantities, &quantities);
  EXPECT_GT(quantities.lineLength, 0);
  EXPECT_GT(road.resultTrace.search.passes, 0);
  EXPECT_GT(road.resultTrace.guide.effectivePermittivity, 1);
  EXPECT_LT(road.resultTrace.guide.effectivePermittivity, 2.55);
}

}  // namespace
}  // namespace msmatch
