#include "touchstone/network_records.h"

#include <cmath>
#include <optional>

#include "touchstone/number_tokens.h"
#include "touchstone/text_lines.h"

namespace msmatch::touchstone {

namespace {

constexpr double degreesToRadians = 3.141592653589793 / 180;

const char* const recordContents =
    "a two-port record holds 9: the frequency, then S11, S21, S12 and S22 as pairs";

bool allFinite(const TwoPortPoint& point) {
  for (const Complex& s : {point.s11, point.s21, point.s12, point.s22}) {
    if (!std::isfinite(s.real()) || !std::isfinite(s.imag())) return false;
  }
  return true;
}

}  // namespace

std::string NetworkRecords::takeLine(const std::vector<std::string_view>& tokens,
                                     LineNumber lineNumber) {
  std::vector<double> numbers;
  for (const std::string_view token : tokens) {
    const std::optional<double> number = numberOf(token);
    if (!number) return quoted(token) + " is not a number";
    numbers.push_back(*number);
  }
  lastDataLine_ = lineNumber;
  const int count = static_cast<int>(numbers.size());
  if (noiseLine_ != 0) {
    if (count == noiseLineSize) return "";
    return std::to_string(count) +
           " numbers on a line of the noise parameters (which begin on line " +
           std::to_string(noiseLine_) + "); a noise line holds 5";
  }
  if (recordLength_ == 0) return startRecord(numbers, tokens, lineNumber);
  if (recordLength_ + count > recordSize) {
    return "the record begun on line " + std::to_string(recordLine_) + " runs to " +
           std::to_string(recordLength_ + count) + " numbers; " + recordContents;
  }
  for (const double number : numbers) record_[recordLength_++] = number;
  return recordLength_ == recordSize ? completeRecord() : "";
}

std::string NetworkRecords::startRecord(const std::vector<double>& numbers,
                                        const std::vector<std::string_view>& tokens,
                                        LineNumber lineNumber) {
  const int count = static_cast<int>(numbers.size());
  const double frequencyGhz = numbers[0] / rules_.options.unit.perGhz;
  const std::string frequency =
      std::string(tokens[0]) + " " + std::string(rules_.options.unit.name);
  if (!points_.empty() && !(frequencyGhz > points_.back().frequencyGhz)) {
    if (rules_.noiseFollowsByFrequency && count == noiseLineSize) {
      noiseLine_ = lineNumber;
      return "";
    }
    return "the frequency " + quoted(frequency) + " is not above the " + quoted(lastFrequency_) +
           " of line " + std::to_string(lastFrequencyLine_);
  }
  if (frequencyGhz < 0) return "the frequency " + quoted(frequency) + " is below zero";
  if (rules_.expectedRecords && recordCount() == *rules_.expectedRecords) {
    return "more network data than the " + std::to_string(*rules_.expectedRecords) +
           " frequencies of [Number of Frequencies] (line " +
           std::to_string(rules_.expectedRecordsLine) + ")";
  }
  if (count > recordSize) {
    return std::to_string(count) + " numbers on the line; " + recordContents;
  }
  recordLine_ = lineNumber;
  recordFrequency_ = frequency;
  recordLength_ = 0;
  for (const double number : numbers) record_[recordLength_++] = number;
  return recordLength_ == recordSize ? completeRecord() : "";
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

std::string NetworkRecords::completeRecord() {
  recordLength_ = 0;
  const bool twelveFirst = rules_.order == PairOrder::order12_21;
  const TwoPortPoint point{record_[0] / rules_.options.unit.perGhz, parameter(1),
                           parameter(twelveFirst ? 5 : 3), parameter(twelveFirst ? 3 : 5),
                           parameter(7)};
  if (!allFinite(point)) {
    return "the parameters of the frequency " + quoted(recordFrequency_) +
           " are beyond the range of a double";
  }
  points_.push_back(point);
  lastFrequency_ = recordFrequency_;
  lastFrequencyLine_ = recordLine_;
  return "";
}

std::string NetworkRecords::finish() const {
  if (recordLength_ == 0) return "";
  return "the record of the frequency " + quoted(recordFrequency_) + ", begun on line " +
         std::to_string(recordLine_) + ", ends after " + std::to_string(recordLength_) +
         " of its 9 numbers";
}

}  // namespace msmatch::touchstone
