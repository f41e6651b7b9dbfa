// The JSON front end: one object per request line with the schema of its
// outcome, the stored values read back exactly, a fault as code, kind and
// location, and every line's object the same whatever lines came before it.
#include "json/json_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "board/line_loss.h"
#include "json/request_json.h"
#include "json_document.h"
#include "network/etching.h"
#include "scripted_console.h"
#include "serve/request_service.h"
#include "served_outcomes.h"
#include "stub/single_stub.h"

namespace msmatch {
namespace {

using testing::CapturedBytes;
using testing::JsonValue;
using testing::parseJson;
using testing::TextBytes;

std::vector<std::string> jsonLinesOf(std::string input, ServiceOptions options = {}) {
  TextBytes bytes(std::move(input));
  CapturedBytes sink;
  JsonWriter out(sink);
  runJsonLines(bytes, out, options);
  out.flush();
  std::vector<std::string> lines;
  std::istringstream text(sink.text);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  EXPECT_EQ(sink.text.empty() ? '\n' : sink.text.back(), '\n');
  return lines;
}

JsonValue objectOf(const std::string& line) {
  const std::vector<std::string> lines = jsonLinesOf(line + "\n");
  EXPECT_EQ(lines.size(), 1u);
  return parseJson(lines.at(0));
}

ServedRequest servedOf(const std::string& line) {
  TextBytes bytes(line + "\n");
  RequestService service(bytes);
  ServedRequest served;
  EXPECT_TRUE(service.serveNext(served));
  return served;
}

const std::vector<std::string> requestKeys = {"network_type",
                                              "za_ohms",
                                              "zb_ohms",
                                              "frequency_ghz",
                                              "dielectric_constant",
                                              "substrate_thickness_in",
                                              "conductor_thickness_in",
                                              "substrate_thickness_mm",
                                              "conductor_thickness_mm"};

TEST(JsonLines, TheRequestHoldsTheNineStoredValuesWithTheirUnits) {
  const JsonValue object = objectOf("3,50.5,-12.25,2.2,1E-3,4.5,2.55,.031,.0014");
  EXPECT_EQ(object["line"].as<long long>(), 1);
  const JsonValue& r = object["request"];
  EXPECT_EQ(r.keys(), requestKeys);
  EXPECT_EQ(r["network_type"].text, "3");
  EXPECT_EQ(r["za_ohms"][0].text, "50.5");
  EXPECT_EQ(r["za_ohms"][1].text, "-12.25");
  EXPECT_EQ(r["zb_ohms"][0].text, "2.2");
  EXPECT_EQ(r["zb_ohms"][1].text, "0.001");
  EXPECT_EQ(r["frequency_ghz"].text, "4.5");
  EXPECT_EQ(r["dielectric_constant"].text, "2.55");
  EXPECT_EQ(r["substrate_thickness_in"].text, "0.031");
  EXPECT_EQ(r["conductor_thickness_in"].text, "0.0014");
  EXPECT_EQ(r["zb_ohms"][0].as<Real>(), 2.2f);
}

TEST(JsonLines, ADesignGivesItsStoredValuesExactlyAndTheCheck) {
  const std::string line = "1,50,0,10,15,4,2.55,.031,.0014";
  const ServedRequest served = servedOf(line);
  const DesignQuantities& q = testing::designOf(served).quantities;
  const JsonValue object = objectOf(line);
  EXPECT_EQ(object.keys(), (std::vector<std::string>{"line",
                                                     "text",
                                                     "read",
                                                     "request",
                                                     "outcome",
                                                     "network",
                                                     "line_impedance_ohms",
                                                     "electrical_length_deg",
                                                     "wavelengths",
                                                     "width_in",
                                                     "length_in",
                                                     "width_mm",
                                                     "length_mm",
                                                     "effective_permittivity",
                                                     "search_passes",
                                                     "check",
                                                     "board",
                                                     "reported_strip_on_board",
                                                     "warnings",
                                                     "networks",
                                                     "recommended_network"}));
  EXPECT_EQ(object["outcome"].asString(), "design");
  EXPECT_EQ(object["network"].asString(), "input");
  EXPECT_EQ(object["line_impedance_ohms"].as<Real>(), q.lineImpedance);
  EXPECT_EQ(object["wavelengths"].as<Real>(), q.wavelengthFraction);
  EXPECT_EQ(object["electrical_length_deg"].as<double>(), 360.0 * q.wavelengthFraction);
  EXPECT_EQ(object["width_in"].as<Real>(), q.stripWidth);
  EXPECT_EQ(object["length_in"].as<Real>(), q.lineLength);
  EXPECT_EQ(object["width_mm"].as<double>(), 25.4 * q.stripWidth);
  EXPECT_EQ(object["length_mm"].as<double>(), 25.4 * q.lineLength);
  EXPECT_EQ(object["effective_permittivity"].as<double>(),
            static_cast<double>(testing::designOf(served).effectivePermittivity));
  EXPECT_EQ(object["search_passes"].as<int>(), 64);
  // The figures of the example, as the dialogue prints them to 16 digits.
  EXPECT_EQ(object["line_impedance_ohms"].as<Real>(), 14.79019927978516f);
  EXPECT_EQ(object["length_in"].as<Real>(), .2044571340084076f);
  EXPECT_EQ(object["width_in"].as<Real>(), .4154598712921143f);

  const JsonValue& check = object["check"];
  EXPECT_EQ(check.keys(), (std::vector<std::string>{"strip_impedance_ohms", "electrical_length_deg",
                                                    "input_impedance_ohms", "reflection_magnitude",
                                                    "return_loss_db", "vswr", "bandwidth"}));
  EXPECT_EQ(check["strip_impedance_ohms"].as<double>(),
            testing::designOf(served).check.stripImpedanceOhms);
  EXPECT_EQ(check["input_impedance_ohms"][0].as<double>(),
            testing::designOf(served).check.inputImpedance.real());
  EXPECT_EQ(check["input_impedance_ohms"][1].as<double>(),
            testing::designOf(served).check.inputImpedance.imag());
  EXPECT_EQ(check["reflection_magnitude"].as<double>(), testing::designOf(served).check.reflection);
  EXPECT_EQ(check["return_loss_db"].as<double>(), testing::designOf(served).check.returnLossDb);
  EXPECT_EQ(check["vswr"].as<double>(), testing::designOf(served).check.standingWaveRatio);
  const JsonValue& band = check["bandwidth"];
  EXPECT_EQ(band.keys(), (std::vector<std::string>{"low_ghz", "high_ghz", "fractional"}));
  EXPECT_EQ(band["low_ghz"].as<double>(), testing::designOf(served).check.band->lowGhz);
  EXPECT_EQ(band["high_ghz"].as<double>(), testing::designOf(served).check.band->highGhz);
  EXPECT_EQ(band["fractional"].as<double>(), testing::designOf(served).check.band->fractional);
}

// The board's objects carry the assessment's own doubles, the board design's
// check in the shape of the check, and the warnings as their words.
TEST(JsonLines, ADesignGivesItsBoardAssessment) {
  const std::string line = "1,50,0,10,15,4,2.55,.031,.0014";
  const ServedRequest served = servedOf(line);
  ASSERT_TRUE(testing::boardOf(served).design && testing::boardOf(served).reportedStrip);
  const BoardDesignCheck& design = *testing::boardOf(served).design;
  const JsonValue object = objectOf(line);

  const JsonValue& board = object["board"];
  EXPECT_EQ(board.keys(),
            (std::vector<std::string>{"model", "width_in", "width_mm", "length_in", "length_mm",
                                      "strip_impedance_ohms", "effective_permittivity", "check"}));
  EXPECT_EQ(board["model"].asString(), "hammerstad_jensen_1980_kirschning_jansen_1982_1983");
  EXPECT_EQ(board["width_in"].as<double>(), design.design.widthIn);
  EXPECT_EQ(board["width_mm"].as<double>(), 25.4 * design.design.widthIn);
  EXPECT_EQ(board["length_in"].as<double>(), design.design.lengthIn);
  EXPECT_EQ(board["length_mm"].as<double>(), 25.4 * design.design.lengthIn);
  EXPECT_EQ(board["strip_impedance_ohms"].as<double>(), design.check.line.impedanceOhms);
  EXPECT_EQ(board["effective_permittivity"].as<double>(), design.check.line.effectivePermittivity);
  EXPECT_EQ(board["check"].keys(), object["check"].keys());
  EXPECT_EQ(board["check"]["return_loss_db"].as<double>(), design.check.check.returnLossDb);
  EXPECT_EQ(board["check"]["bandwidth"]["low_ghz"].as<double>(), design.check.check.band->lowGhz);

  const BoardStripCheck& strip = *testing::boardOf(served).reportedStrip;
  const JsonValue& reported = object["reported_strip_on_board"];
  EXPECT_EQ(reported.keys(), (std::vector<std::string>{
                                 "strip_impedance_ohms", "effective_permittivity",
                                 "electrical_length_deg", "input_impedance_ohms",
                                 "reflection_magnitude", "return_loss_db", "vswr", "bandwidth"}));
  EXPECT_EQ(reported["strip_impedance_ohms"].as<double>(), strip.check.stripImpedanceOhms);
  EXPECT_EQ(reported["effective_permittivity"].as<double>(), strip.line.effectivePermittivity);
  EXPECT_EQ(reported["electrical_length_deg"].as<double>(), strip.check.electricalLengthDeg);
  EXPECT_EQ(reported["input_impedance_ohms"][1].as<double>(), strip.check.inputImpedance.imag());
  EXPECT_EQ(reported["vswr"].as<double>(), strip.check.standingWaveRatio);
  EXPECT_EQ(reported["bandwidth"]["high_ghz"].as<double>(), strip.check.band->highGhz);

  // This strip is wider than ten substrate heights.
  const JsonValue& warnings = object["warnings"];
  ASSERT_EQ(warnings.items.size(), 1u);
  EXPECT_EQ(warnings[0].asString(), "width_ratio_outside_model");
}

// Where the model cannot reach the line impedance there is no board design,
// and a warning says why; the reported strip is still judged.
TEST(JsonLines, ALineTheBoardCannotReachHasNoBoard) {
  const JsonValue object = objectOf("1,50,0,900,0,1,10,.1,.00001");
  ASSERT_EQ(object["outcome"].asString(), "design");
  EXPECT_TRUE(object["board"].isNull());
  bool saysWhy = false;
  for (const JsonValue& word : object["warnings"].items) {
    saysWhy = saysWhy || word.asString() == "line_impedance_above_model";
  }
  EXPECT_TRUE(saysWhy);
}

// Each cause of no match with the figures of its reason after its message.
TEST(JsonLines, NoMatchAndRejectionGiveAFixedReasonAMessageAndTheReasonsFigures) {
  using Keys = std::vector<std::string>;
  const Keys section = {"line_impedance_ohms", "electrical_length_deg", "wavelengths"};
  const auto and_ = [&section](Keys more) {
    Keys keys = section;
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  };
  struct Case {
    const char* line;
    const char* outcome;
    const char* reason;
    Keys figures;
  };
  const Case cases[] = {
      {"2,50,0,50,10,4,2.55,.031,.0014", "no_match", "equal_resistances", {"resistance_ohms"}},
      {"1,50,0,20,-30,4,2.55,.031,.0014",
       "no_match",
       "no_real_line_impedance",
       {"line_impedance_squared_ohms_squared"}},
      {"1,50,0,10,15,0,2.55,.031,.0014", "no_match", "zero_frequency", section},
      {"1,50,0,10,15,4,-1,.031,.0014", "no_match", "dielectric_not_positive", section},
      {"1,50,0,10,15,4,2.55,0,.0014", "no_match", "substrate_not_positive", section},
      {"1,50,0,10,15,4,2.55,.031,-1", "no_match", "conductor_not_positive", section},
      // A length of the reason in inches and millimetres.
      {"2,200,0,100,1,4,10,.031,.0014", "no_match", "no_strip_narrow_enough",
       and_({"narrowest_strip_impedance_ohms", "thickness_correction_in",
             "thickness_correction_mm"})},
      {"2,0.02,0,0.03,0,4,2.55,.031,.0014", "no_match", "no_strip_wide_enough",
       and_({"widest_strip_width_in", "widest_strip_width_mm", "widest_strip_impedance_ohms"})},
      {"2,200,0,100,0,4,2.55,.031,.03", "no_match", "negative_width",
       and_({"width_below_zero_in", "width_below_zero_mm", "thickness_correction_in",
             "thickness_correction_mm"})},
      {"4,50,0,10,15,4,2.55,.031,.0014", "rejected", "network_type_out_of_range", {}},
      {"1,50,-5,10,15,4,2.55,.031,.0014", "rejected", "reactive_source", {}},
  };
  for (const Case& c : cases) {
    const JsonValue object = objectOf(c.line);
    Keys keys = {"line", "text", "read", "request", "outcome", "reason", "message"};
    keys.insert(keys.end(), c.figures.begin(), c.figures.end());
    if (std::string(c.outcome) == "no_match") {
      // The unit mistakes of the request, none here.
      keys.insert(keys.end(), {"single_stub", "networks", "recommended_network", "warnings"});
    }
    EXPECT_EQ(object.keys(), keys) << c.line;
    EXPECT_EQ(object["outcome"].asString(), c.outcome) << c.line;
    EXPECT_EQ(object["reason"].asString(), c.reason) << c.line;
    EXPECT_FALSE(object["message"].asString().empty()) << c.line;
    for (const std::string& figure : c.figures)
      EXPECT_EQ(object[figure].type, JsonValue::Type::number) << figure;
  }
  // The manual's figures: 141.4 ohm asked for, the narrowest strip 117.3 ohm,
  // each a stored Real in its shortest text.
  const JsonValue narrow = objectOf("2,200,0,100,1,4,10,.031,.0014");
  EXPECT_NEAR(narrow["line_impedance_ohms"].as<double>(), 141.4, 0.05);
  EXPECT_NEAR(narrow["narrowest_strip_impedance_ohms"].as<double>(), 117.3, 0.05);
  EXPECT_EQ(narrow["line_impedance_ohms"].text, "141.41429");
  EXPECT_EQ(objectOf("2,50,0,25,-30,4,9.8,.05,.01")["line_impedance_squared_ohms_squared"].text,
            "-550");
}

// The line as typed, escaped into printable ASCII and read back to the same
// characters, with the column of what the reader stopped at.
TEST(JsonLines, TheTextIsTheLineAndReadSaysWhereTheReaderStopped) {
  const JsonValue object = objectOf("1,50,0,10,15,4GHz \x82\x01\"\\,2.55,.031,.0014");
  EXPECT_EQ(object["text"].asString(), "1,50,0,10,15,4GHz \u00e9\u263a\"\\,2.55,.031,.0014");
  ASSERT_EQ(object["read"].items.size(), 1u);
  EXPECT_EQ(object["read"][0].keys(), (std::vector<std::string>{"word", "column", "field"}));
  EXPECT_EQ(object["read"][0]["word"].asString(), "skipped_text");
  EXPECT_EQ(object["read"][0]["column"].as<int>(), 14);
  EXPECT_EQ(object["read"][0]["field"].as<int>(), 7);
  EXPECT_EQ(object["request"]["dielectric_constant"].as<Real>(), 0);
}

// A blank or a comment line: no request, a reason and its message, and the
// line still counted.
TEST(JsonLines, ABlankOrCommentLineIsSkipped) {
  for (const char* line : {"", "   ", "# 1,50,0,10,15,4,2.55,.031,.0014"}) {
    const JsonValue object = objectOf(line);
    EXPECT_EQ(object.keys(),
              (std::vector<std::string>{"line", "text", "read", "outcome", "reason", "message"}))
        << line;
    EXPECT_EQ(object["outcome"].asString(), "skipped");
    EXPECT_EQ(object["text"].asString(), line);
    EXPECT_EQ(object["reason"].asString(), line[0] == '#' ? "comment_line" : "blank_line");
    EXPECT_EQ(object["read"][0]["word"].asString(), object["reason"].asString());
  }
}

JsonValue objectWith(const std::string& line, ServiceOptions options) {
  TextBytes bytes(line + "\n");
  CapturedBytes sink;
  JsonWriter out(sink);
  runJsonLines(bytes, out, options);
  out.flush();
  return parseJson(sink.text);
}

// A no match carries its single-stub network: the stub layer's own doubles
// for every solution, both strips on the board and the network's check there
// in the shape of a section's check. The textbook FET's input and output at
// 4 GHz: every solution returns at least 40 dB under the board model.
TEST(JsonLines, ANoMatchGivesItsSingleStubNetwork) {
  for (const char* line :
       {"1,50,0,4.413,-26.755,4,2.55,.031,.0014", "2,50,0,12.630,-83.426,4,2.55,.031,.0014"}) {
    const ServedRequest served = servedOf(line);
    const stub::SingleStubDesign& design = testing::noMatchOf(served).stub.design;
    const JsonValue object = objectOf(line);
    ASSERT_EQ(object["outcome"].asString(), "no_match");
    EXPECT_EQ(object["reason"].asString(), "no_real_line_impedance");
    const JsonValue& stub = object["single_stub"];
    EXPECT_EQ(stub.keys(), (std::vector<std::string>{"reason", "message", "line_impedance_ohms",
                                                     "line_impedance_chosen", "stub_impedance_ohms",
                                                     "solutions", "recommended"}));
    EXPECT_TRUE(stub["reason"].isNull());
    EXPECT_EQ(stub["line_impedance_ohms"].as<double>(), 50);
    EXPECT_FALSE(stub["line_impedance_chosen"].boolean);
    EXPECT_EQ(stub["stub_impedance_ohms"].as<double>(), 50);
    EXPECT_EQ(stub["recommended"].as<int>(), static_cast<int>(design.recommended));
    const std::vector<JsonValue>& solutions = stub["solutions"].items;
    ASSERT_EQ(solutions.size(), 4u) << line;
    for (std::size_t i = 0; i < solutions.size(); ++i) {
      const JsonValue& solution = solutions[i];
      const stub::StubOnBoard& laid = testing::noMatchOf(served).stub.solutionsOnBoard[i];
      EXPECT_EQ(solution["stub"].asString(), i % 2 == 0 ? "open" : "short");
      EXPECT_EQ(solution["position_wavelengths"].as<double>(),
                design.solutions[i].positionWavelengths);
      EXPECT_EQ(solution["stub_wavelengths"].as<double>(), design.solutions[i].stubWavelengths);
      EXPECT_TRUE(solution["board_reason"].isNull());
      const JsonValue& board = solution["board"];
      EXPECT_EQ(board.keys(), (std::vector<std::string>{
                                  "model", "line_width_in", "line_width_mm", "line_length_in",
                                  "line_length_mm", "stub_width_in", "stub_width_mm",
                                  "stub_length_in", "stub_length_mm", "check"}));
      EXPECT_EQ(board["line_width_in"].as<double>(), laid.line.widthIn);
      EXPECT_EQ(board["line_length_mm"].as<double>(), 25.4 * laid.line.lengthIn);
      EXPECT_EQ(board["stub_width_mm"].as<double>(), 25.4 * laid.stub.widthIn);
      EXPECT_EQ(board["stub_length_in"].as<double>(), laid.stub.lengthIn);
      const JsonValue& check = board["check"];
      EXPECT_EQ(check.keys(),
                (std::vector<std::string>{"input_impedance_ohms", "reflection_magnitude",
                                          "return_loss_db", "vswr", "bandwidth"}));
      EXPECT_EQ(check["return_loss_db"].as<double>(), laid.check->returnLossDb);
      EXPECT_GE(check["return_loss_db"].as<double>(), 40) << line << " " << i;
      EXPECT_EQ(check["input_impedance_ohms"][0].as<double>(), laid.check->inputImpedance.real());
      EXPECT_EQ(check["vswr"].as<double>(), laid.check->standingWaveRatio);
      EXPECT_EQ(check["bandwidth"]["low_ghz"].as<double>(), laid.check->band->lowGhz);
      EXPECT_EQ(check["bandwidth"]["fractional"].as<double>(), laid.check->band->fractional);
    }
  }
}

// Why a network or its strips are missing, each in a word: a line impedance
// set that cannot reach, an end with no positive resistance, a board the
// model does not take; the default rule says that it chose the impedance.
TEST(JsonLines, AStubThatCannotBeMadeSaysWhyInAWord) {
  const std::string beyondFifty = "3,1,100,50,0,4,2.55,.031,.0014";
  const JsonValue chosen = objectOf(beyondFifty)["single_stub"];
  EXPECT_TRUE(chosen["line_impedance_chosen"].boolean);
  EXPECT_GT(chosen["line_impedance_ohms"].as<double>(), 50);
  EXPECT_EQ(chosen["stub_impedance_ohms"].as<double>(), 50);
  // conj(Za) = 1 - j100 on 884 ohm: narrower than any strip of the model.
  EXPECT_EQ(chosen["solutions"][0]["board_reason"].asString(), "line_impedance_above_model");
  EXPECT_TRUE(chosen["solutions"][0]["board"].isNull());

  const JsonValue set = objectWith(beyondFifty, {.stubImpedanceOhms = 50})["single_stub"];
  EXPECT_EQ(set["reason"].asString(), "out_of_reach");
  EXPECT_FALSE(set["message"].asString().empty());
  EXPECT_FALSE(set["line_impedance_chosen"].boolean);
  EXPECT_TRUE(set["solutions"].items.empty());
  EXPECT_TRUE(set["recommended"].isNull());

  const JsonValue seventyFive =
      objectWith("1,50,0,4.413,-26.755,4,2.55,.031,.0014", {.stubImpedanceOhms = 75});
  EXPECT_EQ(seventyFive["single_stub"]["line_impedance_ohms"].as<double>(), 75);
  EXPECT_EQ(seventyFive["single_stub"]["stub_impedance_ohms"].as<double>(), 75);

  // The ends the network is not designed for, each in its word: an active
  // end, two pure reactances (which a lossless line does turn into each
  // other, so the message may not say that none can), a Q no board builds.
  struct Refused {
    const char* line;
    const char* reason;
  };
  for (const Refused& c : {Refused{"3,-10,5,50,0,4,2.55,.031,.0014", "end_not_passive"},
                           {"3,-10,5,-10,0,4,2.55,.031,.0014", "end_not_passive"},
                           {"3,0,20,0,-10,4,2.55,.031,.0014", "end_without_resistance"},
                           {"3,0,20,50,0,4,2.55,.031,.0014", "end_without_resistance"},
                           {"1,50,0,1e-30,-30,4,2.55,.031,.0014", "end_q_too_high"},
                           {"3,1e-30,-30,50,0,4,2.55,.031,.0014", "end_q_too_high"}}) {
    const JsonValue refused = objectOf(c.line)["single_stub"];
    EXPECT_EQ(refused["reason"].asString(), c.reason) << c.line;
    EXPECT_EQ(refused["message"].asString().find("no lossless network matches it"),
              std::string::npos)
        << c.line;
    EXPECT_TRUE(refused["solutions"].items.empty()) << c.line;
    EXPECT_TRUE(refused["recommended"].isNull()) << c.line;
  }

  const JsonValue atZero = objectOf("1,50,0,10,15,0,2.55,.031,.0014")["single_stub"];
  EXPECT_TRUE(atZero["reason"].isNull());
  for (const JsonValue& solution : atZero["solutions"].items) {
    EXPECT_TRUE(solution["board"].isNull());
    EXPECT_EQ(solution["board_reason"].asString(), "board_outside_model");
  }
}

// Under 20 dB of return loss on the board is no match: the solution and the
// section say so in the words of the board warnings; a match says nothing.
TEST(JsonLines, UnderTwentyDecibelsOnTheBoardIsAWarning) {
  const std::string belowMatch = "board_return_loss_below_20_db";
  const JsonValue deadStub = objectOf("1,50,0,1e-19,-1e-21,1,2.55,.031,.0014")["single_stub"];
  const JsonValue& solutions = deadStub["solutions"];
  ASSERT_EQ(solutions.items.size(), 4u);
  EXPECT_LT(
      solutions[deadStub["recommended"].as<int>()]["board"]["check"]["return_loss_db"].as<double>(),
      20);
  // Each solution by its own return loss: some of this pair's do match.
  int below = 0;
  for (const JsonValue& solution : solutions.items) {
    const bool under = solution["board"]["check"]["return_loss_db"].as<double>() < 20;
    below += under ? 1 : 0;
    ASSERT_EQ(solution["warnings"].items.size(), under ? 1u : 0u);
    if (under) {
      EXPECT_EQ(solution["warnings"][0].asString(), belowMatch);
    }
  }
  EXPECT_GT(below, 0);
  EXPECT_LT(below, 4);
  const JsonValue fet = objectOf("1,50,0,4.413,-26.755,4,2.55,.031,.0014")["single_stub"];
  for (const JsonValue& solution : fet["solutions"].items) {
    EXPECT_TRUE(solution["warnings"].items.empty());
  }

  const auto warned = [&](const JsonValue& object) {
    for (const JsonValue& word : object["warnings"].items) {
      if (word.asString() == belowMatch) return true;
    }
    return false;
  };
  const JsonValue deadSection = objectOf("3,1e-8,50,1e-10,0,4,2.55,.031,.0014");
  ASSERT_EQ(deadSection["outcome"].asString(), "design");
  EXPECT_LT(deadSection["board"]["check"]["return_loss_db"].as<double>(), 20);
  EXPECT_TRUE(warned(deadSection));
  const JsonValue section = objectOf("1,50,0,100,0,10,4.8,.025,.0014");
  EXPECT_FALSE(warned(section));
}

TEST(JsonLines, AFaultGivesCodeKindAndLocationAndAnUnstorableValueIsNull) {
  const JsonValue object = objectOf("2,1E39,0,100,0,4,10,.031,.0014");
  EXPECT_EQ(object.keys(), (std::vector<std::string>{"line", "text", "read", "request", "outcome",
                                                     "code", "kind", "location", "message"}));
  EXPECT_EQ(object["outcome"].asString(), "fault");
  EXPECT_EQ(object["code"].as<int>(), 6);
  EXPECT_EQ(object["kind"].asString(), "overflow");
  EXPECT_EQ(object["location"].as<int>(), 100);
  EXPECT_EQ(object["message"].asString(), "overflow: a value too large for single precision");
  EXPECT_TRUE(object["request"]["za_ohms"][0].isNull());
  EXPECT_EQ(object["request"]["za_ohms"][1].text, "0");

  const JsonValue invalid = objectOf("1,50,0,10,15,4,.01,.031,.0014");
  EXPECT_EQ(invalid["code"].as<int>(), 5);
  EXPECT_EQ(invalid["kind"].asString(), "invalid_operation");
  EXPECT_EQ(invalid["location"].as<int>(), 2299);
}

// No request line reaches a division by zero any more; its kind is still
// named if one is served.
TEST(JsonLines, ADivisionByZeroIsNamed) {
  ServedRequest served;
  served.lineNumber = 7;
  served.outcome = Faulted{{FaultCode::divisionByZero, 1017}};
  CapturedBytes sink;
  JsonWriter out(sink);
  writeServedRequest(out, served);
  out.flush();
  const JsonValue object = parseJson(sink.text);
  EXPECT_EQ(object["code"].as<int>(), 11);
  EXPECT_EQ(object["kind"].asString(), "division_by_zero");
  EXPECT_EQ(object["location"].as<int>(), 1017);
}

// The object of a line without its line number.
std::string withoutLineNumber(const std::string& object) {
  return object.substr(object.find(",\"request\""));
}

TEST(JsonLines, EveryLinesObjectIsTheSameWhateverLinesCameBefore) {
  const std::vector<std::string> lines = {
      "1,50,0,10,15,4,2.55,.031,.0014",   "1E39",
      "2,50,0,100,90,4,2.55,.031,.0014",  "1,50,0,10,15,4,.01,.031,.0014",
      "3,50,50,10,10,4,2.55,.031,.0014",  "2,1E20,1E20,1E-20,1E20,4,2.55,.031,.0014",
      "2,200,0,100,0,4,2.55,.031,.03",    "0.5",
      "2,0.02,0,0.03,0,4,2.55,.031,.0014"};
  std::vector<std::string> alone;
  for (const std::string& line : lines) alone.push_back(jsonLinesOf(line + "\n").at(0));

  std::string forward, backward;
  for (const std::string& line : lines) forward += line + "\n";
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) backward += *line + "\n";
  const std::vector<std::string> inOrder = jsonLinesOf(forward);
  const std::vector<std::string> reversed = jsonLinesOf(backward);
  ASSERT_EQ(inOrder.size(), lines.size());
  ASSERT_EQ(reversed.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(parseJson(inOrder[i])["line"].as<std::size_t>(), i + 1);
    EXPECT_EQ(withoutLineNumber(inOrder[i]), withoutLineNumber(alone[i])) << lines[i];
    EXPECT_EQ(withoutLineNumber(reversed[lines.size() - 1 - i]), withoutLineNumber(alone[i]))
        << lines[i];
  }
}

// The networks of a design and of a no match: the section's one series line
// with the reported strip's impedance and length as the check takes them,
// drawn as the board design; the single stub's solutions as a line from Zb
// and a stub at the Za end, drawn as the solutions' strips, the recommended
// one the same.
TEST(JsonLines, DesignsAndNoMatchesCarryTheirNetworks) {
  const JsonValue design = objectOf("1,50,0,10,15,4,2.55,.031,.0014");
  ASSERT_EQ(design["networks"].items.size(), 1u);
  EXPECT_EQ(design["recommended_network"].as<int>(), 0);
  const JsonValue& section = design["networks"][0];
  EXPECT_EQ(section["kind"].asString(), "section");
  EXPECT_TRUE(section["reason"].isNull());
  ASSERT_EQ(section["elements"].items.size(), 1u);
  const JsonValue& line = section["elements"][0];
  EXPECT_EQ(line["element"].asString(), "series_line");
  EXPECT_EQ(line["impedance_ohms"].as<double>(),
            design["check"]["strip_impedance_ohms"].as<double>());
  EXPECT_NEAR(line["length_wavelengths"].as<double>() * 360,
              design["check"]["electrical_length_deg"].as<double>(), 1e-12);
  EXPECT_EQ(line["board"]["width_in"].text, design["board"]["width_in"].text);
  EXPECT_EQ(line["board"]["length_mm"].text, design["board"]["length_mm"].text);
  EXPECT_EQ(section["check"]["input_impedance_ohms"][0].text,
            design["check"]["input_impedance_ohms"][0].text);
  EXPECT_EQ(section["board_check"]["bandwidth"]["low_ghz"].text,
            design["board"]["check"]["bandwidth"]["low_ghz"].text);
  EXPECT_EQ(section["warnings"].items.size(), design["warnings"].items.size());

  const JsonValue noMatch = objectOf("1,50,0,4.413,-26.755,4,2.55,.031,.0014");
  const JsonValue& stub = noMatch["single_stub"];
  ASSERT_EQ(noMatch["networks"].items.size(), stub["solutions"].items.size());
  EXPECT_EQ(noMatch["recommended_network"].text, stub["recommended"].text);
  for (std::size_t i = 0; i < stub["solutions"].items.size(); ++i) {
    const JsonValue& solution = stub["solutions"][i];
    const JsonValue& n = noMatch["networks"][i];
    EXPECT_EQ(n["kind"].asString(), "single_stub");
    ASSERT_EQ(n["elements"].items.size(), 2u);
    EXPECT_EQ(n["elements"][0]["element"].asString(), "series_line");
    EXPECT_EQ(n["elements"][0]["length_wavelengths"].as<double>(),
              solution["position_wavelengths"].as<double>());
    EXPECT_EQ(n["elements"][0]["board"]["width_in"].text, solution["board"]["line_width_in"].text);
    EXPECT_EQ(n["elements"][1]["element"].asString(), "shunt_stub");
    EXPECT_EQ(n["elements"][1]["end"].asString(), solution["stub"].asString());
    EXPECT_EQ(n["elements"][1]["board"]["length_in"].text,
              solution["board"]["stub_length_in"].text);
    EXPECT_EQ(n["board_check"]["return_loss_db"].text,
              solution["board"]["check"]["return_loss_db"].text);
    EXPECT_GT(n["check"]["return_loss_db"].as<double>(), 200);
  }

  // A single stub that cannot be designed: its reason, and nothing to
  // recommend.
  const JsonValue refused = objectOf("1,50,0,-5,10,4,2.55,.031,.0014");
  ASSERT_EQ(refused["outcome"].asString(), "no_match");
  ASSERT_EQ(refused["networks"].items.size(), 1u);
  EXPECT_EQ(refused["networks"][0]["reason"].asString(), "end_not_passive");
  EXPECT_TRUE(refused["networks"][0]["elements"].items.empty());
  EXPECT_TRUE(refused["networks"][0]["check"].isNull());
  EXPECT_TRUE(refused["recommended_network"].isNull());
}

// The benchmarks weigh the board assessment against the line without it:
// that line must be the same bytes as the full one up to the board's keys,
// and the service must then do no board work at all.
TEST(JsonLines, WithoutTheBoardALineIsTheFullOneUpToItsBoardKeys) {
  const std::vector<std::string> lines = {"1,50,0,10,15,4,2.55,.031,.0014",
                                          "2,50,-30,75,10,4,2.2,.031,.0007",
                                          "3,50,50,10,10,4,2.55,.031,.0014",
                                          "1,50,0,900,0,1,10,.1,.00001",
                                          "2,50,0,100,90,4,2.55,.031,.0014",
                                          "1E39",
                                          "0.5"};
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  const std::vector<std::string> full = jsonLinesOf(input);
  const std::vector<std::string> bare =
      jsonLinesOf(input, {.assessOnBoard = false, .stubImpedanceOhms = {}});
  ASSERT_EQ(full.size(), lines.size());
  ASSERT_EQ(bare.size(), lines.size());
  int designs = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const JsonValue object = parseJson(full[i]);
    if (object["outcome"].asString() != "design") {
      EXPECT_EQ(bare[i], full[i]) << lines[i];
      continue;
    }
    ++designs;
    const std::string upToBoard = full[i].substr(0, full[i].find(",\"board\":")) + "}";
    EXPECT_EQ(bare[i], upToBoard) << lines[i];
    EXPECT_FALSE(parseJson(bare[i]).has("warnings")) << lines[i];
  }
  EXPECT_EQ(designs, 5);

