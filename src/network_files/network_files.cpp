#include "network_files/network_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

#include "assessment/design_assessment.h"
#include "console/descriptor_writer.h"
#include "console/number_chars.h"
#include "network_files/network_two_port.h"
#include "stub/single_stub.h"
#include "stub/stub_on_board.h"
#include "touchstone/touchstone_writer.h"

namespace msmatch {
namespace {

std::string pathOf(const NetworkFilesOptions& options, std::string_view name) {
  std::string path = options.directory;
  if (!path.empty() && path.back() != '/') path += '/';
  return path += name;
}

std::string refusal(std::string_view what, int error) {
  return "msmatch: " + std::string(what) + ": " + std::strerror(error);
}

std::string existsRefusal(const std::string& path) {
  return "msmatch: " + path + " exists; --force overwrites it";
}

// line-N.s2p, N a whole number written without a leading zero.
bool isLineFileName(std::string_view name) {
  constexpr std::string_view front = "line-";
  constexpr std::string_view back = ".s2p";
  if (!name.starts_with(front) || !name.ends_with(back)) return false;
  const std::string_view digits =
      name.substr(front.size(), name.size() - front.size() - back.size());
  if (digits.empty() || digits.front() == '0') return false;
  for (const char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string directoryTrouble(const NetworkFilesOptions& options) {
  const std::string shown = "--touchstone " + options.directory;
  struct stat status;
  if (stat(options.directory.c_str(), &status) != 0) return refusal(shown, errno);
  if (!S_ISDIR(status.st_mode)) return refusal(shown, ENOTDIR);
  if (access(options.directory.c_str(), W_OK | X_OK) != 0) return refusal(shown, errno);
  return "";
}

std::string text(float value) { return std::string(NumberChars(value).view()); }
std::string text(double value) { return std::string(NumberChars(value).view()); }

std::string inchesAndMillimetres(double inches) {
  return text(inches) + " in (" + text(25.4 * inches) + " mm)";
}

std::string requestText(const DesignRequest& r) {
  std::string line;
  for (const float value : {r.networkType, r.zaReal, r.zaImag, r.zbReal, r.zbImag, r.freqGhz,
                            r.dielectricConstant, r.substrateThickness, r.conductorThickness}) {
    if (!line.empty()) line += ',';
    line += text(value);
  }
  return line;
}

std::vector<double> sweepAround(double frequencyGhz) {
  return touchstone::evenFrequencies(networkFileLowRatio * frequencyGhz,
                                     networkFileHighRatio * frequencyGhz, networkFilePoints);
}

// The board as the request stored it.
std::string boardComment(const DesignRequest& r) {
  return "board: dielectric constant " + text(r.dielectricConstant) + ", substrate " +
         text(r.substrateThickness) + " in, conductor " + text(r.conductorThickness) + " in";
}

// What a file says of its network, and the network's points.
struct LaidNetwork {
  std::vector<std::string> comments;
  std::vector<touchstone::TwoPortPoint> points;
};

// A design's board design: its one section.
LaidNetwork laidSection(const ServedRequest& served) {
  const AssessedDesign design =
      assessedDesignOf(served.request, served.quantities, served.effectivePermittivity);
  const board::BoardDesign& laid = served.board.design->design;
  return {
      {"one section of microstrip: port 1 the Za end, port 2 the Zb end",
       boardComment(served.request),
       "section: width " + inchesAndMillimetres(laid.widthIn) + ", length " +
           inchesAndMillimetres(laid.lengthIn) + ", " + text(design.lineImpedanceOhms) + " ohm"},
      networkTwoPort(served.board.design->check.network, design.board,
                     sweepAround(design.frequencyGhz), networkFileReferenceOhms)};
}

// A no-match line's recommended single-stub network, as laid out.
std::optional<LaidNetwork> laidStub(const ServedRequest& served) {
  const StubAssessment& assessed = served.stub;
  if (assessed.design.verdict != stub::StubVerdict::designed) return std::nullopt;
  const std::size_t chosen = assessed.design.recommended;
  if (chosen >= assessed.solutionsOnBoard.size()) return std::nullopt;
  const std::optional<stub::StubBoardNetwork>& drawn = assessed.solutionsOnBoard[chosen].network;
  if (!drawn) return std::nullopt;
  const bool open = drawn->end == stub::StubEnd::open;
  const double frequencyGhz = served.request.freqGhz;
  return LaidNetwork{
      {"single-stub network, the recommended solution: from port 2 (the Zb end) a series "
       "line, at port 1 (the Za end) a shunt stub",
       boardComment(served.request),
       "series line: width " + inchesAndMillimetres(drawn->lineWidthIn) + ", length " +
           inchesAndMillimetres(drawn->lineLengthIn) + ", " +
           text(assessed.design.lineImpedanceOhms) + " ohm",
       std::string(open ? "open" : "short") + " stub: width " +
           inchesAndMillimetres(drawn->stubWidthIn) + ", length " +
           inchesAndMillimetres(drawn->stubLengthIn) + ", " +
           text(assessed.design.stubImpedanceOhms) + " ohm"},
      networkTwoPort(assessed.solutionsOnBoard[chosen].cascade, drawn->board,
                     sweepAround(frequencyGhz), networkFileReferenceOhms)};
}

std::optional<LaidNetwork> laidNetwork(const ServedRequest& served) {
  if (served.outcome == ServedOutcome::design && served.board.design) return laidSection(served);
  if (served.outcome == ServedOutcome::noMatch) return laidStub(served);
  return std::nullopt;
}

}  // namespace

std::string directoryRefusal(const NetworkFilesOptions& options,
                             const std::vector<std::string_view>& names) {
  if (std::string trouble = directoryTrouble(options); !trouble.empty()) return trouble;
  if (options.overwrite) return "";
  for (const std::string_view name : names) {
    const std::string path = pathOf(options, name);
    struct stat status;
    if (lstat(path.c_str(), &status) == 0) return existsRefusal(path);
  }
  return "";
}

std::string directoryRefusalForLines(const NetworkFilesOptions& options) {
  if (std::string trouble = directoryTrouble(options); !trouble.empty()) return trouble;
  if (options.overwrite) return "";
  DIR* directory = opendir(options.directory.c_str());
  if (directory == nullptr) return refusal("--touchstone " + options.directory, errno);
  std::string found;
  while (const dirent* entry = readdir(directory)) {
    if (isLineFileName(entry->d_name)) {
      found = entry->d_name;
      break;
    }
  }
  closedir(directory);
  return found.empty() ? "" : existsRefusal(pathOf(options, found));
}

std::string stageNetworkFileName(std::string_view networkWord) {
  return "stage-" + std::string(networkWord) + ".s2p";
}

NetworkFiles::NetworkFiles(NetworkFilesOptions options, std::string_view version)
    : options_(std::move(options)), version_(version) {}

void NetworkFiles::writeLine(const ServedRequest& served) {
  write(served, "line-" + std::to_string(served.lineNumber) + ".s2p",
        {"request line " + std::to_string(served.lineNumber) + ": " + requestText(served.request)});
}

void NetworkFiles::writeNamed(const ServedRequest& served, std::string_view fileName,
                              std::string_view description) {
  write(served, std::string(fileName),
        {std::string(description), "request line: " + requestText(served.request)});
}

void NetworkFiles::write(const ServedRequest& served, const std::string& fileName,
                         const std::vector<std::string>& heading) {
  std::optional<LaidNetwork> laid = laidNetwork(served);
  if (!laid) return;
  std::vector<std::string> comments{"msmatch " + version_};
  comments.insert(comments.end(), heading.begin(), heading.end());
  comments.insert(comments.end(), laid->comments.begin(), laid->comments.end());
  comments.push_back(
      "under the board model: Hammerstad-Jensen 1980, Kirschning-Jansen 1982 and 1983 "
      "dispersion, lossless; S-parameters against " +
      text(networkFileReferenceOhms) + " ohm");
  const touchstone::TouchstoneText file =
      touchstone::writeTouchstone(comments, networkFileReferenceOhms, laid->points);
  const std::string path = pathOf(options_, fileName);
  if (!file.error.empty()) throw NetworkFileFailure{"msmatch: " + path + ": " + file.error};
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (options_.overwrite ? O_TRUNC : O_EXCL);
  const int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) {
    if (errno == EEXIST) throw NetworkFileFailure{existsRefusal(path)};
    throw NetworkFileFailure{refusal(path, errno)};
  }
  const int failure = writeAll(fd, file.text);
  const int closed = close(fd) == 0 ? 0 : errno;
  if (failure != 0 || closed != 0) {
    throw NetworkFileFailure{refusal(path, failure != 0 ? failure : closed)};
  }
}

}  // namespace msmatch
