// The networks of a seeded sweep of 20,000 engineering requests, designs and
// no matches:
// the cascade of each network's JSON elements, evaluated here with plain
// line theory, gives its reported ideal input impedance; the section's and
// the single stub's figures on the board are those of the closed forms they
// replaced (tests/support/previous_networks.h), and so are the Touchstone
// files' S-parameters; the stub's band edges on the board are within 1e-10
// of the design frequency.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "json/json_writer.h"
#include "json/request_json.h"
#include "json_document.h"
#include "network_files/network_two_port.h"
#include "previous_networks.h"
#include "request_sweep.h"
#include "scripted_console.h"
#include "serve/request_service.h"
#include "served_outcomes.h"
#include "stub/stub_on_board.h"

namespace msmatch {
namespace {

using testing::JsonValue;
using Complex = std::complex<double>;

constexpr std::uint64_t sweepSeed = 27;
constexpr int sweepRequests = 20000;
constexpr double limit = 0.2;  // VSWR 1.5

Complex complexOf(const JsonValue& pair) {
  return {pair[std::size_t{0}].as<double>(), pair[std::size_t{1}].as<double>()};
}

// The cascade from Zb to the Za end in the textbook's forms: a line turns
// the impedance about its own, a stub adds j tan(t) / Zs open, -j cot(t) /
// Zs short.
Complex cascadeInputImpedance(const JsonValue& elements, Complex zb) {
  Complex z = zb;
  const Complex j{0, 1};
  for (const JsonValue& e : elements.items) {
    const double z0 = e["impedance_ohms"].as<double>();
    const double t = 2 * std::numbers::pi * e["length_wavelengths"].as<double>();
    if (e["element"].text == "series_line") {
      z = z0 * (z + j * z0 * std::tan(t)) / (z0 + j * z * std::tan(t));
    } else {
      EXPECT_EQ(e["element"].text, "shunt_stub");
      const Complex y = e["end"].text == "open" ? j * std::tan(t) / z0 : -j / (z0 * std::tan(t));
      z = 1.0 / (1.0 / z + y);
    }
  }
  return z;
}

std::string jsonOf(const ServedRequest& served) {
  testing::CapturedBytes sink;
  JsonWriter out(sink);
  writeServedRequest(out, served);
  out.flush();
  return sink.text;
}

double relative(Complex a, Complex b) { return std::abs(a - b) / std::abs(b); }

// The S-parameters of a lossless two-port are at most 1: compared to 1e-12.
void expectSameTwoPort(const std::vector<touchstone::TwoPortPoint>& shown,
                       const std::vector<previous::TwoPort>& before, const std::string& line) {
  ASSERT_EQ(shown.size(), before.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_LT(std::abs(shown[i].s11 - before[i].s11), 1e-12) << line;
    EXPECT_LT(std::abs(shown[i].s21 - before[i].s21), 1e-12) << line;
    EXPECT_LT(std::abs(shown[i].s12 - before[i].s12), 1e-12) << line;
    EXPECT_LT(std::abs(shown[i].s22 - before[i].s22), 1e-12) << line;
  }
}

std::vector<double> sweepAround(double f0) {
  std::vector<double> frequencies;
  for (int i = 0; i <= 20; ++i) frequencies.push_back(f0 * (0.5 + i / 20.0));
  return frequencies;
}

void checkSection(const ServedRequest& s, const std::string& line, bool twoPort) {
  if (!testing::boardOf(s).design) return;
  const DesignRequest& r = s.request;
  const board::Board board{r.dielectricConstant, r.substrateThickness, r.conductorThickness};
  const board::BoardDesign& laid = testing::boardOf(s).design->design;
  const previous::Strip strip{laid.widthIn, laid.lengthIn};
  const Complex before =
      previous::sectionInputImpedance(strip, board, {r.zbReal, r.zbImag}, r.freqGhz);
  EXPECT_LT(relative(testing::boardOf(s).design->check.check.inputImpedance, before), 1e-12)
      << line;
  if (!twoPort) return;
  std::vector<previous::TwoPort> points;
  for (const double f : sweepAround(r.freqGhz)) {
    points.push_back(previous::sectionTwoPort(strip, board, f, 50));
  }
  expectSameTwoPort(
      networkTwoPort(testing::networksOf(s).networks[0].network, board, sweepAround(r.freqGhz), 50),
      points, line);
}

void checkStub(const ServedRequest& s, const std::string& line, bool twoPort) {
  const DesignRequest& r = s.request;
  const double f0 = r.freqGhz;
  for (const stub::StubOnBoard& laid : testing::noMatchOf(s).stub.solutionsOnBoard) {
    if (!laid.network) continue;
    const stub::StubBoardNetwork& drawn = *laid.network;
    const previous::Strip lineStrip{drawn.lineWidthIn, drawn.lineLengthIn};
    const previous::Strip stubStrip{drawn.stubWidthIn, drawn.stubLengthIn};
    const bool open = drawn.end == stub::StubEnd::open;
    const Complex zb{r.zbReal, r.zbImag};
    const Complex before =
        previous::stubInputImpedance(lineStrip, stubStrip, open, drawn.board, zb, f0);
    EXPECT_LT(relative(laid.check->inputImpedance, before), 1e-12) << line;
    if (laid.check->band) {
      const MatchBandGhz& band = *laid.check->band;
      const auto reflection = [&](double f) {
        return reflectionMagnitude(
            previous::stubInputImpedance(lineStrip, stubStrip, open, drawn.board, zb, f),
            {r.zaReal, r.zaImag});
      };
      const double tolerance = 1e-10 * f0;
      if (band.lowGhz > 0) {
        EXPECT_LE(reflection(band.lowGhz + tolerance), limit) << line;
        EXPECT_GT(reflection(band.lowGhz - tolerance), limit) << line;
      }
      if (std::isfinite(band.highGhz)) {
        EXPECT_LE(reflection(band.highGhz - tolerance), limit) << line;
        EXPECT_GT(reflection(band.highGhz + tolerance), limit) << line;
      }
    }
    if (!twoPort) continue;
    std::vector<previous::TwoPort> points;
    for (const double f : sweepAround(f0)) {
      points.push_back(previous::stubTwoPort(lineStrip, stubStrip, open, drawn.board, f, 50));
    }
    expectSameTwoPort(networkTwoPort(laid.cascade, drawn.board, sweepAround(f0), 50), points, line);
  }
}

TEST(NetworkSweep, CascadesChecksAndTwoPortsAgreeWithTheirClosedForms) {
  int designs = 0;
  int noMatches = 0;
  // The sweep's engineering requests: its absurd values (impedances near
  // the Real range, subnormal boards) have figures line theory cannot judge.
  std::uint64_t index = 0;
  for (int i = 0; i < sweepRequests; ++index) {
    sweep::RequestKind kind{};
    const DesignRequest drawn = sweep::sweepRequest(sweepSeed, index, &kind);
    if (kind != sweep::RequestKind::realisticBoard && kind != sweep::RequestKind::resistivePair) {
      continue;
    }
    ++i;
    const std::string line = sweep::requestLine(drawn);
    testing::TextBytes bytes(line + "\n");
    RequestService service(bytes);
    ServedRequest s;
    ASSERT_TRUE(service.serveNext(s));
    if (s.designed() == nullptr && s.noMatch() == nullptr) continue;
    (s.designed() != nullptr ? designs : noMatches) += 1;

    const JsonValue answer = testing::parseJson(jsonOf(s));
    const JsonValue& networks = answer["networks"];
    ASSERT_EQ(networks.items.size(), testing::networksOf(s).networks.size()) << line;
    const Complex zb{s.request.zbReal, s.request.zbImag};
    for (const JsonValue& n : networks.items) {
      if (n["check"].isNull()) continue;
      const Complex reported = complexOf(n["check"]["input_impedance_ohms"]);
      EXPECT_LT(relative(cascadeInputImpedance(n["elements"], zb), reported), 1e-9) << line;
    }
    // The Touchstone files of every tenth request.
    const bool twoPort = i % 10 == 0;
    if (s.designed() != nullptr) {
      EXPECT_EQ(answer["recommended_network"].as<int>(), 0) << line;
      checkSection(s, line, twoPort);
    } else {
      checkStub(s, line, twoPort);
    }
  }
  EXPECT_GT(designs, 5000);
  EXPECT_GT(noMatches, 1000);
}

}  // namespace
}  // namespace msmatch