  TextBytes bytes(lines[0] + "\n");
  RequestService service(bytes, {.assessOnBoard = false, .stubImpedanceOhms = {}});
  ServedRequest served;
  ASSERT_TRUE(service.serveNext(served));
  EXPECT_EQ(outcomeWord(served.outcome), "design");
  EXPECT_FALSE(testing::designOf(served).board.has_value());
  EXPECT_TRUE(testing::designOf(servedOf(lines[0])).board.has_value());
}

TEST(JsonLines, NothingButTheObjects) {
  EXPECT_TRUE(jsonLinesOf("").empty());
  const std::vector<std::string> lines = jsonLinesOf("\n\n1");
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) EXPECT_EQ(line.front(), '{');
}

// A stub's strips get the board warnings a section's strip gets: at 40 GHz
// on 31 mil both strips are above their transverse resonance and the board
// beyond the dispersion model; at 4 GHz nothing is said.
TEST(JsonLines, TheStubsStripsGetTheBoardWarnings) {
  const std::vector<std::string> high = {"beyond_dispersion_model", "above_transverse_resonance"};
  const struct {
    const char* line;
    std::vector<std::string> warnings;
  } cases[] = {{"1 50 0 4.413 -26.755 40 2.55 0.031 0.0014", high},
               {"1 50 0 4.413 -26.755 4 2.55 0.031 0.0014", {}}};
  for (const auto& c : cases) {
    const JsonValue networks = objectOf(c.line)["networks"];
    ASSERT_EQ(networks.items.size(), 4u);
    for (const JsonValue& n : networks.items) {
      std::vector<std::string> words;
      for (const JsonValue& w : n["warnings"].items) words.push_back(w.asString());
      EXPECT_EQ(words, c.warnings) << c.line;
    }
  }
}

