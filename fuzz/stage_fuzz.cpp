// msmatch --stage on a command line and transistor files drawn from the
// input, run through the program's own entry in this process.
//
// The input's first line is the command line, its words split at blanks;
// the rest is the Touchstone text, cut at lines of "@@" into one file for
// each --stage (the last part serving any further one). What reaches the
// program is kept to paths under a fresh directory: the value of --stage
// names a file there (its word picks the name's ending, or a missing file,
// a directory or /dev/null), that of --touchstone one of a few directories
// there (a fresh one, one with a link out planted where a network's file
// goes, a dangling link, a file in the way, a missing one, ...; a fresh one
// is tried again with each link planted), and words that would name input
// files are left out, so that nothing reads standard input and nothing is
// written outside that directory unless the program does it. Every other
// word goes as it is: repeated, malformed and unknown options included.
//
// Whatever the bytes: the status is 0, 1 or 2; a refusal (2) is one line on
// standard error and nothing on standard output; a failure (1) is one line
// on standard error; a design (0) says nothing on standard error; and
// nothing outside the directory of --touchstone changes: the sentinel file
// beside it, the directory beside it, the links' targets.
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "numeric/fault.h"

namespace fs = std::filesystem;

namespace {

const std::string sentinelText = "not the program's to write\n";

// The standard streams as libFuzzer had them: its reports and the
// sanitizers' go there while the program's streams are captured.
struct SavedStreams {
  int out = dup(STDOUT_FILENO);
  int err = dup(STDERR_FILENO);
  SavedStreams() {
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(err)));
  }
};

const SavedStreams& savedStreams() {
  static const SavedStreams saved;
  return saved;
}

bool takesValue(std::string_view word) {
  for (const char* option : {"--stage", "--frequency", "--substrate", "--source", "--load",
                             "--touchstone", "--stub-impedance"}) {
    if (word == option) return true;
  }
  return false;
}

std::size_t pick(std::string_view word, std::size_t choices) {
  std::size_t sum = 0;
  for (const char c : word) sum = sum * 31 + static_cast<unsigned char>(c);
  return sum % choices;
}

bool endsWith(std::string_view word, std::string_view end) {
  return word.size() >= end.size() && word.substr(word.size() - end.size()) == end;
}

// One run's directory: the transistor files, DIR and what lies beside it.
class Scene {
 public:
  // plantedKind: the kind that a fresh DIR is given instead, to try a
  // command line that writes its files with each link planted.
  explicit Scene(std::string_view plantedKind = "") : plantedKind_(plantedKind) {
    std::string pattern = (fs::temp_directory_path() / "stage_fuzz.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    write(root_ / "sentinel.txt", sentinelText);
    fs::create_directory(root_ / "beside");
  }
  ~Scene() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The file of the n-th --stage, its name and kind picked by the word.
  std::string transistor(std::string_view word, const std::string& text, int n) {
    if (word == "MISSING") return (root_ / "missing.s2p").string();
    if (word == "DIRECTORY") return (root_ / "beside").string();
    if (word == "DEVNULL") return "/dev/null";
    static const char* const endings[] = {".s2p", ".S2P", ".s1p", ".s4p", ".txt", ".ts", ""};
    const char* ending = endings[pick(word, std::size(endings))];
    for (const char* e : endings) {
      if (*e != '\0' && endsWith(word, e)) ending = e;
    }
    const fs::path path = root_ / ("t" + std::to_string(n) + ending);
    write(path, text);
    return path.string();
  }

  // The directory of --touchstone, as the word asks for it.
  std::string networkDirectory(std::string_view word) {
    static const char* const kinds[] = {"DIR",  "LINK",  "DANGLING", "MISSING",
                                        "FILE", "SLASH", "SUBDIR",   "EXISTING"};
    std::string_view kind = kinds[pick(word, std::size(kinds))];
    for (const char* k : kinds) {
      if (word == k) kind = k;
    }
    if (kind == "DIR") {
      freshDirectory_ = true;
      if (!plantedKind_.empty()) kind = plantedKind_;
    }
    const fs::path out = root_ / "out";
    if (kind == "MISSING") return (root_ / "missing").string();
    if (kind == "FILE") return (root_ / "sentinel.txt").string();
    // A repeated --touchstone names the same directory as it stands.
    if (directory_) return out.string();
    fs::create_directory(out);
    directory_ = out;
    if (kind == "LINK") fs::create_symlink("../sentinel.txt", out / "stage-input.s2p");
    if (kind == "DANGLING") fs::create_symlink("../created.s2p", out / "stage-output.s2p");
    if (kind == "SUBDIR") fs::create_directory(out / "stage-output.s2p");
    if (kind == "EXISTING") write(out / "stage-input.s2p", "an older file\n");
    return kind == "SLASH" ? out.string() + "/" : out.string();
  }

  // Every entry under the root but DIR's own, with what it holds.
  std::map<std::string, std::string> outsideDirectory() const {
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator(root_);
         it != fs::recursive_directory_iterator(); ++it) {
      const fs::path& path = it->path();
      if (directory_ && path == *directory_) {
        it.disable_recursion_pending();
        continue;
      }
      const fs::file_status status = it->symlink_status();
      std::string held = std::to_string(static_cast<int>(status.type())) + ":";
      if (fs::is_symlink(status)) {
        held += fs::read_symlink(path).string();
      } else if (fs::is_regular_file(status)) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        held += text.str();
      }
      entries[path.string()] = held;
    }
    return entries;
  }

 private:
  static void write(const fs::path& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
  }

  fs::path root_;
  std::optional<fs::path> directory_;
  std::string_view plantedKind_;

 public:
  // The command line named a fresh DIR (before any planting).
  bool freshDirectory_ = false;
};

