#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/line_loss.h"
#include "board/via_ground.h"
#include "msmatch_version.h"
#include "network/etching.h"

namespace msmatch {
namespace {

CommandLineChoice choose(std::vector<const char*> arguments,
                         std::span<const FrontEnd> table = frontEnds()) {
  arguments.insert(arguments.begin(), "msmatch");
  return answerCommandLine(table, static_cast<int>(arguments.size()), arguments.data());
}

std::optional<CommandLineReply> answer(std::vector<const char*> arguments,
                                       std::span<const FrontEnd> table = frontEnds()) {
  return choose(std::move(arguments), table).reply;
}

TEST(CommandLine, NoArgumentsLeavesTheDialogueToRun) {
  const CommandLineChoice choice = choose({});
  EXPECT_FALSE(choice.reply.has_value());
  EXPECT_EQ(choice.frontEnd, &frontEnds().front());
  EXPECT_EQ(choice.frontEnd->help.rfind("Without arguments it asks", 0), 0u);
}

// A row that the command line would never choose, or that another row or
// --help or --version shadows, is refused here rather than found by a user.
TEST(CommandLine, EveryOtherFrontEndIsChosenByAnOptionOfItsOwn) {
  ASSERT_GE(frontEnds().size(), 2u);
  EXPECT_EQ(frontEnds().front().option, "");
  for (const FrontEnd& frontEnd : frontEnds().subspan(1)) {
    const std::string option(frontEnd.option);
    EXPECT_EQ(option.rfind("--", 0), 0u) << option;
    // A row that reads stage files is chosen with its file and the stage's
    // values.
    // The line calculator with the board and frequency alone.
    const CommandLineChoice choice =
        frontEnd.reads == FrontEndReads::requestLines ? choose({option.c_str()})
        : frontEnd.reads == FrontEndReads::stageFiles
            ? choose({option.c_str(), "fet.s2p", "--frequency", "4", "--substrate",
                      "2.55,0.031,0.0014"})
            : choose({option.c_str(), "--frequency", "4", "--substrate", "2.55,0.031,0.0014"});
    EXPECT_FALSE(choice.reply.has_value()) << option;
    EXPECT_EQ(choice.frontEnd, &frontEnd) << option;
    EXPECT_NE(frontEnd.run, nullptr) << option;
  }
}

TEST(CommandLine, EachFrontEndOptionChoosesItsFrontEndAndWritesNothing) {
  const struct {
    std::vector<const char*> arguments;
    std::string_view option;
  } cases[] = {{{"--board"}, "--board"},         {{"--json"}, "--json"},
               {{"--json", "--json"}, "--json"}, {{"--html"}, "--html"},
               {{"--html", "--html"}, "--html"}, {{"--csv"}, "--csv"},
               {{"--csv", "--csv"}, "--csv"}};
  for (const auto& c : cases) {
    const CommandLineChoice choice = choose(c.arguments);
    EXPECT_FALSE(choice.reply.has_value()) << c.arguments[0];
    EXPECT_EQ(choice.frontEnd->option, c.option) << c.arguments[0];
  }
  // --help and --version still answer at once.
  EXPECT_EQ(answer({"--json", "--version"})->standardOutput,
            std::string("msmatch ") + programVersion + "\n");
  EXPECT_EQ(answer({"--help", "--json"})->standardOutput.rfind("Usage: msmatch", 0), 0u);
  EXPECT_EQ(answer({"--html", "--help"})->standardOutput.rfind("Usage: msmatch", 0), 0u);
}

TEST(CommandLine, TwoFrontEndsTogetherAreRefused) {
  const struct {
    std::vector<const char*> arguments;
    const char* refusal;
  } cases[] = {
      {{"--json", "--html"}, "msmatch: --json and --html exclude each other"},
      {{"--html", "--json"}, "msmatch: --json and --html exclude each other"},
      {{"--help", "--html", "--json"}, "msmatch: --json and --html exclude each other"},
      // The board's lines belong to the dialogue; the other front ends
      // carry the board in their own form.
      {{"--board", "--json"}, "msmatch: --board and --json exclude each other"},
      {{"--html", "--board"}, "msmatch: --board and --html exclude each other"},
      {{"--csv", "--json"}, "msmatch: --json and --csv exclude each other"},
      {{"--html", "--csv"}, "msmatch: --html and --csv exclude each other"},
      {{"--csv", "--board"}, "msmatch: --board and --csv exclude each other"},
  };
  for (const auto& c : cases) {
    const auto reply = answer(c.arguments);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->exitStatus, 2);
    EXPECT_EQ(reply->standardOutput, "");
    EXPECT_EQ(reply->standardError, std::string(c.refusal) + "; see 'msmatch --help'\n");
  }
}

TEST(CommandLine, VersionNamesTheProgramAndItsVersion) {
  const auto reply = answer({"--version"});
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->exitStatus, 0);
  EXPECT_EQ(reply->standardOutput, std::string("msmatch ") + programVersion + "\n");
  EXPECT_TRUE(std::regex_match(programVersion, std::regex(R"(\d+\.\d+\.\d+)"))) << programVersion;
  EXPECT_EQ(reply->standardError, "");
}

