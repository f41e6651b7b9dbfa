#pragma once
// --touchstone DIR: every designed network as a Touchstone version 1
// two-port file in DIR, for a circuit simulator: RI form against 50 ohm,
// 201 points from 0.5 to 1.5 times the design frequency, each the shortest
// decimal of its frequency (a stage's files at its transistors' frequencies
// as well), the network as
// laid out by its board design under the board model with its dispersion,
// and comment lines that name the program, its version, the request and the
// widths and lengths. Request line N is line-N.s2p; a stage's networks are
// stage-input.s2p, stage-output.s2p and stage-interstage.s2p. No name comes
// from the input: only DIR, as the user gave it, and these fixed names.
//
// A design's file holds its board design's section; a no-match line's, the
// recommended solution of its single-stub network, the series line from
// the Zb end and the stub at the Za end, each at its board width and
// length. With a --networks list other than the default, the file holds
// the list's recommended network instead. A network the board model cannot
// lay out gets no file.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "network/etching.h"
#include "network/network.h"
#include "numeric/refusal.h"
#include "serve/served_request.h"
#include "touchstone/touchstone_writer.h"

namespace msmatch {

// Which network of a served request is filed and laid out.
enum class FiledNetwork {
  outcomesOwn,       // the default list: the design's section, the no match's stub
  listsRecommended,  // any other list: the one it recommends
};

struct NetworkFilesOptions {
  std::string directory;
  bool overwrite = false;  // --force
  FiledNetwork filed = FiledNetwork::outcomesOwn;
};

// The reference resistance and the sweep of every file.
inline constexpr double networkFileReferenceOhms = 50;
inline constexpr int networkFilePoints = 201;
inline constexpr double networkFileLowRatio = 0.5;
inline constexpr double networkFileHighRatio = 1.5;

// The 201 frequencies of a network's file about the design frequency as
// the request stored it: from the decimal that reads as it (2.4, not the
// float's 2.4000000953674316), each rounded to 12 significant digits, so
// that the file holds 1.212 rather than 1.2120000000000002. The networks
// are evaluated at the frequencies as written.
std::vector<double> networkFileFrequencies(float designGhz);

// The network a served request recommends as laid out on its board, the
// one its file holds; none when it has no layout (no file).
struct LaidOutNetwork {
  network::Network network;  // every strip drawn
  board::Board board;
  // A single stub laid out as etched (the service asked for it): its strips
  // to etch, judged on the etched board.
  std::optional<network::Etching> etching = std::nullopt;
};
std::optional<LaidOutNetwork> laidOutNetwork(const ServedRequest& served,
                                             FiledNetwork filed = FiledNetwork::outcomesOwn);

// A file that could not be written once the run had begun: its message
// ends the run.
struct NetworkFileFailure {
  std::string message;  // "msmatch: DIR/line-3.s2p: No space left on device"
};

// The files of one run in DIR, which is opened once: every file is made
// relative to that descriptor, so that a link or a rename in its path after
// the check cannot send a file elsewhere, and nothing is written outside it.
// A file is never opened through a link: without --force a new file is made
// exclusively; with --force it is written under a temporary name in DIR and
// renamed over the entry, which replaces a file or a link (the link itself,
// never what it points at). A file that fails leaves nothing behind.
class NetworkFiles {
 public:
  NetworkFiles(NetworkFilesOptions options, std::string_view version);
  ~NetworkFiles();
  NetworkFiles(const NetworkFiles&) = delete;
  NetworkFiles& operator=(const NetworkFiles&) = delete;

  // Before anything is written: why the directory cannot take the files
  // (one line, "msmatch: ..."), none when it can. An entry that holds one
  // of the names is refused: without --force any entry, with --force one
  // that is neither a file nor a link. The names given, or for request
  // lines, every line-N.s2p in the directory.
  std::optional<Refusal> refusal(const std::vector<std::string_view>& names) const;
  std::optional<Refusal> refusalForLines() const;

  // line-N.s2p for a served request line that has a board design.
  void writeLine(const ServedRequest& served);
  // The named file of a stage's network, with its request line and how
  // its ports face the stage; at the stage's frequencies too, merged into
  // the sweep.
  void writeNamed(const ServedRequest& served, std::string_view fileName,
                  std::string_view description, std::string_view cascading,
                  const std::vector<double>& alsoAtGhz);
  // A file of given points and comments (a whole amplifier's), against a
  // reference for each port.
  void writePoints(std::string_view fileName, const std::vector<std::string>& comments,
                   std::array<double, 2> referenceOhms,
                   const std::vector<touchstone::TwoPortPoint>& points);

 private:
  std::optional<Refusal> directoryTrouble() const;
  std::optional<Refusal> entryRefusal(std::string_view name) const;
  void write(const ServedRequest& served, const std::string& fileName,
             const std::vector<std::string>& heading, const std::vector<double>& alsoAtGhz);
  void writeText(const std::string& fileName, const OrRefusal<std::string>& file);
  int replaceEntry(const std::string& name, std::string_view bytes) const;

  NetworkFilesOptions options_;
  std::string version_;
  int directory_ = -1;  // DIR, opened once
  int openError_ = 0;   // why it could not be, when it could not
};

// "stage-input.s2p" and so on.
std::string stageNetworkFileName(std::string_view networkWord);

// What a file or a layout calls an element: "series line", "open stub",
// "short stub", "series capacitor", ...
std::string partName(const network::Element& element);

// The comment lines a file gives a network's elements, one each from the Zb
// end: a strip's width and length on the board (each set) and its
// impedance, a lumped part's value; each named by its part.
std::vector<std::string> elementComments(const network::Network& network);

}  // namespace msmatch
