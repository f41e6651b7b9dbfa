// Runs the dialogue and --json on the same file of request lines and checks
// that every request's JSON agrees with what the dialogue prints for it. Both
// front ends watch the one road of the stages, so this checks their two
// observers: the dialogue's answer to each request, cut at the fixed texts it
// prints, must be the fixed texts that the JSON's outcome calls for, in their
// order and with their empty lines, each with the words of its values: every
// echoed value, impedance, length and width the JSON's Real exactly, the
// heading of the network, a fault's code and location. A fault stops the
// dialogue; it is run again from the next line.
//
// Usage: msmatch_json_agreement PROGRAM REQUEST_FILE
// The lines must be printable ASCII: their echo is then the line itself.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "json_document.h"
#include "program_run.h"

namespace {

using msmatch::testing::JsonValue;
using msmatch::testing::parseJson;

const std::string banner = "ENTER ALL TRANISTOR IMPEDANCES AS VIEWED FROM CIRCUIT\n";
const std::string prompt = "ENTER DATA? ";
constexpr std::size_t maxLineLength = 255;

struct Mismatch : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using msmatch::testing::readFile;

// The lines as the program splits them: LF, CR or CR LF ends a line, and a
// last line without a line end counts when it holds characters.
std::vector<std::string> requestLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c < 32 || c > 126) {
      throw std::runtime_error("line " + std::to_string(lines.size() + 1) +
                               ": not printable ASCII; this comparison takes only such lines");
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Runs the program on the text as its standard input; its standard output.
// The sweeps take some seconds, many more under the sanitizers.
std::string run(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& input) {
  const msmatch::testing::RunResult result = msmatch::testing::runProgram(
      program, {.arguments = arguments, .input = input, .timeLimit = std::chrono::seconds{600}});
  if (result.timedOut || result.exitStatus != 0)
    throw std::runtime_error(program + " did not exit with status 0");
  return result.standardOutput;
}

// The echo of a typed line of printable characters after the prompt: the
// automatic break follows column 80; the line holds at most 255 characters.
std::string echoOf(const std::string& line) {
  std::string echo;
  int column = static_cast<int>(prompt.size()) + 1;
  for (const char c : line.substr(0, maxLineLength)) {
    echo += c;
    if (column == 80) {
      echo += '\n';
      column = 1;
    } else {
      ++column;
    }
  }
  return echo;
}

// The fixed texts of the dialogue's answer, each at the start of a line and
// with the empty lines it brings; the words of values follow some of them.
const std::string echoOpening = "\n\n                           DATA ENTERED\n\n";
const std::string sourceLabel = "     SOURCE IMPEDANCE       =  ";
const std::string loadLabel = "     LOAD IMPEDANCE              =  ";
const std::string numberLabel[] = {
    "", "     IMPEDANCE NUMBER 1          =  ", "     IMPEDANCE NUMBER 2          =  ",
    "     IMPEDANCE NUMBER 3          =  ", "     IMPEDANCE NUMBER 4          =  "};
const std::string frequencyLabel = "     FREQUENCY                   =  ";
const std::string dielectricLabel = "     DIELECTRIC CONSTANT         =  ";
const std::string substrateLabel = "     SUBSTRATE THICKNESS         =  ";
const std::string conductorLabel = "     CONDUCTOR THICKNESS         =  ";
const std::string inputHeading = "\n                INPUT NETWORK LINE PARAMETERS\n\n";
const std::string outputHeading = "\n                OUTPUT NETWORK LINE PARAMETERS\n\n";
const std::string interstageHeading = "\n              INTERSTAGE NETWORK LINE PARAMETERS\n\n";
const std::string impedanceLabel = "    IMPEDANCE       =";
const std::string lengthLabel = "    LENGTH          =";
const std::string widthLabel = "    WIDTH           =";
const std::string resultClosing = "\n\n\n";
const std::string rejection = "INPUT DATA NOT IN CORRECT FORMAT. RETYPE IT.\n";
const std::string noMatch = "\nBASIC MATCH NOT POSSIBLE WITH DATA ENTERED.\n\n\n\n";
const std::string faultReport = "\nError";
const std::vector<std::string> fixedTexts = {
    echoOpening,    sourceLabel,    loadLabel,      numberLabel[1],    numberLabel[2],
    numberLabel[3], numberLabel[4], frequencyLabel, dielectricLabel,   substrateLabel,
    conductorLabel, inputHeading,   outputHeading,  interstageHeading, impedanceLabel,
    lengthLabel,    widthLabel,     resultClosing,  rejection,         noMatch,
    faultReport};

// A fixed text of the dialogue and the words that follow it up to the next.
struct Piece {
  std::string text;
  std::vector<std::string> words = {};
  bool operator==(const Piece&) const = default;
};

// A Real in its shortest text, so that two words name the same Real exactly
// when they are equal: "2.2" for the dialogue's 2.200000047683716.
std::string shortest(float value) {
  if (value == 0) value = 0;  // a negative zero shows as zero
  char text[32];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// A word of the dialogue, a number in its shortest text.
std::string wordOf(const std::string& word) {
  float value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size() ? shortest(value) : word;
}

// The answer to one request, from after its typed line to the next prompt or
// the end of the run, cut at the fixed texts; no empty line between them.
std::vector<Piece> readAnswer(const std::string& output, std::size_t& at) {
  std::vector<Piece> pieces;
  std::string words;
  const auto endPiece = [&] {
    if (words.find("\n\n") != std::string::npos) throw Mismatch("an empty line in '" + words + "'");
    std::istringstream in(words);
    for (std::string w; in >> w;) pieces.back().words.push_back(wordOf(w));
    words.clear();
  };
  while (at < output.size()) {
    const bool lineStart = output[at - 1] == '\n';
    if (lineStart && output.compare(at, prompt.size(), prompt) == 0) break;
    const std::string* found = nullptr;
    for (const std::string& text : fixedTexts) {
      if (lineStart && output.compare(at, text.size(), text) == 0) found = &text;
    }
    if (found != nullptr) {
      if (!pieces.empty()) endPiece();
      pieces.push_back({*found, {}});
      at += found->size();
    } else if (pieces.empty()) {
      throw Mismatch("no fixed text after the typed line: '" + output.substr(at, 60) + "'");
    } else {
      words += output[at++];
    }
  }
  if (!pieces.empty()) endPiece();
  return pieces;
}

// The dialogue on the lines from the first one given, until its input ends
// or a fault stops it; the answers in order.
std::vector<std::vector<Piece>> dialogueAnswers(const std::string& program,
                                                const std::vector<std::string>& lines) {
  std::vector<std::vector<Piece>> answers;
  while (answers.size() < lines.size()) {
    std::string input;
    for (std::size_t i = answers.size(); i < lines.size(); ++i) input += lines[i] + "\n";
    const std::string output = run(program, {}, input);
    if (output.compare(0, banner.size(), banner) != 0) throw Mismatch("no banner");
    std::size_t at = banner.size();
    bool stopped = false;
    while (!stopped && answers.size() < lines.size()) {
      const std::string typed = prompt + echoOf(lines[answers.size()]) + "\n";
      try {
        if (output.compare(at, typed.size(), typed) != 0)
          throw Mismatch("not the prompt and the typed line: '" + output.substr(at, 60) + "'");
        at += typed.size();
        answers.push_back(readAnswer(output, at));
      } catch (const Mismatch& m) {
        throw Mismatch("line " + std::to_string(answers.size() + 1) + ": dialogue: " + m.what());
      }
      stopped = !answers.back().empty() && answers.back().back().text == faultReport;
    }
    if (output.substr(at) != (stopped ? "" : prompt + "\n"))
      throw Mismatch("output after the end: '" + output.substr(at, 60) + "'");
  }
  return answers;
}

void same(bool agree, const std::string& what) {
  if (!agree) throw Mismatch(what);
}

std::string realOf(const JsonValue& value, bool magnitude = false) {
  if (value.isNull()) return "null";  // never shown by the dialogue
  const float real = value.as<float>();
  return shortest(magnitude ? std::abs(real) : real);
}

// r OHMS for a source or a load, whose imaginary part is not shown; r +J x
// OHMS or r -J |x| OHMS otherwise.
Piece resistive(const std::string& label, const JsonValue& z) {
  return {label, {realOf(z[0]), "OHMS"}};
}
Piece complex(const std::string& label, const JsonValue& z) {
  const bool negative = !z[1].isNull() && z[1].as<float>() < 0;
  return {label, {realOf(z[0]), negative ? "-J" : "+J", realOf(z[1], true), "OHMS"}};
}

// The answer that the JSON's outcome calls for; for a fault, the road that it
// may have cut short anywhere.
std::vector<Piece> expectedAnswer(const JsonValue& object) {
  const std::string& outcome = object["outcome"].asString();
  const std::string reason = object.has("reason") ? object["reason"].asString() : "";
  if (outcome == "rejected" && reason == "reactive_source") return {{echoOpening}, {rejection}};
  if (outcome == "rejected") return {{rejection}};
  // A blank or comment line gives zeros to the dialogue, whose range test
  // refuses them.
  if (outcome == "skipped") return {{rejection}};
  // The echo's rule for its layout: 1 source, 3 interstage, else load; the
  // heading's for the network: 3 interstage, 2 output, else input.
  const JsonValue& r = object["request"];
  const float type = r["network_type"].isNull() ? 0 : r["network_type"].as<float>();
  std::vector<Piece> answer = {{echoOpening}};
  if (type == 1) {
    answer.push_back(resistive(sourceLabel, r["za_ohms"]));
    answer.push_back(complex(numberLabel[1], r["zb_ohms"]));
  } else if (type == 3) {
    answer.push_back(complex(numberLabel[3], r["zb_ohms"]));
    answer.push_back(complex(numberLabel[4], r["za_ohms"]));
  } else {
    answer.push_back(resistive(loadLabel, r["za_ohms"]));
    answer.push_back(complex(numberLabel[2], r["zb_ohms"]));
  }
  answer.push_back({frequencyLabel, {realOf(r["frequency_ghz"]), "GHZ"}});
  answer.push_back({dielectricLabel, {realOf(r["dielectric_constant"])}});
  answer.push_back({substrateLabel, {realOf(r["substrate_thickness_in"]), "IN"}});
  answer.push_back({conductorLabel, {realOf(r["conductor_thickness_in"]), "IN"}});
  if (reason == "equal_resistances" || reason == "no_real_line_impedance") {
    answer.push_back({noMatch});
    return answer;
  }
  const std::string network = outcome == "design" ? object["network"].asString()
                              : type == 3         ? "interstage"
                              : type == 2         ? "output"
                                                  : "input";
  answer.push_back({network == "interstage" ? interstageHeading
                    : network == "output"   ? outputHeading
                                            : inputHeading});
  if (outcome == "no_match") answer.push_back({noMatch});
  if (outcome == "design") {
    answer.push_back({impedanceLabel, {realOf(object["line_impedance_ohms"]), "OHMS"}});
    answer.push_back({lengthLabel, {realOf(object["length_in"]), "IN."}});
    answer.push_back({widthLabel, {realOf(object["width_in"]), "IN."}});
    answer.push_back({resultClosing});
  }
  return answer;
}

std::string textOf(const std::vector<Piece>& pieces, std::size_t i) {
  if (i >= pieces.size()) return "nothing more";
  std::string text = "'";
  for (const char c : pieces[i].text) text += c == '\n' ? std::string("\\n") : std::string(1, c);
  text += "'";
  for (const std::string& word : pieces[i].words) text += " " + word;
  return text;
}

// The same answer, and the kind of outcome to count.
std::string compare(const JsonValue& object, const std::vector<Piece>& shown) {
  const std::string& outcome = object["outcome"].asString();
  std::vector<Piece> expected = expectedAnswer(object);
  if (outcome == "fault") {
    // "\nError 11  at pgm-ctr: 1017 ", after as much of the road as it reached.
    expected.resize(std::min(expected.size(), shown.empty() ? 0 : shown.size() - 1));
    expected.push_back(
        {faultReport,
         {wordOf(object["code"].text), "at", "pgm-ctr:", wordOf(object["location"].text)}});
  }
  std::size_t i = 0;
  while (i < shown.size() && i < expected.size() && shown[i] == expected[i]) ++i;
  same(shown == expected, "the JSON's " + outcome + " calls for " + textOf(expected, i) +
                              ", the dialogue shows " + textOf(shown, i));
  if (outcome == "design") return "design " + object["network"].asString();
  if (outcome == "fault") return "fault " + object["code"].text + " at " + object["location"].text;
  return outcome + " " + object["reason"].asString();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: msmatch_json_agreement PROGRAM REQUEST_FILE\n";
    return 2;
  }
  const std::string program = argv[1];
  try {
    const std::vector<std::string> lines = requestLines(readFile(argv[2]));
    std::string input;
    for (const std::string& line : lines) input += line + "\n";
    std::istringstream json(run(program, {"--json"}, input));
    const std::vector<std::vector<Piece>> answers = dialogueAnswers(program, lines);

    std::map<std::string, int> seen;
    int failures = 0;
    std::size_t count = 0;
    for (std::string text; std::getline(json, text); ++count) {
      try {
        if (count >= lines.size()) throw Mismatch("more JSON lines than request lines");
        const JsonValue object = parseJson(text);
        same(object["line"].as<std::size_t>() == count + 1, "line number " + object["line"].text);
        ++seen[compare(object, answers[count])];
      } catch (const std::exception& e) {
        std::cout << "FAIL: line " << count + 1 << " '" << lines[std::min(count, lines.size() - 1)]
                  << "': " << e.what() << "\n";
        if (++failures == 20) break;
      }
    }
    if (count != lines.size() && failures < 20) {
      std::cout << "FAIL: " << count << " JSON lines for " << lines.size() << " request lines\n";
      ++failures;
    }
    for (const auto& [kind, number] : seen) std::cout << number << "  " << kind << "\n";
    if (failures > 0) return 1;
    std::cout << "ok: the JSON of all " << lines.size() << " requests agrees with the dialogue\n";
    return 0;
  } catch (const std::exception& e) {
    std::cout << "FAIL: " << e.what() << "\n";
    return 1;
  }
}
