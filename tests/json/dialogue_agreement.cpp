// Runs the dialogue and --json on the same file of request lines and checks
// that every request's JSON agrees with what the dialogue prints for it: the
// outcome and where the dialogue shows it, every echoed value, the network
// of the heading, impedance, length and width, and a fault's code and
// location. A fault stops the dialogue; it is run again from the next line.
//
// Usage: msmatch_json_agreement PROGRAM REQUEST_FILE
// The lines must be printable ASCII: their echo is then the line itself.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "json_document.h"

namespace {

using msmatch::testing::JsonValue;
using msmatch::testing::parseJson;

const std::string banner = "ENTER ALL TRANISTOR IMPEDANCES AS VIEWED FROM CIRCUIT\n";
const std::string prompt = "ENTER DATA? ";
const std::string rejection = "INPUT DATA NOT IN CORRECT FORMAT. RETYPE IT.\n";
const std::string noMatch = "BASIC MATCH NOT POSSIBLE WITH DATA ENTERED.\n\n\n\n";
const std::string echoOpening = "\n\n                           DATA ENTERED\n\n";
const std::map<std::string, std::string> headings = {
    {"input", "                INPUT NETWORK LINE PARAMETERS\n\n"},
    {"output", "                OUTPUT NETWORK LINE PARAMETERS\n\n"},
    {"interstage", "              INTERSTAGE NETWORK LINE PARAMETERS\n\n"}};
constexpr std::size_t maxLineLength = 255;

struct Mismatch : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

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
std::string run(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& input) {
  char inputPath[] = "/tmp/msmatch-agreement-XXXXXX";
  const int inputFd = mkstemp(inputPath);
  char outputPath[] = "/tmp/msmatch-agreement-out-XXXXXX";
  const int outputFd = mkstemp(outputPath);
  if (inputFd < 0 || outputFd < 0) throw std::runtime_error("no temporary file");
  if (write(inputFd, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
    throw std::runtime_error("cannot write the input");
  lseek(inputFd, 0, SEEK_SET);
  const pid_t child = fork();
  if (child == 0) {
    dup2(inputFd, STDIN_FILENO);
    dup2(outputFd, STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(inputFd);
  close(outputFd);
  std::string output = readFile(outputPath);
  unlink(inputPath);
  unlink(outputPath);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(program + " did not exit with status 0");
  return output;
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

// A number as the dialogue writes it: up to 16 significant digits of the
// Real, " .5 " or "-3.099999949336052E-002"; read back to the Real.
float dialogueNumber(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw Mismatch("unreadable number '" + std::string(text) + "'");
  return value;
}

// What the dialogue showed for one request.
struct DialogueAnswer {
  std::string outcome;                 // design, no_match, rejected, fault
  std::string place;                   // where: "line" (after the typed line), "echo", "heading"
  std::vector<std::string> echoWords;  // the echo's words after each label, labels dropped
  std::vector<std::string> echoLabels;
  std::string network;               // of the heading, when one is printed
  std::vector<std::string> results;  // impedance, length, width
  int faultCode = 0;
  int faultLocation = 0;
};

class Transcript {
 public:
  explicit Transcript(std::string text) : text_(std::move(text)) {}

  bool at(std::string_view s) const { return text_.compare(at_, s.size(), s) == 0; }
  void expect(std::string_view s, const char* what) {
    if (!at(s)) throw Mismatch(std::string("expected ") + what + " at: '" + rest(60) + "'");
    at_ += s.size();
  }
  bool take(std::string_view s) {
    if (!at(s)) return false;
    at_ += s.size();
    return true;
  }
  std::string upTo(std::string_view s) {
    const std::size_t end = text_.find(s, at_);
    if (end == std::string::npos) throw Mismatch("no '" + std::string(s) + "' after: " + rest(60));
    std::string part = text_.substr(at_, end - at_);
    at_ = end;
    return part;
  }
  bool atEnd() const { return at_ == text_.size(); }
  void skipToEnd() { at_ = text_.size(); }
  std::string rest(std::size_t count) const { return text_.substr(at_, count); }

 private:
  std::string text_;
  std::size_t at_ = 0;
};

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// "\nError 11  at pgm-ctr: 1017 ", the last output of a run.
void readFault(Transcript& t, DialogueAnswer& a) {
  t.expect("\nError", "the fault report");
  const std::vector<std::string> words = wordsOf(t.upTo(" at pgm-ctr:"));
  t.expect(" at pgm-ctr:", "the fault location");
  const std::vector<std::string> location = wordsOf(t.rest(std::string::npos));
  if (words.size() != 1 || location.size() != 1) throw Mismatch("unreadable fault report");
  a.outcome = "fault";
  a.faultCode = std::stoi(words[0]);
  a.faultLocation = std::stoi(location[0]);
  t.skipToEnd();
}

const std::vector<std::string> echoLabels = {
    "     SOURCE IMPEDANCE       =  ",      "     LOAD IMPEDANCE              =  ",
    "     IMPEDANCE NUMBER 1          =  ", "     IMPEDANCE NUMBER 2          =  ",
    "     IMPEDANCE NUMBER 3          =  ", "     IMPEDANCE NUMBER 4          =  ",
    "     FREQUENCY                   =  ", "     DIELECTRIC CONSTANT         =  ",
    "     SUBSTRATE THICKNESS         =  ", "     CONDUCTOR THICKNESS         =  "};

// The echo's six lines, up to the line end of the last: each label with the
// words that follow it (numbers, signs and units, wrapped or not).
void readEcho(Transcript& t, DialogueAnswer& a) {
  std::string echo = t.upTo("\n\n") + "\n";
  t.expect("\n", "the line end of the echo");
  while (!echo.empty()) {
    std::size_t labelLength = 0;
    for (const std::string& label : echoLabels) {
      if (echo.compare(0, label.size(), label) == 0) {
        a.echoLabels.push_back(label);
        labelLength = label.size();
      }
    }
    if (labelLength == 0) throw Mismatch("unknown echo line: '" + echo.substr(0, 40) + "'");
    std::size_t next = std::string::npos;
    for (const std::string& label : echoLabels) {
      const std::size_t found = echo.find(label, labelLength);
      if (found < next) next = found;
    }
    a.echoWords.push_back(echo.substr(labelLength, next - labelLength));
    echo.erase(0, next == std::string::npos ? echo.size() : next);
  }
}

void readResults(Transcript& t, DialogueAnswer& a) {
  for (const char* label :
       {"    IMPEDANCE       =", "    LENGTH          =", "    WIDTH           ="}) {
    t.expect(label, label);
    const std::vector<std::string> words = wordsOf(t.upTo("\n"));
    t.expect("\n", "a line end");
    if (words.size() != 2) throw Mismatch(std::string("unreadable result line ") + label);
    a.results.push_back(words[0]);
  }
  t.expect("\n\n\n", "three empty lines after the result");
  a.outcome = "design";
}

DialogueAnswer readAnswer(Transcript& t, const std::string& line) {
  DialogueAnswer a;
  t.expect(prompt + echoOf(line) + "\n", "the prompt and the typed line");
  a.place = "line";
  if (t.at("\nError")) {
    readFault(t, a);
    return a;
  }
  if (t.take(rejection)) {
    a.outcome = "rejected";
    return a;
  }
  t.expect(echoOpening, "the echo's opening lines");
  a.place = "echo";
  if (t.take(rejection)) {
    a.outcome = "rejected";
    return a;
  }
  readEcho(t, a);
  if (t.at("\nError")) {
    readFault(t, a);
    return a;
  }
  if (t.take("\n" + noMatch)) {
    a.outcome = "no_match";
    return a;
  }
  for (const auto& [network, heading] : headings) {
    if (t.take("\n" + heading)) a.network = network;
  }
  if (a.network.empty()) throw Mismatch("no heading after the echo: '" + t.rest(60) + "'");
  a.place = "heading";
  if (t.at("\nError")) {
    readFault(t, a);
    return a;
  }
  if (t.take("\n" + noMatch)) {
    a.outcome = "no_match";
    return a;
  }
  readResults(t, a);
  return a;
}

// The dialogue on the lines from the first one given, until its input ends
// or a fault stops it; the answers in order.
std::vector<DialogueAnswer> dialogueAnswers(const std::string& program,
                                            const std::vector<std::string>& lines) {
  std::vector<DialogueAnswer> answers;
  while (answers.size() < lines.size()) {
    std::string input;
    for (std::size_t i = answers.size(); i < lines.size(); ++i) input += lines[i] + "\n";
    Transcript t(run(program, {}, input));
    t.expect(banner, "the banner");
    bool stopped = false;
    while (!stopped && answers.size() < lines.size()) {
      const std::size_t index = answers.size();
      try {
        answers.push_back(readAnswer(t, lines[index]));
      } catch (const Mismatch& m) {
        throw Mismatch("line " + std::to_string(index + 1) + ": dialogue: " + m.what());
      }
      stopped = answers.back().outcome == "fault";
    }
    if (!stopped) t.expect(prompt + "\n", "the end of the input");
    if (!t.atEnd()) throw Mismatch("output after the end: '" + t.rest(60) + "'");
  }
  return answers;
}

void same(bool agree, const std::string& what) {
  if (!agree) throw Mismatch(what);
}

void sameReal(const JsonValue& json, const std::string& dialogueText, const std::string& what) {
  if (json.isNull()) throw Mismatch(what + ": null in the JSON");
  const float fromJson = json.as<float>();
  const float fromDialogue = dialogueNumber(dialogueText);
  same(fromJson == fromDialogue, what + ": JSON " + json.text + ", dialogue " + dialogueText);
}

// One impedance line of the echo: "r +J x OHMS", or "r OHMS" for a source or
// a load, whose imaginary part is not shown.
void sameImpedance(const JsonValue& pair, const std::string& words, bool complex,
                   const std::string& what) {
  const std::vector<std::string> w = wordsOf(words);
  if (!complex) {
    same(w.size() == 2 && w[1] == "OHMS", what + ": not 'r OHMS': " + words);
    sameReal(pair[0], w[0], what + " real part");
    return;
  }
  same(w.size() == 4 && (w[1] == "+J" || w[1] == "-J") && w[3] == "OHMS",
       what + ": not 'r +J x OHMS': " + words);
  sameReal(pair[0], w[0], what + " real part");
  const float imaginary = pair[1].as<float>();
  same((imaginary < 0) == (w[1] == "-J"), what + ": sign of the imaginary part");
  same(std::abs(imaginary) == dialogueNumber(w[2]),
       what + ": imaginary part " + pair[1].text + ", dialogue " + w[1] + " " + w[2]);
}

void sameValueLine(const JsonValue& value, const std::string& words, const char* unit,
                   const std::string& what) {
  const std::vector<std::string> w = wordsOf(words);
  same(w.size() == (*unit ? 2u : 1u) && (!*unit || w[1] == unit), what + ": " + words);
  sameReal(value, w[0], what);
}

void compareEcho(const JsonValue& request, const DialogueAnswer& a) {
  // The echo's own rule for its layout: 1 source, 3 interstage, otherwise load.
  const float type = request["network_type"].as<float>();
  const std::vector<std::string> expected =
      type == 1   ? std::vector<std::string>{echoLabels[0], echoLabels[2]}
      : type == 3 ? std::vector<std::string>{echoLabels[4], echoLabels[5]}
                  : std::vector<std::string>{echoLabels[1], echoLabels[3]};
  same(a.echoLabels.size() == 6 && a.echoLabels[0] == expected[0] && a.echoLabels[1] == expected[1],
       "echo layout for network type " + request["network_type"].text);
  if (type == 3) {
    sameImpedance(request["zb_ohms"], a.echoWords[0], true, "impedance number 3");
    sameImpedance(request["za_ohms"], a.echoWords[1], true, "impedance number 4");
  } else {
    sameImpedance(request["za_ohms"], a.echoWords[0], false, "source or load");
    sameImpedance(request["zb_ohms"], a.echoWords[1], true, "transistor impedance");
  }
  sameValueLine(request["frequency_ghz"], a.echoWords[2], "GHZ", "frequency");
  sameValueLine(request["dielectric_constant"], a.echoWords[3], "", "dielectric constant");
  sameValueLine(request["substrate_thickness_in"], a.echoWords[4], "IN", "substrate");
  sameValueLine(request["conductor_thickness_in"], a.echoWords[5], "IN", "conductor");
}

// Where the dialogue shows each outcome of the JSON.
std::string expectedPlace(const JsonValue& object) {
  const std::string& outcome = object["outcome"].asString();
  if (outcome == "design") return "heading";
  if (outcome == "rejected")
    return object["reason"].asString() == "reactive_source" ? "echo" : "line";
  if (outcome == "no_match") {
    const std::string& reason = object["reason"].asString();
    return reason == "equal_resistances" || reason == "no_real_line_impedance" ? "echo" : "heading";
  }
  return "";  // a fault: wherever it happened
}

void compare(const JsonValue& object, const DialogueAnswer& a, std::map<std::string, int>& seen) {
  const std::string& outcome = object["outcome"].asString();
  same(outcome == a.outcome, "outcome: JSON " + outcome + ", dialogue " + a.outcome);
  const std::string place = expectedPlace(object);
  if (!place.empty()) same(place == a.place, "shown after the " + a.place + ", not the " + place);
  if (!a.echoLabels.empty()) compareEcho(object["request"], a);
  std::string kind = outcome;
  if (outcome == "design") {
    same(object["network"].asString() == a.network,
         "network: JSON " + object["network"].asString() + ", heading " + a.network);
    sameReal(object["line_impedance_ohms"], a.results[0], "impedance");
    sameReal(object["length_in"], a.results[1], "length");
    sameReal(object["width_in"], a.results[2], "width");
    kind += " " + a.network;
  } else if (outcome == "fault") {
    same(object["code"].as<int>() == a.faultCode && object["location"].as<int>() == a.faultLocation,
         "fault: JSON " + object["code"].text + " at " + object["location"].text + ", dialogue " +
             std::to_string(a.faultCode) + " at " + std::to_string(a.faultLocation));
    kind += " " + object["code"].text + " at " + object["location"].text;
  } else {
    kind += " " + object["reason"].asString();
  }
  ++seen[kind];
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
    const std::vector<DialogueAnswer> answers = dialogueAnswers(program, lines);

    std::map<std::string, int> seen;
    int failures = 0;
    std::size_t count = 0;
    for (std::string text; std::getline(json, text); ++count) {
      try {
        if (count >= lines.size()) throw Mismatch("more JSON lines than request lines");
        const JsonValue object = parseJson(text);
        same(object["line"].as<std::size_t>() == count + 1, "line number " + object["line"].text);
        compare(object, answers[count], seen);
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