TEST(CommandLine, HelpGivesUsageValuesAndManual) {
  // --help wins over --version, in either order.
  for (const auto& arguments :
       {std::vector<const char*>{"--help"}, std::vector<const char*>{"--version", "--help"},
        std::vector<const char*>{"--help", "--version"}}) {
    const auto reply = answer(arguments);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->exitStatus, 0);
    EXPECT_EQ(reply->standardError, "");
    const std::string& text = reply->standardOutput;
    EXPECT_EQ(text.rfind("Usage: msmatch [--board | --json | --html | --csv | --help | --version]\n"
                         "               [--stub-impedance OHMS] [FILE...]\n",
                         0),
              0u);
    for (const char* part : {"--board",
                             "msmatch --board",
                             "--json",
                             "msmatch --json < requests.txt",
                             "--html",
                             "msmatch --html < requests.txt > report.html",
                             "--csv",
                             "msmatch --csv < requests.txt > designs.csv",
                             "1 network type",
                             "2 real part of Za (ohms)",
                             "5 imaginary part of Zb",
                             "6 frequency (GHz)",
                             "7 relative dielectric constant",
                             "9 conductor thickness (inches)",
                             "msmatch < requests.txt",
                             "Ctrl+D on an empty line",
                             "  --stub-impedance OHMS\n",
                             "  -h, --help ",
                             "  -V, --version ",
                             "With FILE arguments it reads the files in turn",
                             "- is standard input",
                             "man msmatch\n"}) {
      EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    // Every line, the usage line too, within an 80-column terminal.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  }
}

// A front end added to the table is one row: the usage line, the help's
// column and paragraphs, and the refusal of two front ends follow it.
TEST(CommandLine, AFrontEndIsOneRowOfTheTable) {
  const auto runs = [](const FrontEndSettings&) { return 0; };
  const FrontEnd table[] = {
      {.option = "", .help = "Without arguments it draws.", .run = runs},
      {.option = "--board",
       .help = "for boards: the first line\nand the second",
       .run = runs,
       .showsSingleStub = true},
      {.option = "--stage-report", .help = "one line", .run = runs},
      {.option = "--from-files",
       .help = "From files, a paragraph of its own.\n",
       .run = runs,
       .reads = FrontEndReads::stageFiles},
  };
  EXPECT_EQ(choose({"--stage-report"}, table).frontEnd, &table[2]);
  EXPECT_EQ(answer({"--json"}, table)->standardError,
            "msmatch: unrecognised argument '--json'; see 'msmatch --help'\n");
  for (const auto& arguments : {std::vector<const char*>{"--board", "--stage-report"},
                                std::vector<const char*>{"--stage-report", "--board"}}) {
    EXPECT_EQ(answer(arguments, table)->standardError,
              "msmatch: --board and --stage-report exclude each other; see 'msmatch --help'\n");
  }
  EXPECT_EQ(answer({"--help"}, table)->standardOutput,
            "Usage: msmatch [--board | --stage-report | --help | --version]\n"
            "               [--stub-impedance OHMS] [FILE...]\n"
            "\n"
            "Designs one section of microstrip line that matches two impedances: the\n"
            "input, output or interstage network of a transistor amplifier stage.\n"
            "Without arguments it draws.\n"
            "\n"
            "  --board         for boards: the first line\n"
            "                  and the second\n"
            "  --stage-report  one line\n"
            "  --stub-impedance OHMS\n"
            "                  where no single section matches, --board\n"
            "                  give a series line and a shunt stub; this sets the impedance\n"
            "                  of both (default 50 ohm, or one chosen where 50 cannot match)\n"
            "  -h, --help      show this help and exit\n"
            "  -V, --version   show the version and exit\n"
            "\n"
            "From files, a paragraph of its own.\n"
            "\n"
            "With FILE arguments it reads the files in turn as its standard input,\n"
            "as if piped; - is standard input itself.\n"
            "\n"
            "The manual: man msmatch\n");
}

// --stub-impedance takes a number from 0.001 to 1000000 ohms, once, after a
// blank or "=",
// for the front ends that show the single-stub network; anything else is
// refused on one line with status 2.
TEST(CommandLine, TheStubImpedanceIsAnImpedanceForAFrontEndThatShowsTheStub) {
  const struct {
    std::vector<const char*> arguments;
    double ohms;
  } taken[] = {{{"--json", "--stub-impedance", "75"}, 75},
               {{"--stub-impedance=35.5", "--html"}, 35.5},
               {{"--board", "--stub-impedance", "1e2"}, 100},
               {{"--json", "--stub-impedance", " +30\t"}, 30}};
  for (const auto& c : taken) {
    const CommandLineChoice choice = choose(c.arguments);
    ASSERT_FALSE(choice.reply.has_value()) << c.arguments[0];
    EXPECT_EQ(choice.settings.stubImpedanceOhms, c.ohms) << c.arguments[0];
    EXPECT_TRUE(choice.inputFiles.empty());
  }
  EXPECT_FALSE(choose({"--json"}).settings.stubImpedanceOhms.has_value());
  const struct {
    std::vector<const char*> arguments;
    const char* refusal;
  } refused[] = {
      {{"--json", "--stub-impedance"}, "msmatch: --stub-impedance needs a value in ohms"},
      {{"--json", "--stub-impedance", "abc"},
       "msmatch: --stub-impedance 'abc': not an impedance from 0.001 to 1000000 ohms"},
      {{"--json", "--stub-impedance", "-50"},
       "msmatch: --stub-impedance '-50': not an impedance from 0.001 to 1000000 ohms"},
      {{"--json", "--stub-impedance=0"},
       "msmatch: --stub-impedance '0': not an impedance from 0.001 to 1000000 ohms"},
      {{"--json", "--stub-impedance", "inf"},
       "msmatch: --stub-impedance 'inf': not an impedance from 0.001 to 1000000 ohms"},
      {{"--json", "--stub-impedance", "50ohm"},
       "msmatch: --stub-impedance '50ohm': not an impedance from 0.001 to 1000000 ohms"},
      {{"--json", "--stub-impedance="},
       "msmatch: --stub-impedance '': not an impedance from 0.001 to 1000000 ohms"},
      {{"--stub-impedance", "20", "--json", "--stub-impedance", "30"},
       "msmatch: --stub-impedance given twice"},
      {{"--json", "--stub-impedance", "1e7"},
       "msmatch: --stub-impedance '1e7': not an impedance from 0.001 to 1000000 ohms"},
      {{"--json", "--stub-impedance", "0x4b"},
       "msmatch: --stub-impedance '0x4b': not an impedance from 0.001 to 1000000 ohms"},
      {{"--stub-impedance", "75"},
       "msmatch: --stub-impedance is for --board, --json or --html, which show the single-stub "
       "network"},
      {{"--csv", "--stub-impedance", "75"},
       "msmatch: --stub-impedance is for --board, --json or --html, which show the single-stub "
       "network"},
  };
  for (const auto& c : refused) {
    const auto reply = answer(c.arguments);
    ASSERT_TRUE(reply.has_value()) << c.refusal;
    EXPECT_EQ(reply->exitStatus, 2);
    EXPECT_EQ(reply->standardOutput, "");
    EXPECT_EQ(reply->standardError, std::string(c.refusal) + "; see 'msmatch --help'\n");
  }
  // The value is the option's, even where it looks like an option or a file.
  EXPECT_EQ(answer({"--json", "--stub-impedance", "--help"})->exitStatus, 2);
}

// --networks: a list of kinds for the front ends that render served
// networks, the stage's networks too; refused once more or elsewhere.
TEST(CommandLine, TheNetworkListIsForTheFrontEndsThatRenderNetworks) {
  for (const char* row : {"--board", "--json", "--html", "--csv"}) {
    const CommandLineChoice choice = choose({row, "--networks", "single_stub"});
    ASSERT_FALSE(choice.reply.has_value()) << row;
    ASSERT_EQ(choice.settings.networks.kinds.size(), 1u) << row;
    EXPECT_EQ(choice.settings.networks.kinds[0].row->word, "single_stub");
    EXPECT_FALSE(choice.settings.networks.outcomesOwn);
  }
  const CommandLineChoice stage = choose({"--stage", "a.s2p", "--frequency", "4", "--substrate",
                                          "2.2,0.031,0.0014", "--networks", "single_stub,section"});
  ASSERT_FALSE(stage.reply.has_value());
  EXPECT_EQ(stage.settings.stage.networks.kinds.size(), 2u);
  EXPECT_TRUE(choose({"--json"}).settings.networks.outcomesOwn);
  const struct {
    std::vector<const char*> arguments;
    const char* refusal;
  } refused[] = {
      {{"--networks", "section"},
       "msmatch: --networks needs --board, --json, --html, --csv or --stage"},
      {{"--json", "--networks"}, "msmatch: --networks needs LIST"},
      {{"--json", "--networks", "bogus"}, "msmatch: --networks 'bogus': no such network kind"},
      {{"--json", "--networks", "section", "--networks", "section"},
       "msmatch: --networks given twice"},
  };
  for (const auto& c : refused) {
    const auto reply = answer(c.arguments);
    ASSERT_TRUE(reply.has_value()) << c.refusal;
    EXPECT_EQ(reply->exitStatus, 2);
    EXPECT_EQ(reply->standardOutput, "");
    EXPECT_EQ(reply->standardError, std::string(c.refusal) + "; see 'msmatch --help'\n");
  }
}

// --stub: the stubs kept, with the same front ends as --networks and the
// stage; --stub-spacing only with a list that names the double stub.
TEST(CommandLine, TheStubChoiceAndTheDoubleStubsSpacing) {
  const struct {
    std::vector<const char*> arguments;
    stub::StubChoice stubs;
    bool given;
    double spacing;
  } taken[] = {
      {{"--json"}, stub::StubChoice::any, false, 0.125},
      {{"--json", "--stub", "open"}, stub::StubChoice::open, true, 0.125},
      {{"--board", "--stub", "short"}, stub::StubChoice::shorted, true, 0.125},
      {{"--csv", "--stub", "any"}, stub::StubChoice::any, true, 0.125},
      {{"--html", "--networks", "double_stub", "--stub-spacing", "0.375"},
       stub::StubChoice::any,
       false,
       0.375},
  };
  for (const auto& c : taken) {
    const CommandLineChoice choice = choose(c.arguments);
    ASSERT_FALSE(choice.reply.has_value()) << c.arguments[1];
    EXPECT_EQ(choice.settings.networks.stubs, c.stubs) << c.arguments[1];
    EXPECT_EQ(choice.settings.networks.stubsGiven, c.given) << c.arguments[1];
    EXPECT_EQ(choice.settings.networks.stubSpacingWavelengths, c.spacing) << c.arguments[1];
    EXPECT_EQ(choice.settings.networks.asBefore(), !c.given && c.arguments.size() == 1);
  }
  const CommandLineChoice stage = choose({"--stage", "a.s2p", "--frequency", "4", "--substrate",
                                          "2.2,0.031,0.0014", "--stub", "open"});
  ASSERT_FALSE(stage.reply.has_value());
  EXPECT_EQ(stage.settings.stage.networks.stubs, stub::StubChoice::open);
  EXPECT_TRUE(stage.settings.stage.networks.stubsGiven);
  const struct {
    std::vector<const char*> arguments;
    const char* refusal;
  } refused[] = {
      {{"--stub", "open"}, "msmatch: --stub needs --board, --json, --html, --csv or --stage"},
      {{"--json", "--stub"}, "msmatch: --stub needs open|short|any"},
      {{"--json", "--stub", "closed"},
       "msmatch: --stub open|short|any: not open, short or any: 'closed'"},
      {{"--json", "--stub", "open", "--stub", "short"}, "msmatch: --stub given twice"},
      {{"--json", "--stub-spacing", "0.2"},
       "msmatch: --stub-spacing needs --networks with double_stub"},
      {{"--json", "--networks", "single_stub", "--stub-spacing", "0.2"},
       "msmatch: --stub-spacing needs --networks with double_stub"},
      {{"--json", "--networks", "double_stub", "--stub-spacing", "0.5"},
       "msmatch: --stub-spacing WAVELENGTHS: not a spacing from 0.01 to 0.49 wavelengths: '0.5'"},
      {{"--json", "--networks", "double_stub", "--stub-spacing", "0"},
       "msmatch: --stub-spacing WAVELENGTHS: not a spacing from 0.01 to 0.49 wavelengths: '0'"},
  };
  for (const auto& c : refused) {
    const auto reply = answer(c.arguments);
    ASSERT_TRUE(reply.has_value()) << c.refusal;
    EXPECT_EQ(reply->exitStatus, 2);
    EXPECT_EQ(reply->standardOutput, "");
    EXPECT_EQ(reply->standardError, std::string(c.refusal) + "; see 'msmatch --help'\n");
  }
}

TEST(CommandLine, TheHtmlSectionsAreACountForTheHtmlPageAlone) {
  const struct {
    std::vector<const char*> arguments;
    long long sections;
  } taken[] = {{{"--html"}, 100},
               {{"--html", "--html-sections", "0"}, 0},
               {{"--html-sections", "7", "--html"}, 7},
               {{"--html", "--html-sections", "1000000"}, 1000000},
               {{"--html", "--html-sections", "3", "--touchstone", "out"}, 3}};
  for (const auto& c : taken) {
    const CommandLineChoice choice = choose(c.arguments);
    ASSERT_FALSE(choice.reply.has_value()) << c.sections;
    EXPECT_EQ(choice.settings.htmlSections, c.sections);
  }
  const struct {
    std::vector<const char*> arguments;
    const char* refusal;
  } refused[] = {
      {{"--html", "--html-sections"}, "msmatch: --html-sections needs K"},
      {{"--html", "--html-sections", "-1"},
       "msmatch: --html-sections K: not a whole number from 0 to 1000000: '-1'"},
      {{"--html", "--html-sections", "1000001"},
       "msmatch: --html-sections K: not a whole number from 0 to 1000000: '1000001'"},
      {{"--html", "--html-sections", "2.5"},
       "msmatch: --html-sections K: not a whole number from 0 to 1000000: '2.5'"},
      {{"--html", "--html-sections", ""},
       "msmatch: --html-sections K: not a whole number from 0 to 1000000: ''"},
      {{"--html-sections", "5"}, "msmatch: --html-sections needs --html"},
      {{"--json", "--html-sections", "5"}, "msmatch: --html-sections needs --html"},
      {{"--csv", "--html-sections", "5"}, "msmatch: --html-sections needs --html"},
      {{"--html", "--html-sections", "5", "--stage", "a.s2p", "--frequency", "4", "--substrate",
        "2.55,.031,.0014"},
       "msmatch: --html-sections and --stage exclude each other"},
  };
  for (const auto& c : refused) {
    const auto reply = answer(c.arguments);
    ASSERT_TRUE(reply.has_value()) << c.refusal;
    EXPECT_EQ(reply->exitStatus, 2);
    EXPECT_EQ(reply->standardError, std::string(c.refusal) + "; see 'msmatch --help'\n");
  }
}

// The etched board's options: for --json, each within its range, copper a
// word for its conductivity, the via's diameter in millimetres; none of them
// leaves the board design alone.
TEST(CommandLine, TheEtchingIsForTheJsonLines) {
  EXPECT_FALSE(choose({"--json"}).settings.etching.has_value());
  const CommandLineChoice etched = choose({"--json", "--via-diameter", "0.254", "--conductivity",
                                           "copper", "--roughness", "2", "--loss-tangent", "0.02"});
  ASSERT_FALSE(etched.reply.has_value());
  ASSERT_TRUE(etched.settings.etching.has_value());
  const network::Etching& e = *etched.settings.etching;
  EXPECT_TRUE(e.openEnds && e.vias);
  EXPECT_DOUBLE_EQ(e.viaDiameterIn, 0.01);
  EXPECT_EQ(e.loss.conductivitySiemensPerMetre, 5.8e7);
  EXPECT_DOUBLE_EQ(e.loss.roughnessRmsMetres, 2e-6);
  EXPECT_EQ(e.loss.lossTangent, 0.02);
  const CommandLineChoice viaAlone = choose({"--loss-tangent", "0", "--json"});
  ASSERT_TRUE(viaAlone.settings.etching.has_value());
  EXPECT_EQ(viaAlone.settings.etching->viaDiameterIn, board::defaultViaDiameterIn);
  EXPECT_TRUE(board::isLossless(viaAlone.settings.etching->loss));
  const struct {
    std::vector<const char*> arguments;
    const char* refusal;
  } refused[] = {
      {{"--json", "--via-diameter"}, "msmatch: --via-diameter needs MM"},
      {{"--json", "--via-diameter", "0"},
       "msmatch: --via-diameter MM: not from 0.01 to 10 mm: '0'"},
      {{"--json", "--conductivity", "gold"},
       "msmatch: --conductivity S/M: not from 100000 to 100000000 S/m, or copper: 'gold'"},
      {{"--json", "--roughness", "-1", "--conductivity", "copper"},
       "msmatch: --roughness UM: not from 0 to 100 um: '-1'"},
      {{"--json", "--loss-tangent", "0.2"},
       "msmatch: --loss-tangent TAN: not from 0 to 0.1: '0.2'"},
      {{"--json", "--loss-tangent", "0.01", "--loss-tangent", "0.02"},
       "msmatch: --loss-tangent given twice"},
      {{"--json", "--roughness", "1"}, "msmatch: --roughness needs --conductivity"},
      {{"--html", "--via-diameter", "0.3"}, "msmatch: --via-diameter needs --json"},
      {{"--board", "--conductivity", "copper"}, "msmatch: --conductivity needs --json"},
      {{"--loss-tangent", "0.02"}, "msmatch: --loss-tangent needs --json"},
  };
  for (const auto& c : refused) {
    const auto reply = answer(c.arguments);
    ASSERT_TRUE(reply.has_value()) << c.refusal;
    EXPECT_EQ(reply->exitStatus, 2);
    EXPECT_EQ(reply->standardError, std::string(c.refusal) + "; see 'msmatch --help'\n");
  }
}

TEST(CommandLine, AnythingElseIsRefusedByNameOnOneLine) {
  struct Case {
    std::vector<const char*> arguments;
    const char* refused;
  };
  const Case cases[] = {
      {{"-H"}, "-H"},           {{"-v"}, "-v"},
      {{"-hV"}, "-hV"},         {{"--versions"}, "--versions"},
      {{"--help", "-x"}, "-x"}, {{"requests.txt", "-x"}, "-x"},
      {{"-json"}, "-json"},     {{"--JSON"}, "--JSON"},
      {{"--HTML"}, "--HTML"},   {{"---"}, "---"},
  };
  for (const Case& c : cases) {
    const auto reply = answer(c.arguments);
    ASSERT_TRUE(reply.has_value()) << c.refused;
    EXPECT_EQ(reply->exitStatus, 2);
    EXPECT_EQ(reply->standardOutput, "");
    EXPECT_EQ(reply->standardError, std::string("msmatch: unrecognised argument '") + c.refused +
                                        "'; see 'msmatch --help'\n");
  }
}

// -h and -V are --help and --version under another name, in every mix.
TEST(CommandLine, ShortOptionsAnswerAsTheLongOnes) {
  const struct {
    std::vector<const char*> shortForm;
    std::vector<const char*> longForm;
  } cases[] = {{{"-h"}, {"--help"}},
               {{"-V"}, {"--version"}},
               {{"-V", "-h"}, {"--version", "--help"}},
               {{"--json", "-V"}, {"--json", "--version"}},
               {{"-h", "requests.txt"}, {"--help", "requests.txt"}}};
  for (const auto& c : cases) {
    const auto shortReply = answer(c.shortForm);
    const auto longReply = answer(c.longForm);
    ASSERT_TRUE(shortReply.has_value() && longReply.has_value()) << c.shortForm.front();
    EXPECT_EQ(shortReply->exitStatus, 0);
    EXPECT_EQ(shortReply->standardOutput, longReply->standardOutput) << c.shortForm.front();
    EXPECT_EQ(shortReply->standardError, "");
  }
}

// Every other argument names an input file, in the order given, with any
// front end; after "--" even what looks like an option does.
TEST(CommandLine, OtherArgumentsAreInputFilesInOrder) {
  const struct {
    std::vector<const char*> arguments;
    std::vector<std::string> files;
    std::string_view option;
  } cases[] = {
      {{"requests.txt"}, {"requests.txt"}, ""},
      {{"a.txt", "-", "b.txt"}, {"a.txt", "-", "b.txt"}, ""},
      {{"--json", "a.txt", "b.txt"}, {"a.txt", "b.txt"}, "--json"},
      {{"a.txt", "--html"}, {"a.txt"}, "--html"},
      {{"--", "--help", "-V", "-"}, {"--help", "-V", "-"}, ""},
      {{"--json", "--", "--"}, {"--"}, "--json"},
      {{"--"}, {}, ""},
      {{""}, {""}, ""},
  };
  for (const auto& c : cases) {
    const CommandLineChoice choice = choose(c.arguments);
    EXPECT_FALSE(choice.reply.has_value()) << c.arguments.front();
    EXPECT_EQ(choice.inputFiles, c.files) << c.arguments.front();
    ASSERT_NE(choice.frontEnd, nullptr);
    EXPECT_EQ(choice.frontEnd->option, c.option) << c.arguments.front();
  }
}

}  // namespace
}  // namespace msmatch
