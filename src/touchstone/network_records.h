#pragma once
// The network data of a two-port file: records of nine numbers, the
// frequency and the four parameters as pairs, each record starting on a
// line of its own and running over as many lines as it needs. In a version 1
// file the noise parameters follow, five numbers to a line, found by a first
// frequency that is not above the last one of the S-parameters; a version
// 2.0 file gives them after [Noise Data]. Each noise line is the frequency,
// NFmin in dB, the optimum source reflection as magnitude and angle in
// degrees (whatever the option line's format), and Rn normalised to the
// reference. Noise lines that cannot be used are not the S-parameters'
// trouble: the first is kept for whoever asks for the noise.
//
// A version 1 file does not say how many ports it has, and one-port data
// (three numbers a line) would fill two-port records as well. So there a
// record goes on in whole pairs, and every record wraps as the first one
// does: the same count of numbers on each of its lines.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/refusal.h"
#include "touchstone/option_line.h"
#include "touchstone/text_lines.h"
#include "touchstone/two_port_data.h"

namespace msmatch::touchstone {

// The order of the two middle pairs: version 1 writes N11 N21 N12 N22; a
// version 2.0 file says which in [Two-Port Data Order].
enum class PairOrder { order21_12, order12_21 };

struct RecordRules {
  OptionLine options;
  PairOrder order = PairOrder::order21_12;
  bool noiseFollowsByFrequency = true;  // version 1; version 2.0 says [Noise Data]
  bool recordsWrapAlike = true;         // version 1; version 2.0 says [Number of Ports]
  // A version 2.0 file's [Number of Frequencies] and its line.
  std::optional<int> expectedRecords;
  LineNumber expectedRecordsLine = 0;
};

class NetworkRecords {
 public:
  explicit NetworkRecords(RecordRules rules) : rules_(rules) {}

  // The tokens of one data line; what is wrong with it, none when nothing.
  std::optional<Refusal> takeLine(const std::vector<std::string_view>& tokens,
                                  LineNumber lineNumber);
  // At the end of the network data: what is wrong, none when nothing (a
  // record left unfinished, on lastDataLine()).
  std::optional<Refusal> finish() const;
  // The tokens of one line of a version 2.0 file's [Noise Data].
  void takeNoiseLine(const std::vector<std::string_view>& tokens, LineNumber lineNumber);

  LineNumber lastDataLine() const { return lastDataLine_; }
  int recordCount() const { return static_cast<int>(points_.size()); }
  std::vector<TwoPortPoint> takePoints() { return std::move(points_); }
  std::vector<NoisePoint> takeNoise() { return std::move(noise_); }
  // The first trouble with the noise lines and its line; none when none.
  const std::optional<Refusal>& noiseTrouble() const { return noiseTrouble_; }
  LineNumber noiseTroubleLine() const { return noiseTroubleLine_; }

 private:
  static constexpr int recordSize = 9;
  static constexpr int noiseLineSize = 5;

  std::optional<Refusal> startRecord(const std::vector<double>& numbers,
                                     const std::vector<std::string_view>& tokens,
                                     LineNumber lineNumber);
  std::optional<Refusal> continueRecord(const std::vector<double>& numbers);
  enum class RecordSoFar { unfinished, complete };
  bool wrapsLikeTheFirst(RecordSoFar record) const;
  Refusal wrapsUnlikeTheFirst() const;
  std::optional<Refusal> completeRecord();
  Complex parameter(int firstIndex) const;
  void takeNoiseNumbers(const std::vector<double>& numbers,
                        const std::vector<std::string_view>& tokens, LineNumber lineNumber);

  RecordRules rules_;
  std::vector<TwoPortPoint> points_;
  std::vector<NoisePoint> noise_;
  LineNumber lastNoiseLine_ = 0;
  std::optional<Refusal> noiseTrouble_;
  LineNumber noiseTroubleLine_ = 0;
  void troubleWithNoise(std::string what, LineNumber lineNumber);
  std::array<double, recordSize> record_{};
  int recordLength_ = 0;  // numbers of the unfinished record so far, 0 when none
  LineNumber recordLine_ = 0;
  std::vector<int> recordLayout_;  // the count of numbers on each line of the unfinished record
  std::vector<int> firstLayout_;   // likewise of the first record, once it is complete
  LineNumber firstRecordLine_ = 0;
  std::string recordFrequency_;  // as the file writes it, with the unit
  std::string lastFrequency_;    // of the last record, likewise
  LineNumber lastFrequencyLine_ = 0;
  LineNumber noiseLine_ = 0;  // the line the noise parameters begin on, 0 before them
  LineNumber lastDataLine_ = 0;
};

}  // namespace msmatch::touchstone
