#include "touchstone/network_records.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "touchstone/number_tokens.h"
#include "touchstone/text_lines.h"

namespace msmatch::touchstone {

namespace {

constexpr double degreesToRadians = 3.141592653589793 / 180;

const char* const recordContents =
    "a two-port record holds 9: the frequency, then S11, S21, S12 and S22 as pairs";

// Why a version 1 record may not be what it seems.
const char* const twoPortOrOnePort = "one-port data? a two-port record holds 9 numbers";

// "5 + 4": the count of numbers on each line of a record.
std::string layoutText(const std::vector<int>& layout) {
  std::string text;
  for (const int count : layout) text += (text.empty() ? "" : " + ") + std::to_string(count);
  return text;
}

bool allFinite(const TwoPortPoint& point) {
  for (const Complex& s : {point.s11, point.s21, point.s12, point.s22}) {
    if (!std::isfinite(s.real()) || !std::isfinite(s.imag())) return false;
  }
  return true;
}

}  // namespace

std::optional<Refusal> NetworkRecords::takeLine(const std::vector<std::string_view>& tokens,
                                                LineNumber lineNumber) {
  std::vector<double> numbers;
  for (const std::string_view token : tokens) {
    const std::optional<double> number = numberOf(token);
    if (!number) return Refusal{quoted(token) + " is not a number"};
    numbers.push_back(*number);
  }
  lastDataLine_ = lineNumber;
  const int count = static_cast<int>(numbers.size());
  if (noiseLine_ != 0) {
    if (count == noiseLineSize) {
      takeNoiseNumbers(numbers, tokens, lineNumber);
      return std::nullopt;
    }
    return Refusal{std::to_string(count) +
                   " numbers on a line of the noise parameters (which begin on line " +
                   std::to_string(noiseLine_) + "); a noise line holds 5"};
  }
  if (recordLength_ == 0) return startRecord(numbers, tokens, lineNumber);
  return continueRecord(numbers);
}

std::optional<Refusal> NetworkRecords::continueRecord(const std::vector<double>& numbers) {
  const int count = static_cast<int>(numbers.size());
  if (recordLength_ + count > recordSize) {
    return Refusal{"the record begun on line " + std::to_string(recordLine_) + " runs to " +
                   std::to_string(recordLength_ + count) + " numbers; " + recordContents};
  }
  if (rules_.recordsWrapAlike && count % 2 != 0) {
    return Refusal{std::to_string(count) +
                   (count == 1 ? " number continues" : " numbers continue") +
                   " the record begun on line " + std::to_string(recordLine_) +
                   ", not whole pairs (" + twoPortOrOnePort + ")"};
  }
  recordLayout_.push_back(count);
  if (!wrapsLikeTheFirst(RecordSoFar::unfinished)) return wrapsUnlikeTheFirst();
  for (const double number : numbers) record_[recordLength_++] = number;
  if (recordLength_ < recordSize) return std::nullopt;
  return completeRecord();
}

// The record's lines so far as long as the first record's, and when it is
// complete, as many.
bool NetworkRecords::wrapsLikeTheFirst(RecordSoFar record) const {
  if (!rules_.recordsWrapAlike || firstLayout_.empty()) return true;
  if (record == RecordSoFar::complete) return recordLayout_ == firstLayout_;
  return recordLayout_.size() <= firstLayout_.size() &&
         std::equal(recordLayout_.begin(), recordLayout_.end(), firstLayout_.begin());
}

Refusal NetworkRecords::wrapsUnlikeTheFirst() const {
  return Refusal{"the record begun on line " + std::to_string(recordLine_) + " has lines of " +
                 layoutText(recordLayout_) + " numbers, the first record (line " +
                 std::to_string(firstRecordLine_) + ") of " + layoutText(firstLayout_) +
                 ": every record wraps alike (" + twoPortOrOnePort + ")"};
}

std::optional<Refusal> NetworkRecords::startRecord(const std::vector<double>& numbers,
                                                   const std::vector<std::string_view>& tokens,
                                                   LineNumber lineNumber) {
  const int count = static_cast<int>(numbers.size());
  const double frequencyGhz = numbers[0] / rules_.options.unit.perGhz;
  const std::string frequency =
      std::string(tokens[0]) + " " + std::string(rules_.options.unit.name);
  if (!points_.empty() && !(frequencyGhz > points_.back().frequencyGhz)) {
    if (rules_.noiseFollowsByFrequency && count == noiseLineSize) {
      noiseLine_ = lineNumber;
      takeNoiseNumbers(numbers, tokens, lineNumber);
      return std::nullopt;
    }
    return Refusal{"the frequency " + quoted(frequency) + " is not above the " +
                   quoted(lastFrequency_) + " of line " + std::to_string(lastFrequencyLine_)};
  }
  if (frequencyGhz < 0) return Refusal{"the frequency " + quoted(frequency) + " is below zero"};
  if (rules_.expectedRecords && recordCount() == *rules_.expectedRecords) {
    return Refusal{"more network data than the " + std::to_string(*rules_.expectedRecords) +
                   " frequencies of [Number of Frequencies] (line " +
                   std::to_string(rules_.expectedRecordsLine) + ")"};
  }
  if (count > recordSize) {
    return Refusal{std::to_string(count) + " numbers on the line; " + recordContents};
  }
  recordLine_ = lineNumber;
  recordFrequency_ = frequency;
  recordLength_ = 0;
  // Its first line alone is judged once the record goes on or is complete,
  // so that a file cut short in its last record is told as that.
  recordLayout_.assign(1, count);
  for (const double number : numbers) record_[recordLength_++] = number;
  if (recordLength_ < recordSize) return std::nullopt;
  return completeRecord();
}

Complex NetworkRecords::parameter(int firstIndex) const {
  const double a = record_[firstIndex];
  const double b = record_[firstIndex + 1];
  switch (rules_.options.format) {
    case DataFormat::realImaginary: return {a, b};
    case DataFormat::magnitudeAngle:
      return {a * std::cos(b * degreesToRadians), a * std::sin(b * degreesToRadians)};
    case DataFormat::decibelAngle: {
      const double magnitude = std::pow(10.0, a / 20);
      return {magnitude * std::cos(b * degreesToRadians),
              magnitude * std::sin(b * degreesToRadians)};
    }
  }
  return {a, b};
}

std::optional<Refusal> NetworkRecords::completeRecord() {
  recordLength_ = 0;
  if (!wrapsLikeTheFirst(RecordSoFar::complete)) return wrapsUnlikeTheFirst();
  const bool twelveFirst = rules_.order == PairOrder::order12_21;
  const TwoPortPoint point{record_[0] / rules_.options.unit.perGhz, parameter(1),
                           parameter(twelveFirst ? 5 : 3), parameter(twelveFirst ? 3 : 5),
                           parameter(7)};
  if (!allFinite(point)) {
    return Refusal{"the parameters of the frequency " + quoted(recordFrequency_) +
                   " are beyond the range of a double"};
  }
  if (points_.empty()) {
    firstLayout_ = recordLayout_;
    firstRecordLine_ = recordLine_;
  }
  points_.push_back(point);
  lastFrequency_ = recordFrequency_;
  lastFrequencyLine_ = recordLine_;
  return std::nullopt;
}

void NetworkRecords::troubleWithNoise(std::string what, LineNumber lineNumber) {
  if (noiseTrouble_) return;
  noiseTrouble_ = Refusal{std::move(what)};
  noiseTroubleLine_ = lineNumber;
  noise_.clear();
}

void NetworkRecords::takeNoiseLine(const std::vector<std::string_view>& tokens,
                                   LineNumber lineNumber) {
  std::vector<double> numbers;
  for (const std::string_view token : tokens) {
    const std::optional<double> number = numberOf(token);
    if (!number) return troubleWithNoise(quoted(token) + " is not a number", lineNumber);
    numbers.push_back(*number);
  }
  if (numbers.size() != noiseLineSize) {
    return troubleWithNoise(std::to_string(numbers.size()) +
                                " numbers on a line of the noise data; a noise line holds 5",
                            lineNumber);
  }
  if (noiseLine_ == 0) noiseLine_ = lineNumber;
  takeNoiseNumbers(numbers, tokens, lineNumber);
}

void NetworkRecords::takeNoiseNumbers(const std::vector<double>& numbers,
                                      const std::vector<std::string_view>& tokens,
                                      LineNumber lineNumber) {
  if (noiseTrouble_) return;
  const double frequencyGhz = numbers[0] / rules_.options.unit.perGhz;
  const std::string frequency =
      std::string(tokens[0]) + " " + std::string(rules_.options.unit.name);
  if (!noise_.empty() && !(frequencyGhz > noise_.back().frequencyGhz)) {
    return troubleWithNoise("the noise frequency " + quoted(frequency) +
                                " is not above the one of line " + std::to_string(lastNoiseLine_),
                            lineNumber);
  }
  if (frequencyGhz < 0) {
    return troubleWithNoise("the noise frequency " + quoted(frequency) + " is below zero",
                            lineNumber);
  }
  const double magnitude = numbers[2];
  const double radians = numbers[3] * degreesToRadians;
  const NoisePoint point{frequencyGhz, numbers[1],
                         Complex{magnitude * std::cos(radians), magnitude * std::sin(radians)},
                         numbers[4]};
  if (!std::isfinite(point.minimumNoiseFigureDb) ||
      !std::isfinite(point.optimumReflection.real()) ||
      !std::isfinite(point.optimumReflection.imag()) ||
      !std::isfinite(point.normalisedNoiseResistance)) {
    return troubleWithNoise("the noise parameters of the frequency " + quoted(frequency) +
                                " are beyond the range of a double",
                            lineNumber);
  }
  // A passive source cannot present a reflection of 1 or more, and a
  // negative resistance is no noise resistance.
  if (!(magnitude >= 0 && magnitude < 1)) {
    return troubleWithNoise("the optimum source reflection " + quoted(tokens[2]) +
                                " of the noise frequency " + quoted(frequency) + " is not below 1",
                            lineNumber);
  }
  if (!(point.normalisedNoiseResistance >= 0)) {
    return troubleWithNoise("the noise resistance " + quoted(tokens[4]) +
                                " of the noise frequency " + quoted(frequency) + " is below zero",
                            lineNumber);
  }
  noise_.push_back(point);
  lastNoiseLine_ = lineNumber;
}

std::optional<Refusal> NetworkRecords::finish() const {
  if (recordLength_ == 0) return std::nullopt;
  return Refusal{"the record of the frequency " + quoted(recordFrequency_) + ", begun on line " +
                 std::to_string(recordLine_) + ", ends after " + std::to_string(recordLength_) +
                 " of its 9 numbers"};
}

}  // namespace msmatch::touchstone
