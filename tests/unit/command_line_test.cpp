#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "msmatch_version.h"

namespace msmatch {
namespace {

CommandLineChoice choose(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "msmatch");
  return answerCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

std::optional<CommandLineReply> answer(std::vector<const char*> arguments) {
  return choose(std::move(arguments)).reply;
}

TEST(CommandLine, NoArgumentsLeavesTheDialogueToRun) {
  const CommandLineChoice choice = choose({});
  EXPECT_FALSE(choice.reply.has_value());
  EXPECT_EQ(choice.frontEnd, FrontEnd::dialogue);
}

TEST(CommandLine, JsonAndHtmlChooseTheirFrontEndsAndWriteNothing) {
  const struct {
    std::vector<const char*> arguments;
    FrontEnd frontEnd;
  } cases[] = {{{"--json"}, FrontEnd::jsonLines},
               {{"--json", "--json"}, FrontEnd::jsonLines},
               {{"--html"}, FrontEnd::htmlReport},
               {{"--html", "--html"}, FrontEnd::htmlReport}};
  for (const auto& c : cases) {
    const CommandLineChoice choice = choose(c.arguments);
    EXPECT_FALSE(choice.reply.has_value()) << c.arguments[0];
    EXPECT_EQ(choice.frontEnd, c.frontEnd) << c.arguments[0];
  }
  // --help and --version still answer at once.
  EXPECT_EQ(answer({"--json", "--version"})->standardOutput,
            std::string("msmatch ") + programVersion + "\n");
  EXPECT_EQ(answer({"--help", "--json"})->standardOutput.rfind("Usage: msmatch", 0), 0u);
  EXPECT_EQ(answer({"--html", "--help"})->standardOutput.rfind("Usage: msmatch", 0), 0u);
}

TEST(CommandLine, JsonAndHtmlTogetherAreRefused) {
  for (const auto& arguments :
       {std::vector<const char*>{"--json", "--html"}, std::vector<const char*>{"--html", "--json"},
        std::vector<const char*>{"--help", "--html", "--json"}}) {
    const auto reply = answer(arguments);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->exitStatus, 2);
    EXPECT_EQ(reply->standardOutput, "");
    EXPECT_EQ(reply->standardError,
              "msmatch: --json and --html exclude each other; see 'msmatch --help'\n");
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
    EXPECT_EQ(text.rfind("Usage: msmatch [--json | --html | --help | --version]\n", 0), 0u);
    for (const char* part :
         {"--json", "msmatch --json < requests.txt", "--html",
          "msmatch --html < requests.txt > report.html", "1 network type",
          "2 real part of Za (ohms)", "5 imaginary part of Zb", "6 frequency (GHz)",
          "7 relative dielectric constant", "9 conductor thickness (inches)",
          "msmatch < requests.txt", "Ctrl+D on an empty line", "man msmatch\n"}) {
      EXPECT_NE(text.find(part), std::string::npos) << part;
    }
  }
}

TEST(CommandLine, AnythingElseIsRefusedByNameOnOneLine) {
  struct Case {
    std::vector<const char*> arguments;
    const char* refused;
  };
  const Case cases[] = {
      {{"-h"}, "-h"},
      {{"--versions"}, "--versions"},
      {{"requests.txt"}, "requests.txt"},
      {{"--"}, "--"},
      {{""}, ""},
      {{"--help", "-x"}, "-x"},
      {{"--json", "requests.txt"}, "requests.txt"},
      {{"-json"}, "-json"},
      {{"--JSON"}, "--JSON"},
      {{"--HTML"}, "--HTML"},
      {{"--html", "report.html"}, "report.html"},
      {{"--version", "2,50,0,25,-30,4,9.8,.05,.01"}, "2,50,0,25,-30,4,9.8,.05,.01"},
      {{"one", "two"}, "one"},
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

}  // namespace
}  // namespace msmatch
