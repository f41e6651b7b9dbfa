// The table of network kinds and --networks: the lists it reads and
// refuses, the networks each list gives a design and a no match in its
// order, the recommendation among them, and the front ends, which with any
// list keep the outcome's own content as the default gives it and add the
// networks after it.
#include "serve/network_kinds.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "console/number_chars.h"
#include "csv/csv_rows.h"
#include "dialogue/request_loop.h"
#include "html/html_report.h"
#include "json/json_lines.h"
#include "network_files/network_files.h"
#include "scripted_console.h"
#include "serve/dc_path_words.h"
#include "serve/request_service.h"
#include "served_outcomes.h"
#include "stage/stage_design.h"
#include "stage/stage_html.h"
#include "stage/stage_text.h"

namespace msmatch {
namespace {

using testing::CapturedBytes;
using testing::TextBytes;

// A quarter-wave design, and a pair no real line impedance matches.
constexpr const char* designLine = "1,50,0,100,0,4,2.33,0.031,0.0014";
constexpr const char* noMatchLine = "1,50,0,4.413,-26.755,4,2.55,.031,.0014";
// A no match whose widest band on the board is not the stub's own choice
// (the shortest line).
constexpr const char* widerStubLine = "3,24.9,94.1,28.2,76.4,6.99,2.55,0.031,0.0014";

NetworkList listOf(const std::string& text) {
  const OrRefusal<NetworkList> list = parseNetworkList(text);
  EXPECT_FALSE(list.refused()) << text;
  return list.refused() ? defaultNetworkList() : list.value();
}

std::vector<std::string_view> wordsOf(const NetworkList& list) {
  std::vector<std::string_view> words;
  for (const KindChoice& choice : list.kinds) words.push_back(choice.row->word);
  return words;
}

ServedRequest serveWith(const std::string& line, const ServiceOptions& options) {
  TextBytes bytes(line + "\n");
  RequestService service(bytes, options);
  ServedRequest served;
  EXPECT_TRUE(service.serveNext(served));
  return served;
}

ServiceOptions withList(const std::string& text) {
  ServiceOptions options;
  options.networks = listOf(text);
  return options;
}

TEST(NetworkList, ReadsKindsInTheirOrderAndTheDefaultAsTheDefault) {
  const struct {
    const char* text;
    std::vector<std::string_view> words;
    bool outcomesOwn;
  } read[] = {
      {"section,single_stub", {"section", "single_stub"}, true},
      {"single_stub,section", {"single_stub", "section"}, false},
      {"single_stub", {"single_stub"}, false},
      {"section", {"section"}, false},
  };
  for (const auto& c : read) {
    const NetworkList list = listOf(c.text);
    EXPECT_EQ(wordsOf(list), c.words) << c.text;
    EXPECT_EQ(list.outcomesOwn, c.outcomesOwn) << c.text;
  }
  // all: every row of the table, in its order.
  std::vector<std::string_view> rows;
  for (const NetworkKindRow& row : networkKinds()) rows.push_back(row.word);
  EXPECT_EQ(wordsOf(listOf("all")), rows);
  EXPECT_TRUE(defaultNetworkList().outcomesOwn);
}

TEST(NetworkList, RefusesWhatIsNoListOfKindsWithOneLine) {
  const struct {
    const char* text;
    const char* refusal;
  } refused[] = {
      {"bogus", "'bogus': no such network kind"},
      {"Section", "'Section': no such network kind"},
      {"section:3", "'section:3': section takes no parameters"},
      {"single_stub:", "'single_stub:': an empty parameter"},
      {"section:3:", "'section:3:': an empty parameter"},
      {"", "'': an empty item"},
      {"section,", "'section,': an empty item"},
      {",section", "',section': an empty item"},
      {"section,single_stub,section", "'section': given twice"},
      {"all,section", "'all': no such network kind"},
  };
  for (const auto& c : refused) {
    const OrRefusal<NetworkList> list = parseNetworkList(c.text);
    ASSERT_TRUE(list.refused()) << c.text;
    EXPECT_EQ(list.refusal(),
              "msmatch: --networks " + std::string(c.refusal) + "; see 'msmatch --help'");
  }
}

// A network that only its board check tells apart.
ServedNetwork onBoard(double returnLossDb, double lowGhz, double highGhz) {
  ServedNetwork n{{"single_stub", {50, 0}, {20, 0}, 4, {}}, {}, {}, {}, {}, {}, {}};
  MatchCheck check;
  check.returnLossDb = returnLossDb;
  check.band = MatchBandGhz{lowGhz, highGhz, (highGhz - lowGhz) / 4};
  n.boardCheck = check;
  return n;
}

TEST(Recommendation, IsTheWidestBoardBandAmongTheMatchesOnTheBoard) {
  const NetworkList other = listOf("single_stub,section");
  const double open = std::numeric_limits<double>::infinity();
  ServedNetwork offBoard = onBoard(40, 3, 5);
  offBoard.boardCheck.reset();
  const struct {
    const char* name;
    std::vector<ServedNetwork> networks;
    std::optional<std::size_t> kindsChoice;
    std::optional<std::size_t> recommended;
  } cases[] = {
      {"the widest", {onBoard(30, 3.9, 4.1), onBoard(25, 3, 5), onBoard(40, 3.5, 4.5)}, 0, 1},
      {"below 20 dB is no match, however wide", {onBoard(19.9, 1, 7), onBoard(20, 3.8, 4.2)}, 0, 1},
      {"an open band is the widest", {onBoard(30, 2, 6), onBoard(30, 3, open)}, 0, 1},
      {"the first of equals", {onBoard(30, 3, 5), onBoard(50, 3, 5)}, 1, 0},
      {"none on the board: the kinds' choice", {offBoard, onBoard(10, 3, 5)}, 1, 1},
      {"no choice at all", {offBoard}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(recommendedNetwork(c.networks, c.kindsChoice, other), c.recommended) << c.name;
  }
  // The default list keeps the kind's own choice.
  EXPECT_EQ(recommendedNetwork(cases[0].networks, 2, defaultNetworkList()), 2u);
}

ServedNetwork grounding(ServedNetwork n) {
  n.warnings.push_back(dcPathToGroundWord);
  return n;
}

// With a list or --stub: the widest, unless it grounds the transistor at DC
// and the widest that does not has at least 90 % of its band. A network
// that only blocks DC is no worse for it, and one below 20 dB no candidate.
TEST(Recommendation, PrefersANetworkWithoutADcPathWithin90PercentOfTheWidest) {
  const NetworkList list = listOf("single_stub,lumped");
  NetworkList stubOnly = defaultNetworkList();
  stubOnly.stubsGiven = true;
  ServedNetwork blocking = onBoard(30, 3.1, 4.9);  // 1.8 GHz, 90 % of 2
  blocking.warnings.push_back(dcBlockedWord);
  const double open = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    std::vector<ServedNetwork> networks;
    std::size_t recommended;
  } cases[] = {
      {"90 % without a DC path wins", {grounding(onBoard(30, 3, 5)), onBoard(30, 3.1, 4.9)}, 1},
      {"a DC block is no DC path", {grounding(onBoard(30, 3, 5)), blocking}, 1},
      {"89 % does not", {grounding(onBoard(30, 3, 5)), onBoard(30, 3.11, 4.89)}, 0},
      {"the widest of those without",
       {onBoard(30, 3.3, 4.7), grounding(onBoard(30, 3, 5)), onBoard(30, 3.05, 4.95)},
       2},
      {"the widest has none: the widest", {onBoard(30, 3, 5), grounding(onBoard(30, 2, 6))}, 1},
      {"below 20 dB is no candidate", {grounding(onBoard(30, 3, 5)), onBoard(19, 3, 5)}, 0},
      {"an open band beside an open band",
       {grounding(onBoard(30, 3, open)), onBoard(30, 3.5, open)},
       1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(recommendedNetwork(c.networks, 0, list), c.recommended) << c.name;
    EXPECT_EQ(recommendedNetwork(c.networks, 0, stubOnly), c.recommended) << c.name;
    // As before the options: the kind's own choice, DC path or not.
    EXPECT_EQ(recommendedNetwork(c.networks, 0, defaultNetworkList()), 0u) << c.name;
  }
}

bool sameElements(const network::Network& a, const network::Network& b) {
  if (a.kind != b.kind || a.elements.size() != b.elements.size()) return false;
  for (std::size_t i = 0; i < a.elements.size(); ++i) {
    const network::Element &x = a.elements[i], &y = b.elements[i];
    if (x.kind != y.kind || x.impedanceOhms != y.impedanceOhms ||
        x.electricalLengthRad != y.electricalLengthRad ||
        x.strip.has_value() != y.strip.has_value())
      return false;
    if (x.strip && (x.strip->widthIn != y.strip->widthIn || x.strip->lengthIn != y.strip->lengthIn))
      return false;
  }
  return true;
}

TEST(ServedKinds, EveryListedKindForEveryLineInTheOrderListed) {
  const ServedRequest design = serveWith(designLine, {});
  const ServedRequest noMatch = serveWith(noMatchLine, {});
  ASSERT_EQ(outcomeWord(design.outcome), "design");
  ASSERT_EQ(outcomeWord(noMatch.outcome), "no_match");
  ASSERT_EQ(testing::networksOf(design).networks.size(), 1u);
  const std::size_t stubs = testing::networksOf(noMatch).networks.size();
  ASSERT_GE(stubs, 2u);

  // A design given the single stub too: the stub's solutions of the pair,
  // each matching, then the design's own section.
  const ServedRequest both = serveWith(designLine, withList("single_stub,section"));
  ASSERT_GE(testing::networksOf(both).networks.size(), 3u);
  const ServedNetwork& section = testing::networksOf(both).networks.back();
  EXPECT_TRUE(sameElements(section.network, testing::networksOf(design).networks[0].network));
  for (std::size_t i = 0; i + 1 < testing::networksOf(both).networks.size(); ++i) {
    const ServedNetwork& stub = testing::networksOf(both).networks[i];
    EXPECT_EQ(stub.network.kind, "single_stub");
    ASSERT_TRUE(stub.check.has_value());
    EXPECT_GT(stub.check->returnLossDb, 100) << i;
  }
  // The section's band on the board is the widest here.
  EXPECT_EQ(testing::networksOf(both).recommended, testing::networksOf(both).networks.size() - 1);

  // A no match given the section: its stubs as the default gives them,
  // then a section without elements that names the cause.
  const ServedRequest withSection = serveWith(noMatchLine, withList("single_stub,section"));
  ASSERT_EQ(testing::networksOf(withSection).networks.size(), stubs + 1);
  for (std::size_t i = 0; i < stubs; ++i) {
    EXPECT_TRUE(sameElements(testing::networksOf(withSection).networks[i].network,
                             testing::networksOf(noMatch).networks[i].network));
  }
  const ServedNetwork& none = testing::networksOf(withSection).networks.back();
  EXPECT_EQ(none.network.kind, "section");
  EXPECT_EQ(none.reason, "no_real_line_impedance");
  EXPECT_TRUE(none.network.elements.empty());
  EXPECT_FALSE(none.check.has_value());
  EXPECT_FALSE(none.boardCheck.has_value());

  // The section alone on a no match: nothing to recommend.
  const ServedRequest sectionOnly = serveWith(noMatchLine, withList("section"));
  ASSERT_EQ(testing::networksOf(sectionOnly).networks.size(), 1u);
  EXPECT_FALSE(testing::networksOf(sectionOnly).recommended.has_value());

  // The default spelt out is the default.
  const ServedRequest spelt = serveWith(noMatchLine, withList("section,single_stub"));
  ASSERT_EQ(testing::networksOf(spelt).networks.size(), stubs);
  EXPECT_EQ(testing::networksOf(spelt).recommended, testing::networksOf(noMatch).recommended);
}

std::string jsonOf(const std::string& lines, const ServiceOptions& options) {
  CapturedBytes bytes;
  JsonWriter out(bytes);
  TextBytes input(lines);
  runJsonLines(input, out, options);
  out.flush();
  return bytes.text;
}

std::string pageOf(const std::string& lines, const ServiceOptions& options) {
  CapturedBytes bytes;
  MarkupWriter out(bytes);
  TextBytes input(lines);
  runHtmlReport(input, out, "test", options);
  out.flush();
  return bytes.text;
}

// The text of each line's part before its first marker, and whether each
// line had one.
std::vector<std::string> partsBefore(const std::string& text, const std::string& lineStart,
                                     const std::string& marker) {
  std::vector<std::string> parts;
  for (std::size_t at = text.find(lineStart); at != std::string::npos;
       at = text.find(lineStart, at + 1)) {
    const std::size_t next = text.find(lineStart, at + 1);
    const std::size_t end = text.find(marker, at);
    parts.push_back(end < next ? text.substr(at, end - at) : "no " + marker);
  }
  return parts;
}

TEST(FrontEndsWithAList, KeepTheOutcomesOwnContentAndAddTheNetworks) {
  const std::string lines =
      std::string(designLine) + "\n" + noMatchLine + "\n" + widerStubLine + "\n";
  const ServiceOptions list = withList("single_stub,section");

  // JSON: every member before networks as the default writes it.
  const std::string json = jsonOf(lines, {});
  const std::string jsonWithList = jsonOf(lines, list);
  EXPECT_EQ(partsBefore(jsonWithList, "{\"line\"", "\"networks\""),
            partsBefore(json, "{\"line\"", "\"networks\""));
  EXPECT_NE(json, jsonWithList);

  // The page: each section as the default draws it (the section's picture
  // and the recommended stub's drawing, whatever the list recommends),
  // then the table of every network.
  const std::string page = pageOf(lines, {});
  const std::string pageWithList = pageOf(lines, list);
  const std::vector<std::string> sections = partsBefore(page, "<section id=\"line-", "</section>");
  EXPECT_EQ(partsBefore(pageWithList, "<section id=\"line-", "<table class=\"networks\">"),
            sections);
  EXPECT_EQ(page.find("<table class=\"networks\">"), std::string::npos);
  // The third line's recommended network is another stub than its own.
  const ServedRequest wider = serveWith(widerStubLine, list);
  ASSERT_TRUE(testing::networksOf(wider).recommended.has_value());
  EXPECT_NE(*testing::networksOf(wider).recommended,
            testing::noMatchOf(wider).stub.design.recommended);
}

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// With a list, every network with elements is drawn, charted and given a
// curve of its own; a transformer's ripple band is named under its pictures.
TEST(FrontEndsWithAList, ThePageDrawsEveryNetworkFromItsElements) {
  EXPECT_EQ(pageOf(std::string(designLine) + "\n", {}).find("networks-pictures"),
            std::string::npos);
  const struct {
    const char* list;
    std::size_t drawn;
    std::size_t ripples;
  } cases[] = {
      {"section,chebyshev:3:0.05", 2, 1},
      {"binomial:2,single_stub", 5, 0},  // the stub's four solutions
  };
  for (const auto& c : cases) {
    const std::string page = pageOf(std::string(designLine) + "\n", withList(c.list));
    const std::size_t at = page.find("<div class=\"networks-pictures\"");
    ASSERT_NE(at, std::string::npos) << c.list;
    const std::string pictures = page.substr(at, page.find("</section>", at) - at);
    EXPECT_EQ(countOf(pictures, "<figure class=\"network\">"), c.drawn) << c.list;
    EXPECT_EQ(countOf(pictures, "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"stub-network\""),
              c.drawn)
        << c.list;
    EXPECT_EQ(countOf(pictures, "class=\"smith\""), c.drawn) << c.list;
    // One plot: the recommended network's curve and one for each other.
    EXPECT_EQ(countOf(pictures, "class=\"return-loss\""), 1u) << c.list;
    EXPECT_EQ(countOf(pictures, "<path class=\"curve\""), 1u) << c.list;
    EXPECT_EQ(countOf(pictures, "<path class=\"other-curve\""), c.drawn - 1) << c.list;
    EXPECT_EQ(countOf(pictures, ". Ripple 0.05 from "), c.ripples) << c.list;
  }
}

// The line's file, written by NetworkFiles in a fresh directory.
std::string fileOf(const std::string& line, const ServiceOptions& options) {
  char pattern[] = "/tmp/msmatch-kinds-XXXXXX";
  const char* directory = mkdtemp(pattern);
  EXPECT_NE(directory, nullptr);
  if (directory == nullptr) return "";
  std::string bytes;
  {
    NetworkFiles files({.directory = directory,
                        .overwrite = false,
                        .filed = options.networks.outcomesOwn ? FiledNetwork::outcomesOwn
                                                              : FiledNetwork::listsRecommended},
                       "test");
    files.writeLine(serveWith(line, options));
  }
  const std::string path = std::string(directory) + "/line-1.s2p";
  if (std::ifstream in(path); in) bytes.assign(std::istreambuf_iterator<char>(in), {});
  std::remove(path.c_str());
  rmdir(directory);
  return bytes;
}

TEST(FrontEndsWithAList, TouchstoneFilesHoldTheRecommendedNetworkOfAList) {
  // The default, spelt out or not, files the outcome's own network.
  for (const char* line : {designLine, widerStubLine}) {
    const std::string plain = fileOf(line, {});
    ASSERT_NE(plain, "") << line;
    EXPECT_EQ(fileOf(line, withList("section,single_stub")), plain) << line;
  }
  // Any other list files its recommendation: for the third line another
  // stub solution than the no match's own, for the design a transformer
  // that out-bands the section.
  const struct {
    const char* line;
    const char* list;
    const char* heading;
  } cases[] = {
      {widerStubLine, "single_stub,section", "! single stub, the network --networks recommends"},
      {designLine, "section,chebyshev:3:0.05",
       "! Chebyshev transformer, the network --networks recommends"},
  };
  for (const auto& c : cases) {
    const ServiceOptions list = withList(c.list);
    const ServedRequest request = serveWith(c.line, list);
    const ServedNetworks& served = testing::networksOf(request);
    ASSERT_TRUE(served.recommended.has_value()) << c.line;
    const network::Network& chosen = served.networks.at(*served.recommended).network;
    const std::string file = fileOf(c.line, list);
    // The S-parameters, not only the comments, are the other network's.
    const auto dataOf = [](const std::string& text) { return text.substr(text.find("# GHz")); };
    EXPECT_NE(dataOf(file), dataOf(fileOf(c.line, {}))) << c.line;
    EXPECT_NE(file.find(c.heading), std::string::npos) << file.substr(0, 600);
    for (const std::string& comment : elementComments(chosen)) {
      EXPECT_NE(file.find("! " + comment), std::string::npos) << comment;
    }
  }
}

// The stage serves its networks' lines with the list, and its page shows
// their tables.
TEST(FrontEndsWithAList, TheStageServesItsNetworksWithTheList) {
  StageRequest request;
  request.files = {std::string(MSMATCH_TOUCHSTONE_FILES) + "/fet_ma.s2p"};
  request.frequencyGhz = 4;
  request.board = {2.55, 0.031, 0.0014};
  request.networks = listOf("single_stub,section");
  const OrRefusal<StageDesign> stage = designStage(request);
  ASSERT_FALSE(stage.refused()) << stage.refusal();
  std::size_t served = 0;
  for (const StageNetwork& network : stage.value().networks) {
    if (!network.requestLine) continue;
    ++served;
    ASSERT_FALSE(testing::networksOf(network.served).networks.empty());
    EXPECT_EQ(testing::networksOf(network.served).networks.back().network.kind, "section");
  }
  EXPECT_GT(served, 0u);
  CapturedBytes bytes;
  MarkupWriter out(bytes);
  writeStagePage(out, stage.value(), "test");
  out.flush();
  std::size_t tables = 0;
  for (std::size_t at = bytes.text.find("<table class=\"networks\">"); at != std::string::npos;
       at = bytes.text.find("<table class=\"networks\">", at + 1))
    ++tables;
  EXPECT_EQ(tables, served);
}

// With a list the stage etches, and cascades into the whole amplifier, the
// network the list recommends, and lists every network of each port.
TEST(FrontEndsWithAList, TheStageEtchesTheRecommendedNetworkAndListsEveryOne) {
  StageRequest request;
  request.files = {std::string(MSMATCH_TOUCHSTONE_FILES) + "/fet_ma.s2p"};
  request.frequencyGhz = 4;
  request.board = {2.55, 0.031, 0.0014};
  const OrRefusal<StageDesign> plain = designStage(request);
  request.networks = listOf("section,binomial:3");
  const OrRefusal<StageDesign> listed = designStage(request);
  ASSERT_FALSE(plain.refused() || listed.refused());
  const std::string plainText = stageText(plain.value());
  EXPECT_EQ(plainText.find("every network asked for"), std::string::npos);
  const std::string text = stageText(listed.value());
  for (const StageNetwork& network : listed.value().networks) {
    if (!network.requestLine) continue;
    const ServedNetworks& served = testing::networksOf(network.served);
    ASSERT_TRUE(served.recommended.has_value());
    const network::Network& chosen = served.networks.at(*served.recommended).network;
    EXPECT_EQ(chosen.kind, "binomial");
    const std::string heading =
        "network (request line " + std::to_string(network.served.lineNumber) + ")";
    const std::size_t at = text.find(heading);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find(heading + ", designed: binomial transformer,"), at) << text;
    // Its strips from the Zb end, each as the network lays it out.
    std::size_t from = at;
    for (const network::Element& e : chosen.elements) {
      ASSERT_TRUE(e.strip.has_value());
      from = text.find(
          "  series line: width " +
              std::string(NumberChars(e.strip->widthIn, std::chars_format::general, 6).view()),
          from);
      EXPECT_NE(from, std::string::npos) << text;
    }
    EXPECT_NE(text.find("  every network asked for (--networks):\n    1. one section: none, ", at),
              std::string::npos)
        << text;
  }
  // The whole amplifier is cascaded from the etched networks: the
  // transformers' bands, not the stubs'.
  ASSERT_TRUE(plain.value().amplifier.amplifier && listed.value().amplifier.amplifier);
  ASSERT_TRUE(plain.value().amplifier.amplifier->inputBand &&
              listed.value().amplifier.amplifier->inputBand);
  EXPECT_NE(plain.value().amplifier.amplifier->inputBand->highGhz,
            listed.value().amplifier.amplifier->inputBand->highGhz);
}

TEST(FrontEndsWithAList, CsvGivesEveryNetworkInOneCellAndTheRecommendedIndex) {
  const std::string lines = std::string(designLine) + "\n" + noMatchLine + "\n";
  const auto csvOf = [&lines](const ServiceOptions& options) {
    CapturedBytes bytes;
    CsvWriter out(bytes);
    TextBytes input(lines);
    runCsvRows(input, out, options);
    out.flush();
    return bytes.text;
  };
  const std::string plain = csvOf({});
  EXPECT_EQ(plain.find("networks"), std::string::npos);
  const std::string listed = csvOf(withList("section"));
  const std::size_t headerEnd = listed.find('\n');
  EXPECT_NE(listed.rfind(",networks,recommended_network\r", headerEnd), std::string::npos)
      << listed.substr(0, headerEnd);
  // The design's one section with its strip on the board, recommended; the
  // no match's section that is none, with no recommendation.
  EXPECT_NE(listed.find(",section series_line:0.05"), std::string::npos) << listed;
  EXPECT_NE(listed.find(",section:no_real_line_impedance,\r"), std::string::npos) << listed;
}

TEST(FrontEndsWithAList, BoardLinesNameEveryNetworkByItsKind) {
  const auto boardOf = [](const std::string& line, const NetworkList& list) {
    CapturedBytes bytes;
    ConsoleOutput out(bytes);
    testing::ScriptedKeys keys;
    keys.type(line).press(testing::codeKey('\r'));
    runDialogue(out, keys,
                {.boardLines = true, .stubImpedanceOhms = std::nullopt, .networks = list});
    out.flush();
    return bytes.text;
  };
  const std::string noMatch = boardOf(noMatchLine, listOf("section,single_stub"));
  EXPECT_EQ(noMatch.find("NETWORK 1"), std::string::npos);
  const std::string sectionOnly = boardOf(noMatchLine, listOf("section"));
  EXPECT_NE(sectionOnly.find("NETWORK 1: ONE SECTION, NONE: NO REAL LINE IMPEDANCE.\n"),
            std::string::npos)
      << sectionOnly;
  const std::string design = boardOf(designLine, listOf("single_stub,section"));
  EXPECT_NE(design.find("NETWORK 1: SINGLE STUB.\n    LINE IMPEDANCE  ="), std::string::npos)
      << design;
  EXPECT_NE(design.find(": ONE SECTION, RECOMMENDED.\n    BOARD IMPEDANCE ="), std::string::npos)
      << design;
  // A transformer's ripple band after its return loss, where it has one.
  const std::string transformers = boardOf(designLine, listOf("chebyshev:3:0.05,binomial:3"));
  const std::size_t chebyshev = transformers.find("NETWORK 1: CHEBYSHEV");
  const std::size_t binomial = transformers.find("NETWORK 2: BINOMIAL");
  ASSERT_LT(chebyshev, binomial) << transformers;
  const std::size_t from = transformers.find("DB\n    RIPPLE FROM     =", chebyshev);
  EXPECT_LT(from, binomial) << transformers;
  for (const char* line : {"    RIPPLE TO       =", "    RIPPLE ASKED    =        5.0000000",
                           "    RIPPLE ON BOARD =        5."}) {
    EXPECT_LT(transformers.find(line, from), binomial) << line << "\n" << transformers;
  }
  EXPECT_EQ(transformers.find("RIPPLE", binomial), std::string::npos) << transformers;
}

}  // namespace
}  // namespace msmatch