// Asked for the etched board, every single-stub network gains the strips
// to etch (the stub shorter than the board design's by its open end's
// extension or its via) and their check with them, which matches; with
// lossy lines the check says what the match costs. Not asked, neither is
// written.
TEST(JsonLines, TheEtchedStubMatchesAndSaysWhatItLoses) {
  const std::string fet = "1 50 0 4.413 -26.755 4 4.4 0.062 0.0014\n";
  EXPECT_EQ(jsonLinesOf(fet).at(0).find("etch"), std::string::npos);
  network::Etching lossy;
  lossy.loss = {board::copperConductivity, 1e-6, 0.02};
  for (const network::Etching& etching : {network::Etching{}, lossy}) {
    const JsonValue line =
        parseJson(jsonLinesOf(fet, {.stubImpedanceOhms = std::nullopt, .etching = etching}).at(0));
    const JsonValue& networks = line["networks"];
    ASSERT_EQ(networks.items.size(), 4u);
    for (std::size_t i = 0; i < networks.items.size(); ++i) {
      const JsonValue& n = networks[i];
      const JsonValue& line0 = n["elements"][0];
      const JsonValue& stub = n["elements"][1];
      EXPECT_EQ(line0["etch"]["length_in"].as<double>(), line0["board"]["length_in"].as<double>());
      EXPECT_LT(stub["etch"]["length_in"].as<double>(), stub["board"]["length_in"].as<double>());
      EXPECT_EQ(stub["etch"]["width_mm"].as<double>(), stub["board"]["width_mm"].as<double>());
      const JsonValue& check = n["etched_check"];
      EXPECT_LE(check["model_spread_return_loss_db"].as<double>(),
                check["return_loss_db"].as<double>());
      if (board::isLossless(etching.loss)) {
        EXPECT_GE(check["return_loss_db"].as<double>(), 30) << i;
        EXPECT_TRUE(check["insertion_loss_db"].isNull());
      } else {
        EXPECT_GT(check["insertion_loss_db"].as<double>(), 0.1) << i;
      }
    }
  }
}

}  // namespace
}  // namespace msmatch
