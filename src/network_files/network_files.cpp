#include "network_files/network_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "assessment/design_assessment.h"
#include "console/descriptor_writer.h"
#include "console/number_chars.h"
#include "network/element.h"
#include "network_files/network_two_port.h"
#include "numeric/invariant.h"
#include "serve/network_kinds.h"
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

std::string failureText(std::string_view what, int error) {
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

std::string notReplaceableRefusal(const std::string& path) {
  return "msmatch: " + path + " is neither a file nor a link; --force replaces only those";
}

// Writes all the bytes to a file made exclusively, never through a link;
// 0, or the errno of the first failure. A file cut short is removed, so
// that no simulator reads half a network.
int writeNewFile(int directory, const std::string& name, std::string_view bytes) {
  const int fd =
      openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  const int failure = writeAll(fd, bytes);
  const int closed = close(fd) == 0 ? 0 : errno;
  if (failure == 0 && closed == 0) return 0;
  unlinkat(directory, name.c_str(), 0);
  return failure != 0 ? failure : closed;
}

// A name in DIR that no one else uses: hidden, never line-N.s2p or
// stage-*.s2p, and unlikely to be taken already (a taken one is skipped).
std::string temporaryName(const std::string& name, unsigned attempt) {
  const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
  return "." + name + "." + std::to_string(getpid()) + "-" + std::to_string(tick) + "-" +
         std::to_string(attempt) + ".tmp";
}

std::string text(float value) { return std::string(NumberChars(value).view()); }
std::string text(double value) { return std::string(NumberChars(value).view()); }

std::string inchesAndMillimetres(double inches) {
  return text(inches) + " in (" + text(millimetresPerInch * inches) + " mm)";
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

// The frequencies of a file: the sweep with any others merged into it.
std::vector<double> fileFrequencies(float designGhz, const std::vector<double>& alsoAtGhz) {
  std::vector<double> frequencies = networkFileFrequencies(designGhz);
  frequencies.insert(frequencies.end(), alsoAtGhz.begin(), alsoAtGhz.end());
  std::sort(frequencies.begin(), frequencies.end());
  frequencies.erase(std::unique(frequencies.begin(), frequencies.end()), frequencies.end());
  return frequencies;
}

// The board as the request stored it.
std::string boardComment(const DesignRequest& r) {
  return "board: dielectric constant " + text(r.dielectricConstant) + ", substrate " +
         text(r.substrateThickness) + " in, conductor " + text(r.conductorThickness) + " in";
}

std::vector<std::string> withElements(std::vector<std::string> heading,
                                      const network::Network& network) {
  for (std::string& line : elementComments(network)) heading.push_back(std::move(line));
  return heading;
}

// What a file says of its network beside its elements' lines.
std::vector<std::string> networkComments(const ServedRequest& served) {
  if (const Designed* designed = served.designed()) {
    const AssessedDesign design =
        assessedDesignOf(served.request, designed->quantities, designed->effectivePermittivity);
    // A choice, kept from the first files on: the section's line names the
    // impedance its board design was made for (the board design's strip),
    // not the element's (the reported strip's as the check takes it), which
    // need not agree to the last digit; so the section's file does not take
    // its element lines from elementComments as every other network does.
    const board::BoardDesign& laid = designed->board->design->design;
    return {"one section of microstrip: port 1 the Za end, port 2 the Zb end",
            boardComment(served.request),
            "section: width " + inchesAndMillimetres(laid.widthIn) + ", length " +
                inchesAndMillimetres(laid.lengthIn) + ", " + text(design.lineImpedanceOhms) +
                " ohm"};
  }
  // The single stub's recommended solution, whatever --networks recommends;
  // asked for the etched board, its strips to etch.
  const StubAssessment& assessed = served.noMatch()->stub;
  const stub::StubOnBoard& laid = assessed.solutionsOnBoard.at(assessed.design.recommended);
  std::vector<std::string> heading = {
      "single-stub network, the recommended solution: from port 2 (the Zb end) a "
      "series line, at port 1 (the Za end) a shunt stub",
      boardComment(served.request)};
  if (laid.etched) {
    heading.push_back(
        "as etched: the stub shortened for its open end or via, with them and the "
        "lines' losses as given");
  }
  return withElements(std::move(heading), laid.etched ? *laid.etched : laid.cascade);
}

// A --networks list's recommended network, every strip of it laid out.
const ServedNetwork* listsRecommended(const ServedRequest& served) {
  const ServedNetworks* networks = served.networks();
  if (networks == nullptr || !networks->recommended) return nullptr;
  const ServedNetwork& n = networks->networks.at(*networks->recommended);
  if (n.reason || n.network.elements.empty()) return nullptr;
  for (const network::Element& e : n.network.elements) {
    if (network::isStrip(e.kind) && !e.strip) return nullptr;
  }
  return &n;
}

std::optional<LaidOutNetwork> listsRecommendedLaidOut(const ServedRequest& served) {
  const ServedNetwork* n = listsRecommended(served);
  if (n == nullptr) return std::nullopt;
  const DesignRequest& r = served.request;
  return LaidOutNetwork{
      n->network, board::Board{r.dielectricConstant, r.substrateThickness, r.conductorThickness}};
}

// The list's recommended network by its kind's title and its elements.
std::vector<std::string> listsRecommendedComments(const ServedRequest& served) {
  const ServedNetwork* n = listsRecommended(served);
  MSMATCH_ASSERT(n != nullptr);
  const NetworkKindRow* row = networkKindOf(n->network.kind);
  const std::string title(row ? row->words.title : n->network.kind);
  return withElements({title + ", the network --networks recommends: port 1 the Za end, port 2 "
                               "the Zb end, elements from the Zb end",
                       boardComment(served.request)},
                      n->network);
}

}  // namespace

std::vector<double> networkFileFrequencies(float designGhz) {
  // The decimal the request's float reads as, then each frequency of the
  // sweep to 12 digits, far finer than any simulator steps.
  const double centre = std::strtod(std::string(NumberChars(designGhz).view()).c_str(), nullptr);
  std::vector<double> frequencies;
  frequencies.reserve(networkFilePoints);
  const int steps = networkFilePoints - 1;
  for (int i = 0; i <= steps; ++i) {
    const double ratio =
        networkFileLowRatio + (networkFileHighRatio - networkFileLowRatio) * i / steps;
    const std::string rounded(NumberChars(centre * ratio, std::chars_format::general, 12).view());
    frequencies.push_back(std::strtod(rounded.c_str(), nullptr));
  }
  return frequencies;
}

std::optional<LaidOutNetwork> laidOutNetwork(const ServedRequest& served, FiledNetwork filed) {
  if (filed == FiledNetwork::listsRecommended) return listsRecommendedLaidOut(served);
  if (const Designed* designed = served.designed()) {
    if (!designed->board || !designed->board->design) return std::nullopt;
    const AssessedDesign design =
        assessedDesignOf(served.request, designed->quantities, designed->effectivePermittivity);
    return LaidOutNetwork{designed->board->design->check.network, design.board};
  }
  const NoMatch* noMatch = served.noMatch();
  if (noMatch == nullptr) return std::nullopt;
  const StubAssessment& assessed = noMatch->stub;
  if (assessed.design.verdict != stub::StubVerdict::designed) return std::nullopt;
  const std::size_t chosen = assessed.design.recommended;
  if (chosen >= assessed.solutionsOnBoard.size()) return std::nullopt;
  const std::optional<stub::StubBoardNetwork>& drawn = assessed.solutionsOnBoard[chosen].network;
  if (!drawn) return std::nullopt;
  const stub::StubOnBoard& laid = assessed.solutionsOnBoard[chosen];
  if (laid.etched) return LaidOutNetwork{*laid.etched, drawn->board, laid.etching};
  return LaidOutNetwork{laid.cascade, drawn->board};
}

std::string partName(const network::Element& e) {
  switch (e.kind) {
    case network::ElementKind::seriesLine: return "series line";
    case network::ElementKind::shuntStub:
      return e.end == network::StubEnd::open ? "open stub" : "short stub";
    case network::ElementKind::seriesInductor: return "series inductor";
    case network::ElementKind::seriesCapacitor: return "series capacitor";
    case network::ElementKind::shuntInductor: return "shunt inductor";
    case network::ElementKind::shuntCapacitor: return "shunt capacitor";
  }
  return std::string(network::elementWord(e.kind));
}

std::vector<std::string> elementComments(const network::Network& network) {
  std::vector<std::string> comments;
  for (const network::Element& e : network.elements) {
    std::string line = partName(e) + ": ";
    if (network::isStrip(e.kind)) {
      MSMATCH_ASSERT(e.strip.has_value());
      line += "width " + inchesAndMillimetres(e.strip->widthIn) + ", length " +
              inchesAndMillimetres(e.strip->lengthIn) + ", " + text(e.impedanceOhms) + " ohm";
    } else if (e.kind == network::ElementKind::seriesInductor ||
               e.kind == network::ElementKind::shuntInductor) {
      line += text(e.henries) + " H";
    } else {
      line += text(e.farads) + " F";
    }
    comments.push_back(std::move(line));
  }
  return comments;
}

NetworkFiles::NetworkFiles(NetworkFilesOptions options, std::string_view version)
    : options_(std::move(options)), version_(version) {
  // DIR as the user gave it, a link to a directory included: that is the
  // user's choice. Its entries are never followed.
  directory_ = open(options_.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory_ < 0) openError_ = errno;
}

NetworkFiles::~NetworkFiles() {
  if (directory_ >= 0) close(directory_);
}

std::optional<Refusal> NetworkFiles::directoryTrouble() const {
  const std::string shown = "--touchstone " + options_.directory;
  if (directory_ < 0) return Refusal{failureText(shown, openError_)};
  if (faccessat(directory_, ".", W_OK | X_OK, 0) != 0) return Refusal{failureText(shown, errno)};
  return std::nullopt;
}

std::optional<Refusal> NetworkFiles::entryRefusal(std::string_view name) const {
  const std::string path = pathOf(options_, name);
  struct stat status;
  if (fstatat(directory_, std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return Refusal{failureText(path, errno)};
  }
  if (!options_.overwrite) return Refusal{existsRefusal(path)};
  // A rename replaces a file or a link; a directory it cannot, and a
  // device, a pipe or a socket is not ours to drop.
  if (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)) return std::nullopt;
  return Refusal{notReplaceableRefusal(path)};
}

std::optional<Refusal> NetworkFiles::refusal(const std::vector<std::string_view>& names) const {
  if (std::optional<Refusal> trouble = directoryTrouble()) return trouble;
  for (const std::string_view name : names) {
    if (std::optional<Refusal> refused = entryRefusal(name)) return refused;
  }
  return std::nullopt;
}

std::optional<Refusal> NetworkFiles::refusalForLines() const {
  if (std::optional<Refusal> trouble = directoryTrouble()) return trouble;
  // The listing reads through a descriptor of its own, as closedir closes
  // the one it is given.
  const int listed = openat(directory_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* directory = listed < 0 ? nullptr : fdopendir(listed);
  if (directory == nullptr) {
    const int error = errno;
    if (listed >= 0) close(listed);
    return Refusal{failureText("--touchstone " + options_.directory, error)};
  }
  std::optional<Refusal> refused;
  while (const dirent* entry = readdir(directory)) {
    if (!isLineFileName(entry->d_name)) continue;
    refused = entryRefusal(entry->d_name);
    if (refused) break;
  }
  closedir(directory);
  return refused;
}

std::string stageNetworkFileName(std::string_view networkWord) {
  return "stage-" + std::string(networkWord) + ".s2p";
}

void NetworkFiles::writeLine(const ServedRequest& served) {
  write(served, "line-" + std::to_string(served.lineNumber) + ".s2p",
        {"request line " + std::to_string(served.lineNumber) + ": " + requestText(served.request),
         "to cascade: port 1 faces Za, port 2 faces Zb, as the request line gives them"},
        {});
}

void NetworkFiles::writeNamed(const ServedRequest& served, std::string_view fileName,
                              std::string_view description, std::string_view cascading,
                              const std::vector<double>& alsoAtGhz) {
  write(served, std::string(fileName),
        {std::string(description), "request line: " + requestText(served.request),
         "to cascade: " + std::string(cascading)},
        alsoAtGhz);
}

void NetworkFiles::write(const ServedRequest& served, const std::string& fileName,
                         const std::vector<std::string>& heading,
                         const std::vector<double>& alsoAtGhz) {
  const std::optional<LaidOutNetwork> laid = laidOutNetwork(served, options_.filed);
  if (!laid) return;
  std::vector<std::string> comments{"msmatch " + version_};
  comments.insert(comments.end(), heading.begin(), heading.end());
  for (std::string& line : options_.filed == FiledNetwork::listsRecommended
                               ? listsRecommendedComments(served)
                               : networkComments(served)) {
    comments.push_back(std::move(line));
  }
  comments.push_back(
      "under the board model: Hammerstad-Jensen 1980, Kirschning-Jansen 1982 and 1983 "
      "dispersion, " +
      std::string(laid->etching && !board::isLossless(laid->etching->loss)
                      ? "with the lines' losses"
                      : "lossless") +
      "; S-parameters against " + text(networkFileReferenceOhms) + " ohm");
  const std::vector<touchstone::TwoPortPoint> points =
      networkTwoPort(laid->network, laid->board, fileFrequencies(served.request.freqGhz, alsoAtGhz),
                     networkFileReferenceOhms, laid->etching);
  writeText(fileName, touchstone::writeTouchstone(comments, networkFileReferenceOhms, points));
}

void NetworkFiles::writePoints(std::string_view fileName, const std::vector<std::string>& comments,
                               std::array<double, 2> referenceOhms,
                               const std::vector<touchstone::TwoPortPoint>& points) {
  std::vector<std::string> all{"msmatch " + version_};
  all.insert(all.end(), comments.begin(), comments.end());
  writeText(std::string(fileName), touchstone::writeTouchstone(all, referenceOhms, points));
}

void NetworkFiles::writeText(const std::string& fileName, const OrRefusal<std::string>& file) {
  const std::string path = pathOf(options_, fileName);
  if (file.refused()) throw NetworkFileFailure{"msmatch: " + path + ": " + file.refusal()};
  if (directory_ < 0) throw NetworkFileFailure{failureText(path, openError_)};
  const int failure = options_.overwrite ? replaceEntry(fileName, file.value())
                                         : writeNewFile(directory_, fileName, file.value());
  if (failure == EEXIST && !options_.overwrite) throw NetworkFileFailure{existsRefusal(path)};
  if (failure == EISDIR) throw NetworkFileFailure{notReplaceableRefusal(path)};
  if (failure != 0) throw NetworkFileFailure{failureText(path, failure)};
}

int NetworkFiles::replaceEntry(const std::string& name, std::string_view bytes) const {
  constexpr unsigned attempts = 100;
  for (unsigned attempt = 0; attempt < attempts; ++attempt) {
    const std::string temporary = temporaryName(name, attempt);
    const int failure = writeNewFile(directory_, temporary, bytes);
    if (failure == EEXIST) continue;
    if (failure != 0) return failure;
    if (renameat(directory_, temporary.c_str(), directory_, name.c_str()) == 0) return 0;
    const int refused = errno;
    unlinkat(directory_, temporary.c_str(), 0);
    return refused;
  }
  return EEXIST;
}

}  // namespace msmatch