std::vector<std::string> splitFiles(std::string_view text) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t cut = text.find("\n@@\n");
    if (cut == std::string_view::npos) break;
    parts.emplace_back(text.substr(0, cut + 1));
    text.remove_prefix(cut + 4);
  }
  parts.emplace_back(text);
  return parts;
}

std::vector<std::string> wordsOf(std::string_view line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    if (end > start) words.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The program's arguments from the first line, its paths put in the scene.
std::vector<std::string> argumentsOf(std::string_view line, const std::vector<std::string>& files,
                                     Scene& scene) {
  std::vector<std::string> arguments = {"msmatch"};
  const std::vector<std::string> words = wordsOf(line);
  int stages = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (!takesValue(word)) {
      // A word that is no option would name an input file, and "--" makes
      // every later one do so: none of them is read.
      if (word.size() > 1 && word.front() == '-' && word != "--") arguments.push_back(word);
      continue;
    }
    arguments.push_back(word);
    if (i + 1 == words.size()) break;  // the option without its value
    const std::string& value = words[++i];
    if (word == "--stage") {
      const std::string& text = files[std::min<std::size_t>(stages, files.size() - 1)];
      arguments.push_back(scene.transistor(value, text, stages++));
    } else if (word == "--touchstone") {
      arguments.push_back(scene.networkDirectory(value));
    } else {
      arguments.push_back(value);
    }
  }
  // Without a stage the program would read request lines: there is one.
  if (stages == 0) {
    arguments.insert(arguments.begin() + 1, {"--stage", scene.transistor("", files[0], 0)});
  }
  return arguments;
}

std::string contentsOf(int fd) {
  std::string text;
  if (lseek(fd, 0, SEEK_SET) != 0) std::abort();
  char block[4096];
  for (ssize_t count; (count = read(fd, block, sizeof block)) > 0;)
    text.append(block, static_cast<std::size_t>(count));
  return text;
}

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome run(std::vector<std::string> arguments) {
  const SavedStreams& saved = savedStreams();
  const int out = memfd_create("stdout", 0);
  const int err = memfd_create("stderr", 0);
  if (out < 0 || err < 0) std::abort();
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  msmatch::clearPendingFault();
  const int status = msmatch::runProgram(static_cast<int>(arguments.size()), argv.data());
  dup2(saved.out, STDOUT_FILENO);
  dup2(saved.err, STDERR_FILENO);
  Outcome outcome{status, contentsOf(out), contentsOf(err)};
  close(out);
  close(err);
  return outcome;
}

bool oneLine(const std::string& text) {
  return !text.empty() && text.back() == '\n' && std::count(text.begin(), text.end(), '\n') == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = std::min(input.find('\n'), input.size());
  const std::string_view line = input.substr(0, lineEnd);
  const std::vector<std::string> files =
      splitFiles(input.substr(std::min(lineEnd + 1, input.size())));

  // A command line with a fresh DIR is run again with a link out planted
  // in it, and with a dangling one: whether it writes there or not, nothing
  // outside DIR may change.
  bool holds = true;
  for (const std::string_view planted : {"", "LINK", "DANGLING"}) {
    // The scene is gone before a finding stops the run.
    Scene scene(planted);
    const std::vector<std::string> arguments = argumentsOf(line, files, scene);
    if (!planted.empty() && !scene.freshDirectory_) break;
    const std::map<std::string, std::string> before = scene.outsideDirectory();
    const Outcome outcome = run(arguments);
    holds = outcome.status >= 0 && outcome.status <= 2 &&
            (outcome.status != 2 || (oneLine(outcome.err) && outcome.out.empty())) &&
            (outcome.status != 1 || oneLine(outcome.err)) &&
            (outcome.status != 0 || outcome.err.empty()) && scene.outsideDirectory() == before;
    // STAGE_FUZZ_SHOW=1 shows every run, to read a finding's reproducer.
    static const bool show = std::getenv("STAGE_FUZZ_SHOW") != nullptr;
    if (!holds || show) {
      std::string said = "stage_fuzz: status " + std::to_string(outcome.status) +
                         ", stderr: " + outcome.err.substr(0, 500) + "\nargs:";
      for (const std::string& a : arguments) said += " '" + a + "'";
      said += "\n";
      (void)!::write(savedStreams().err, said.data(), said.size());
    }
    if (!holds) break;
  }
  if (!holds) std::abort();
  return 0;
}
